// The programming worker on its own thread against simulated boxes and a simulated bootloader,
// with the HID manager's I/O thread running: whole updates per flash geometry, what is sent and
// skipped, progress, recovery, a slow or absent bootloader, a bootloader that fails, stalls or
// vanishes, and the runs that end before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "device/selection.h"
#include "firmware/crash_marker.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/firmware_files.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using zd::sim::SimBootloader;
using zd::sim::SimBox;
using zd::test::Program;

// Records what the worker reports; the version texts are the real ones.
class RecordingListener : public HID_Listener {
 public:
  void setFirmwareProgress(uint8_t percent) override { add(progress_, percent); }
  void setFirmwareError(uint8_t code) override { add(errors_, code); }
  void setFirmwareState(uint8_t state) override { add(states_, state); }
  void firmwareVersionText(char* buffer, bool numbersOnly, size_t size) override {
    deviceFirmwareVersionText(buffer, numbersOnly, size);
  }
  void programVersionText(char* buffer, size_t size) override {
    ::programVersionText(buffer, size);
  }
  void latestFirmwareText(char* buffer, int typeCode, size_t size) override {
    latestFirmwareVersionText(buffer, typeCode, size);
  }

  std::vector<int> states() const { return copy(states_); }
  std::vector<int> errors() const { return copy(errors_); }
  std::vector<int> progress() const { return copy(progress_); }
  bool sawState(int state) const {
    const auto s = states();
    return std::find(s.begin(), s.end(), state) != s.end();
  }
  // Waits until a searching state (17..19) was reported. Generous: under a loaded machine and a
  // sanitizer the first load of a programmer's image alone can take seconds.
  bool waitForSearch(int timeoutMs = 60000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      return std::any_of(states_.begin(), states_.end(), [](int s) { return s >= 17; });
    });
  }

 private:
  void add(std::vector<int>& to, int value) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      to.push_back(value);
    }
    cv_.notify_all();
  }
  std::vector<int> copy(const std::vector<int>& from) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return from;
  }
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<int> states_, errors_, progress_;
};

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool contains(const std::string& text, const std::string& what) { return count(text, what) > 0; }

