// Stand-ins for the standalone host's surroundings: a window system that records what the host
// asks of it, an editor that records how it is driven, a bus that records the order of writes
// and closes, and a fixture that runs a host on the simulated bus with its own folders.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "platform/os/midi_ports.h"
#include "sim/sim_bus.h"
#include "firmware/firmware_programmer.h"
#include "standalone/standalone_host.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/temp_dir.h"

namespace zd::test {

inline bool waitFor(const std::function<bool()>& condition) {
  return HidRecorder::waitUntil(condition);
}

// A window that keeps its place and records the host's requests as text.
class FakeWindow final : public HostWindow {
 public:
  struct State {
    WindowGeometry geometry;
    bool gone = false;
    bool managerMaximizes = false;    // a window manager that maximises
    bool managerMoves = false;        // a window manager that moves windows
    bool maximizedByManager = false;  // the window manager says the window is maximised
    int pointerX = 0, pointerY = 0;
    std::vector<std::string> calls;
    std::function<void(int, int)> onResize;
    std::function<void()> onClose;
    std::function<void()> onGone;
    std::function<void()> onGeometry;  // runs whenever the host reads the window's place
    int count(const std::string& call) const {
      int n = 0;
      for (const auto& c : calls) n += c == call;
      return n;
    }
  };
  explicit FakeWindow(std::shared_ptr<State> state) : s_(std::move(state)) {}

  bool geometry(WindowGeometry& out) override {
    if (s_->onGeometry) s_->onGeometry();
    if (s_->gone) return false;
    out = s_->geometry;
    return true;
  }
  void moveTo(int x, int y) override {
    s_->geometry.x = x;
    s_->geometry.y = y;
    s_->calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
  }
  void setTitle(const std::string& title) override { s_->calls.push_back("title " + title); }
  void setUndecorated() override { s_->calls.push_back("undecorated"); }
  void setSizeHints(const WindowSizeHints& h) override {
    s_->calls.push_back("hints " + std::to_string(h.minWidth) + " " + std::to_string(h.minHeight));
    hints = h;
  }
  void minimize() override { s_->calls.push_back("minimize"); }
  bool setMaximized(bool maximized) override {
    if (!s_->managerMaximizes) return false;
    s_->calls.push_back(maximized ? "maximize" : "restore");
    return true;
  }
  bool isMaximizedNow() override { return s_->maximizedByManager; }
  void setAlwaysOnTop(bool on) override { s_->calls.push_back(on ? "on top" : "not on top"); }
  bool beginSystemMove(int, int) override {
    if (!s_->managerMoves) return false;
    s_->calls.push_back("system move");
    return true;
  }
  bool pointerPosition(int& x, int& y) override {
    x = s_->pointerX;
    y = s_->pointerY;
    return true;
  }
  void setAttention(bool on) override { s_->calls.push_back(on ? "attention" : "no attention"); }
  void setResizeHandler(std::function<void(int, int)> handler) override {
    s_->onResize = std::move(handler);
  }
  void setCloseHandler(std::function<void()> handler) override { s_->onClose = std::move(handler); }
  void setGoneHandler(std::function<void()> handler) override { s_->onGone = std::move(handler); }

  static inline WindowSizeHints hints;

 private:
  std::shared_ptr<State> s_;
};

class FakePlatform final : public HostPlatform {
 public:
  ScreenSize screen{1280, 1024};
  std::shared_ptr<FakeWindow::State> window = std::make_shared<FakeWindow::State>();
  bool windowFails = false;
  int quits = 0;

  ScreenSize screenSize() override { return screen; }
  std::unique_ptr<HostWindow> windowOf(VSTGUI::CFrame* frame) override {
    if (windowFails || !frame) return nullptr;
    const VSTGUI::CRect size = frame->getViewSize();
    window->geometry.width = int(size.getWidth());
    window->geometry.height = int(size.getHeight());
    return std::make_unique<FakeWindow>(window);
  }
  void quit() override { ++quits; }

