// The running standalone program on an X server (Xvfb will do), with simulated boxes:
// - BM_IdleCpu: CPU use and wake-ups while the window stands still: its window open, the HID
//   worker waiting on the boxes, which send nothing (moving = 0) or move the pedals on their
//   first two inputs as the demo boxes do, a step every 50 ms from a thread of their own
//   (moving = 1), the 10 ms timer driving the editor while anything happens. The page shown is
//   the input page (page = 0) or the firmware page offering the current box an update (page = 1),
//   whose status check ticks every 500 ms. Measured once the program has settled after its
//   start. One iteration is two seconds of the program's run loop. Counters: cpu_percent, the
//   process's CPU time over that wall time (100 = one core busy); passes_per_s, the run loop's
//   passes a second: each wait of the GUI thread that something ended (a timer due, a wake, an
//   X event), and each pass that did not wait since work was waiting; wakeups_per_s, the GUI
//   thread's voluntary context switches a second as the kernel counts them: the run loop's waits
//   and also every wait for the X server to take what was drawn. Run it under a window manager
//   (as users run the program) and without one.
// - BM_LiveEventLatency: from a box's live event (queued on the simulated box) to the changed
//   pixels read back from the X server over a connection of the benchmark's own; the counters
//   median_ms and p99_ms summarise every event of the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_updater.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "sim/demo_boxes.h"
#include "sim/sim_box.h"
#include "standalone/editor_window.h"
#include "standalone/standalone_host.h"
#include "standalone/x11_host_platform.h"
#include "ui/editor/editor.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"