class FirmwareWorker : public zd::test::SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=" + dir.str() + "/install\n");
    dir.write("install/firmware.key", std::string(zd::test::kTestFirmwareKey) + "\n");
    folders =
        std::make_unique<AppFolders>(zd::test::fakeEnv({{"HOME", dir.str()},
                                                        {"XDG_DATA_HOME", dir.str() + "/data"},
                                                        {"XDG_DATA_DIRS", dir.str() + "/share"}}));
    zd::test::setTestKey(cipher);
    firmwareColorIndex = -1;
    firmwareUsageOverride = 0;
    firmwareRecoveryMode = 0;
    firmwareProgressPercent = 0;
    recoveryWatch = 0;
    timing.rebootWaitMs = 1;
    timing.searchPauseMs = 10;
    timing.slowSearchMs = 500;
    timing.slowStepMs = 1;
    // Room for a loaded machine: a bootloader that appears at once is found well within this.
    timing.searchRetries = 1000;
    timing.foundWaitMs = 1;
    timing.writeRetryPauseMs = 1;
    timing.firstBlockTimeoutMs = 3000;
    timing.blockTimeoutMs = 3000;
    timing.startReportTimeoutMs = 500;
    startIo();
  }

  void TearDown() override {
    if (programmer_) programmer_->waitForRun();
    programmer_.reset();
    SimModelFixture::TearDown();
    firmwareRecoveryMode = 0;
    firmwareUsageOverride = 0;
    firmwareColorIndex = -1;
    recoveryWatch = 0;
  }

  FirmwareProgrammer& programmer() {
    if (!programmer_) {
      FirmwareProgrammerLinks links;
      links.folders = folders.get();
      links.timing = timing;
      programmer_ = std::make_unique<FirmwareProgrammer>(links);
      programmer_->setListener(&listener);
    }
    return *programmer_;
  }

  void writeFirmware(const std::string& relative, const Program& program) {
    writeFirmwareText(relative, zd::test::hexText(program));
  }
  void writeFirmwareText(const std::string& relative, const std::string& text) {
    const auto bytes = zd::test::encipherText(text, cipher);
    dir.write("install/" + relative, std::string(bytes.begin(), bytes.end()));
  }

  // Starts the I/O thread afresh: its first pass rescans the bus at once (without a box open it
  // would look only every few seconds). Only while no run is under way.
  void rescanNow() {
    stopIo();
    hidManager().rescanRequested = 1;
    startIo();
  }

  // Plugs a box, waits until the manager has it open and makes it the current box.
  std::shared_ptr<SimBox> plugCurrent(int modelIndex, int unit) {
    auto box = plug(modelIndex, unit);
    rescanNow();
    const int typeCode = kDeviceCatalogue[modelIndex].typeCode;
    EXPECT_TRUE(waitFor([&] { return ::typeCodeOfDevice(0) == typeCode; }));
    // The manager greets a box it opens with commands from the I/O thread; a command sent while
    // those still run waits for them, and a run's reboot command would miss its time-out.
    EXPECT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    currentDevice = 0;
    return box;
  }

  void unplugEverything() {
    bus.unplugAll();
    rescanNow();
    EXPECT_TRUE(waitFor([] { return ::typeCodeOfDevice(0) == 0; }));
  }

  // After a complete update: the box comes back with its new program and the update mode ends.
  bool boxCameBack() {
    // The box is back on the bus under a new handle while the manager may still count the one
    // that left for the bootloader: the I/O loop drops that one when it next reads it. A rescan
    // before that finds as many boxes as are open and opens nothing.
    waitFor([this] {
      return hidManager().firmwareUpdateMode.load() == 0 ||
             hidManager().openCount.load() < boxesOnTheBus();
    });
    rescanNow();
    return waitFor([] { return !firmwareUpdateRunning.load(); }) &&
           waitFor([] { return hidManager().firmwareUpdateMode.load() == 0; });
  }

  int boxesOnTheBus() {
    std::vector<zd::hid::InterfaceInfo> present;
    if (!bus.enumerate(present)) return 0;
    return int(std::count_if(present.begin(), present.end(), [](const auto& info) {
      return info.vendorId == kZandrelVendorId && info.usagePage == kZandrelUsagePage;
    }));
  }

  // A bootloader for the box's board that appears when the box reboots; the box comes back
  // with new firmware once the bootloader starts it.
  std::shared_ptr<SimBootloader> bootloaderFor(SimBox& box, int modelIndex, int unit) {
    auto loader = SimBootloader::forTypeCode(kDeviceCatalogue[modelIndex].typeCode);
    loader->appearOnReboot(box, bus);
    loader->setStartHook([this, modelIndex, unit] { plug(modelIndex, unit, {2, 9, 4, 6}); });
    return loader;
  }

  void run(int32_t colour = -1, uint32_t usageOverride = 0) {
    ASSERT_TRUE(programmer().startFirmwareUpdate(colour, usageOverride));
    programmer().waitForRun();
  }

  // A ZDX program of two blocks, 0 and 0x1000, written as the ZDX's firmware file.
  Program twoBlockProgram() {
    Program program;
    zd::test::addBytes(program, 0, 64);
    zd::test::addBytes(program, 0x1000, 64);
    writeFirmware("ZDX/RED.hex", program);
    return program;
  }

  // Searches that last at least four seconds, for tests that act while the worker searches.
  void searchLonger() { timing.searchRetries = 400; }

  // A run whose bootloader appears only well after the search for it began.
  void runWithLateBootloader(SimBootloader& loader, int32_t colour, uint32_t usageOverride) {
    ASSERT_TRUE(programmer().startFirmwareUpdate(colour, usageOverride));
    ASSERT_TRUE(listener.waitForSearch());
    std::this_thread::sleep_for(std::chrono::milliseconds(timing.slowSearchMs + 200));
    loader.plugInto(bus);
    programmer().waitForRun();
  }

  std::string log() const { return dir.read("data/Velmoor/ZDK_log.txt"); }
  bool crashMarkerLeft() const { return CrashMarker(*folders).exists(); }

  static bool sentReboot(const SimBox& box) { return received(box, 224); }

  // The flash a bootloader should hold after the program was written: every byte below the
  // code size that the program supplies, 0xFF elsewhere.
  static std::vector<uint8_t> expectedFlash(const Program& program, uint32_t codeSize) {
    std::vector<uint8_t> flash(codeSize, 0xFF);
    for (const auto& [address, value] : program)
      if (address < codeSize) flash[address] = value;
    return flash;
  }

  zd::test::TempDir dir;
  std::unique_ptr<AppFolders> folders;
  FirmwareCipher cipher;
  FirmwareTiming timing;
  RecordingListener listener;

 private:
  std::unique_ptr<FirmwareProgrammer> programmer_;
};

