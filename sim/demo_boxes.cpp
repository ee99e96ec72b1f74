#include "sim/demo_boxes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>

#include "app/app_log.h"
#include "device/catalogue.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "platform/os/clock.h"
#include "platform/os/threads.h"

namespace zd::sim {

namespace {

constexpr const char* kColourNames[kEnclosureColourCount] = {"red",   "blue",  "green", "yellow",
                                                             "white", "black", "grey"};
constexpr int kNamedModels = 13;  // model indexes 0..12 name a model
constexpr int kStepMs = 50;
constexpr int kMonitorEverySteps = 10;
// Reports a box may hold for its host before the motion leaves it alone.
constexpr size_t kMostPending = 16;
// The longest entry a log line quotes.
constexpr size_t kQuotedLength = 40;

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

int modelOfCode(std::string_view code) {
  for (int m = 0; m < kNamedModels; ++m)
    if (sameText(code, kDeviceCatalogue[m].code)) return m;
  return -1;
}

int unitOfColour(std::string_view colour) {
  if (colour.size() == 1 && colour[0] >= '0' && colour[0] < '0' + kEnclosureColourCount)
    return colour[0] - '0';
  for (int u = 0; u < kEnclosureColourCount; ++u)
    if (sameText(colour, kColourNames[u])) return u;
  if (sameText(colour, "gray")) return 6;
  return -1;
}

// The entry as a log line may quote it: printable characters only, cut short.
std::string quoted(std::string_view entry) {
  std::string out;
  for (char c : entry.substr(0, kQuotedLength)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (entry.size() > kQuotedLength) out += "...";
  return out;
}

// Continuous controllers move; switches and encoders stay where they are.
bool movesContinuously(uint8_t kind) {
  return kind == uint8_t(PedalKind::ContinuousPedal) || kind == uint8_t(PedalKind::HihatPedal) ||
         kind == uint8_t(PedalKind::SoftPotRibbon);
}

// The inputs that move: the first of every box and the last of a box with three or four.
std::vector<int> movingInputs(const SimBox& box) {
  std::vector<int> inputs{0};
  if (box.inputCount() >= 3) inputs.push_back(box.inputCount() - 1);
  return inputs;
}

}  // namespace

const char* enclosureColourName(int unit) {
  return unit >= 0 && unit < kEnclosureColourCount ? kColourNames[unit] : "";
}

DemoSetup parseDemoSetup(std::string_view text) {
  DemoSetup setup;
  size_t from = 0;
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view entry = trimmed(text.substr(from, comma - from));
    from = comma + 1;
    if (entry.empty()) continue;
    const size_t colon = entry.find(':');
    const std::string_view code = trimmed(entry.substr(0, colon));
    const std::string_view colour = colon == std::string_view::npos
                                        ? std::string_view("red")
                                        : trimmed(entry.substr(colon + 1));
    const int model = modelOfCode(code);
    const int unit = unitOfColour(colour);
    if (sameText(entry, "motion=off") || sameText(entry, "motion=on")) {
      setup.motion = sameText(entry, "motion=on");
    } else if (model >= 0 && unit >= 0 && int(setup.boxes.size()) < kMaxDemoBoxes) {
      setup.boxes.push_back({model, unit});
    } else {
      setup.ignored.emplace_back(entry);
    }
  }
  return setup;
}

//------------------------------------------------------------------------------------------------
DemoBoxes::DemoBoxes(const DemoSetup& setup) : motion_(setup.motion) {
  for (const DemoBox& b : setup.boxes) {
    auto box = SimBox::make(b.modelIndex, b.unit);
    box->attach(&bus_);
    // Each in a port of its own, as boxes plugged into a computer are.
    bus_.plug(box, "1-" + std::to_string(boxes_.size() + 1));
    boxes_.push_back(box);
    lastValues_.emplace_back(size_t(box->inputCount()), -1);
  }
}

DemoBoxes::~DemoBoxes() { stopMotion(); }

int DemoBoxes::motionValue(int input, int64_t ms) {
  // One rise and fall every 8 s on the first input, a little slower and later on the others.
  const double period = input == 0 ? 8000.0 : 11000.0;
  const double phase = input == 0 ? 0.0 : 0.25;
  const double turn = std::fmod(double(ms) / period + phase, 1.0);
  const double level = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * turn);
  return std::clamp(int(std::lround(level * 127.0)), 0, 127);
}

void DemoBoxes::moveInputs(int64_t ms) {
  const bool monitorTick = steps_++ % kMonitorEverySteps == 0;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    SimBox& box = *boxes_[i];
    if (box.leftBus() || box.pendingReports() >= kMostPending) continue;
    const DeviceModelRecord config = box.configuration();
    std::vector<LiveEvent> events;
    for (int input : movingInputs(box)) {
      if (!movesContinuously(config.jack(size_t(input))[zd::layout::jack::kInputType])) continue;
      const int value = motionValue(input, ms);
      int& last = lastValues_[i][size_t(input)];
      if (value == last) continue;
      last = value;
      events.push_back({input, 0, value, 1});
    }
    if (!events.empty()) box.sendLiveEvents(events);
    if (monitorTick) box.tick();
  }
}

void DemoBoxes::startMotion() {
  std::lock_guard<std::mutex> lock(threadMutex_);
  if (!motion_ || boxes_.empty() || thread_.joinable()) return;
  stopping_ = false;
  // Without a thread (the system refuses one) the demo boxes stand still.
  zd::os::startThread(thread_, [this] {
    const int64_t start = zd::os::steadyMs();
    std::unique_lock<std::mutex> lock(threadMutex_);
    while (!stopping_) {
      lock.unlock();
      moveInputs(zd::os::steadyMs() - start);
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(kStepMs), [this] { return stopping_; });
    }
  });
}

void DemoBoxes::stopMotion() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(threadMutex_);
    if (!thread_.joinable()) return;
    stopping_ = true;
    thread = std::move(thread_);
  }
  wake_.notify_all();
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();  // the process ends on the motion thread itself
  else
    thread.join();
}

bool DemoBoxes::motionRunning() {
  std::lock_guard<std::mutex> lock(threadMutex_);
  return thread_.joinable();
}

//------------------------------------------------------------------------------------------------
namespace {
std::once_flag demoOnce;
std::atomic<DemoBoxes*> demo{nullptr};
}  // namespace

DemoBoxes* installDemoFromEnvironment() {
  std::call_once(demoOnce, [] {
    const char* text = std::getenv(kDemoVariable);
    if (!text || !*text) return;
    const DemoSetup setup = parseDemoSetup(text);
    // In the log, and on the terminal of whoever set the variable.
    for (const std::string& entry : setup.ignored) {
      appLog().appendLogLine("Demo mode: ignored the entry ", quoted(entry).c_str());
      std::fprintf(stderr, "%s: ignored the entry %s\n", kDemoVariable, quoted(entry).c_str());
    }
    if (setup.boxes.empty()) {
      appLog().appendLogLine("Demo mode: no box named, the real boxes are used", nullptr);
      std::fprintf(stderr, "%s: no box named, the real boxes are used\n", kDemoVariable);
      return;
    }
    // Lives until the process ends, like the HID manager that reads its bus.
    auto* boxes = new DemoBoxes(setup);
    hidManager().setBus(&boxes->bus());
    demo.store(boxes);
  });
  return demo.load();
}

DemoBoxes* activeDemo() { return demo.load(); }

}  // namespace zd::sim
