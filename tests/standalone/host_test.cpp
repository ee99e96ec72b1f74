// The standalone host with a recording window system and editor: start-up (defaults, stored
// geometry checked against the screen, the legacy settings copy, the order of the steps), the
// timer, shutdown (settings written, every box told and closed last first), sizing at the
// editor's ratio, and the window actions behind the editor's buttons and drag surfaces.
#include "standalone/standalone_host.h"
#include "ui/toolkit/vl_bug_report_button.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "device/command.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "sim/sim_box.h"
#include "tests/support/firmware_files.h"
#include "tests/support/firmware_listener.h"
#include "platform/os/open.h"
#include "standalone/legacy_settings.h"
#include "tests/standalone/host_fakes.h"
#include "tests/support/manual_clock.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace zd::test;
using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

class HostTest : public HostFixture {
 protected:
  // The host's programmer, with the ZDX's firmware file of this program in the user's firmware
  // folder.
  FirmwareProgrammer& zdxProgrammer(const Program& program, const FirmwareTiming& timing) {
    FirmwareCipher cipher;
    setTestKey(cipher);
    const auto file = encipherText(hexText(program), cipher);
    home.write(".local/share/Velmoor/firmware/firmware.key", std::string(kTestFirmwareKey) + "\n");
    home.write(".local/share/Velmoor/firmware/ZDX/RED.hex", std::string(file.begin(), file.end()));
    FirmwareProgrammerLinks links;
    links.folders = &folders;
    links.timing = timing;
    programmer = std::make_unique<FirmwareProgrammer>(links);
    return *programmer;
  }
  // Starts the host with the one box plugged and the worker updating that box.
  void startWithAnUpdate(FirmwareProgrammer& worker) {
    hidManager().rescanRequested = 1;
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
    ASSERT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    chooseCurrentDevice(0);
    ASSERT_TRUE(worker.startFirmwareUpdate(-1, 0));
  }
  // Starts the host with a ZDX whose update ends in error 6 (no bootloader comes when the box
  // leaves); the listener hears the run, which it holds at its start.
  void startAnUpdateThatFails(RecordingListener& listener) {
    Program program;
    addBytes(program, 0, 64);
    FirmwareTiming timing = quickFirmwareTiming();
    timing.searchRetries = 20;
    FirmwareProgrammer& worker = zdxProgrammer(program, timing);
    worker.setListener(&listener);
    listener.holdAtStart();
    auto box = zd::sim::SimBox::make(2, 1);
    box->attach(&bus.sim);
    bus.sim.plug(box);
    ASSERT_NO_FATAL_FAILURE(startWithAnUpdate(worker));
    ASSERT_TRUE(listener.waitUntilHeld());
  }
  // After such a run: the listener off, the update flags the box's return would clear cleared.
  void forgetTheFailedUpdate() {
    programmer->setListener(nullptr);
    firmwareUpdateRunning = false;
    hidManager().firmwareUpdateMode = 0;
  }
};

// The position of the first "write <unit> 0" and "close <unit>" events.
// Whether the box has been asked for its state (the recount's last step).
bool refreshed(const zd::sim::SimDevice& box) {
  for (const auto& r : box.written())
    if (!r.empty() && r[0] == uint8_t(CommandCode::Refresh)) return true;
  return false;
}

size_t indexOf(const std::vector<std::string>& events, const std::string& event) {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i] == event) return i;
  return events.size();
}

}  // namespace

TEST_F(HostTest, FirstStartOpensTheDefaultWindowAndStartsTheWorkerAfterTheEditor) {
  ASSERT_TRUE(start());
  EXPECT_EQ(window().geometry.x, 0);
  EXPECT_EQ(window().geometry.y, 0);
  EXPECT_EQ(editor().width, 500);
  EXPECT_EQ(editor().height, 303);
  EXPECT_FLOAT_EQ(editor().uiScale, 1.0f);
  EXPECT_EQ(editor().opens, 1);
  EXPECT_FALSE(editor().workerRanAtOpen);
  EXPECT_TRUE(waitFor([] { return hidManager().threadEnded.load() == 0; }));
  EXPECT_FLOAT_EQ(host->aspectRatio(), 500.f / 303.f);
  EXPECT_EQ(FakeWindow::hints.aspectWidth, 500);
  EXPECT_EQ(FakeWindow::hints.aspectHeight, 303);
  EXPECT_EQ(window().count("title MIDI Zandrel Control"), 1);
  EXPECT_EQ(window().count("undecorated"), 1);
  EXPECT_EQ(window().count("hints 500 300"), 1);
  EXPECT_EQ(window().count("on top"), 0);
  EXPECT_EQ(host->snapshotRootFolder(), dataFolder() + "/Snaps");
  EXPECT_EQ(hidManager().deviceEventCallback.load(), &HostDeviceEvents::callback);
  EXPECT_EQ(hidManager().packetCallback.load(), nullptr);
  EXPECT_EQ(modelMirror(), nullptr);
  EXPECT_EQ(hidManager().autoRescan.load(), 1);
  // The first tick ends the sizing state set at start and draws the whole frame.
  EXPECT_TRUE(editor().sizing);
  host->uiTimerTick();
  EXPECT_FALSE(editor().sizing);
  EXPECT_EQ(editor().redraws.back(), 0);
  EXPECT_EQ(editor().idles, 1);
}