namespace {

constexpr int64_t kIdleMs = 2000;
constexpr int64_t kMotionStepMs = 50;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The calling thread's voluntary context switches so far: every sleep of its that ended.
long threadWakeups() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// The boxes move the pedals on their first two inputs as the demo boxes do, a step every
// kMotionStepMs, from a thread of their own as real boxes do, until the object ends.
class Motion {
 public:
  explicit Motion(const std::vector<std::shared_ptr<zd::sim::SimBox>>& boxes)
      : thread_([this, boxes] {
          const auto start = std::chrono::steady_clock::now();
          for (auto next = start; !stop_.load(); next += std::chrono::milliseconds(kMotionStepMs)) {
            std::this_thread::sleep_until(next);
            const int64_t t =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - start).count();
            for (const auto& box : boxes)
              box->sendLiveEvents({{0, 0, int(zd::sim::DemoBoxes::motionValue(0, t)), 0x04},
                                   {1, 0, int(zd::sim::DemoBoxes::motionValue(1, t)), 0x04}});
          }
        }) {}
  ~Motion() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A home folder of its own, so that the settings written at the end land nowhere that matters.
struct TempHome {
  std::string path;
  TempHome() {
    std::string pattern = "/tmp/zandrel-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempHome() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// The home of the whole process: the editor's own folders (where the firmware page looks for
// firmware files) come from the process's environment, which then names nothing that matters.
struct ProcessHome {
  TempHome home;
  ProcessHome() {
    setenv("HOME", home.path.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
};
const ProcessHome processHome;

// The program with its window open and boxCount simulated boxes counted and settled.
class RunningProgram {
 public:
  explicit RunningProgram(int boxCount)
      : env_([path = home_.path](const char* name) -> std::optional<std::string> {
          if (std::string(name) == "HOME") return path;
          return std::nullopt;
        }),
        folders_(env_),
        log_(folders_) {
    for (int i = 0; i < boxCount; ++i) {
      auto box = zd::sim::SimBox::make(8, i);
      box->attach(&bus_);
      bus_.plug(box);
      boxes.push_back(box);
    }
    resetDeviceSelection();
    hidManager().setBus(&bus_);
    // A program before this one in the process found its boxes already: look again.
    hidManager().rescanRequested = 1;
    host_ = std::make_unique<StandaloneHost>(
        HostServices{folders_, log_, settings_, notes_, hidManager(), platform_, env_});
    if (!host_->initInstance()) return;
    // Settled: every box counted and its answers read, and the editor's idle at rest once the
    // start-up's work is done (it keeps its period a while after anything happened).
    const int64_t settle = zd::os::steadyMs() + 10000;
    while (deviceCount.load() != boxCount && zd::os::steadyMs() < settle)
      zd::x11::RunLoop::waitAndPump(10);
    waitForRest();
    open_ = deviceCount.load() == boxCount;
  }
  // Pumps a while, then until the editor's idle rests (it keeps its period a while after
  // anything happened).
  void waitForRest() {
    pumpFor(500);
    const int64_t rest = zd::os::steadyMs() + StandaloneHost::kIdleLingerMs + 5000;
    while (host_->idleRunning() && zd::os::steadyMs() < rest) zd::x11::RunLoop::waitAndPump(100);
  }
  ~RunningProgram() {
    if (host_) host_->shutdownApplication();
    host_.reset();
    hidManager().setBus(nullptr);
  }
  bool open() const { return open_; }
  StandaloneHost& host() { return *host_; }
  static void pumpFor(int64_t ms) {
    const int64_t end = zd::os::steadyMs() + ms;
    for (int64_t now = zd::os::steadyMs(); now < end; now = zd::os::steadyMs())
      zd::x11::RunLoop::waitAndPump(int(end - now));
  }

  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;

 private:
  TempHome home_;
  zd::os::EnvLookup env_;
  AppFolders folders_;
  AppLog log_;
  AppSettings settings_;
  NoteNamingSettings notes_;
  zd::sim::SimBus bus_;
  X11HostPlatform platform_;
  std::unique_ptr<StandaloneHost> host_;
  bool open_ = false;
};

bool haveServer(benchmark::State& state) {
  if (zd::x11::serverAvailable()) {
    zd::x11::installPlatform();
    return true;
  }
  state.SkipWithError("no X server (set DISPLAY, e.g. start Xvfb)");
  return false;
}

// The firmware page, asked for as a box's answer asks for it, with a firmware file for every
// colour of the current box's model in the user's firmware folder (of the process's home): the
// box's firmware is older than the latest, so the page offers an update and its status check runs.
// False when it did not.
bool openFirmwarePage(RunningProgram& program) {
  char data[kPathCapacity] = {};
  appFolders().appDataFolder(data, sizeof data);
  if (!std::string(data).starts_with(processHome.home.path + "/")) return false;
  const int typeCode = typeCodeOfModel(program.boxes.front()->modelIndex());
  for (int colour = 0; colour < 7; ++colour) {
    const std::filesystem::path file =
        std::filesystem::path(data) / kUserFirmwareFolder / firmwareFileName(typeCode, colour);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file) << "\n";
  }
  firmwarePageRequest = 1;
  zd::x11::RunLoop::wake();
  auto* window = dynamic_cast<StandaloneEditorWindow*>(program.host().editor());
  const int64_t end = zd::os::steadyMs() + 10000;
  while (zd::os::steadyMs() < end) {
    zd::x11::RunLoop::waitAndPump(10);
    const FirmwareUpdater* page = window ? window->editor().firmwarePage : nullptr;
    if (page && page->statusTimerRunning()) return true;
  }
  return false;
}

void BM_IdleCpu(benchmark::State& state) {
  if (!haveServer(state)) return;
  RunningProgram program(int(state.range(0)));
  if (!program.open()) {
    state.SkipWithError("the window could not be opened or the boxes were not found");
    return;
  }
  if (state.range(2) != 0) {
    if (program.boxes.empty() || !openFirmwarePage(program)) {
      state.SkipWithError("the firmware page did not offer an update");
      return;
    }
    program.waitForRest();
  }
  std::unique_ptr<Motion> motion;
  if (state.range(1) != 0) motion = std::make_unique<Motion>(program.boxes);
  double cpuTotal = 0, wallTotal = 0, wakeupsTotal = 0, passesTotal = 0;
  for (auto _ : state) {
    const double cpu0 = processCpuMs();
    const long wakeups0 = threadWakeups();
    long passes = 0;
    const int64_t start = zd::os::steadyMs();
    const int64_t end = start + kIdleMs;
    for (int64_t now = start; now < end; now = zd::os::steadyMs(), ++passes)
      zd::x11::RunLoop::waitAndPump(int(end - now));
    const double wall = double(zd::os::steadyMs() - start);
    const double cpu = processCpuMs() - cpu0;
    state.SetIterationTime(wall / 1e3);
    cpuTotal += cpu;
    wallTotal += wall;
    wakeupsTotal += double(threadWakeups() - wakeups0);
    passesTotal += double(passes);
  }
  if (wallTotal > 0) {
    state.counters["cpu_percent"] = cpuTotal / wallTotal * 100.0;
    state.counters["wakeups_per_s"] = wakeupsTotal / wallTotal * 1e3;
    state.counters["passes_per_s"] = passesTotal / wallTotal * 1e3;
  }
  // Whether the editor's idle still ran at the end (it rests while nothing happens).
  state.counters["idle_running"] = program.host().idleRunning() ? 1 : 0;
}

// One pixel of a window as the X server holds it (0xRRGGBB), over the benchmark's connection.
// The pixels of a rectangle of the window as the X server holds them.
std::vector<uint8_t> serverPixels(xcb_connection_t* c, xcb_window_t w, const VSTGUI::CRect& r) {
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(r.left), int16_t(r.top),
                    uint16_t(r.getWidth()), uint16_t(r.getHeight()), ~0u),
      nullptr);
  if (!img) return {};
  const uint8_t* data = xcb_get_image_data(img);
  std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(img));
  std::free(img);
  return pixels;
}

void BM_LiveEventLatency(benchmark::State& state) {
  if (!haveServer(state)) return;
  RunningProgram program(4);
  auto* editor =
      program.open() ? dynamic_cast<StandaloneEditorWindow*>(program.host().editor()) : nullptr;
  if (!editor) {
    state.SkipWithError("the window could not be opened or the boxes were not found");
    return;
  }
  xcb_connection_t* reader = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(reader)) {
    state.SkipWithError("no second connection to the X server");
    xcb_disconnect(reader);
    return;
  }
  const xcb_window_t win = zd::x11::X11Window::of(editor->getFrame())->windowId();
  // The first jack of the device picture: its pedal moves with the first input's value.
  ZandrelDevice* picture = editor->editor().devicePicture;
  ZandrelJack* jack = picture ? picture->jack(0) : nullptr;
  if (!jack) {
    state.SkipWithError("the device picture has no jacks");
    xcb_disconnect(reader);
    return;
  }
  VSTGUI::CRect area = jack->getViewSize();
  VSTGUI::CPoint topLeft = area.getTopLeft();
  area.moveTo(jack->localToFrame(topLeft));
  std::vector<double> latencies;
  int value = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> before = serverPixels(reader, win, area);
    value = value == 0 ? 127 : 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& box : program.boxes) box->sendLiveEvents({{0, 0, value, 0x04}});
    const auto deadline = start + std::chrono::seconds(2);
    bool changed = false;
    while (!changed && std::chrono::steady_clock::now() < deadline) {
      zd::x11::RunLoop::waitAndPump(1);
      changed = serverPixels(reader, win, area) != before;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1e3);
    if (!changed) {
      state.SkipWithError("the pixels did not change");
      break;
    }
    latencies.push_back(ms);
  }
  xcb_disconnect(reader);
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] =
      latencies[std::min(latencies.size() - 1, size_t(double(latencies.size()) * 0.99))];
}

BENCHMARK(BM_IdleCpu)
    ->ArgNames({"boxes", "moving", "page"})
    ->Args({0, 0, 0})
    ->Args({4, 0, 0})
    ->Args({4, 1, 0})
    ->Args({4, 0, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LiveEventLatency)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