TEST_F(FirmwareWorker, FullUpdateWritesTheFilesProgram) {
  Program program;
  zd::test::addBytes(program, 0x00000, 40);
  zd::test::addBytes(program, 0x20000, 8);
  zd::test::addBytes(program, 0x2FFF8, 16);  // over a block and a segment boundary
  zd::test::addBytes(program, 0x3FF00, 256);
  writeFirmware("ZDX/RED.hex", program);
  auto box = plugCurrent(2, 1);  // type code 515, blue
  auto loader = bootloaderFor(*box, 2, 1);
  std::vector<int> progressAtBlocks;
  loader->setBlockObserver(
      [&](uint32_t, size_t) { progressAtBlocks.push_back(firmwareProgressPercent.load()); });

  run();

  EXPECT_TRUE(listener.errors().empty());
  EXPECT_EQ(listener.states(), (std::vector<int>{3, 5, 2, 6}));
  EXPECT_TRUE(sentReboot(*box));
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
  EXPECT_EQ(loader->blockAddresses(),
            (std::vector<uint32_t>{0x00000, 0x20000, 0x2FC00, 0x30000, 0x3FC00}));
  EXPECT_EQ(loader->rejectedReports(), 0);
  EXPECT_EQ(loader->startReportLength(), 1088u);
  // Progress is stored after every block: each block sees the value its predecessor left.
  EXPECT_EQ(progressAtBlocks, (std::vector<int>{0, 0, 50, 75, 75}));
  EXPECT_EQ(firmwareProgressPercent.load(), 100);
  EXPECT_EQ(listener.progress(), (std::vector<int>{100}));

  EXPECT_FALSE(crashMarkerLeft());
  EXPECT_EQ(recoveryWatch.load(), -1);
  const std::string text = log();
  EXPECT_TRUE(contains(text, "-------Starting Firmware Update---------"));
  EXPECT_TRUE(contains(text, "Device Usage: 0x00000203"));
  EXPECT_TRUE(contains(text, "Reading firmware file: " + dir.str() + "/install/ZDX/RED.hex"));
  EXPECT_TRUE(contains(text, "Version: 2.9.4 build 6"));
  EXPECT_TRUE(contains(text, "Latest Firmware: 2.9.4.6"));
  EXPECT_TRUE(contains(text, "-------Firmware Update Complete---------"));
  EXPECT_FALSE(contains(text, zd::test::kTestFirmwareKey));

  EXPECT_TRUE(boxCameBack());
}

TEST_F(FirmwareWorker, BlockReportsPerGeometry) {
  struct Case {
    int model;
    const char* file;
    uint32_t lastBlock;
    size_t first, last;
  };
  const Case cases[] = {
      {0, "ZD/RED.hex", 0x7D80, 130, 128},  // cut to end at the code size
      {4, "ZD2/RED.hex", 0xF600, 576, 576},
      {2, "ZDX/RED.hex", 0x3FC00, 1088, 1088},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FlashGeometry geometry;
    ASSERT_TRUE(flashGeometryOfTypeCode(kDeviceCatalogue[c.model].typeCode, geometry));
    const uint32_t codeSize = geometry.codeSize;
    Program program;
    zd::test::addBytes(program, 0, 4);
    // Up to the last byte the blocks carry.
    zd::test::addBytes(program, c.lastBlock, writableEnd(geometry) - c.lastBlock);
    writeFirmware(c.file, program);
    auto box = plugCurrent(c.model, 0);
    auto loader = bootloaderFor(*box, c.model, 0);
    run();
    EXPECT_EQ(listener.errors(), std::vector<int>{});
    EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0, c.lastBlock}));
    EXPECT_EQ(loader->blockReportLengths(), (std::vector<size_t>{c.first, c.last}));
    EXPECT_EQ(loader->startReportLength(), c.last);
    EXPECT_EQ(loader->rejectedReports(), 0);
    EXPECT_EQ(loader->flash(), expectedFlash(program, codeSize));
    ASSERT_TRUE(boxCameBack());
    unplugEverything();
  }
}

TEST_F(FirmwareWorker, OnlyTheFirstBlockWhenTheProgramFitsInIt) {
  Program program;
  zd::test::addBytes(program, 0x10, 32);
  for (uint32_t a = 0x800; a < 0x900; ++a) program[a] = 0xFF;  // supplied, but blank
  writeFirmware("ZDX/RED.hex", program);
  auto box = plugCurrent(2, 0);
  auto loader = bootloaderFor(*box, 2, 0);
  run();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0}));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
}

TEST_F(FirmwareWorker, RecoveryModeSendsNoRebootAndIgnoresSlowDetection) {
  searchLonger();
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZDX/RED.hex", program);

  // The box is there but already in its bootloader's hands: no reboot command.
  auto box = plugCurrent(2, 3);
  auto loader = SimBootloader::forTypeCode(515);
  loader->plugInto(bus);
  firmwareRecoveryMode = 1;
  run();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_FALSE(sentReboot(*box));
  EXPECT_FALSE(listener.sawState(5));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  EXPECT_EQ(firmwareRecoveryMode.load(), 0);
  EXPECT_TRUE(contains(log(), "Performing Firmware Recovery"));

  // No box at all: its colour cannot be determined, which does not stop a recovery; and a
  // bootloader that shows up late gives no warning and no countdown.
  unplugEverything();
  auto late = SimBootloader::forTypeCode(515);
  firmwareRecoveryMode = 1;
  runWithLateBootloader(*late, -1, 515);
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(late->started());
  EXPECT_EQ(firmwareRecoveryMode.load(), 0);
  const std::string text = log();
  EXPECT_TRUE(contains(text, "ERROR: Can't determine color of device"));
  EXPECT_FALSE(contains(text, "WARNING"));
  for (int s = 8; s <= 14; ++s) EXPECT_FALSE(listener.sawState(s)) << s;
}