// The stored width decides the size (the stored height is ignored), the stored position is
// pulled onto the screen, the stored options and the current box and input are taken.
TEST_F(HostTest, StoredSettingsPlaceTheWindowOnTheScreen) {
  writeSettings(
      "lastx;833.000000\nlasty;999.000000\nlastXPos;900.000000\nlastYPos;-20.000000\n"
      "topMost;1.000000\ncurDevice;2\ncurJack;1\n");
  ASSERT_TRUE(start());
  EXPECT_EQ(editor().width, 833);
  EXPECT_EQ(editor().height, 502);
  EXPECT_FLOAT_EQ(editor().uiScale, 833.f / 500.f);
  EXPECT_EQ(window().geometry.x, 1280 - 833);
  EXPECT_EQ(window().geometry.y, 0);
  EXPECT_EQ(window().count("on top"), 1);
  EXPECT_EQ(highlightedBoxIcon(), 2);
  EXPECT_EQ(currentInput.load(), 1);
}

TEST(StartupGeometry, StoredWidthAndPositionAreCheckedAgainstTheScreen) {
  struct Case {
    const char* what;
    int width, x, y;
    ScreenSize screen;
    WindowGeometry expected;
  };
  const ScreenSize large{1280, 1024};
  for (const Case& c : {
           Case{"first start", 500, 0, 0, large, {0, 0, 500, 303}},
           Case{"inside", 833, 100, 50, large, {100, 50, 833, 502}},
           Case{"beyond right and bottom", 833, 900, 900, large, {447, 522, 833, 502}},
           Case{"negative", 600, -40, -8, large, {0, 0, 600, 363}},
           Case{"too narrow", 100, 10, 10, large, {10, 10, 500, 303}},
           Case{"no width", 0, 0, 0, large, {0, 0, 500, 303}},
           Case{"wider than the screen", 5000, 300, 0, large, {0, 0, 1280, 771}},
           Case{"taller than the screen", 5000, 0, 0, {800, 400}, {0, 0, 663, 400}},
           Case{"screen below the minimum", 800, 50, 50, {400, 200}, {0, 0, 500, 303}},
           Case{"screen unknown", 833, -5, 3000, {}, {0, 3000, 833, 502}},
       }) {
    SCOPED_TRACE(c.what);
    const WindowGeometry g = startupWindowGeometry(c.width, c.x, c.y, c.screen);
    EXPECT_EQ(g.x, c.expected.x);
    EXPECT_EQ(g.y, c.expected.y);
    EXPECT_EQ(g.width, c.expected.width);
    EXPECT_EQ(g.height, c.expected.height);
  }
}

TEST(LegacySettings, CopiedOnceWhenOnlyTheOldFileExists) {
  TempDir home;
  AppFolders folders{fakeEnv({{"HOME", home.str()}})};
  const auto env = fakeEnv({{"XDG_DATA_DIRS", home.str() + "/none:" + home.str() + "/system/"}});
  const std::string copy = ".local/share/Velmoor/ZD_Tarsa.cfg";

  EXPECT_FALSE(copyLegacySettings(folders, env));  // no old file anywhere
  home.write("system/Velmoor/ZD_Tarsa.cfg", "old settings");
  EXPECT_TRUE(copyLegacySettings(folders, env));
  EXPECT_EQ(home.read(copy), "old settings");
  home.write("system/Velmoor/ZD_Tarsa.cfg", "changed since");
  EXPECT_FALSE(copyLegacySettings(folders, env));  // a copy exists: never overwritten
  EXPECT_EQ(home.read(copy), "old settings");

  EXPECT_EQ(allUsersDataFolders(fakeEnv({})),
            (std::vector<std::string>{"/usr/local/share/Velmoor", "/usr/share/Velmoor"}));
  EXPECT_EQ(allUsersDataFolders(fakeEnv({{"XDG_DATA_DIRS", "relative:/opt/share//:"}})),
            std::vector<std::string>{"/opt/share/Velmoor"});
}

TEST_F(HostTest, StartCopiesTheLegacySettingsBeforeReadingItsOwn) {
  home.write("system/Velmoor/ZD_Tarsa.cfg", "lastx;700\n");
  ASSERT_TRUE(start());
  EXPECT_EQ(home.read(".local/share/Velmoor/ZD_Tarsa.cfg"), "lastx;700\n");
  EXPECT_EQ(editor().width, 500);  // the old file is kept, not read
}

