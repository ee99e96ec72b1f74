#include "tests/support/editor_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/settings.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "standalone/editor_window.h"
#include "standalone/offscreen_host_platform.h"
#include "standalone/standalone_host.h"
#include "tests/support/plugin_host.h"
#include "ui/editor/editor.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/toolkit/vl_bug_report_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kIdleMs = 2;
constexpr int kIdlesAfterAnswers = 5;

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

intptr_t call(AEffect* effect, int32_t opcode, intptr_t value = 0) {
  return effect->dispatcher(effect, opcode, 0, value, nullptr, 0.f);
}

// Each harness's program starts as one that never ran: what an earlier harness's program stored
// (the box it showed, its window's place), in the settings file and in the settings the process
// read from it, is not this one's.
void forgetStoredSettings() {
  char data[kPathCapacity] = {};
  appFolders().appDataFolder(data, sizeof data);
  if (data[0] != 0) std::remove((std::string(data) + "/" + kSettingsFileName).c_str());
  const AppSettings fresh;
  AppSettings& s = appSettings();
  s.lastx = fresh.lastx.load();
  s.lasty = fresh.lasty.load();
  s.lastXPos = fresh.lastXPos.load();
  s.lastYPos = fresh.lastYPos.load();
  s.topMost = fresh.topMost.load();
  s.autoFollow = fresh.autoFollow.load();
  s.autoSave = fresh.autoSave.load();
  s.showToolTips = fresh.showToolTips.load();
  s.filterMIDI = fresh.filterMIDI.load();
  s.sortBy = fresh.sortBy.load();
  s.curDevice = fresh.curDevice.load();
  s.curJack = fresh.curJack.load();
  s.resetMakerId = fresh.resetMakerId.load();
}

}  // namespace

// The standalone program's window system offscreen, and no MIDI ports. Offscreen there is no
// window manager: nothing takes a move by the pointer (beginSystemMove says so), maximises or
// decorates the window, and the host moves and sizes it itself; the X11 program's tests hold
// those under a real window manager.
struct EditorHarness::OffscreenProgram final : zd::os::MidiOutputs {
  std::vector<zd::os::MidiOutputPort> list() override { return {}; }
  std::unique_ptr<zd::os::MidiOutputConnection> open(const zd::os::MidiOutputPort&) override {
    return nullptr;
  }
  OffscreenHostPlatform platform{{1280, 1024}};
};

EditorHarness::EditorHarness() : EditorHarness(Options{}) {}

EditorHarness::EditorHarness(const Options& options) : options_(options) {
  // The plug-in reads and writes its settings in a folder of its own, never the user's.
  static IsolatedUserFolders folders;
  forgetStoredSettings();
  savedFollow_ = appSettings().autoFollow.load();
  hidManager().setBus(&bus_);
}

EditorHarness::~EditorHarness() {
  stop();
  appSettings().autoFollow = savedFollow_;
}

void EditorHarness::stop() {
  if (host_) {
    host_.reset();  // the program's shutdown: the worker stops, the boxes are told and closed
    editor_ = nullptr;
    VLBugReportButton::setProgramType(VLBugReportButton::ProgramType::Plugin);
  }
  if (effect_) {
    call(effect_, effEditClose);
    call(effect_, effMainsChanged, 0);
    call(effect_, effClose);  // stops the I/O thread and closes the boxes
    effect_ = nullptr;
    plugin_ = nullptr;
    editor_ = nullptr;
  }
  hidManager().setBus(nullptr);
  hidManager().setRescanClock({});  // a test's quicker rescans end with its harness
  setPluginUiScale(1.f);
}

std::shared_ptr<sim::SimBox> EditorHarness::plug(int modelIndex, int unit, FirmwareVersion firmware,
                                                 const std::string& port) {
  auto box = sim::SimBox::make(modelIndex, unit, firmware);
  box->attach(&bus_);
  bus_.plug(box, port);
  boxes_.push_back(box);
  hidManager().rescanRequested = 1;
  return box;
}

void EditorHarness::unplug(const std::shared_ptr<sim::SimBox>& box) {
  bus_.unplug(box);
  std::erase(boxes_, box);
  hidManager().rescanRequested = 1;
}

bool EditorHarness::startWithOneBox(std::shared_ptr<sim::SimBox>& box) {
  box = plug(1, 0, {2, 9, 4, 0});
  return start() && settle() && highlightedBoxIcon() == 0;
}

bool EditorHarness::startProgram() {
  program_ = std::make_unique<OffscreenProgram>();
  HostServices services = processHostServices(program_->platform);
  services.makeEditor = &StandaloneEditorWindow::makeOffscreen;
  services.midi = program_.get();
  services.midiDeviceFolder.clear();
  host_ = std::make_unique<StandaloneHost>(std::move(services));
  if (!host_->initInstance()) return false;
  auto* window = dynamic_cast<StandaloneEditorWindow*>(host_->editor());
  if (!window) return false;
  editor_ = &window->editor();
  appSettings().autoFollow = options_.follow;  // after the program read its settings file
  return true;
}