TEST_F(FirmwareWorker, SlowBootloaderGetsTheCountdown) {
  searchLonger();
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZDX/RED.hex", program);
  auto box = plugCurrent(2, 0);
  auto loader = SimBootloader::forTypeCode(515);  // does not appear by itself
  runWithLateBootloader(*loader, -1, 0);

  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  std::vector<int> states = listener.states();
  // Searching, then the countdown from 7 to 1, then programming.
  const std::vector<int> steps = {14, 13, 12, 11, 10, 9, 8, 2};
  const auto countdown = std::search(states.begin(), states.end(), steps.begin(), steps.end());
  EXPECT_NE(countdown, states.end());
  EXPECT_TRUE(std::all_of(states.begin() + 2, countdown, [](int s) { return s >= 17; }));
  EXPECT_TRUE(contains(log(), "WARNING: The bootloader is being detected very slowly."));
}

TEST_F(FirmwareWorker, BootloaderNeverFound) {
  timing.searchRetries = 100;
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZDX/RED.hex", program);
  auto box = plugCurrent(2, 0);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_EQ(listener.states().back(), 1);
  // The first search and 101 more: each failed search that is followed by another shows one of
  // the searching states.
  const auto states = listener.states();
  EXPECT_EQ(std::count_if(states.begin(), states.end(), [](int s) { return s >= 17; }), 101);
  EXPECT_TRUE(listener.sawState(17) && listener.sawState(18) && listener.sawState(19));
  EXPECT_TRUE(sentReboot(*box));
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_EQ(hidManager().firmwareUpdateMode.load(), 0);
  EXPECT_TRUE(crashMarkerLeft());
  EXPECT_EQ(recoveryWatch.load(), -1);
  EXPECT_TRUE(contains(log(), "ERROR: Gave up waiting for the bootloader"));
}

TEST_F(FirmwareWorker, SecondStartWhileRunningChangesNothing) {
  searchLonger();
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZDX/RED.hex", program);
  plugCurrent(2, 0);
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(listener.waitForSearch());  // under way: waiting for a bootloader that never comes
  EXPECT_FALSE(programmer().startFirmwareUpdate(4, 0x209));
  EXPECT_FALSE(programmer().startFirmwareUpdate(5, 0x20A));
  EXPECT_TRUE(programmer().busy());
  EXPECT_EQ(firmwareColorIndex.load(), -1);
  EXPECT_EQ(firmwareUsageOverride.load(), 0u);
  programmer().waitForRun();
  EXPECT_EQ(count(log(), "-------Starting Firmware Update---------"), 1);
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
}

TEST_F(FirmwareWorker, BootloaderTroubleFailsTheBlock) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x1000, 64);
  zd::test::addBytes(program, 0x2000, 64);
  writeFirmware("ZDX/RED.hex", program);
  const SimBootloader::Trouble troubles[] = {
      SimBootloader::Trouble::Fail, SimBootloader::Trouble::Stall, SimBootloader::Trouble::Vanish};
  for (const auto trouble : troubles) {
    SCOPED_TRACE(int(trouble));
    auto box = plugCurrent(2, 0);
    auto loader = bootloaderFor(*box, 2, 0);
    loader->setTrouble(trouble, 1);
    run();
    EXPECT_EQ(listener.errors().back(), 1);
    EXPECT_EQ(listener.states().back(), 1);
    EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0}));
    EXPECT_FALSE(loader->started());
    EXPECT_TRUE(contains(log(), "ERROR: error writing to the bootloader - block: 1"));
    EXPECT_TRUE(crashMarkerLeft());
    // The box stays in its bootloader: the update mode lasts until it comes back.
    EXPECT_TRUE(firmwareUpdateRunning.load());
    plug(2, 0);  // back by hand
    ASSERT_TRUE(boxCameBack());
    unplugEverything();
  }
}