TEST_F(HostTest, NoWindowMeansNoStartAndNothingRunning) {
  platform.windowFails = true;
  EXPECT_FALSE(start());
  EXPECT_EQ(editor().closes, 1);
  EXPECT_EQ(hidManager().deviceEventCallback.load(), nullptr);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  host->shutdownApplication();  // nothing to shut down
  EXPECT_EQ(platform.quits, 0);
  EXPECT_FALSE(std::filesystem::exists(dataFolder() + "/ZD_Config.cfg"));
}

// With two boxes open at exit: each hears command 0 before any is closed, and box 1 closes
// before box 0. The settings are written, the worker is stopped, the editor closed and the run
// loop ended; a second shutdown does nothing.
TEST_F(HostTest, ShutdownSaysGoodbyeToEveryBoxAndClosesThemLastFirst) {
  auto box0 = plug(1);
  auto box1 = plug(2);
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitFor([&] { return refreshed(*box0) && refreshed(*box1); }));
  window().geometry = {120, 80, 833, 502};
  settings.sortBy = 2;  // an option changed while the program ran
  chooseCurrentDevice(1);
  currentInput = 3;
  bus.clear();
  // The worker has stopped before the window's place and the settings are stored: no device
  // event changes them while they are written.
  int workerEndedAtStore = -1;
  window().onGeometry = [&] { workerEndedAtStore = hidManager().threadEnded.load(); };

  host->requestQuit();
  host->uiTimerTick();
  EXPECT_FALSE(host->isRunning());
  const auto events = bus.events();
  const size_t goodbye0 = indexOf(events, "write 1 0");
  const size_t goodbye1 = indexOf(events, "write 2 0");
  const size_t close0 = indexOf(events, "close 1");
  const size_t close1 = indexOf(events, "close 2");
  ASSERT_LT(close0, events.size());
  EXPECT_LT(goodbye0, close1);
  EXPECT_LT(goodbye1, close1);
  EXPECT_LT(close1, close0);
  EXPECT_EQ(deviceCount.load(), 0);
  EXPECT_EQ(hidManager().openCount.load(), 0);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  EXPECT_EQ(hidManager().deviceEventCallback.load(), nullptr);
  EXPECT_EQ(editor().closes, 1);
  EXPECT_EQ(editor().idles, 0);  // the tick that shuts down runs no idle
  EXPECT_EQ(platform.quits, 1);

  const std::string text = settingsText();
  EXPECT_NE(text.find("lastx;833.000000\nlasty;502.000000\nlastXPos;120.000000\n"
                      "lastYPos;80.000000\n"),
            std::string::npos);
  EXPECT_NE(text.find("curDevice;1\ncurJack;3\n"), std::string::npos);
  EXPECT_NE(text.find("sortBy;2\n"), std::string::npos);
  EXPECT_EQ(workerEndedAtStore, 1);

  host->shutdownApplication();
  EXPECT_EQ(platform.quits, 1);
  EXPECT_EQ(editor().closes, 1);
}

// A window left partly off the screen on the left is not minimised on X11: its options are
// written all the same, and the position kept is the nearest one that shows the whole window.
TEST_F(HostTest, ClosingWithTheLeftEdgeOffTheScreenStillWritesTheSettings) {
  auto box = plug(1);
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitFor([&] { return refreshed(*box); }));
  window().geometry = {-10, 1000, 500, 303};
  settings.showToolTips = false;
  bus.clear();
  host->shutdownApplication();
  const std::string text = settingsText();
  EXPECT_NE(text.find("lastXPos;0.000000\nlastYPos;721.000000\n"), std::string::npos);
  EXPECT_NE(text.find("showToolTips;0\n"), std::string::npos);
  // The shutdown ends with command 0 to the box and its close (a refresh the start-up still had
  // under way may come before them).
  const std::vector<std::string> events = bus.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"write 1 0", "close 1"}));
}

TEST_F(HostTest, TheWindowsCloseRequestEndsTheProgramAtTheNextTick) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(window().onClose);
  window().onClose();
  EXPECT_TRUE(host->isRunning());
  host->uiTimerTick();
  EXPECT_FALSE(host->isRunning());
  EXPECT_EQ(editor().idles, 0);
  EXPECT_NE(settingsText().find("lastx;500.000000\n"), std::string::npos);
}