bool EditorHarness::start() {
  if (effect_ || host_) return true;
  if (options_.standalone) return startProgram() && waitForBoxesOpen();
  installEditorFactory();
  appSettings().autoFollow = options_.follow;
  effect_ = pluginEntry(&hostCallback);
  if (!effect_) return false;
  // After the plug-in object is made: making it resets the state to scale 1.
  setPluginUiScale(options_.uiScale);
  plugin_ = static_cast<AGain*>(effect_->object);
  editor_ = dynamic_cast<Editor*>(plugin_->pluginEditor());
  if (!editor_) return false;
  call(effect_, effOpen);
  if (!options_.restoredState.empty()) {
    std::vector<uint8_t> chunk = options_.restoredState;
    effect_->dispatcher(effect_, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
  }
  call(effect_, effMainsChanged, 1);  // the I/O thread starts and opens the boxes
  if (!waitForBoxesOpen()) return false;
  // The window opens at the scale the test asked for (a restored state brings its own).
  return openWindow() && (!options_.restoredState.empty() || editor_->uiScale == options_.uiScale);
}

// Every box the harness plugged is open (as many as can be) and the device events have counted
// every open box. A box that the test put on the bus itself may be open and counted already, or
// come at a later rescan: it is not waited for, and it does not stand in for one of the harness.
bool EditorHarness::waitForBoxesOpen() const {
  const int wanted = std::min<int>(int(boxes_.size()), kMaxOpenDevices);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
  for (;;) {
    int open = 0;
    for (const auto& box : boxes_)
      if (deviceOf(box) >= 0) ++open;
    const int counted = deviceCount.load();
    if (open >= wanted && counted >= wanted && counted == hidManager().openCount.load())
      return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void EditorHarness::closeWindow() {
  if (effect_) call(effect_, effEditClose);
}

bool EditorHarness::openWindow() {
  if (host_) return editor_ && editor_->isOpen();
  return editor_ && editor_->openOffscreen();
}

bool EditorHarness::quitRequested() const { return host_ && host_->quitRequested(); }

bool EditorHarness::windowMaximized() const { return host_ && host_->isMaximized(); }

CFrame* EditorHarness::frame() const { return editor_ ? editor_->getFrame() : nullptr; }

void EditorHarness::idle() {
  if (host_) host_->uiTimerTick();
  if (effect_) call(effect_, effEditIdle);
}

bool EditorHarness::idleUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    idle();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
  }
}

bool EditorHarness::transformerEditsSent(int timeoutMs) {
  return idleUntil(
      [&] { return !editor_->transformerPage || !editor_->transformerPage->isReportPending(); },
      timeoutMs);
}

bool EditorHarness::waitForRecount(int count, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (deviceCountRequest.load() != count) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A box's answer is on its way from the moment the I/O thread takes it from the box until it
// lies in the packet ring. The I/O thread reads the boxes one after another: once it began a read
// after the boxes were seen with nothing waiting, everything they sent before is in the ring or
// already shown. So the boxes count as answered when, from one look on, nothing waited at any
// look, no box took a command (a command's answers come with it), the I/O thread began another
// read, and a few idles ran. Without an open box nothing is read, and nothing can be on its way.
bool EditorHarness::settle(int timeoutMs) {
  bool marked = false;
  uint64_t markWrites = 0;
  int idles = 0;
  return idleUntil(
      [&] {
        uint64_t writes = 0;
        for (const auto& box : boxes_) writes += box->writesTaken();
        // The I/O loop hands on every report it took before it waits again: while it waits and
        // the boxes hold nothing, nothing is on its way to the ring.
        HID_Platform& hid = hidManager();
        bool answered =
            hid.packetRing.empty() && (hid.ioLoopWaiting() || hid.openCount.load() == 0);
        for (const auto& box : boxes_)
          if (box->pendingReports() > 0) answered = false;
        if (!answered || (marked && writes != markWrites)) {
          marked = false;
          return false;
        }
        if (!marked) {
          marked = true;
          markWrites = writes;
          idles = 0;
          return false;
        }
        return ++idles >= kIdlesAfterAnswers;
      },
      timeoutMs);
}

bool EditorHarness::still(int timeoutMs) {
  if (!settle(timeoutMs)) return false;
  return idleUntil(
      [&] {
        frame()->drawAll();
        const ZandrelDevice* picture = editor().devicePicture;
        for (int i = 0; picture && i < ZandrelDevice::kJacks; ++i) {
          const ZandrelJack* jack = picture->jack(i);
          if (jack && (jack->flashRequest || jack->getHighlightLevel() != 0.f)) return false;
        }
        return true;
      },
      timeoutMs);
}

std::vector<sim::Report> EditorHarness::commands(const sim::SimBox& box, CommandCode code) {
  std::vector<sim::Report> out;
  for (const sim::Report& r : box.written())
    if (!r.empty() && r[0] == uint8_t(code)) out.push_back(r);
  return out;
}

bool EditorHarness::waitForCommand(const sim::SimBox& box, CommandCode code, int timeoutMs) {
  return idleUntil([&] { return !commands(box, code).empty(); }, timeoutMs);
}

int EditorHarness::deviceOf(const sim::SimBox& box) {
  for (int i = 0; i < kMaxOpenDevices; ++i)
    if (hidManager().productIdOfDevice(i) == box.productId()) return i;
  return -1;
}

int EditorHarness::deviceOf(const std::shared_ptr<sim::SimBox>& box) const {
  const std::string id = bus_.deviceIdOf(box);
  return id.empty() ? -1 : hidManager().deviceWithId(id);
}

//------------------------------------------------------------------------------------------------
int32_t EditorHarness::tag(const char* name) {
  if (std::string_view(name) == "5") return 5;
  uint32_t t = 0;
  for (const char* c = name; *c; ++c) t = t << 8 | uint8_t(*c);
  return int32_t(t);
}

namespace {
// The first control with the tag anywhere below the container, depth first.
CControl* findControl(CViewContainer* container, int32_t t) {
  if (!container) return nullptr;
  for (uint32_t i = 0; i < container->getNbViews(); ++i) {
    CView* child = container->getView(i);
    if (auto* c = dynamic_cast<CControl*>(child); c && c->getTag() == t) return c;
    if (CControl* inner = findControl(dynamic_cast<CViewContainer*>(child), t)) return inner;
  }
  return nullptr;
}
}  // namespace

CView* EditorHarness::view(const char* tagName) const {
  CView* v = editor_ ? editor_->controlByTag(tag(tagName)) : nullptr;
  // Views that containers build themselves (the page bar's tabs) are found in the frame.
  if (!v) v = findControl(frame(), tag(tagName));
  EXPECT_TRUE(v) << "no view tagged " << tagName;
  return v;
}

namespace {
// The control carrying the tag: the view itself, or the first control below it with the tag (the
// stacked fields are containers whose inner field carries their tag).
CControl* controlIn(CView* view, int32_t t) {
  if (auto* c = dynamic_cast<CControl*>(view)) return c;
  if (auto* container = dynamic_cast<CViewContainer*>(view))
    for (uint32_t i = 0; i < container->getNbViews(); ++i) {
      CView* child = container->getView(i);
      auto* c = dynamic_cast<CControl*>(child);
      if (c && c->getTag() == t) return c;
      if (CControl* inner = c ? nullptr : controlIn(child, t)) return inner;
    }
  return nullptr;
}
}  // namespace

CControl* EditorHarness::control(const char* tagName) const {
  CControl* c = controlIn(view(tagName), tag(tagName));
  EXPECT_TRUE(c) << "no control tagged " << tagName;
  return c;
}

CPoint EditorHarness::centreOf(const char* tagName) const {
  CView* v = view(tagName);
  if (!v) return CPoint();
  const CRect r = v->getViewSize();
  CPoint p(r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
  return v->localToFrame(p);
}

void EditorHarness::setValue(const char* tagName, float value) {
  CControl* c = control(tagName);
  if (!c) return;
  c->setValue(value);
  if (IControlListener* listener = c->getListener()) listener->valueChanged(c);
}

void EditorHarness::click(const char* tagName, double dx, double dy) {
  if (!view(tagName) || !frame()) return;
  CPoint p = centreOf(tagName);
  p.offset(dx, dy);
  frame()->onMouseDown(p, CButtonState(kLButton));
  frame()->onMouseUp(p, CButtonState(kLButton));
}

void EditorHarness::drag(const char* tagName, double dx, double dy, int steps) {
  if (!view(tagName) || !frame() || steps < 1) return;
  CPoint p = centreOf(tagName);
  frame()->onMouseDown(p, CButtonState(kLButton));
  for (int i = 1; i <= steps; ++i) {
    CPoint q(p.x + dx * i / steps, p.y + dy * i / steps);
    frame()->onMouseMoved(q, CButtonState(kLButton));
  }
  CPoint end(p.x + dx, p.y + dy);
  frame()->onMouseUp(end, CButtonState(kLButton));
}

void EditorHarness::wheel(const char* tagName, float distance) {
  if (!view(tagName) || !frame()) return;
  frame()->onWheel(centreOf(tagName), kMouseWheelAxisY, distance, 0);
}

void EditorHarness::type(const char* tagName, const std::string& text) {
  CView* v = view(tagName);
  if (!v || !frame()) return;
  frame()->setFocusView(v);
  for (char c : text) {
    VstKeyCode key;
    key.character = c;
    frame()->onKeyDown(key);
  }
  VstKeyCode enter;
  enter.virt = VKEY_RETURN;
  frame()->onKeyDown(enter);
}

}  // namespace zd::test