// The log names the program the run happens in; the standalone program says so after start.
// The window takes itself off the worker's listener (its close) while a run reports: once
// setListener has returned, the listener hears nothing more and may go. Its counts are plain
// integers, read right after it was taken off: run under ThreadSanitizer, this fails when the
// reports to the listener take no lock.
TEST_F(FirmwareWorker, AListenerTakenOffHearsNothingMore) {
  class CountingListener : public HID_Listener {
   public:
    void setFirmwareProgress(uint8_t) override { ++heard; }
    void setFirmwareError(uint8_t) override { ++heard; }
    void setFirmwareState(uint8_t) override { ++heard; }
    void firmwareVersionText(char* buffer, bool, size_t size) override { text(buffer, size); }
    void programVersionText(char* buffer, size_t size) override { text(buffer, size); }
    void latestFirmwareText(char* buffer, int, size_t size) override { text(buffer, size); }
    int heard = 0;  // no lock of its own: the programmer's lock orders it

   private:
    void text(char* buffer, size_t size) {
      ++heard;
      if (size > 0) buffer[0] = 0;
    }
  };
  searchLonger();
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZDX/RED.hex", program);
  plugCurrent(2, 0);
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(listener.waitForSearch());  // reporting a search state every few milliseconds
  CountingListener window;
  int heard = 0;
  for (int i = 0; i < 20 && programmer().busy(); ++i) {
    programmer().setListener(&window);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    programmer().setListener(nullptr);
    heard += window.heard;  // read on this thread, after the worker's last report to it
    window.heard = 0;
  }
  programmer().setListener(&listener);
  programmer().waitForRun();
  EXPECT_GT(heard, 0);
  EXPECT_EQ(window.heard, 0);
}

TEST_F(FirmwareWorker, TheLogNamesTheProgram) {
  run();  // no box: the run ends early, after the lines that name the program
  EXPECT_EQ(count(log(), "Using plugin version..."), 1);
  programmer().setStandalone(true);
  run();
  EXPECT_EQ(count(log(), "Using standalone version..."), 1);
  EXPECT_EQ(count(log(), "Using plugin version..."), 1);
}

TEST_F(FirmwareWorker, RunsThatEndBeforeTheBoxIsTouched) {
  struct Case {
    const char* what;
    int model;  // -1: no box
    int32_t colour;
    uint32_t usageOverride;
    std::string file;  // written under install/ as given
    std::string text;
    bool key;
    int error;
  };
  Program beyond;
  zd::test::addBytes(beyond, 0, 4);
  zd::test::addBytes(beyond, 0x7DF0, 32);  // runs past the code size of 0x7E00
  Program lateStart;
  zd::test::addBytes(lateStart, 0x400, 64);  // nothing in the first block
  const std::string good = zd::test::hexText(Program{{0, 1}});
  const std::vector<Case> cases = {
      {"no box", -1, -1, 0, "ZDX/RED.hex", good, true, 2},
      {"colour out of range", 0, 7, 0, "ZD/RED.hex", good, true, 3},
      {"override without a model", 2, -1, 600, "ZDX/RED.hex", good, true, 3},
      {"file missing", 2, -1, 0, "ZDX/BLUE.hex", good, true, 4},
      {"colour names the file", 0, 3, 0, "ZD/RED.hex", good, true, 4},
      {"key missing", 2, -1, 0, "ZDX/RED.hex", good, false, 7},
      {"not a firmware file", 2, -1, 0, "ZDX/RED.hex", "hello\n", true, 5},
      {"no end record", 2, -1, 0, "ZDX/RED.hex", ":0100000001FE\n", true, 5},
      {"data beyond the code size", 0, -1, 0, "ZD/RED.hex", zd::test::hexText(beyond), true, 5},
      {"nothing but the end record", 2, -1, 0, "ZDX/RED.hex", zd::test::hexEndRecord(), true, 5},
      {"no program in the first block", 2, -1, 0, "ZDX/RED.hex", zd::test::hexText(lateStart), true,
       5},
      {"a blank first block", 2, -1, 0, "ZDX/RED.hex",
       zd::test::hexRecord(0, 0, std::vector<uint8_t>(16, 0xFF)) + zd::test::hexEndRecord(), true,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path() / "install");
    if (c.key) dir.write("install/firmware.key", std::string(zd::test::kTestFirmwareKey) + "\n");
    writeFirmwareText(c.file, c.text);
    std::shared_ptr<SimBox> box;
    if (c.model >= 0) box = plugCurrent(c.model, 0);
    run(c.colour, c.usageOverride);
    EXPECT_EQ(listener.errors().back(), c.error);
    EXPECT_EQ(listener.states().back(), 1);
    if (box) {
      EXPECT_FALSE(sentReboot(*box));
    }
    EXPECT_FALSE(firmwareUpdateRunning.load());
    EXPECT_TRUE(crashMarkerLeft());
    unplugEverything();
  }
  const std::string text = log();
  EXPECT_TRUE(contains(text, "ERROR: Firmware file is missing: ZDX/RED.hex"));
  EXPECT_TRUE(contains(text, "Overide Usage: 0x00000258"));
  EXPECT_EQ(firmwareUsageOverride.load(), 0u) << "an override serves one run";
  EXPECT_TRUE(contains(text, "Warning, HEX parse error line 1: not a record"));
  EXPECT_TRUE(
      contains(text, "Warning, HEX parse error line 2: data beyond the flash the box takes"));
  EXPECT_EQ(count(text, "ERROR: The firmware file holds no program at its start"), 3);
  EXPECT_FALSE(contains(text, zd::test::kTestFirmwareKey));
}