// A quit while a firmware run writes a box waits for the run: at the close button the window goes
// on (its firmware page says why) and the program ends at the first tick after the run; a quit
// that comes straight to the shutdown (a signal, a lost window system) waits there.
TEST_F(HostTest, AQuitDuringAFirmwareRunWaitsForTheRunToEnd) {
  Program program;
  addBytes(program, 0, 64);
  addBytes(program, 0x1000, 64);
  FirmwareTiming timing = quickFirmwareTiming();
  timing.firstBlockTimeoutMs = 60000;
  FirmwareProgrammer& worker = zdxProgrammer(program, timing);

  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "a quit straight to the shutdown" : "the close button");
    auto box = zd::sim::SimBox::make(2, 1);
    box->attach(&bus.sim);
    bus.sim.plug(box);
    auto loader = zd::sim::SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*box, bus.sim);
    loader->setTrouble(zd::sim::SimBootloader::Trouble::Stall, 0);  // the first block is held
    ASSERT_NO_FATAL_FAILURE(startWithAnUpdate(worker));
    ASSERT_TRUE(loader->waitForHeldWrite(60000));

    if (bySignal) {
      // The run goes on once the shutdown waits for it.
      std::thread lift([&] {
        HidRecorder::waitUntil(
            [&] {
              return home.read(".local/share/Velmoor/ZDK_log.txt")
                         .find("Quitting once the firmware update") != std::string::npos;
            },
            60000);
        loader->setTrouble(zd::sim::SimBootloader::Trouble::None, 0);
      });
      host->requestQuit();
      host->shutdownApplication();
      lift.join();
      EXPECT_TRUE(loader->started()) << "the run ended before the program";
      EXPECT_FALSE(host->isRunning());
    } else {
      window().onClose();
      host->uiTimerTick();
      EXPECT_TRUE(host->isRunning());
      EXPECT_TRUE(quitAfterRun.load());
      const int idles = editor().idles;
      host->uiTimerTick();
      EXPECT_GT(editor().idles, idles) << "the window goes on while it waits";
      loader->setTrouble(zd::sim::SimBootloader::Trouble::None, 0);
      worker.waitForRun();
      EXPECT_TRUE(loader->started());
      host->uiTimerTick();
      EXPECT_FALSE(host->isRunning());
    }
    EXPECT_FALSE(quitAfterRun.load());
    EXPECT_EQ(loader->flash()[0x1000], program[0x1000]);
    host.reset();
    bus.sim.unplugAll();
    firmwareUpdateRunning = false;
    hidManager().firmwareUpdateMode = 0;
  }
}

// A close during a run that then fails keeps the program: the quit is called off at the first
// tick after the run, and the window goes on, showing the run's error and what may be tried
// again; a later close with no run under way ends the program.
TEST_F(HostTest, ACloseDuringARunThatFailsIsCalledOff) {
  RecordingListener listener;
  ASSERT_NO_FATAL_FAILURE(startAnUpdateThatFails(listener));
  FirmwareProgrammer& worker = *programmer;

  window().onClose();
  host->uiTimerTick();
  EXPECT_TRUE(host->isRunning());
  EXPECT_TRUE(quitAfterRun.load());
  listener.release();
  worker.waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  host->uiTimerTick();
  EXPECT_TRUE(host->isRunning()) << "the failed run's error stays shown";
  EXPECT_FALSE(host->quitRequested());
  EXPECT_FALSE(quitAfterRun.load());
  EXPECT_EQ(platform.quits, 0);
  const int idles = editor().idles;
  host->uiTimerTick();
  EXPECT_GT(editor().idles, idles) << "the window goes on";
  EXPECT_NE(home.read(".local/share/Velmoor/ZDK_log.txt")
                .find("The firmware update failed: the program stays open"),
            std::string::npos);

  window().onClose();
  host->uiTimerTick();
  EXPECT_FALSE(host->isRunning());
  forgetTheFailedUpdate();
}

// A run that fails between a close and the next tick: the close came during the run, which the
// tick tells by the runs ended since the last one, so the program stays open with the error.
TEST_F(HostTest, ARunThatFailsBetweenACloseAndTheNextTickKeepsTheProgram) {
  RecordingListener listener;
  ASSERT_NO_FATAL_FAILURE(startAnUpdateThatFails(listener));
  host->uiTimerTick();  // the run under way; no close yet

  window().onClose();
  listener.release();
  programmer->waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  host->uiTimerTick();
  EXPECT_TRUE(host->isRunning()) << "the failed run's error stays shown";
  EXPECT_FALSE(host->quitRequested());
  EXPECT_EQ(platform.quits, 0);
  forgetTheFailedUpdate();
}

// Another program destroys the window during a run that then fails: the program waits for the
// run as after a close, but with no window left to show the error in it ends after it, storing
// its settings.
TEST_F(HostTest, AWindowDestroyedDuringARunThatFailsEndsTheProgramAfterTheRun) {
  RecordingListener listener;
  ASSERT_NO_FATAL_FAILURE(startAnUpdateThatFails(listener));
  settings.sortBy = 2;

  ASSERT_TRUE(window().onGone);
  window().gone = true;
  window().onGone();
  host->uiTimerTick();
  EXPECT_TRUE(host->isRunning()) << "the run is still under way";
  EXPECT_TRUE(quitAfterRun.load());
  listener.release();
  programmer->waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  host->uiTimerTick();
  EXPECT_FALSE(host->isRunning());
  EXPECT_EQ(platform.quits, 1);
  EXPECT_NE(settingsText().find("sortBy;2\n"), std::string::npos);
  const std::string logText = home.read(".local/share/Velmoor/ZDK_log.txt");
  EXPECT_NE(logText.find("destroyed by another program"), std::string::npos) << logText;
  EXPECT_EQ(logText.find("the program stays open"), std::string::npos) << logText;
  forgetTheFailedUpdate();
}