  // The run loop's wakes, counted (the HID worker calls the wake on its thread), and the
  // handler the run loop would call when it was woken.
  static inline std::atomic<int> wakes{0};
  static void countWake() { ++wakes; }
  WakeFunction wakeFunction() override { return &countWake; }
  void setActivityHandler(std::function<void()> handler) override { activity = std::move(handler); }
  std::function<void()> activity;
};

// An editor that records how the host drives it. Its frame has no window.
class FakeEditor final : public StandaloneEditor {
 public:
  struct Record {
    float uiScale = 0;
    int width = 0, height = 0;
    int opens = 0, closes = 0, idles = 0;
    bool workerRanAtOpen = false;
    bool moving = false, sizing = false;
    std::vector<int> redraws;
    std::vector<std::pair<int, int>> resizes;
    VSTGUI::CFrame* frame = nullptr;
  };
  static inline std::shared_ptr<Record> last;

  static std::unique_ptr<StandaloneEditor> make(StandaloneWindowActions& actions) {
    auto editor = std::make_unique<FakeEditor>();
    editor->actions = &actions;
    last = editor->r;
    return editor;
  }
  ~FakeEditor() override {
    if (frame_) frame_->close();
  }

  void setUiScale(float scale) override { r->uiScale = scale; }
  void setWindowSize(int width, int height) override {
    r->width = width;
    r->height = height;
  }
  bool open(void*) override {
    ++r->opens;
    r->workerRanAtOpen = hidManager().threadEnded.load() == 0;
    frame_ = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, r->width, r->height), nullptr);
    r->frame = frame_;
    return true;
  }
  void close() override {
    ++r->closes;
    if (!frame_) return;
    frame_->close();
    frame_ = nullptr;
    r->frame = nullptr;
  }
  bool isOpen() const override { return frame_ != nullptr; }
  void idle() override { ++r->idles; }
  VSTGUI::CFrame* getFrame() const override { return frame_; }
  void resizeFrame(int width, int height) override {
    r->resizes.emplace_back(width, height);
    if (frame_) frame_->setSize(width, height);
  }
  void setWindowMoving(bool moving) override { r->moving = moving; }
  void requestRedraw(int idleCalls) override { r->redraws.push_back(idleCalls); }
  void setSizing(bool sizing) override { r->sizing = sizing; }

  std::shared_ptr<Record> r = std::make_shared<Record>();
  StandaloneWindowActions* actions = nullptr;

 private:
  VSTGUI::CFrame* frame_ = nullptr;
};

// The simulated bus, with every write and every closed handle noted in order ("write 1 0" is a
// report with code 0 written to the box of unit 1; "close 1" its handle closed).
class RecordingBus final : public zd::hid::Bus {
 public:
  bool enumerate(std::vector<zd::hid::InterfaceInfo>& out) override { return sim.enumerate(out); }
  std::unique_ptr<zd::hid::Handle> open(const std::string& path) override {
    std::unique_ptr<zd::hid::Handle> inner = sim.open(path);
    if (!inner) return nullptr;
    int unit = -1;
    std::vector<zd::hid::InterfaceInfo> list;
    sim.enumerate(list);
    for (const auto& info : list)
      if (info.path == path) unit = info.productId == 0x0486 ? 6 : info.productId - 0x0470;
    return std::make_unique<Handle>(std::move(inner), unit, this);
  }
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex);
    return log;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex);
    log.clear();
  }

  zd::sim::SimBus sim;

 private:
  class Handle final : public zd::hid::Handle {
   public:
    Handle(std::unique_ptr<zd::hid::Handle> inner, int unit, RecordingBus* bus)
        : inner_(std::move(inner)), unit_(unit), bus_(bus) {}
    ~Handle() override { bus_->note("close " + std::to_string(unit_)); }
    int read(uint8_t* buf, int len, int timeoutMs) override {
      return inner_->read(buf, len, timeoutMs);
    }
    int write(const uint8_t* buf, int len, int timeoutMs) override {
      const int put = inner_->write(buf, len, timeoutMs);
      if (len > 1) bus_->note("write " + std::to_string(unit_) + " " + std::to_string(int(buf[1])));
      return put;
    }
    bool writesEndOnTime() const override { return inner_->writesEndOnTime(); }
    void cancel() override { inner_->cancel(); }
    void shutdown() override { inner_->shutdown(); }
    int readyDescriptor() const override { return inner_->readyDescriptor(); }

   private:
    std::unique_ptr<zd::hid::Handle> inner_;
    int unit_;
    RecordingBus* bus_;
  };
  void note(std::string event) {
    std::lock_guard<std::mutex> lock(mutex);
    log.push_back(std::move(event));
  }
  std::mutex mutex;
  std::vector<std::string> log;
};