// The first block, which the bootloader takes only once it has erased the flash, has the longer
// time-out: a bootloader that holds it for longer than any later block may take is waited for.
TEST_F(FirmwareWorker, TheFirstBlockHasTheLongerTimeOut) {
  timing.firstBlockTimeoutMs = 20000;
  timing.blockTimeoutMs = 500;
  const Program program = twoBlockProgram();
  auto box = plugCurrent(2, 0);
  auto loader = bootloaderFor(*box, 2, 0);
  loader->setTrouble(SimBootloader::Trouble::Stall, 0);
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(loader->waitForHeldWrite(60000));
  // Held well past the later blocks' time-out, then taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * timing.blockTimeoutMs));
  loader->setTrouble(SimBootloader::Trouble::None, 0);
  programmer().waitForRun();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0, 0x1000}));
  EXPECT_EQ(loader->rejectedReports(), 0);
  EXPECT_TRUE(loader->started());
}

// A run that fails once the box waits in its bootloader leaves the box there, stranded: its
// retry goes straight to the bootloader with that run's type code and colour (the box is not on
// the bus to be asked) and programs the box. A plain start with no box is not turned into it.
TEST_F(FirmwareWorker, ARetryAfterARefusedBlockGoesStraightToTheBootloader) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  timing.searchRetries = 20;
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x400, 64);
  zd::test::addBytes(program, 0x800, 64);
  writeFirmware("ZD/YELLOW.hex", program);
  auto box = plugCurrent(0, 3);  // a ZD, yellow
  auto loader = bootloaderFor(*box, 0, 3);
  loader->setTrouble(SimBootloader::Trouble::Fail, 2);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_EQ(programmer().strandedTypeCode(), 513);
  EXPECT_FALSE(loader->started());
  // The box is in its bootloader: the manager no longer has it.
  rescanNow();
  ASSERT_TRUE(waitFor([] { return ::typeCodeOfDevice(0) == 0; }));

  loader->setTrouble(SimBootloader::Trouble::None, 0);
  box->clearWritten();
  run();  // UPDATE with no box: nothing to update, and the stranded box is not taken instead
  EXPECT_EQ(listener.errors(), (std::vector<int>{1, 2}));
  EXPECT_EQ(loader->blockAddresses().size(), 2u);
  ASSERT_TRUE(programmer().retryStrandedRun());
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1, 2})) << "no new error";
  EXPECT_FALSE(sentReboot(*box));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x7E00));
  EXPECT_FALSE(programmer().boxLeftInBootloader());
  EXPECT_FALSE(programmer().retryStrandedRun()) << "nothing left to retry";
  const std::string text = log();
  EXPECT_TRUE(contains(text, "Retrying the run left in the bootloader, usage: 0x00000201"));
  EXPECT_TRUE(contains(text, "Reading firmware file: " + dir.str() + "/install/ZD/YELLOW.hex"));
  EXPECT_TRUE(boxCameBack());
}

// The stranded box brought back by hand, working: once its bootloader is gone and a box of its
// model is open, the stranded run is forgotten (not while its bootloader is still there), and a
// start is a normal run that asks the box to reboot.
TEST_F(FirmwareWorker, AStrandedRunIsForgottenOnceItsBoxIsBack) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  const Program program = twoBlockProgram();
  auto box = plugCurrent(2, 0);
  auto loader = bootloaderFor(*box, 2, 0);
  loader->setTrouble(SimBootloader::Trouble::Fail, 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  ASSERT_EQ(programmer().strandedTypeCode(), 515);

  // Another ZDX at work beside the one still in its bootloader: nothing is forgotten.
  firmwareUpdateRunning = false;
  hidManager().firmwareUpdateMode = 0;
  auto other = plugCurrent(2, 4);
  programmer().forgetStrandedRunIfBack();
  EXPECT_EQ(programmer().strandedTypeCode(), 515);

  // The stranded box itself is back at work: its bootloader left the bus.
  bus.unplug(loader);
  unplugEverything();
  auto back = plugCurrent(2, 0);
  programmer().forgetStrandedRunIfBack();
  EXPECT_FALSE(programmer().boxLeftInBootloader());
  auto again = bootloaderFor(*back, 2, 0);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_TRUE(sentReboot(*back));
  EXPECT_TRUE(again->started());
  EXPECT_EQ(again->flash(), expectedFlash(program, 0x40000));
  EXPECT_FALSE(contains(log(), "Retrying"));
}

// A run whose box never brought up its bootloader (unplugged after the reboot command) leaves
// nothing behind: a later update of a box of another model asks that box to reboot and writes
// its bootloader.
TEST_F(FirmwareWorker, ARunThatFoundNoBootloaderStrandsNothing) {
  timing.searchRetries = 20;
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZD/RED.hex", program);
  const Program zdxProgram = twoBlockProgram();
  auto zd = plugCurrent(0, 0);  // leaves the bus on the reboot command; no bootloader comes
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_TRUE(sentReboot(*zd));
  EXPECT_FALSE(programmer().boxLeftInBootloader());

  unplugEverything();
  auto zdx = plugCurrent(2, 1);
  auto loader = bootloaderFor(*zdx, 2, 1);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_TRUE(sentReboot(*zdx));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->flash(), expectedFlash(zdxProgram, 0x40000));
  EXPECT_FALSE(contains(log(), "Retrying"));
}