TEST_F(HostTest, ALostBoxStopsTheWindowsAttentionRequestOnTheGuiThread) {
  auto box0 = plug(1);
  auto box1 = plug(2);
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  bus.sim.unplug(box1);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  EXPECT_EQ(window().count("no attention"), 0);  // the worker never touches the window
  host->uiTimerTick();
  EXPECT_EQ(window().count("no attention"), 1);
}

// The product's MIDI ports are counted on the GUI thread after the set of boxes changed; the
// reset message goes out only with a maker id, and the attention request reaches the window.
TEST_F(HostTest, MidiPortsAreCountedAfterDeviceChangesAndTheResetNeedsAMakerId) {
  midiPorts.add("MIDI Zandrel MIDI 1");
  midiPorts.add("MIDI Zandrel MIDI 1 (2)");
  midiPorts.add("Midi Through Port-0");
  auto box = plug(1);
  ASSERT_TRUE(start());
  EXPECT_EQ(host->productPortCount(), 0);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  host->uiTimerTick();
  EXPECT_EQ(host->productPortCount(), 2);

  EXPECT_FALSE(host->resetMessageReady());
  EXPECT_FALSE(host->sendRestartSysEx());
  EXPECT_TRUE(midiPorts.received.empty());
  settings.resetMakerId = 0x00207F;
  EXPECT_TRUE(host->resetMessageReady());
  EXPECT_TRUE(host->sendRestartSysEx());
  EXPECT_EQ(midiPorts.received.size(), 2u);

  host->requestAttention(true);
  EXPECT_EQ(window().count("attention"), 1);
}

// The bug report names the standalone program and Linux, with the current box's firmware.
std::vector<std::string> openedAddresses;
bool recordOpen(const std::vector<std::string>& argv) {
  openedAddresses.push_back(argv.empty() ? "" : argv.back());
  return true;
}

TEST_F(HostTest, BugReportSaysStandaloneWithTheCurrentFirmware) {
  ASSERT_TRUE(start());
  setCurrentFirmware({2, 8, 11, 3});
  openedAddresses.clear();
  zd::os::setOpener(&recordOpen);
  VLBugReportButton button(VSTGUI::CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr, nullptr, nullptr,
                           nullptr);
  VSTGUI::CPoint where(10, 10);
  button.onMouseDown(where, VSTGUI::CButtonState(VSTGUI::kLButton));
  zd::os::setOpener(nullptr);
  ASSERT_EQ(openedAddresses.size(), 1u);
  const std::string& address = openedAddresses[0];
  EXPECT_NE(address.find("&os=Linux"), std::string::npos) << address;
  EXPECT_NE(address.find("&type=standalone"), std::string::npos) << address;
  EXPECT_NE(address.find("&firmVer=2.8.11.3"), std::string::npos) << address;
  VLBugReportButton::setProgramType(VLBugReportButton::ProgramType::Plugin);
  VLBugReportButton::setFirmwareText(nullptr);
}

// Sizes that someone else gives the window are brought to the editor's ratio (the width leads
// unless only the height changed) and to at least 500 x 300; a size the window manager insists
// on, or any size while maximised, is taken as it is.
TEST_F(HostTest, ResizesKeepTheRatioAndTheMinimum) {
  ASSERT_TRUE(start());
  struct Case {
    const char* what;
    int width, height;
    std::pair<int, int> expected;
  };
  for (const Case& c : {
           Case{"wider", 800, 303, {800, 485}},
           Case{"wider and taller", 990, 700, {990, 600}},
           Case{"only taller", 990, 750, {1237, 750}},
           // The height leads to 1320 x 800: the screen (1280 x 1024) holds 1280 x 776.
           Case{"only taller, past the screen", 1237, 800, {1280, 776}},
           Case{"too small", 300, 200, {500, 303}},
       }) {
    SCOPED_TRACE(c.what);
    window().onResize(c.width, c.height);
    EXPECT_EQ(editor().resizes.back(), c.expected);
    EXPECT_FLOAT_EQ(editor().uiScale, c.expected.first / 500.f);
    EXPECT_EQ(editor().redraws.back(), 5);
    EXPECT_TRUE(editor().sizing);
  }
  window().onResize(700, 300);  // corrected to 700 x 424 ...
  EXPECT_EQ(editor().resizes.back(), std::make_pair(700, 424));
  window().onResize(700, 300);  // ... but the window manager gives 700 x 300 again
  EXPECT_EQ(editor().resizes.back(), std::make_pair(700, 300));

  window().maximizedByManager = true;  // maximised by the window manager's own means
  window().onResize(1280, 990);
  EXPECT_EQ(editor().resizes.back(), std::make_pair(1280, 990));
  window().maximizedByManager = false;

  window().managerMaximizes = true;
  host->toggleMaximized();
  window().onResize(1280, 1000);
  EXPECT_EQ(editor().resizes.back(), std::make_pair(1280, 1000));
}