// A host on the simulated bus with its own home folder, settings and window system.
// Ports by name; the names in `held` cannot be opened. Records what each port received.
class ScriptedPorts final : public zd::os::MidiOutputs {
 public:
  std::vector<zd::os::MidiOutputPort> list() override { return ports; }
  std::unique_ptr<zd::os::MidiOutputConnection> open(const zd::os::MidiOutputPort& port) override {
    if (held.count(port.name)) return nullptr;
    ++opens;
    return std::make_unique<Connection>(*this, port.name);
  }

  void add(const std::string& name) { ports.push_back({name, 20 + int(ports.size()), 0}); }

  std::vector<zd::os::MidiOutputPort> ports;
  std::set<std::string> held;
  std::map<std::string, std::vector<std::vector<uint8_t>>> received;
  int opens = 0;

 private:
  struct Connection final : zd::os::MidiOutputConnection {
    Connection(ScriptedPorts& owner, std::string name) : owner(owner), name(std::move(name)) {}
    bool sendSysEx(const uint8_t* data, size_t size) override {
      owner.received[name].emplace_back(data, data + size);
      return true;
    }
    ScriptedPorts& owner;
    std::string name;
  };
};

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    setDevicePort(nullptr);
    HID_Platform& hid = hidManager();
    hid.setBus(&bus);
    hid.rescanRequested = 1;
    hid.firmwareUpdateMode = 0;
    hid.expectedUsage = 0;
    hid.stopRequested = 0;
    setWindowDragHooks({});
  }
  void TearDown() override {
    host.reset();
    HID_Platform& hid = hidManager();
    hid.deviceEventCallback = nullptr;
    hid.free_all_hid();
    // The ring is the process's: what a test left in it is not the next test's.
    VL_HID_Packet left;
    while (hid.packetRing.pop(left)) {
    }
    hid.openCount = 0;
    hid.rescanRequested = 1;
    hid.autoRescan = 0;
    hid.setBus(nullptr);
    bus.sim.unplugAll();
    resetDeviceSelection();
    setWindowDragHooks({});
  }

  std::string dataFolder() const { return home.str() + "/.local/share/Velmoor"; }
  std::string systemFolder() const { return home.str() + "/system/Velmoor"; }
  void writeSettings(const std::string& text) {
    home.write(".local/share/Velmoor/ZD_Config.cfg", text);
  }
  std::string settingsText() const { return home.read(".local/share/Velmoor/ZD_Config.cfg"); }

  // Starts a host with the recording editor.
  bool start() {
    HostServices services{
        folders,
        log,
        settings,
        notes,
        hidManager(),
        platform,
        fakeEnv({{"HOME", home.str()}, {"XDG_DATA_DIRS", home.str() + "/system"}}),
        &FakeEditor::make,
        [](int) {}};
    services.midi = &midiPorts;
    services.midiDeviceFolder.clear();
    services.programmer = programmer.get();
    host = std::make_unique<StandaloneHost>(std::move(services));
    return host->initInstance();
  }
  FakeEditor::Record& editor() { return *FakeEditor::last; }
  FakeWindow::State& window() { return *platform.window; }

  // A box on the bus; unit 0..5 gives product id 0x0470 + unit, unit 6 gives 0x0486.
  std::shared_ptr<zd::sim::SimDevice> plug(int unit, int usage = 0x0200) {
    auto box = std::make_shared<zd::sim::SimDevice>(unit == 6 ? 0x0486 : 0x0470 + unit, usage);
    bus.sim.plug(box);
    return box;
  }

  TempDir home;
  AppFolders folders{fakeEnv({{"HOME", home.str()}})};
  AppLog log{folders};
  AppSettings settings;
  NoteNamingSettings notes;
  RecordingBus bus;
  FakePlatform platform;
  ScriptedPorts midiPorts;
  std::unique_ptr<FirmwareProgrammer> programmer;  // null: the process-wide one
  std::unique_ptr<StandaloneHost> host;
};

}  // namespace zd::test