// A ZD left in its bootloader by a refused block is not what the next update writes: UPDATE for
// a ZDX reboots and programs the ZDX, and the ZD stays offered as its own retry, which programs
// the ZD.
TEST_F(FirmwareWorker, AnUpdateOfAnotherModelLeavesTheStrandedBoxAlone) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  Program zdProgram;
  zd::test::addBytes(zdProgram, 0, 64);
  zd::test::addBytes(zdProgram, 0x400, 64);
  writeFirmware("ZD/RED.hex", zdProgram);
  const Program zdxProgram = twoBlockProgram();
  auto zd = plugCurrent(0, 0);
  auto zdLoader = bootloaderFor(*zd, 0, 0);
  zdLoader->setTrouble(SimBootloader::Trouble::Fail, 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  ASSERT_EQ(programmer().strandedTypeCode(), 513);

  firmwareUpdateRunning = false;
  hidManager().firmwareUpdateMode = 0;
  auto zdx = plugCurrent(2, 1);
  auto zdxLoader = bootloaderFor(*zdx, 2, 1);
  zdLoader->setTrouble(SimBootloader::Trouble::None, 0);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_TRUE(sentReboot(*zdx));
  EXPECT_TRUE(zdxLoader->started());
  EXPECT_EQ(zdxLoader->flash(), expectedFlash(zdxProgram, 0x40000));
  EXPECT_EQ(zdLoader->blockAddresses(), (std::vector<uint32_t>{0})) << "the ZD got nothing more";
  EXPECT_EQ(programmer().strandedTypeCode(), 513);

  ASSERT_TRUE(boxCameBack());
  ASSERT_TRUE(programmer().retryStrandedRun());
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_TRUE(zdLoader->started());
  EXPECT_EQ(zdLoader->flash(), expectedFlash(zdProgram, 0x7E00));
  EXPECT_FALSE(programmer().boxLeftInBootloader());
}

// The bootloader the updated box became is the one written, whatever else waits on the bus: a
// bootloader that was there before the reboot command (another model's, or one of the same
// model) is left alone, and so is one that comes up while the box has not left the bus. When two
// come up after the command, neither is written; once the other is gone, the retry finds the box.
TEST_F(FirmwareWorker, TheBootloaderTheBoxBecameIsTheOneWritten) {
  timing.searchRetries = 50;
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x1000, 64);
  writeFirmware("ZD/RED.hex", program);
  struct Case {
    const char* what;
    int waitingType;  // the bootloader waiting before the update
  };
  const Case cases[] = {{"a ZDT waiting in its bootloader", 514},
                        {"an older ZD waiting in its bootloader", 513}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto waiting = SimBootloader::forTypeCode(c.waitingType);
    waiting->plugInto(bus);  // first on the bus
    auto box = plugCurrent(0, 0);
    auto loader = bootloaderFor(*box, 0, 0);
    run();
    EXPECT_TRUE(listener.errors().empty());
    EXPECT_TRUE(loader->started());
    EXPECT_EQ(loader->flash(), expectedFlash(program, 0x7E00));
    EXPECT_TRUE(waiting->blockAddresses().empty());
    EXPECT_FALSE(waiting->started());
    EXPECT_TRUE(contains(log(), "Bootloaders on the bus before the reboot command: 1"));
    ASSERT_TRUE(boxCameBack());
    unplugEverything();
  }

  // The box stays on the bus (it did not take the reboot command) while another box's
  // bootloader comes up: that bootloader is not the box's, and the run finds none.
  auto stays = plugCurrent(0, 0);
  stays->attach(nullptr);  // it no longer leaves the bus by itself
  auto stranger = SimBootloader::forTypeCode(513);
  stays->setRebootHook([&] { stranger->plugInto(bus); });
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_TRUE(sentReboot(*stays));
  EXPECT_TRUE(stranger->blockAddresses().empty());
  EXPECT_FALSE(programmer().boxLeftInBootloader());
  unplugEverything();

  // Two come up at once: the box's and another's (its program button held meanwhile).
  auto box = plugCurrent(0, 0);
  auto own = SimBootloader::forTypeCode(513);
  auto other = SimBootloader::forTypeCode(513);
  box->setRebootHook([&] {
    own->plugInto(bus);
    other->plugInto(bus);
  });
  own->setStartHook([this] { plug(0, 0, {2, 9, 1, 6}); });
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6, 8}));
  EXPECT_EQ(listener.states().back(), 1);
  EXPECT_TRUE(own->blockAddresses().empty());
  EXPECT_TRUE(other->blockAddresses().empty());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_TRUE(contains(log(), "ERROR: More than one bootloader on the bus may be the box"));
  // The box waits in one of them: after the other was unplugged, its retry programs it.
  EXPECT_EQ(programmer().strandedTypeCode(), 513);
  bus.unplug(other);
  ASSERT_TRUE(programmer().retryStrandedRun());
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6, 8}));
  EXPECT_TRUE(own->started());
  EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
  EXPECT_TRUE(other->blockAddresses().empty());
}