TEST(AspectSizer, EdgesMoveTheFollowingEdge) {
  const float aspect = 500.f / 303.f;
  struct Case {
    int edge;
    FrameExtras extras;
    EdgeRect in, expected;
  };
  for (const Case& c : {
           // left, right, bottom-left, bottom-right: the bottom edge follows the width
           Case{1, {}, {100, 50, 900, 60}, {100, 50, 900, 535}},
           Case{2, {}, {100, 50, 600, 60}, {100, 50, 600, 353}},
           Case{7, {16, 39}, {0, 0, 516, 10}, {0, 0, 516, 342}},
           Case{8, {16, 39}, {0, 0, 849, 10}, {0, 0, 849, 544}},
           // top and bottom: the right edge follows the height
           Case{3, {}, {100, 50, 110, 350}, {100, 50, 595, 350}},
           Case{6, {16, 39}, {0, 0, 10, 400}, {0, 0, 611, 400}},
           // top corners: the top edge follows, the bottom edge stays
           Case{4, {}, {0, 0, 833, 700}, {0, 195, 833, 700}},
           Case{5, {16, 39}, {0, 0, 516, 700}, {0, 358, 516, 700}},
           // no edge: nothing changes
           Case{0, {}, {1, 2, 3, 4}, {1, 2, 3, 4}},
           Case{9, {}, {1, 2, 3, 4}, {1, 2, 3, 4}},
       }) {
    SCOPED_TRACE(c.edge);
    EdgeRect r = c.in;
    EXPECT_EQ(correctSizingRect(c.edge, r, c.extras, aspect), c.edge >= 1 && c.edge <= 8);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  EXPECT_EQ(sizingModeOfEdge(3), SizingMode::HeightLeads);
  EXPECT_EQ(sizingModeOfEdge(5), SizingMode::WidthLeadsUpward);
  EXPECT_EQ(sizingModeOfEdge(8), SizingMode::WidthLeads);
  EXPECT_EQ(sizingModeOfEdge(10), std::nullopt);
}

TEST(AspectSizer, ProposalsFollowTheLastModeAndTheMinimum) {
  const float aspect = 500.f / 303.f;
  const FrameExtras extras{16, 39};
  Proposal p = correctProposal(SizingMode::WidthLeads, {5, 6, 700, 1}, extras, aspect);
  EXPECT_EQ(p.height, 453);  // 453.5, truncated: no rounding here
  p = correctProposal(SizingMode::HeightLeads, {5, 6, 1, 400}, extras, aspect);
  EXPECT_EQ(p.width, 611);
  p = correctProposal(SizingMode::WidthLeadsUpward, {5, 100, 516, 200}, extras, aspect);
  EXPECT_EQ(p.y + p.height, 300);  // the bottom edge stays
  EXPECT_EQ(p.height, 342);
  EXPECT_EQ(p.y, -42);

  p = atLeastMinimum({0, 0, 400, 100}, {}, aspect);
  EXPECT_EQ(p.width, 500);
  EXPECT_EQ(p.height, 303);
  p = atLeastMinimum({0, 0, 400, 100}, {}, 3.f);  // a wide ratio: the height's minimum leads
  EXPECT_EQ(p.width, 900);
  EXPECT_EQ(p.height, 300);
  p = atLeastMinimum({0, 0, 400, 100}, {}, 0.f);  // a ratio that cannot be used counts as square
  EXPECT_EQ(p.width, 500);
  EXPECT_EQ(p.height, 500);
  EXPECT_EQ(startupHeightForWidth(500), 303);
  EXPECT_EQ(startupHeightForWidth(833), 502);
}

TEST_F(HostTest, MaximiseThroughTheWindowManagerOrByHand) {
  ASSERT_TRUE(start());
  window().managerMaximizes = true;
  host->toggleMaximized();
  host->toggleMaximized();
  EXPECT_EQ(window().count("maximize"), 1);
  EXPECT_EQ(window().count("restore"), 1);
  EXPECT_FALSE(host->isMaximized());

  // Without a window manager the window fills the screen at the ratio and comes back.
  window().managerMaximizes = false;
  window().geometry = {200, 100, 500, 303};
  host->toggleMaximized();
  EXPECT_TRUE(host->isMaximized());
  EXPECT_EQ(window().geometry.x, 0);
  EXPECT_EQ(editor().resizes.back(), std::make_pair(1280, 776));
  host->toggleMaximized();
  EXPECT_EQ(window().geometry.x, 200);
  EXPECT_EQ(window().geometry.y, 100);
  EXPECT_EQ(editor().resizes.back(), std::make_pair(500, 303));
  // Each toggle marks the frame as sizing until the next tick.
  EXPECT_TRUE(editor().sizing);
  host->uiTimerTick();
  EXPECT_FALSE(editor().sizing);
}

TEST_F(HostTest, OnTopIsAskedOnlyOnAChangeUnlessForced) {
  ASSERT_TRUE(start());
  host->setTopMost(true, false);
  host->setTopMost(true, false);
  EXPECT_EQ(window().count("on top"), 1);
  EXPECT_TRUE(settings.topMost);
  host->setTopMost(true, true);
  host->setTopMost(true, true);
  EXPECT_EQ(window().count("on top"), 3);
  host->setTopMost(false, false);
  EXPECT_EQ(window().count("not on top"), 1);
  EXPECT_FALSE(host->isTopMost());
  host->minimize();
  EXPECT_EQ(window().count("minimize"), 1);
}

// Without a window manager that moves windows, the host moves the window by the pointer's
// travel since the press; the release ends the drag and asks for one full redraw.
TEST_F(HostTest, DraggingBySurfacesMovesTheWindowByThePointersTravel) {
  ASSERT_TRUE(start());
  window().geometry = {50, 60, 500, 303};
  window().pointerX = 100;
  window().pointerY = 100;
  dragWindowCallback(WindowDragPhase::kPress);
  window().pointerX = 130;
  window().pointerY = 90;
  dragWindowCallback(WindowDragPhase::kMove);
  EXPECT_EQ(window().geometry.x, 80);
  EXPECT_EQ(window().geometry.y, 50);
  dragWindowCallback(WindowDragPhase::kRelease);
  EXPECT_EQ(editor().redraws.back(), 1);
  EXPECT_FALSE(editor().moving);
  window().pointerX = 400;
  dragWindowCallback(WindowDragPhase::kMove);  // no press held: nothing moves
  EXPECT_EQ(window().geometry.x, 80);
}

// With a window manager that moves windows, the first move of a press on a drag surface hands
// the move over (the press alone hands nothing over: after a click the window would follow the
// pointer with the button up) and the surface's press ends at once; a double click maximises.
TEST_F(HostTest, ATileBarDragHandsTheMoveToTheWindowManager) {
  ASSERT_TRUE(start());
  window().managerMoves = true;
  window().managerMaximizes = true;
  VSTGUI::CFrame* frame = editor().frame;
  ASSERT_NE(frame, nullptr);
  auto* bar = new VLTileBar(CRect(0, 0, 500, 303), kNoColor, kNoColor, 0.f, 0.f, 1.f);
  frame->addView(bar);
  const VSTGUI::CButtonState left(VSTGUI::kLButton);

  frame->platformOnMouseDown(CPoint(200, 100), left);
  EXPECT_EQ(window().count("system move"), 0);
  EXPECT_TRUE(bar->pressed);
  frame->platformOnMouseMoved(CPoint(201, 100), left);
  EXPECT_EQ(window().count("system move"), 1);
  EXPECT_FALSE(bar->pressed);
  EXPECT_EQ(frame->getMouseDownView(), nullptr);
  EXPECT_EQ(editor().redraws.back(), 1);
  frame->platformOnMouseMoved(CPoint(260, 150), left);
  EXPECT_EQ(window().count("system move"), 1);
  EXPECT_EQ(window().count("move 60 50"), 0);

  frame->platformOnMouseDown(CPoint(200, 100),
                             VSTGUI::CButtonState(VSTGUI::kLButton | VSTGUI::kDoubleClick));
  EXPECT_EQ(window().count("maximize"), 1);
  EXPECT_TRUE(host->isMaximized());
}

namespace {
// The run loop as it runs while no window event comes, for ms on the manual clock: it sleeps
// until the next timer is due, fires the due ones and draws what they marked dirty. Returns how
// often it woke.
int runTimersFor(ManualClock& clock, VSTGUI::CFrame* frame, int64_t ms) {
  const int64_t end = clock.now() + ms;
  int wakes = 0;
  for (int64_t next = VSTGUI::TimerPump::msUntilNext(); next >= 0 && clock.now() + next <= end;
       next = VSTGUI::TimerPump::msUntilNext()) {
    clock.advance(next);
    VSTGUI::TimerPump::fireDue();
    frame->idle();
    ++wakes;
  }
  clock.set(end);
  return wakes;
}

// The idle's ticks, each followed by the drawing of the frame, until it rests: at most a few (a
// device event of the start-up still unseen runs it once more).
void tickUntilRest(StandaloneHost& host, VSTGUI::CFrame* frame) {
  for (int i = 0; i < 3 && host.idleRunning(); ++i) {
    host.uiTimerTick();
    frame->idle();
  }
}
}  // namespace

// Reports that reach the ring while the idle runs do not wake the run loop: the idle finds them
// at its next tick, and they keep it running as long as they come. Once the idle rests, a report
// wakes the run loop, once, and the idle runs again when the run loop tells the host.
TEST_F(HostTest, BoxReportsWakeTheRunLoopOnlyWhileTheIdleRests) {
  ManualClock clock;
  auto box = plug(1);
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitFor([&] { return refreshed(*box); }));
  HID_Platform& hid = hidManager();
  // What the editor's idle does with the ring.
  auto takeRing = [&] {
    VL_HID_Packet packet;
    while (hid.packetRing.pop(packet)) {
    }
  };
  FakePlatform::wakes = 0;
  for (uint8_t i = 0; i < 10; ++i) {
    clock.advance(StandaloneHost::kIdleLingerMs / 4);
    box->queueReport(report({0x81, i}));
    // In the ring, and the worker's pass that put it there over.
    ASSERT_TRUE(waitFor([&] { return !hid.packetRing.empty() && hid.ioLoopWaiting(); }));
    takeRing();
    host->uiTimerTick();
    editor().frame->idle();
  }
  EXPECT_EQ(FakePlatform::wakes.load(), 0) << "reports woke the run loop while the idle ran";
  // The idle keeps its period for its linger after the last report.
  clock.advance(StandaloneHost::kIdleLingerMs / 2);
  for (int i = 0; i < 3; ++i) {
    host->uiTimerTick();
    editor().frame->idle();
  }
  EXPECT_TRUE(host->idleRunning()) << "the idle rested within its linger after a report";

  clock.advance(StandaloneHost::kIdleLingerMs);
  tickUntilRest(*host, editor().frame);
  ASSERT_FALSE(host->idleRunning());
  box->queueReport(report({0x81, 0x7F}));
  ASSERT_TRUE(waitFor([] { return FakePlatform::wakes.load() == 1; }));
  // One wake is enough: the next report before the run loop got to it wakes nothing more.
  box->queueReport(report({0x81, 0x7E}));
  ASSERT_TRUE(waitFor([&] { return box->pendingReports() == 0 && hid.ioLoopWaiting(); }));
  EXPECT_EQ(FakePlatform::wakes.load(), 1);
  ASSERT_TRUE(platform.activity);
  const int idles = editor().idles;
  platform.activity();
  EXPECT_TRUE(host->idleRunning());
  EXPECT_EQ(editor().idles, idles + 1);
}

// A slow timer of the editor's (the firmware page's 500 ms status check) does not keep the idle
// running: once nothing has happened for the idle's linger it rests, and each tick of the slow
// timer is followed by one idle, so the run loop wakes twice a tick instead of a hundred times a
// second. A tick that leaves work behind (a busy timer started) brings the idle's period back.
TEST_F(HostTest, ASlowTimerLetsTheIdleRestWithOneIdleAfterEachTick) {
  ManualClock clock;
  ASSERT_TRUE(start());
  // The worker's start-up events are behind it: none comes while the idle is watched.
  ASSERT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
  int ticks = 0;
  int idlesAtTick = -1;
  bool idleAfterEachTick = true;
  VSTGUI::CVSTGUITimer* busy = new VSTGUI::CVSTGUITimer([](VSTGUI::CVSTGUITimer*) {}, 20, false);
  bool startBusy = false;
  VSTGUI::CVSTGUITimer* status = new VSTGUI::CVSTGUITimer(
      [&](VSTGUI::CVSTGUITimer*) {
        ++ticks;
        if (idlesAtTick >= 0 && editor().idles != idlesAtTick + 1) idleAfterEachTick = false;
        idlesAtTick = editor().idles;
        if (startBusy) busy->start();
      },
      500, true);

  runTimersFor(clock, editor().frame, StandaloneHost::kIdleLingerMs + 100);
  tickUntilRest(*host, editor().frame);
  EXPECT_FALSE(host->idleRunning()) << "the slow timer kept the idle running";
  const int ticksBefore = ticks, idlesBefore = editor().idles;
  idlesAtTick = -1;
  idleAfterEachTick = true;
  const int wakes = runTimersFor(clock, editor().frame, 2000);
  EXPECT_EQ(ticks - ticksBefore, 4);
  EXPECT_EQ(editor().idles - idlesBefore, 4);
  EXPECT_TRUE(idleAfterEachTick);
  EXPECT_LE(wakes, 8);
  EXPECT_FALSE(host->idleRunning());

  startBusy = true;
  runTimersFor(clock, editor().frame, 500);
  EXPECT_TRUE(host->idleRunning()) << "the idle rested while a busy timer ran";
  startBusy = false;
  busy->stop();
  runTimersFor(clock, editor().frame, StandaloneHost::kIdleLingerMs + 500);
  EXPECT_FALSE(host->idleRunning());
  status->forget();
  busy->forget();
}