// A recovery takes the one bootloader on the bus that may be the picked model's: a bootloader of
// another flash size is not, and with two that may be, neither is written.
TEST_F(FirmwareWorker, RecoveryTakesOnlyTheOneBootloaderOfThePickedModel) {
  timing.searchRetries = 50;
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZD/RED.hex", program);
  auto zdx = SimBootloader::forTypeCode(515);
  zdx->plugInto(bus);  // first on the bus
  auto zd = SimBootloader::forTypeCode(513);
  zd->plugInto(bus);
  firmwareRecoveryMode = 1;
  run(0, 513);
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(zd->started());
  EXPECT_EQ(zd->flash(), expectedFlash(program, 0x7E00));
  EXPECT_TRUE(zdx->blockAddresses().empty());
  EXPECT_EQ(zdx->rejectedReports(), 0);

  firmwareUpdateRunning = false;
  hidManager().firmwareUpdateMode = 0;
  auto first = SimBootloader::forTypeCode(513);
  auto second = SimBootloader::forTypeCode(514);
  first->plugInto(bus);
  second->plugInto(bus);
  firmwareRecoveryMode = 1;
  run(0, 513);
  EXPECT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_TRUE(first->blockAddresses().empty());
  EXPECT_TRUE(second->blockAddresses().empty());
  EXPECT_FALSE(programmer().boxLeftInBootloader());
}

// A second bootloader that comes up while the run waits for the one it found to settle makes
// the choice unsure again: nothing is written.
TEST_F(FirmwareWorker, ABootloaderThatComesUpBeforeTheFirstBlockStopsTheRun) {
  timing.foundWaitMs = 5000;  // time for this thread to plug the second one
  Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmware("ZD/RED.hex", program);
  auto found = SimBootloader::forTypeCode(513);
  found->plugInto(bus);
  firmwareRecoveryMode = 1;
  ASSERT_TRUE(programmer().startFirmwareUpdate(0, 513));
  // The recovery mode ends once the bootloader is found.
  ASSERT_TRUE(waitFor([] { return firmwareRecoveryMode.load() == 0; }, 60000));
  auto late = SimBootloader::forTypeCode(513);
  late->plugInto(bus);
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_TRUE(found->blockAddresses().empty());
  EXPECT_TRUE(late->blockAddresses().empty());
  EXPECT_FALSE(listener.sawState(2));
}

// A firmware file is a whole number of cipher blocks, so its text ends in NUL bytes: after the
// end record's checksum, with or without a line feed, any run of them loads the program and the
// box is programmed. Anything else there fails the load before the box is asked to reboot.
TEST_F(FirmwareWorker, NulBytesAfterTheEndRecordAreThePaddingOfTheFile) {
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x1000, 64);
  std::string withoutFeed = zd::test::hexText(program);
  withoutFeed.pop_back();  // the end record's line feed
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"NULs right after the checksum", withoutFeed + std::string(5, '\0'), true},
      {"a line feed, then NULs", withoutFeed + "\n" + std::string(3, '\0'), true},
      {"blocks of NULs", withoutFeed + std::string(100, '\0'), true},
      {"a carriage return and line feed, then NULs", withoutFeed + "\r\n" + std::string(9, '\0'),
       true},
      {"NULs, then a line feed", withoutFeed + std::string(2, '\0') + "\n", false},
      {"a record after the end", withoutFeed + "\n" + zd::test::hexRecord(0, 0x2000, {1, 2}),
       false},
      {"NULs, then a letter", withoutFeed + std::string(4, '\0') + "x" + std::string(4, '\0'),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFirmwareText("ZDX/RED.hex", c.text);
    auto box = plugCurrent(2, 0);
    auto loader = bootloaderFor(*box, 2, 0);
    const size_t errors = listener.errors().size();
    run();
    if (c.loads) {
      EXPECT_EQ(listener.errors().size(), errors);
      EXPECT_TRUE(loader->started());
      EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
      ASSERT_TRUE(boxCameBack());
    } else {
      EXPECT_EQ(listener.errors().back(), 5);
      EXPECT_FALSE(sentReboot(*box));
      EXPECT_TRUE(loader->blockAddresses().empty());
    }
    unplugEverything();
  }
  EXPECT_TRUE(contains(log(), "text after the end-of-file record"));
}

}  // namespace
