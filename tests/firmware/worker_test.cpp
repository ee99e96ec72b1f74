// The programming worker on its own thread against simulated boxes and a simulated bootloader,
// with the HID manager's I/O thread running: whole updates per flash geometry, what is sent and
// skipped, progress, recovery, a slow or absent bootloader, a bootloader that fails, stalls or
// vanishes, and the runs that end before anything is sent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "firmware/crash_marker.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "firmware/run_lock.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/firmware_files.h"
#include "tests/support/firmware_listener.h"
#include "tests/support/io_thread_hold.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_file_override.h"

namespace {

using zd::sim::SimBootloader;
using zd::sim::SimBox;
using zd::test::Program;
using zd::test::RecordingListener;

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
    // The boxes' return after a written program is not awaited here (the I/O thread finds a box
    // back only at its next rescan tick); the tests of the return wait for it themselves.
    timing.returnWaitMs = 0;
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

  // Plugs a box (on this USB port; empty: the bus tells none), waits until the manager has it
  // open and makes it the current box.
  std::shared_ptr<SimBox> plugCurrent(int modelIndex, int unit, const std::string& port = {}) {
    return makeCurrent(SimBox::make(modelIndex, unit), port);
  }
  // The same with a box the test made.
  std::shared_ptr<SimBox> makeCurrent(std::shared_ptr<SimBox> box, const std::string& port) {
    const int modelIndex = box->modelIndex();
    box->attach(&bus);
    bus.plug(box, port);
    rescanNow();
    const int typeCode = kDeviceCatalogue[modelIndex].typeCode;
    // This box open, not only another of its model that the manager lists still.
    EXPECT_TRUE(waitFor([&] {
      return hidManager().deviceWithId(bus.deviceIdOf(box)) >= 0 &&
             ::typeCodeOfDevice(0) == typeCode;
    }));
    // The manager greets a box it opens with commands from the I/O thread; a command sent while
    // those still run waits for them, and a run's reboot command would miss its time-out.
    EXPECT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    chooseCurrentDevice(0);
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

  // "Recover Device" of this model with no box to reboot: the program button pressed, the run
  // takes the one bootloader of the model's size on the bus.
  void recoverBoardOnTheBus(int typeCode) {
    firmwareRecoveryMode = 1;
    FirmwareRunStart start;
    start.colourIndex = 0;
    start.usageOverride = uint32_t(typeCode);
    ASSERT_TRUE(programmer().startFirmwareUpdate(start));
    programmer().waitForRun();
    firmwareRecoveryMode = 0;
  }

  // A program of 64 bytes in the first block, written as the firmware file named.
  Program oneBlockProgram(const std::string& file) {
    Program program;
    zd::test::addBytes(program, 0, 64);
    writeFirmware(file, program);
    return program;
  }

  // A ZD program of three blocks (64 bytes at 0, 0x400 and 0x800), written as the file named.
  Program threeBlockZdProgram(const std::string& file) {
    Program program;
    for (uint32_t at : {0x000u, 0x400u, 0x800u}) zd::test::addBytes(program, at, 64);
    writeFirmware(file, program);
    return program;
  }

  // A ZDX program of two blocks, 0 and 0x1000, written as the ZDX's firmware file.
  Program twoBlockProgram() {
    Program program;
    zd::test::addBytes(program, 0, 64);
    zd::test::addBytes(program, 0x1000, 64);
    writeFirmware("ZDX/RED.hex", program);
    return program;
  }

  // A ZD of this unit whose bootloader refuses block failAt: its program (64 bytes at 0, 0x400
  // and 0x800) goes to the file named, and the run is left to the test.
  struct RefusingZd {
    Program program;
    std::shared_ptr<SimBox> box;
    std::shared_ptr<SimBootloader> loader;
  };
  RefusingZd zdWhoseBootloaderRefuses(int unit, const std::string& file, int failAt) {
    timing.firstBlockTimeoutMs = 300;
    timing.blockTimeoutMs = 300;
    timing.searchRetries = 20;
    RefusingZd rig;
    rig.program = threeBlockZdProgram(file);
    rig.box = plugCurrent(0, unit);
    rig.loader = bootloaderFor(*rig.box, 0, unit);
    rig.loader->setTrouble(SimBootloader::Trouble::Fail, failAt);
    return rig;
  }

  // A ZD whose reboot brings up its own bootloader and another of its size at once: a ZD's, or
  // one of this type code (a ZDT's).
  struct TwoBootloaders {
    std::shared_ptr<SimBootloader> own, other;
  };
  TwoBootloaders twoBootloadersOnReboot(SimBox& box, int otherTypeCode = 513) {
    TwoBootloaders two{SimBootloader::forTypeCode(513), SimBootloader::forTypeCode(otherTypeCode)};
    box.setRebootHook([this, own = two.own, other = two.other] {
      own->plugInto(bus);
      other->plugInto(bus);
    });
    return two;
  }

  // After error 8 (a ZD's own bootloader and another came up): the other is unplugged. The one
  // left is not known to be the ZD's: no retry goes there straight; confirmed, the retry
  // programs it alone, with no new error.
  void retryOnceTheOtherIsGone(const std::shared_ptr<SimBootloader>& own,
                               const std::shared_ptr<SimBootloader>& other,
                               const Program& program) {
    const std::vector<int> errors = listener.errors();
    bus.unplug(other);
    EXPECT_FALSE(programmer().retryStrandedRun());
    const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
    ASSERT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
    ASSERT_EQ(place.bootloader, bus.deviceIdOf(own));
    ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
    programmer().waitForRun();
    EXPECT_EQ(listener.errors(), errors);
    EXPECT_TRUE(own->started());
    EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
    EXPECT_TRUE(other->blockAddresses().empty());
    EXPECT_FALSE(programmer().boxLeftInBootloader());
  }

  // Searches that last at least four seconds, for tests that act while the worker searches.
  void searchLonger() { timing.searchRetries = 400; }

  // Waits until the run under way has looked at the bus this many more times without taking a
  // bootloader (each look reports a state), or has ended.
  bool waitForLooks(size_t looks) {
    const size_t states = listener.states().size();
    return waitFor(
        [&] { return !programmer().busy() || listener.states().size() >= states + looks; });
  }

  // "Recover Device" with a ZD picked and box 0, a ZD, the one open box: the run sends it the
  // reboot command itself.
  static FirmwareRunStart recoverZd() {
    firmwareRecoveryMode = 1;
    FirmwareRunStart start;
    start.colourIndex = 0;
    start.usageOverride = 513;
    start.box = devicePort().addressOfDevice(0);
    start.rebootInRecovery = true;
    return start;
  }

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

  // A current ZDX (unit 1) behind, with automatic updates on, a firmware file of one block and
  // the run's wait for the box's return long enough for the I/O thread's rescans: its bootloader
  // comes up as it reboots.
  struct AwaitedZdx {
    std::shared_ptr<SimBox> box;
    std::shared_ptr<SimBootloader> loader;
  };
  AwaitedZdx automaticZdxUpdate() {
    timing.returnWaitMs = 30000;
    autoUpdateEnabledQuery = +[] { return true; };
    oneBlockProgram("ZDX/RED.hex");
    AwaitedZdx zdx{plugCurrent(2, 1), SimBootloader::forTypeCode(515)};
    zdx.loader->appearOnReboot(*zdx.box, bus);
    return zdx;
  }

  // A new programmer, with the timing as it is now, for what follows (the last run has ended).
  void renewProgrammer() {
    if (programmer_) programmer_->waitForRun();
    programmer_.reset();
  }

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
  oneBlockProgram("ZDX/RED.hex");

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
  oneBlockProgram("ZDX/RED.hex");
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
  oneBlockProgram("ZDX/RED.hex");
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
  oneBlockProgram("ZDX/RED.hex");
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
    // The box stays in its bootloader: the run gave back its update mode as it ended.
    EXPECT_FALSE(firmwareUpdateRunning.load());
    EXPECT_EQ(hidManager().firmwareUpdateMode.load(), 0);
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
  oneBlockProgram("ZDX/RED.hex");
  plugCurrent(2, 0);
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(listener.waitForSearch());  // reporting a search state every few milliseconds
  CountingListener window;
  int heard = 0;
  // Twenty times or more, until the window heard a report (a busy machine may hold the worker
  // through some of the 15 ms it listens).
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
  for (int i = 0;
       (i < 20 || heard == 0) && programmer().busy() && std::chrono::steady_clock::now() < end;
       ++i) {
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
  ASSERT_TRUE(loader->waitForHeldWrite(zd::test::kStateWaitMs));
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
  auto [program, box, loader] = zdWhoseBootloaderRefuses(3, "ZD/YELLOW.hex", 2);  // yellow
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
  auto other = plugCurrent(2, 4);
  programmer().noteStrandedBoxBack();
  EXPECT_EQ(programmer().strandedTypeCode(), 515);

  // The stranded box itself is back at work: its bootloader left the bus.
  bus.unplug(loader);
  unplugEverything();
  auto back = plugCurrent(2, 0);
  programmer().noteStrandedBoxBack();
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
  oneBlockProgram("ZD/RED.hex");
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
// come up after the command, neither is written; once the other is gone, the retry the user
// confirmed programs the one left.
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
  auto [own, other] = twoBootloadersOnReboot(*box);
  own->setStartHook([this] { plug(0, 0, {2, 9, 1, 6}); });
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{6, 8}));
  EXPECT_EQ(listener.states().back(), 1);
  EXPECT_TRUE(own->blockAddresses().empty());
  EXPECT_TRUE(other->blockAddresses().empty());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_TRUE(contains(log(), "ERROR: More than one bootloader on the bus may be the box"));
  // The box waits in one of them: after the other was unplugged, the confirmed retry programs
  // the one left.
  EXPECT_EQ(programmer().strandedTypeCode(), 513);
  ASSERT_NO_FATAL_FAILURE(retryOnceTheOtherIsGone(own, other, program));
}

// The ZD takes the reboot command and comes back as a working ZD (its program restarted, not its
// bootloader), under a new device id; a ZDT's bootloader, whose reports have the ZD's length,
// comes up a while after. The ZD's return ends the run with nothing written, however late the
// ZDT's bootloader comes; no box counts as waiting in its bootloader.
TEST_F(FirmwareWorker, ABoxThatRestartsAsItselfGetsNothingAndNeitherDoesAnotherBootloader) {
  const Program program = oneBlockProgram("ZD/RED.hex");
  for (const int zdtAfterMs : {300, 1500}) {
    SCOPED_TRACE(zdtAfterMs);
    auto zd = plugCurrent(0, 0);
    auto zdt = SimBootloader::forTypeCode(514);
    std::shared_ptr<SimBox> back;
    std::thread comings;
    zd->setRebootHook([&] {
      comings = std::thread([&, zdtAfterMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        back = plug(0, 0);  // the ZD again, running its program
        std::this_thread::sleep_for(std::chrono::milliseconds(zdtAfterMs));
        zdt->plugInto(bus);
      });
    });
    const size_t errors = listener.errors().size();
    run();
    comings.join();
    EXPECT_TRUE(sentReboot(*zd));
    ASSERT_EQ(listener.errors().size(), errors + 1);
    EXPECT_EQ(listener.errors().back(), 11);
    EXPECT_EQ(listener.states().back(), 1);
    EXPECT_TRUE(zdt->blockAddresses().empty());
    EXPECT_FALSE(zdt->started());
    EXPECT_FALSE(listener.sawState(2)) << "nothing programmed";
    EXPECT_FALSE(programmer().boxLeftInBootloader());
    EXPECT_FALSE(firmwareUpdateRunning.load());
    EXPECT_EQ(hidManager().firmwareUpdateMode.load(), 0);
    EXPECT_TRUE(crashMarkerLeft());
    unplugEverything();
  }
  EXPECT_TRUE(contains(log(), "ERROR: A box like the one updated came back with its program"));
}

// A ZD plugged in 20 ms after the chosen ZD took the reboot command. One of another colour
// (another product id) is another box: the run waits for the chosen ZD's bootloader and
// programs it. An identical one cannot be told from the chosen ZD back with its program: the run
// ends with error 11, whose text says what was seen, and writes nothing. The chosen ZD may still
// be on its way into its bootloader: once that bootloader is up it is the one that may be the box
// (not the ZDT's, which waited from before the command), and the retry in it, once the user said
// so, programs the ZD whole.
TEST_F(FirmwareWorker, ABoxPluggedInDuringTheRunIsTheBoxBackOnlyWithItsColour) {
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  struct Case {
    const char* what;
    int unit;  // the colour of the ZD plugged in; the chosen one is red
    bool identical;
  };
  const Case cases[] = {{"a ZD of another colour", 1, false}, {"an identical ZD", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto waiting = SimBootloader::forTypeCode(514);
    waiting->plugInto(bus);
    auto chosen = plugCurrent(0, 0);
    auto own = SimBootloader::forTypeCode(513);
    std::shared_ptr<SimBox> other;
    std::thread comings;
    chosen->setRebootHook([&] {
      comings = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        other = plug(0, c.unit);
        // The chosen ZD's bootloader comes up once the run has seen the other ZD.
        waitForLooks(3);
        own->plugInto(bus);
      });
    });
    const std::vector<int> errors = listener.errors();
    run();
    comings.join();
    if (c.identical) {
      ASSERT_EQ(listener.errors().size(), errors.size() + 1);
      EXPECT_EQ(listener.errors().back(), 11);
      EXPECT_TRUE(own->blockAddresses().empty());
      EXPECT_TRUE(programmer().strandedBoxBack());
      const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
      ASSERT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
      EXPECT_EQ(place.bootloader, bus.deviceIdOf(own));
      ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
      programmer().waitForRun();
      EXPECT_EQ(listener.errors().size(), errors.size() + 1) << "no new error";
    } else {
      EXPECT_EQ(listener.errors(), errors);
    }
    EXPECT_TRUE(own->started());
    EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
    EXPECT_TRUE(waiting->blockAddresses().empty());
    EXPECT_FALSE(sentReboot(*other));
    EXPECT_FALSE(programmer().boxLeftInBootloader());
    unplugEverything();
  }
  EXPECT_EQ(std::string(firmwareErrorText(11)),
            "A box like this one came up running its program.\nNothing was written. If this box "
            "waits in its bootloader, retry it.");
}

// A ZDT's bootloader came up as the ZD left on the reboot command (the ZDT's program button held
// meanwhile) and was found; the ZD is back with its program while the run waits for that
// bootloader to settle: the bootloader is not the ZD's, and nothing is written to it.
TEST_F(FirmwareWorker, ABoxBackWhileAFoundBootloaderSettlesGetsNothingWritten) {
  timing.foundWaitMs = 5000;  // time for this thread to plug the ZD back
  oneBlockProgram("ZD/RED.hex");
  auto zd = plugCurrent(0, 0);
  auto zdt = SimBootloader::forTypeCode(514);
  zdt->appearOnReboot(*zd, bus);
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(waitFor([this] { return contains(log(), "Found bootloader device"); }));
  auto back = plug(0, 0);
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{11}));
  EXPECT_TRUE(zdt->blockAddresses().empty());
  EXPECT_FALSE(listener.sawState(2)) << "nothing programmed";
}

// "Recover Device" with the picked model's box open sends it the reboot command itself. When that
// command cannot be sent (the box's endpoint stalls: the write fails at once), the recovery goes
// on as one without the command, and the bootloader the program button brings is written. UPDATE
// looks for the box's bootloader as long as after a good command, and the box, still at work,
// refused the command: error 6 (unplug and replug the box), not that the box is gone.
TEST_F(FirmwareWorker, ARecoveryWhoseRebootCommandFailsWaitsForTheProgramButton) {
  timing.searchRetries = 100;
  const Program program = oneBlockProgram("ZD/RED.hex");
  for (const bool recovery : {true, false}) {
    SCOPED_TRACE(recovery ? "Recover Device" : "UPDATE");
    auto box = plugCurrent(0, 0);
    auto loader = SimBootloader::forTypeCode(513);
    box->setWriteFault(zd::sim::Fault::Error);
    FirmwareRunStart start;
    if (recovery) {
      start = recoverZd();
    } else {
      start.box = devicePort().addressOfDevice(0);
    }
    const size_t errors = listener.errors().size();
    const size_t states = listener.states().size();
    ASSERT_TRUE(programmer().startFirmwareUpdate(start));
    if (recovery) {
      ASSERT_TRUE(listener.waitForSearch());
      bus.unplug(box);  // the program button: the box leaves for its bootloader
      loader->plugInto(bus);
    }
    programmer().waitForRun();
    EXPECT_FALSE(sentReboot(*box)) << "the command never reached the box";
    if (recovery) {
      EXPECT_EQ(listener.errors().size(), errors);
      EXPECT_TRUE(loader->started());
      EXPECT_EQ(loader->flash(), expectedFlash(program, 0x7E00));
      EXPECT_EQ(firmwareRecoveryMode.load(), 0);
      EXPECT_TRUE(contains(log(), "WARNING: The reboot command could not be sent"));
    } else {
      EXPECT_EQ(listener.errors().back(), 6);
      const auto seen = listener.states();
      EXPECT_GE(std::count(seen.begin() + std::ptrdiff_t(states), seen.end(), 17), 30)
          << "its bootloader is looked for as long as after a good command";
      EXPECT_TRUE(contains(log(), "ERROR: The box did not take the reboot command"));
      EXPECT_FALSE(box->leftBus());
      EXPECT_FALSE(firmwareUpdateRunning.load());
    }
    firmwareRecoveryMode = 0;
    unplugEverything();
  }
}

// "Recover Device" whose reboot command fails at once (the ZD's endpoint stalls) while a ZDT
// waits in its bootloader, whose reports have the ZD's length: the ZD ran its program when the
// bus was noted, so that bootloader is not its own. The run waits for the bootloader the ZD's
// program button brings about a second later and programs it whole; the ZDT gets nothing.
TEST_F(FirmwareWorker, ARecoveryWhoseRebootCommandFailsLeavesAWaitingBootloaderAlone) {
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  auto zdt = SimBootloader::forTypeCode(514);
  zdt->plugInto(bus);
  auto box = plugCurrent(0, 0);
  box->setWriteFault(zd::sim::Fault::Error);
  auto own = SimBootloader::forTypeCode(513);
  ASSERT_TRUE(programmer().startFirmwareUpdate(recoverZd()));
  ASSERT_TRUE(waitForLooks(100));  // about a second
  bus.unplug(box);                 // the program button: the ZD leaves for its bootloader
  own->plugInto(bus);
  programmer().waitForRun();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(own->started());
  EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
  EXPECT_TRUE(zdt->blockAddresses().empty());
  EXPECT_FALSE(zdt->started());
}

// A recovery whose reboot command cannot reach the box goes on waiting for the program button's
// bootloader: when the box left before the command could be sent, and, after the command failed,
// through the page's expected usage, which holds again: a ZD plugged in with its program is sent
// into its bootloader, and that bootloader is programmed.
TEST_F(FirmwareWorker, ARecoveryWhoseCommandCannotReachTheBoxWaitsForTheProgramButton) {
  const Program program = oneBlockProgram("ZD/RED.hex");
  // Unplugged between the click and the command.
  auto box = plugCurrent(0, 0);
  auto own = SimBootloader::forTypeCode(513);
  listener.holdAtStart();
  ASSERT_TRUE(programmer().startFirmwareUpdate(recoverZd()));
  ASSERT_TRUE(listener.waitUntilHeld());
  bus.unplug(box);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([] { return hidManager().openCount.load() == 0; }));
  listener.release();
  ASSERT_TRUE(waitForLooks(3));
  own->plugInto(bus);
  programmer().waitForRun();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(own->started());
  EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
  EXPECT_TRUE(contains(log(), "WARNING: The box to recover is no longer connected"));
  EXPECT_EQ(hidManager().expectedUsage.load(), 0) << "given back by the run";
  unplugEverything();

  // The command fails; the user plugs in a working ZD, which the run waits for.
  auto stalled = plugCurrent(0, 0);
  stalled->setWriteFault(zd::sim::Fault::Error);
  ASSERT_TRUE(programmer().startFirmwareUpdate(recoverZd()));
  ASSERT_TRUE(waitForLooks(3));  // the command failed: the run searches
  bus.unplug(stalled);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([] { return hidManager().openCount.load() == 0; }));
  auto working = plug(0, 0);
  auto itsBootloader = SimBootloader::forTypeCode(513);
  itsBootloader->appearOnReboot(*working, bus);
  programmer().waitForRun();
  EXPECT_EQ(hidManager().expectedUsage.load(), 0);
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(sentReboot(*working));
  EXPECT_TRUE(itsBootloader->started());
  EXPECT_EQ(itsBootloader->flash(), expectedFlash(program, 0x7E00));
}

// A recovery that sends the open box the reboot command and then finds two new bootloaders of
// the model writes neither and leaves the box stranded: once the other one is gone, the retry
// programs the box's own.
TEST_F(FirmwareWorker, ARecoveryThatFindsSeveralBootloadersLeavesItsBoxsRetry) {
  timing.searchRetries = 50;
  const Program program = oneBlockProgram("ZD/RED.hex");
  auto box = plugCurrent(0, 0);
  auto [own, other] = twoBootloadersOnReboot(*box);
  ASSERT_TRUE(programmer().startFirmwareUpdate(recoverZd()));
  programmer().waitForRun();
  firmwareRecoveryMode = 0;
  EXPECT_TRUE(sentReboot(*box));
  EXPECT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_TRUE(own->blockAddresses().empty());
  EXPECT_TRUE(other->blockAddresses().empty());
  ASSERT_EQ(programmer().strandedTypeCode(), 513);

  ASSERT_NO_FATAL_FAILURE(retryOnceTheOtherIsGone(own, other, program));
}

// UPDATE on a ZD whose reboot brings up its own bootloader and a ZDT's (the same report length)
// at once: error 8. Nothing tells the two apart, so the stranded run has no bootloader of its
// own: the ZD's bootloader unplugged, the ZDT's that stays may be the ZD only once the user said
// so, and no retry goes there straight. Plugged in again beside the ZDT's, the ZD's bootloader
// makes two that may be the box. The bootloader the user confirmed is programmed whole, and only
// that ends the stranded run: a retry there whose block is refused does not.
TEST_F(FirmwareWorker, AfterSeveralBootloadersWhicheverIsLeftIsRetriedOnlyOnceConfirmed) {
  using Look = FirmwareProgrammer::StrandedBoxLook;
  timing.searchRetries = 50;
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  for (const bool pluggedInAgain : {false, true}) {
    SCOPED_TRACE(pluggedInAgain ? "unplugged and plugged in again" : "unplugged");
    auto box = plugCurrent(0, 0);
    auto own = SimBootloader::forTypeCode(513);
    auto zdt = SimBootloader::forTypeCode(514);
    box->setRebootHook([this, own, zdt] {
      own->plugInto(bus);
      zdt->plugInto(bus);
    });
    const size_t errors = listener.errors().size();
    run();
    ASSERT_EQ(listener.errors().size(), errors + 1);
    ASSERT_EQ(listener.errors().back(), 8);
    ASSERT_EQ(programmer().strandedTypeCode(), 513);

    bus.unplug(own);
    std::shared_ptr<SimBootloader> confirmed = zdt;
    if (pluggedInAgain) {
      own->plugInto(bus);  // under a new name, beside the ZDT's
      EXPECT_EQ(programmer().lookForStrandedBox().look, Look::SeveralBootloaders);
      EXPECT_FALSE(programmer().retryStrandedRun());
      bus.unplug(zdt);  // as the page advises
      confirmed = own;
    }
    const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
    EXPECT_EQ(place.look, Look::UnsureBootloader) << "asked about, not taken as the ZD's own";
    EXPECT_EQ(place.bootloader, bus.deviceIdOf(confirmed));
    EXPECT_FALSE(programmer().retryStrandedRun()) << "no straight retry";
    EXPECT_EQ(programmer().strandedTypeCode(), 513);

    // The user says it is the ZD: a refused block leaves the run stranded, in that bootloader.
    confirmed->setTrouble(SimBootloader::Trouble::Fail, 1);
    ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
    programmer().waitForRun();
    EXPECT_EQ(listener.errors().back(), 1);
    EXPECT_EQ(programmer().strandedTypeCode(), 513) << "a partial retry ends nothing";
    confirmed->setTrouble(SimBootloader::Trouble::None, 0);
    ASSERT_TRUE(programmer().retryStrandedRun()) << "the bootloader the user confirmed";
    programmer().waitForRun();
    EXPECT_EQ(listener.errors().size(), errors + 2) << "no new error";
    EXPECT_TRUE(confirmed->started());
    EXPECT_EQ(confirmed->flash(), expectedFlash(program, 0x7E00));
    EXPECT_EQ(programmer().strandedTypeCode(), 0) << "programmed whole: the run ends";
    EXPECT_TRUE((pluggedInAgain ? zdt : own)->blockAddresses().empty());
    EXPECT_TRUE(contains(log(), "In the bootloader the user took for the box: "));
    unplugEverything();
  }
}

// UPDATE on a red ZD that comes back as itself (error 11) leaves a stranded run, in case the ZD
// waits in its bootloader. A later run that programs a red ZD whole, UPDATE or "Recover Device",
// ends it: no bootloader that comes up after is offered as the ZD. One that programs a blue ZD
// leaves it.
TEST_F(FirmwareWorker, ARunThatProgramsTheStrandedRunsBoxWholeEndsIt) {
  const Program program = oneBlockProgram("ZD/RED.hex");
  oneBlockProgram("ZD/BLUE.hex");  // the same program
  struct Case {
    const char* what;
    int unit;  // the colour of the ZD programmed next
    bool recovery;
    bool ends;
  };
  const Case cases[] = {{"UPDATE", 0, false, true},
                        {"Recover Device", 0, true, true},
                        {"UPDATE of a blue ZD", 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto zd = plugCurrent(0, 0);
    std::thread comings;
    zd->setRebootHook([&] {
      comings = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        plug(0, 0);  // the ZD again, running its program
      });
    });
    run();
    comings.join();
    ASSERT_EQ(listener.errors().back(), 11);
    ASSERT_EQ(programmer().strandedTypeCode(), 513);
    unplugEverything();

    auto next = plugCurrent(0, c.unit);
    auto loader = bootloaderFor(*next, 0, c.unit);
    const size_t errors = listener.errors().size();
    if (c.recovery) {
      ASSERT_TRUE(programmer().startFirmwareUpdate(recoverZd()));
      programmer().waitForRun();
      firmwareRecoveryMode = 0;
    } else {
      run();
    }
    EXPECT_EQ(listener.errors().size(), errors) << "programmed";
    EXPECT_TRUE(loader->started());
    EXPECT_EQ(loader->flash(), expectedFlash(program, 0x7E00));
    EXPECT_EQ(programmer().strandedTypeCode(), c.ends ? 0 : 513);
    ASSERT_TRUE(boxCameBack());
    unplugEverything();
    auto zdt = SimBootloader::forTypeCode(514);
    zdt->plugInto(bus);
    EXPECT_EQ(programmer().lookForStrandedBox().look,
              c.ends ? FirmwareProgrammer::StrandedBoxLook::NoRun
                     : FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
    bus.unplug(zdt);
  }
}

// What waits on the bus before the reboot command is noted in one look, without which a
// bootloader that was waiting already cannot be told from the box's: when the bus cannot be
// listed then, no command is sent and the waiting bootloader is left alone.
TEST_F(FirmwareWorker, ARunThatCannotListTheBusSendsNoRebootCommand) {
  timing.searchRetries = 20;
  oneBlockProgram("ZD/RED.hex");
  auto waiting = SimBootloader::forTypeCode(513);
  waiting->plugInto(bus);
  auto box = plugCurrent(0, 0);
  box->setRebootHook([this] { bus.setEnumerationFails(false); });
  listener.holdAtStart();
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(listener.waitUntilHeld());
  bus.setEnumerationFails(true);
  listener.release();
  programmer().waitForRun();
  bus.setEnumerationFails(false);
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_FALSE(sentReboot(*box));
  EXPECT_TRUE(waiting->blockAddresses().empty());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_TRUE(
      contains(log(), "ERROR: The HID devices cannot be listed; no reboot command is sent"));
}

// A lock file the user may not write (left by a run as root) locks as well: a second program is
// kept out while one holds it, and a run takes it and writes its box, without a warning.
TEST_F(FirmwareWorker, AReadOnlyLockFileStillLocks) {
  const Program program = twoBlockProgram();
  const auto lockFile = dir.write("data/Velmoor/ZDK_update.lock", "");
  std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  // Root's power to write any file goes for this thread and the runs it starts.
  zd::test::WithoutFileOverride asAUser;
  FirmwareRunLock otherProgram(*folders);
  ASSERT_EQ(otherProgram.tryTake(), FirmwareRunLock::Take::Taken);
  auto box = plugCurrent(2, 1);
  auto loader = bootloaderFor(*box, 2, 1);
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{10}));
  EXPECT_FALSE(sentReboot(*box));

  otherProgram.release();
  run();
  EXPECT_EQ(listener.errors(), (std::vector<int>{10}));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
  EXPECT_FALSE(contains(log(), "WARNING: The update lock cannot be taken"));
  ASSERT_TRUE(boxCameBack());
}

// Without a data folder (it cannot be made) a run goes on without the lock, and the warning
// that says so goes to standard error: the log in that folder cannot be written either.
TEST_F(FirmwareWorker, WithoutADataFolderTheLockWarningGoesToStandardError) {
  const Program program = twoBlockProgram();
  dir.write("data", "a file where the data folder's parent belongs");
  auto box = plugCurrent(2, 1);
  auto loader = bootloaderFor(*box, 2, 1);
  testing::internal::CaptureStderr();
  run();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
  EXPECT_TRUE(contains(said, dir.str() + "/data/Velmoor/ZDK_update.lock cannot be taken")) << said;
  ASSERT_TRUE(boxCameBack());
}

// The editor's look for a marker left behind, at its first idle, makes no file when there is no
// marker: opening the window leaves the data folder as it was. With a marker it takes the run
// lock (the lock file is made) and the marker goes.
TEST_F(FirmwareWorker, LookingForAMarkerLeftBehindMakesNoFileWithoutOne) {
  const std::filesystem::path data = dir.path() / "data/Velmoor";
  const auto files = [&] {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    return names;
  };
  const CrashMarker marker(*folders);
  const auto before = files();
  EXPECT_FALSE(marker.takeLeftBehind());
  EXPECT_EQ(files(), before);
  EXPECT_FALSE(std::filesystem::exists(data / "ZDK_update.lock"));

  ASSERT_TRUE(marker.create());
  EXPECT_TRUE(marker.takeLeftBehind());
  EXPECT_FALSE(marker.exists());
  EXPECT_TRUE(std::filesystem::exists(data / "ZDK_update.lock"));
}

// A pipe where the run lock or the crash marker belongs hangs nothing. The run goes on and
// programs its box: a pipe in the lock's place gives the lock's warning (no lock is taken), and
// one in the marker's place is no marker. The editor's look for a marker left behind returns at
// once: it takes a marker past a pipe in the lock's place, and finds none in a pipe. The lock's
// pipe may only be read (as a lock file left by another user), the marker's also be written.
TEST_F(FirmwareWorker, APipeInTheDataFolderHangsNeitherTheRunNorTheLook) {
  const Program program = twoBlockProgram();
  const std::string warning = "WARNING: The update lock cannot be taken";
  const struct {
    const char* name;
    mode_t mode;
    bool markerFound;
    int warnings;
  } cases[] = {{kRunLockName, 0444, true, 1}, {kCrashMarkerName, 0644, false, 0}};
  ASSERT_TRUE(folders->makeDataFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pipe = folders->dataFilePath(c.name);
    ASSERT_EQ(::mkfifo(pipe.c_str(), c.mode), 0);
    const CrashMarker marker(*folders);
    if (c.markerFound) {
      ASSERT_TRUE(marker.create());
    }
    // What waits on the pipe is let go at the deadline (a writer and reader stay on it until
    // the waiter is done), so that a fault fails the test instead of hanging it.
    const auto waitOrRelease = [&](const std::function<bool()>& done, auto join) {
      const bool inTime = waitFor(done, 30000);
      const int holder = inTime ? -1 : ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      join();
      if (holder >= 0) ::close(holder);
      return inTime;
    };

    std::atomic<int> found{-1};
    std::thread look;
    {
      // The editor's first idle, as a user: root's power to write any file goes for the thread.
      zd::test::WithoutFileOverride asAUser;
      look = std::thread([&] { found = marker.takeLeftBehind() ? 1 : 0; });
    }
    EXPECT_TRUE(waitOrRelease([&] { return found.load() != -1; }, [&] { look.join(); }))
        << "the look hung";
    EXPECT_EQ(found.load(), c.markerFound ? 1 : 0);

    const int warningsBefore = count(log(), warning);
    auto box = plugCurrent(2, 1);
    auto loader = bootloaderFor(*box, 2, 1);
    {
      zd::test::WithoutFileOverride asAUser;
      ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
    }
    EXPECT_TRUE(
        waitOrRelease([&] { return !programmer().busy(); }, [&] { programmer().waitForRun(); }))
        << "the run hung";
    EXPECT_TRUE(listener.errors().empty());
    EXPECT_TRUE(loader->started());
    EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
    EXPECT_EQ(count(log(), warning) - warningsBefore, c.warnings);
    ASSERT_TRUE(boxCameBack());
    std::filesystem::remove(pipe);
    unplugEverything();
  }
}

// A recovery takes the one bootloader on the bus that may be the picked model's: a bootloader of
// another flash size is not, and with two that may be, neither is written.
TEST_F(FirmwareWorker, RecoveryTakesOnlyTheOneBootloaderOfThePickedModel) {
  timing.searchRetries = 50;
  const Program program = oneBlockProgram("ZD/RED.hex");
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
  oneBlockProgram("ZD/RED.hex");
  auto found = SimBootloader::forTypeCode(513);
  found->plugInto(bus);
  firmwareRecoveryMode = 1;
  ASSERT_TRUE(programmer().startFirmwareUpdate(0, 513));
  // The recovery mode ends once the bootloader is found.
  ASSERT_TRUE(waitFor([] { return firmwareRecoveryMode.load() == 0; }));
  auto late = SimBootloader::forTypeCode(513);
  late->plugInto(bus);
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_TRUE(found->blockAddresses().empty());
  EXPECT_TRUE(late->blockAddresses().empty());
  EXPECT_FALSE(listener.sawState(2));
}

// The maker's tool pads a firmware file to whole cipher blocks, and the text may end in more than
// the end record: nothing after the end record's checksum is read, so every one of these files
// programs the box with the image of the file without its tail. On a data line, blanks, tabs and
// carriage returns after the checksum change nothing either; a second record on a line fails the
// load before the box is asked to reboot.
TEST_F(FirmwareWorker, FileEndingsProgramTheImageOfTheFileWithoutThem) {
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x1000, 64);
  const std::string text = zd::test::hexText(program);
  const std::string cut = text.substr(0, text.size() - 1);  // ends at the end record's checksum
  const auto toWholeBlocks = [](const std::string& t, char fill) {
    return t + std::string(8 - t.size() % 8, fill);
  };
  const size_t padding = 8 - text.size() % 8;
  std::string blanksOnDataLines;  // every data record followed by blanks, a tab and CR LF
  for (size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
    const std::string line = text.substr(at, next - at);
    blanksOnDataLines += line + (line.compare(7, 2, "00") == 0 ? " \t \r\n" : "\n");
  }
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"NULs right after the checksum", cut + std::string(5, '\0'), true},
      {"NULs, then a line feed", cut + std::string(2, '\0') + "\n", true},
      {"a blank line", text + "\n", true},
      {"a blank line ended by CR LF", text + "\r\n", true},
      {"0x1A", text + "\x1A", true},
      {"blanks to a whole block", toWholeBlocks(text, ' '), true},
      {"0x1A to a whole block", toWholeBlocks(text, '\x1A'), true},
      {"line feeds to a whole block", toWholeBlocks(text, '\n'), true},
      {"n bytes of value n", text + std::string(padding, char(padding)), true},
      {"a second end record", text + zd::test::hexEndRecord(), true},
      {"a record after the end", text + zd::test::hexRecord(0, 0x2000, {1, 2}), true},
      {"blanks, tabs and CR after the data records", blanksOnDataLines, true},
      {"two records on a line", zd::test::hexRecord(0, 0x3000, {1}, "") + text, false},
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
  EXPECT_TRUE(contains(log(), "text after the checksum"));
}

// The box is the one the user chose, kept by its device id from the start of the run. Three
// identical boxes: when the chosen one leaves before the reboot command, the run ends with error 9
// and no box is rebooted; when box 0 leaves while the chosen one stays, the chosen one (box 0 now)
// alone is rebooted and programmed.
TEST_F(FirmwareWorker, TheRebootCommandGoesToTheChosenBoxOnly) {
  const Program program = twoBlockProgram();
  struct Case {
    const char* what;
    int chosen;  // the current box at the start
    bool chosenLeaves;
  };
  const Case cases[] = {{"the chosen box 0 leaves", 0, true},
                        {"box 0 leaves, the chosen box 1 stays", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<SimBox>> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(plug(2, 1));  // ZDX, blue: identical
    rescanNow();
    ASSERT_TRUE(waitFor([] { return hidManager().openCount.load() == 3; }));
    ASSERT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    std::vector<std::shared_ptr<SimBootloader>> loaders;
    for (auto& box : boxes) loaders.push_back(bootloaderFor(*box, 2, 1));
    chooseCurrentDevice(c.chosen);
    const size_t errors = listener.errors().size();

    listener.holdAtStart();
    ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
    ASSERT_TRUE(listener.waitUntilHeld());
    bus.unplug(boxes[0]);  // box 0 leaves; the others move up the list
    hidManager().rescanRequested = 1;
    ASSERT_TRUE(waitFor([] { return hidManager().openCount.load() == 2; }));
    listener.release();
    programmer().waitForRun();

    const int chosen = c.chosen;
    for (int i = 0; i < 3; ++i) {
      const bool programmed = !c.chosenLeaves && i == chosen;
      EXPECT_EQ(sentReboot(*boxes[size_t(i)]), programmed) << "box " << i;
      EXPECT_EQ(loaders[size_t(i)]->started(), programmed) << "box " << i;
    }
    if (c.chosenLeaves) {
      EXPECT_EQ(listener.errors().back(), 9);
      EXPECT_EQ(listener.states().back(), 1);
      EXPECT_FALSE(listener.sawState(5)) << "no reboot command";
      EXPECT_FALSE(firmwareUpdateRunning.load());
      EXPECT_TRUE(contains(log(), "ERROR: The box to update is no longer connected"));
    } else {
      EXPECT_EQ(listener.errors().size(), errors);
      EXPECT_EQ(loaders[size_t(chosen)]->flash(), expectedFlash(program, 0x40000));
      ASSERT_TRUE(boxCameBack());
    }
    unplugEverything();
  }
}

// Only a bootloader whose descriptor declares the block report length of the box's model is
// taken: the box's own bootloader declaring any other length (or none) is never written, and the
// run leaves nothing stranded.
TEST_F(FirmwareWorker, OnlyABootloaderOfTheModelsReportLengthIsTaken) {
  timing.searchRetries = 20;
  oneBlockProgram("ZD/RED.hex");
  for (const int declared : {0, 64, 128, 258, 576, 1088, 1089, 1 << 30}) {
    SCOPED_TRACE(declared);
    auto box = plugCurrent(0, 0);  // a ZD: reports of 130 bytes
    auto loader = bootloaderFor(*box, 0, 0);
    loader->declareReportBytes(declared);
    run();
    EXPECT_EQ(listener.errors().back(), 6);
    EXPECT_TRUE(sentReboot(*box));
    EXPECT_TRUE(loader->blockAddresses().empty());
    EXPECT_EQ(loader->rejectedReports(), 0);
    EXPECT_FALSE(programmer().boxLeftInBootloader());
    unplugEverything();
  }
  // The length of its model: taken.
  auto box = plugCurrent(0, 0);
  auto loader = bootloaderFor(*box, 0, 0);
  loader->declareReportBytes(130);
  const size_t errors = listener.errors().size();
  run();
  EXPECT_EQ(listener.errors().size(), errors);
  EXPECT_TRUE(loader->started());
}

// A stranded box's bootloader that leaves the bus frees its node's number for the next device,
// as the kernel does: another box's bootloader that takes the number is not the stranded box, and
// the retry does not write it.
TEST_F(FirmwareWorker, ARetryNeverTakesABootloaderThatReusedTheStrandedOnesNumber) {
  auto [program, box, loader] = zdWhoseBootloaderRefuses(0, "ZD/RED.hex", 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  ASSERT_EQ(programmer().strandedTypeCode(), 513);
  const std::string number = bus.pathOf(loader);
  ASSERT_FALSE(number.empty());

  bus.unplug(loader);                            // the stranded box goes ...
  auto other = SimBootloader::forTypeCode(514);  // ... and a ZDT's bootloader comes
  other->plugInto(bus);
  ASSERT_EQ(bus.pathOf(other), number);
  ASSERT_TRUE(programmer().retryStrandedRun());
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1, 6}));
  EXPECT_TRUE(other->blockAddresses().empty());
  EXPECT_FALSE(other->started());
}

// After error 8 the box waits in one of the bootloaders that came up: a box of its model that was
// at work all along does not make the programmer forget it, nor does one that comes while one of
// those bootloaders is still there. Once the other bootloader is gone, the retry the user
// confirmed programs the one left, and only it. With all of its bootloaders gone, the stranded run
// is kept until a box of its model that was not there at the failure comes.
TEST_F(FirmwareWorker, AStrandedRunOutlivesBoxesOfItsModelThatWereThereAlready) {
  timing.searchRetries = 50;
  const Program program = oneBlockProgram("ZD/RED.hex");
  auto working = plug(0, 1);  // a ZD at work beside the one updated
  // A ZD whose reboot brings up its own bootloader and another at once: error 8.
  const auto strandOne = [&](std::shared_ptr<SimBootloader>& own,
                             std::shared_ptr<SimBootloader>& other) {
    auto box = plug(0, 0);
    rescanNow();
    ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(box)) >= 0; }));
    ASSERT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    chooseCurrentDevice(hidManager().deviceWithId(bus.deviceIdOf(box)));
    const TwoBootloaders two = twoBootloadersOnReboot(*box);
    own = two.own;
    other = two.other;
    const size_t errors = listener.errors().size();
    run();
    ASSERT_EQ(listener.errors().size(), errors + 1);
    ASSERT_EQ(listener.errors().back(), 8);
    ASSERT_EQ(programmer().strandedTypeCode(), 513);
    ASSERT_TRUE(sentReboot(*box));
  };
  std::shared_ptr<SimBootloader> own, other;
  ASSERT_NO_FATAL_FAILURE(strandOne(own, other));
  EXPECT_FALSE(sentReboot(*working));
  programmer().noteStrandedBoxBack();
  EXPECT_EQ(programmer().strandedTypeCode(), 513) << "the ZD at work was there before";
  auto arriving = plug(0, 2);
  programmer().noteStrandedBoxBack();
  EXPECT_EQ(programmer().strandedTypeCode(), 513) << "both bootloaders are still there";

  ASSERT_NO_FATAL_FAILURE(retryOnceTheOtherIsGone(own, other, program));

  // Stranded again; then both bootloaders leave (the box was unplugged).
  ASSERT_NO_FATAL_FAILURE(strandOne(own, other));
  bus.unplug(own);
  bus.unplug(other);
  programmer().noteStrandedBoxBack();
  EXPECT_EQ(programmer().strandedTypeCode(), 513) << "no ZD came since the failure";
  auto back = plug(0, 0);  // the box, back at work
  programmer().noteStrandedBoxBack();
  EXPECT_FALSE(programmer().boxLeftInBootloader());
}

// Two programs at once, as two programmers on one bus with one data folder: while one updates a
// box, a recovery in the other stops before it sends anything, says why, and leaves the first
// run's crash marker alone, as does the editor's look for a marker left behind. The first run
// writes its whole program.
TEST_F(FirmwareWorker, ASecondProgramWritesNothingWhileARunIsUnderWay) {
  timing.firstBlockTimeoutMs = 60000;
  const Program program = twoBlockProgram();
  auto box = plugCurrent(2, 1);
  auto loader = bootloaderFor(*box, 2, 1);
  loader->setTrouble(SimBootloader::Trouble::Stall, 0);  // the first block is held
  ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
  ASSERT_TRUE(loader->waitForHeldWrite(zd::test::kStateWaitMs));

  FirmwareProgrammerLinks links;
  links.folders = folders.get();
  links.timing = timing;
  FirmwareProgrammer second(links);
  RecordingListener secondListener;
  second.setListener(&secondListener);
  firmwareRecoveryMode = 1;
  ASSERT_TRUE(second.startFirmwareUpdate(1, 515));  // "Recover Device": the one ZDX bootloader
  second.waitForRun();
  firmwareRecoveryMode = 0;
  EXPECT_EQ(secondListener.errors(), (std::vector<int>{10}));
  EXPECT_EQ(secondListener.states(), (std::vector<int>{1}));
  EXPECT_EQ(std::string(firmwareErrorText(10)), "Another program is updating a box.");
  EXPECT_TRUE(crashMarkerLeft());
  EXPECT_FALSE(CrashMarker(*folders).takeLeftBehind());
  EXPECT_TRUE(crashMarkerLeft()) << "the marker of the run under way stays";

  loader->setTrouble(SimBootloader::Trouble::None, 0);
  programmer().waitForRun();
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0, 0x1000}));
  EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
  EXPECT_FALSE(crashMarkerLeft());
  EXPECT_TRUE(contains(log(), "ERROR: Another program is updating a box"));
  // The lock goes with the run: the other program may update now.
  FirmwareRunLock lock(*folders);
  EXPECT_EQ(lock.tryTake(), FirmwareRunLock::Take::Taken);
  lock.release();
  ASSERT_TRUE(boxCameBack());
}

// A ZD waits in its bootloader, its board without a program, in each of the ways a run leaves it
// there; then the user updates an identical ZD (same model and colour). That update programs the
// twin's own bootloader and leaves the waiting one alone, and with it the stranded run: the
// waiting bootloader is still offered, and its retry programs it whole.
TEST_F(FirmwareWorker, AnIdenticalBoxsUpdateLeavesTheWaitingBoardItsRetry) {
  using Look = FirmwareProgrammer::StrandedBoxLook;
  enum class Stranding { RefusedBlock, AlikeBoxBack, SeveralOneLeft };
  struct Case {
    const char* what;
    Stranding how;
    Look look;  // where the stranded run finds the waiting board
  };
  const Case cases[] = {
      {"a refused block (error 1)", Stranding::RefusedBlock, Look::OwnBootloader},
      {"the twin came up as the ZD left (error 11)", Stranding::AlikeBoxBack,
       Look::UnsureBootloader},
      {"two bootloaders, the other unplugged (error 8)", Stranding::SeveralOneLeft,
       Look::UnsureBootloader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Program program = threeBlockZdProgram("ZD/RED.hex");
    timing.firstBlockTimeoutMs = 300;
    timing.blockTimeoutMs = 300;
    timing.searchRetries = 50;
    std::shared_ptr<SimBootloader> waiting;
    std::shared_ptr<SimBox> twin;
    const size_t errors = listener.errors().size();
    if (c.how == Stranding::RefusedBlock) {
      RefusingZd rig = zdWhoseBootloaderRefuses(0, "ZD/RED.hex", 1);
      waiting = rig.loader;
      run();
      waiting->setTrouble(SimBootloader::Trouble::None, 0);
    } else if (c.how == Stranding::AlikeBoxBack) {
      auto zd = plugCurrent(0, 0);
      std::thread comings;
      zd->setRebootHook([&] {
        comings = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          twin = plug(0, 0);
        });
      });
      run();
      comings.join();
      waiting = SimBootloader::forTypeCode(513);  // the ZD's board, up once the run ended
      waiting->plugInto(bus);
    } else {
      auto zd = plugCurrent(0, 0);
      const TwoBootloaders two = twoBootloadersOnReboot(*zd);
      run();
      bus.unplug(two.other);
      waiting = two.own;
    }
    ASSERT_EQ(listener.errors().size(), errors + 1);
    ASSERT_EQ(programmer().strandedTypeCode(), 513);
    const std::vector<uint32_t> waitingGot = waiting->blockAddresses();

    // The twin, current, updated.
    if (twin == nullptr) twin = plug(0, 0);
    rescanNow();
    ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(twin)) >= 0; }));
    ASSERT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    chooseCurrentDevice(hidManager().deviceWithId(bus.deviceIdOf(twin)));
    auto twinLoader = bootloaderFor(*twin, 0, 0);
    run();
    EXPECT_EQ(listener.errors().size(), errors + 1) << "the twin is programmed";
    EXPECT_TRUE(twinLoader->started());
    EXPECT_EQ(twinLoader->flash(), expectedFlash(program, 0x7E00));
    EXPECT_EQ(waiting->blockAddresses(), waitingGot) << "the waiting board got nothing";
    EXPECT_EQ(programmer().strandedTypeCode(), 513) << "its run is kept";
    EXPECT_TRUE(contains(log(), "A box like the one left in its bootloader is programmed"));
    const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
    EXPECT_EQ(place.look, c.look);
    ASSERT_EQ(place.bootloader, bus.deviceIdOf(waiting));

    // Its retry: straight into its own bootloader, else once the user said it is the ZD.
    if (c.look == Look::OwnBootloader)
      ASSERT_TRUE(programmer().retryStrandedRun());
    else
      ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
    programmer().waitForRun();
    EXPECT_EQ(listener.errors().size(), errors + 1) << "no new error";
    EXPECT_TRUE(waiting->started());
    EXPECT_EQ(waiting->flash(), expectedFlash(program, 0x7E00));
    EXPECT_EQ(programmer().strandedTypeCode(), 0);
    twin.reset();
    bus.unplugAll();
    unplugEverything();
  }
}

// After error 8 a ZD's run may be in either of the two bootloaders that came up: the ZD's own
// and a ZDT's (the same report length). With the ZD's unplugged, the one left may be the ZD, and
// the ZD's row offers it so: a ZDT's recovery by hand does not take it. "Recover Device" refuses
// (the ZD waits there), and a run started all the same writes nothing. The ZD's run is kept; with
// the ZD's bootloader plugged in again (under a new name) both may be the ZD, and once the other
// is gone the ZD's is offered, asked about, and programmed.
TEST_F(FirmwareWorker, AnotherModelsRecoveryInACandidateBootloaderLeavesTheRunStranded) {
  timing.searchRetries = 50;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  oneBlockProgram("ZDT/RED.hex");
  auto box = plugCurrent(0, 0);
  const auto [own, zdt] = twoBootloadersOnReboot(*box, 514);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{8}));
  ASSERT_EQ(programmer().strandedTypeCode(), 513);

  bus.unplug(own);
  EXPECT_EQ(programmer().lookForStrandedBox().look,
            FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 513) << "the page would start the recovery";
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(514));  // "Recover Device", a ZDT picked
  EXPECT_EQ(listener.errors(), (std::vector<int>{8, 6}));
  EXPECT_TRUE(zdt->blockAddresses().empty())
      << "a ZDT's program went to a board that may be the ZD";
  EXPECT_FALSE(zdt->started());
  EXPECT_TRUE(contains(log(), "A bootloader left by a failed update of another model waits"));
  EXPECT_EQ(programmer().strandedTypeCode(), 513);

  own->plugInto(bus);
  EXPECT_EQ(programmer().lookForStrandedBox().look,
            FirmwareProgrammer::StrandedBoxLook::SeveralBootloaders);
  bus.unplug(zdt);
  const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
  EXPECT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  EXPECT_FALSE(place.leftByRun) << "it came up since the failure";
  ASSERT_EQ(place.bootloader, bus.deviceIdOf(own));
  ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{8, 6}));
  EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
  EXPECT_EQ(programmer().strandedTypeCode(), 0);
}

// A ZD waits in its bootloader after a refused block; then a ZDX's update fails too. Both runs
// are kept, each with its own retry by its id, whichever goes first: the ZD's is not replaced by
// the ZDX's.
TEST_F(FirmwareWorker, TwoStrandedRunsAreKeptEachWithItsRetry) {
  using Look = FirmwareProgrammer::StrandedBoxLook;
  struct Case {
    const char* what;
    bool severalBootloaders;  // the ZDX's reboot brings up two bootloaders (error 8)
  };
  const Case cases[] = {{"the ZDX's block refused", false}, {"two ZDX bootloaders came up", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefusingZd zd = zdWhoseBootloaderRefuses(0, "ZD/RED.hex", 1);
    timing.searchRetries = 50;
    const size_t errors = listener.errors().size();
    run();
    ASSERT_EQ(listener.errors().size(), errors + 1);

    const Program zdxProgram = twoBlockProgram();
    auto zdx = plugCurrent(2, 1);
    std::shared_ptr<SimBootloader> zdxLoader;
    if (c.severalBootloaders) {
      zdxLoader = SimBootloader::forTypeCode(515);
      auto other = SimBootloader::forTypeCode(515);
      zdx->setRebootHook([this, zdxLoader, other] {
        zdxLoader->plugInto(bus);
        other->plugInto(bus);
      });
      run();
      ASSERT_EQ(listener.errors().back(), 8);
      bus.unplug(other);
    } else {
      zdxLoader = bootloaderFor(*zdx, 2, 1);
      zdxLoader->setTrouble(SimBootloader::Trouble::Fail, 1);
      run();
      ASSERT_EQ(listener.errors().back(), 1);
      zdxLoader->setTrouble(SimBootloader::Trouble::None, 0);
    }
    const std::vector<FirmwareProgrammer::StrandedRunInfo> runs = programmer().strandedRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].typeCode, 513);
    EXPECT_EQ(runs[1].typeCode, 515);
    EXPECT_NE(runs[0].id, runs[1].id);
    EXPECT_EQ(programmer().lookForStrandedBox(runs[0].id).look, Look::OwnBootloader);

    // The ZDX's retry first, then the ZD's.
    const FirmwareProgrammer::StrandedBoxPlace zdxPlace =
        programmer().lookForStrandedBox(runs[1].id);
    ASSERT_EQ(zdxPlace.bootloader, bus.deviceIdOf(zdxLoader));
    if (c.severalBootloaders)
      ASSERT_TRUE(programmer().retryStrandedRunIn(zdxPlace.bootloader, runs[1].id));
    else
      ASSERT_TRUE(programmer().retryStrandedRun(runs[1].id));
    programmer().waitForRun();
    EXPECT_EQ(zdxLoader->flash(), expectedFlash(zdxProgram, 0x40000));
    ASSERT_EQ(programmer().strandedRuns().size(), 1u);
    EXPECT_EQ(programmer().strandedRuns()[0].id, runs[0].id);

    zd.loader->setTrouble(SimBootloader::Trouble::None, 0);
    ASSERT_TRUE(programmer().retryStrandedRun(runs[0].id));
    programmer().waitForRun();
    EXPECT_EQ(listener.errors().size(), errors + 2) << "no new error";
    EXPECT_EQ(zd.loader->flash(), expectedFlash(zd.program, 0x7E00));
    EXPECT_TRUE(programmer().strandedRuns().empty());
    bus.unplugAll();
    unplugEverything();
  }
}

// UPDATE of a ZD whose reboot command fails as the box restarts (the write fails because the box
// leaves the bus on it): error 9. The run looks for the box's bootloader as long as after a good
// command: when one of the ZD's size came up as it left, at once or late (a slow bootloader), the
// ZD may wait there: the run is stranded in it, and that bootloader is programmed only once the
// user said it is the ZD. With none, nothing is stranded.
TEST_F(FirmwareWorker, AnUpdateWhoseRebootCommandFailsAsTheBoxRestartsIsStranded) {
  timing.searchRetries = 100;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  enum class Came { AtOnce, Late, Never };
  for (const Came came : {Came::AtOnce, Came::Late, Came::Never}) {
    SCOPED_TRACE(int(came));
    auto box = plugCurrent(0, 0);
    box->setRebootWriteFails(true);
    auto loader = SimBootloader::forTypeCode(513);
    if (came == Came::AtOnce) loader->appearOnReboot(*box, bus);
    const size_t errors = listener.errors().size();
    {
      // The I/O thread notices the box gone only after the run: the write fails as the box
      // leaves, before the box is dropped.
      zd::test::IoThreadHold hold;
      box->queueReport({uint8_t(ReportId::Ignored)});
      ASSERT_TRUE(hold.waitUntilHeld());
      ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
      if (came == Came::Late) {
        ASSERT_TRUE(waitForLooks(20));
        loader->plugInto(bus);
      }
      programmer().waitForRun();
    }
    EXPECT_TRUE(box->leftBus());
    ASSERT_EQ(listener.errors().size(), errors + 1);
    EXPECT_EQ(listener.errors().back(), 9);
    EXPECT_TRUE(loader->blockAddresses().empty()) << "nothing written before the user says";
    EXPECT_EQ(programmer().boxLeftInBootloader(), came != Came::Never);
    if (came != Came::Never) {
      const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
      EXPECT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
      EXPECT_TRUE(place.leftByRun) << "it has waited since the failure";
      ASSERT_EQ(place.bootloader, bus.deviceIdOf(loader));
      EXPECT_FALSE(programmer().retryStrandedRun()) << "not known to be the ZD's";
      ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
      programmer().waitForRun();
      EXPECT_EQ(listener.errors().size(), errors + 1) << "no new error";
      EXPECT_EQ(loader->flash(), expectedFlash(program, 0x7E00));
    }
    EXPECT_EQ(programmer().strandedTypeCode(), 0);
    bus.unplugAll();
    unplugEverything();
  }
}

// UPDATE of a ZD whose reboot command goes unanswered: its write times out and the box takes
// nothing, so no command was sent. A bootloader of its size that comes up all the same (the box
// was restarted by hand) may be the ZD and is written only once the user says so: error 9, the
// run stranded in it. A box that stays at work ends the run with error 6, and nothing waits.
TEST_F(FirmwareWorker, AnUpdateWhoseRebootCommandGoesUnansweredWritesNoBoardUnasked) {
  timing.searchRetries = 100;
  threeBlockZdProgram("ZD/RED.hex");
  for (const bool restartedByHand : {false, true}) {
    SCOPED_TRACE(restartedByHand);
    auto box = plugCurrent(0, 0);
    box->clearWritten();
    box->setWriteFault(zd::sim::Fault::Timeout);
    auto loader = SimBootloader::forTypeCode(513);
    const size_t errors = listener.errors().size();
    ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
    if (restartedByHand) {
      ASSERT_TRUE(waitForLooks(3));
      bus.unplug(box);
      loader->plugInto(bus);
    }
    programmer().waitForRun();
    EXPECT_TRUE(box->written().empty()) << "the box took no command";
    ASSERT_EQ(listener.errors().size(), errors + 1);
    EXPECT_TRUE(loader->blockAddresses().empty()) << "nothing written before the user says";
    EXPECT_EQ(programmer().boxLeftInBootloader(), restartedByHand);
    if (restartedByHand) {
      EXPECT_EQ(listener.errors().back(), 9);
      EXPECT_EQ(programmer().lookForStrandedBox().look,
                FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
    } else {
      EXPECT_EQ(listener.errors().back(), 6);
      EXPECT_TRUE(programmer().strandedRuns().empty());
    }
    box->setWriteFault(zd::sim::Fault::None);
    bus.unplugAll();
    unplugEverything();
  }
}

// After error 8 the ZD comes back running its program (its own bootloader gone) while the ZDT's
// that came up with it waits: the ZD looks back at work, and the ZDT's bootloader is the one
// that may still be it, one that has waited since the failure (not one that came up since).
TEST_F(FirmwareWorker, AfterTheBoxCameBackTheBootloaderLeftWithItMayStillBeIt) {
  timing.searchRetries = 50;
  oneBlockProgram("ZD/RED.hex");
  auto box = plugCurrent(0, 0);
  const auto [own, zdt] = twoBootloadersOnReboot(*box, 514);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{8}));
  programmer().noteStrandedBoxBack();
  EXPECT_TRUE(programmer().boxLeftInBootloader());

  bus.unplug(own);  // the ZD, plugged in again, runs its program
  auto back = plugCurrent(0, 0);
  programmer().noteStrandedBoxBack();
  EXPECT_TRUE(programmer().strandedBoxBack());
  EXPECT_FALSE(programmer().boxLeftInBootloader());
  const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
  EXPECT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  EXPECT_EQ(place.bootloader, bus.deviceIdOf(zdt));
  EXPECT_TRUE(place.leftByRun);
}

// After error 8 (the ZD's bootloader and another up at once) the HID I/O thread noticed, during
// the run, that the ZD left: once the run has ended, the count of boxes is the bus's, no box.
TEST_F(FirmwareWorker, TheCountFollowsTheBusThroughAFailedRun) {
  timing.searchRetries = 50;
  oneBlockProgram("ZD/RED.hex");
  auto box = plugCurrent(0, 0);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  auto own = SimBootloader::forTypeCode(513);
  auto other = SimBootloader::forTypeCode(513);
  box->setRebootHook([this, own, other] {
    own->plugInto(bus);
    other->plugInto(bus);
    // The run goes on once the I/O thread has seen the box go.
    waitFor([] { return hidManager().openCount.load() == 0; });
  });
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_TRUE(waitFor([] { return deviceCount.load() == 0; }));
  EXPECT_EQ(deviceCountRequest.load(), 0);
}

// A retry that fails again in the same board keeps its run: one run, under its id, for one board.
TEST_F(FirmwareWorker, ARetryRefusedAgainKeepsOneRunForItsBoard) {
  RefusingZd zd = zdWhoseBootloaderRefuses(0, "ZD/RED.hex", 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  const std::vector<FirmwareProgrammer::StrandedRunInfo> before = programmer().strandedRuns();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_TRUE(programmer().retryStrandedRun());
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1, 1}));
  const std::vector<FirmwareProgrammer::StrandedRunInfo> after = programmer().strandedRuns();
  ASSERT_EQ(after.size(), 1u) << "one board, one run";
  EXPECT_EQ(after[0].id, before[0].id);
  EXPECT_EQ(programmer().lookForStrandedBox().look,
            FirmwareProgrammer::StrandedBoxLook::OwnBootloader);
}

// Error 8 (the ZD's bootloader and a ZDT's up at once); the ZDT's is unplugged and the ZD's retry
// into the one left is confirmed. The ZDT's comes back while the retry writes: once the ZD is
// programmed whole its run ends all the same, and the ZDT's board is not offered as maybe the ZD.
TEST_F(FirmwareWorker, AConfirmedRetryProgrammedWholeEndsItsRun) {
  timing.searchRetries = 50;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  auto box = plugCurrent(0, 0);
  const auto [own, zdt] = twoBootloadersOnReboot(*box, 514);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{8}));
  bus.unplug(zdt);
  const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
  ASSERT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  own->setBlockObserver([this, zdt = zdt](uint32_t address, size_t) {
    if (address == 0) zdt->plugInto(bus);
  });
  ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{8}));
  EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
  EXPECT_TRUE(programmer().strandedRuns().empty());
  EXPECT_EQ(programmer().lookForStrandedBox().look, FirmwareProgrammer::StrandedBoxLook::NoRun);
  EXPECT_TRUE(zdt->blockAddresses().empty());
}

// "Recover Device" of each model while a box of another model of its flash size waits in its
// bootloader, left there by a refused block: the recovery never writes that board (it takes only
// its own model's program). The run finds no bootloader of its own and ends with error 6; the
// other model's run is kept with its board untouched, and the page would name that model.
class RecoveryBesideAnotherModelsBoard : public FirmwareWorker,
                                         public ::testing::WithParamInterface<int> {};

TEST_P(RecoveryBesideAnotherModelsBoard, WritesNothingIntoIt) {
  const int picked = GetParam();
  FlashGeometry geometry;
  ASSERT_TRUE(flashGeometryOfTypeCode(picked, geometry));
  // The first other model of the size.
  int waiting = 0;
  for (int typeCode = 513; typeCode <= 525 && waiting == 0; ++typeCode) {
    FlashGeometry other;
    if (typeCode != picked && flashGeometryOfTypeCode(typeCode, other) &&
        other.codeSize == geometry.codeSize)
      waiting = typeCode;
  }
  ASSERT_NE(waiting, 0);
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  timing.searchRetries = 20;
  Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, uint32_t(geometry.blockSize), 64);
  writeFirmware(firmwareFileName(waiting, 0), program);
  writeFirmware(firmwareFileName(picked, 0), program);
  auto box = plugCurrent(modelIndexOfTypeCode(waiting), 0);
  auto board = SimBootloader::forTypeCode(waiting);
  board->appearOnReboot(*box, bus);
  board->setTrouble(SimBootloader::Trouble::Fail, 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  ASSERT_EQ(programmer().strandedTypeCode(), waiting);
  EXPECT_EQ(programmer().otherModelsBoardAlone(picked), waiting);
  EXPECT_EQ(programmer().otherModelsBoardAlone(waiting), 0) << "its own model's";

  board->setTrouble(SimBootloader::Trouble::None, 0);
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(picked));
  EXPECT_EQ(listener.errors(), (std::vector<int>{1, 6}));
  EXPECT_EQ(board->blockAddresses(), (std::vector<uint32_t>{0})) << "nothing more written";
  EXPECT_FALSE(board->started());
  EXPECT_EQ(programmer().strandedTypeCode(), waiting);
  EXPECT_EQ(programmer().lookForStrandedBox().look,
            FirmwareProgrammer::StrandedBoxLook::OwnBootloader);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, RecoveryBesideAnotherModelsBoard, ::testing::Range(513, 526),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param);
                         });

// Where the bus tells ports, the bootloader that comes up on the port of the box an update asked
// to restart is the box's, and is written without a question: also when the reboot command's
// write failed as the box restarted, or ended only long after the box took it (a write the system
// completes late), and whatever came up on another port with it or before it. A bootloader on
// another port is never written unasked, whenever it came: with none on the box's port, it may be
// the box moved there (error 9, written only once the user says so).
TEST_F(FirmwareWorker, TheBootloaderOnTheBoxsPortIsTheBoxsAndNoOtherIs) {
  timing.searchRetries = 100;
  // The reboot command's time runs out long before its late write ends.
  timing.rebootCommandTimeoutMs = kCommandTimeoutMs;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  enum class Row {
    WriteFailsAsItRestarts,
    WriteEndsLate,
    AnotherWithIt,
    AnotherFirst,
    OnlyElsewhere
  };
  for (const Row row : {Row::WriteFailsAsItRestarts, Row::WriteEndsLate, Row::AnotherWithIt,
                        Row::AnotherFirst, Row::OnlyElsewhere}) {
    SCOPED_TRACE(int(row));
    auto made = SimBox::make(0, 0);
    if (row == Row::WriteFailsAsItRestarts) made->setRebootWriteFails(true);
    if (row == Row::WriteEndsLate) made->setRebootWriteEndsLate(120);
    auto box = makeCurrent(made, "1-1");
    auto own = SimBootloader::forTypeCode(513);
    auto other = SimBootloader::forTypeCode(513);
    if (row == Row::WriteFailsAsItRestarts || row == Row::WriteEndsLate) {
      own->appearOnReboot(*box, bus);
    } else {
      box->setRebootHook([this, row, own, other] {
        other->plugInto(bus, "1-2");
        if (row == Row::AnotherWithIt) own->plugInto(bus, "1-1");
      });
    }
    const size_t errors = listener.errors().size();
    const int unsure = count(log(), "reboot command's write did not end well");
    ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
    if (row == Row::AnotherFirst) {
      // The run has seen the other board, alone, several times before the box's comes up.
      ASSERT_TRUE(waitForLooks(5));
      own->plugInto(bus, "1-1");
    }
    programmer().waitForRun();
    EXPECT_TRUE(sentReboot(*box) || row == Row::WriteFailsAsItRestarts);
    // A failed write's result did not say that the box took the command; its port did. A write
    // that ends late is waited for to its end, and says so itself.
    EXPECT_EQ(count(log(), "reboot command's write did not end well") - unsure,
              row == Row::WriteFailsAsItRestarts ? 1 : 0);
    EXPECT_TRUE(other->blockAddresses().empty()) << "a board on another port was written";
    if (row == Row::OnlyElsewhere) {
      ASSERT_EQ(listener.errors().size(), errors + 1);
      EXPECT_EQ(listener.errors().back(), 9);
      const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
      EXPECT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
      EXPECT_EQ(place.bootloader, bus.deviceIdOf(other));
      EXPECT_FALSE(programmer().retryStrandedRun()) << "not known to be the ZD's";
    } else {
      EXPECT_EQ(listener.errors().size(), errors) << "error " << listener.errors().back();
      EXPECT_FALSE(programmer().lastRunFailed());
      EXPECT_TRUE(own->started());
      EXPECT_EQ(own->flash(), expectedFlash(program, 0x7E00));
      EXPECT_TRUE(programmer().strandedRuns().empty());
    }
    bus.unplugAll();
    unplugEverything();
    renewProgrammer();
  }
}

// A ZD's update on port 1-1 that ends without a board to retry, while the ZD may still come up
// in its bootloader there: its bootloader comes up on 1-1 only after the run stopped looking, or
// the ZD refused the reboot command (error 6 both) and takes it later. A board on 1-1 then takes
// only a ZD's program: "Recover Device" of a ZDT would name the ZD, and a ZDT's recovery run
// writes nothing; a ZD's recovery writes it whole, and the port is free from then on. Another box
// at work on 1-1 frees it too; the ZD that refused, still at work there, does not.
TEST_F(FirmwareWorker, APortWhereTheBoxMayStillComeUpTakesOnlyItsModelsProgram) {
  timing.searchRetries = 20;
  const Program program = threeBlockZdProgram("ZD/RED.hex");
  oneBlockProgram("ZDT/RED.hex");
  enum class Row { BoardAfterTheSearch, CommandRefusedThenTaken, AnotherBoxThereMeanwhile };
  for (const Row row :
       {Row::BoardAfterTheSearch, Row::CommandRefusedThenTaken, Row::AnotherBoxThereMeanwhile}) {
    SCOPED_TRACE(int(row));
    auto zd = plugCurrent(0, 0, "1-1");
    if (row == Row::CommandRefusedThenTaken) zd->setRefusesReboot(true);
    const size_t errors = listener.errors().size();
    run();
    ASSERT_EQ(listener.errors().size(), errors + 1);
    EXPECT_EQ(listener.errors().back(), 6);
    EXPECT_TRUE(programmer().strandedRuns().empty()) << "no board to retry";
    if (row == Row::CommandRefusedThenTaken) {
      programmer().noteStrandedBoxBack();  // looks at the bus with the ZD still at work on 1-1
      bus.unplug(zd);
    }
    if (row == Row::AnotherBoxThereMeanwhile) {
      auto zdt = SimBox::make(1, 0);
      zdt->attach(&bus);
      bus.plug(zdt, "1-1");
      programmer().noteStrandedBoxBack();
      bus.unplug(zdt);
    }
    auto board = SimBootloader::forTypeCode(513);
    board->plugInto(bus, "1-1");
    if (row == Row::AnotherBoxThereMeanwhile) {
      EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
      bus.unplugAll();
      unplugEverything();
      continue;
    }
    EXPECT_EQ(programmer().otherModelsBoardAlone(514), 513);
    EXPECT_EQ(programmer().otherModelsBoardAlone(513), 0) << "its own model's";
    ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(514));
    ASSERT_EQ(listener.errors().size(), errors + 2);
    EXPECT_EQ(listener.errors().back(), 6);
    EXPECT_TRUE(board->blockAddresses().empty()) << "a ZDT's program went to the ZD's board";
    ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(513));
    EXPECT_EQ(listener.errors().size(), errors + 2) << "error " << listener.errors().back();
    EXPECT_EQ(board->flash(), expectedFlash(program, 0x7E00));
    auto next = SimBootloader::forTypeCode(513);
    next->plugInto(bus, "1-1");
    EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0) << "the port is still held";
    bus.unplugAll();
    unplugEverything();
  }
}

// The factory reset an automatic update arms is taken by the run that update starts, whatever
// way that run ends: an update by hand after it owes the box nothing once it is back.
TEST_F(FirmwareWorker, TheArmedFactoryResetIsTakenByTheRunItArmedFor) {
  const auto [box, loader] = automaticZdxUpdate();
  auto back = SimBox::make(2, 1, {2, 9, 4, 6});
  back->attach(&bus);
  loader->setStartedBox(back);
  loader->setStartHook([] { hidManager().rescanRequested = 1; });
  // The automatic update's run ends before the box is touched: its type has no file.
  resetAfterUpdateArmed = true;
  run(-1, 516);
  ASSERT_EQ(listener.errors(), (std::vector<int>{4}));
  EXPECT_FALSE(resetAfterUpdateArmed.load()) << "the run took it";
  EXPECT_FALSE(box->leftBus());
  // By hand now: the box is programmed and back.
  run();
  autoUpdateEnabledQuery = +[] { return false; };
  EXPECT_EQ(listener.errors(), (std::vector<int>{4}));
  ASSERT_TRUE(contains(log(), "The box is back with its new program"));
  EXPECT_FALSE(zd::takeOwedFactoryReset(bus.deviceIdOf(back)));
  EXPECT_FALSE(zd::factoryResetOwed());
}

// A run that owed its box nothing (no reset, no colour) says nothing of them however the box's
// return ends: the box not back while it waited, or back beside a box like it.
TEST_F(FirmwareWorker, ARunThatOwedNothingSaysNothingOfAResetOrAColour) {
  timing.returnWaitMs = 300;
  autoUpdateEnabledQuery = +[] { return true; };
  oneBlockProgram("ZDX/RED.hex");
  for (const bool twinsBack : {false, true}) {
    SCOPED_TRACE(twinsBack);
    if (twinsBack) timing.returnWaitMs = 30000;
    renewProgrammer();
    auto box = plugCurrent(2, 1);
    auto loader = SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*box, bus);
    if (twinsBack) {
      loader->setStartHook([this] {
        for (int i = 0; i < 2; ++i) plug(2, 1, {2, 9, 4, 6});
      });
    }
    run();
    EXPECT_TRUE(loader->started());
    EXPECT_TRUE(listener.errors().empty()) << listener.errors().back();
    EXPECT_FALSE(programmer().lastRunLeftWork());
    EXPECT_FALSE(programmer().lastRunFailed());
    EXPECT_TRUE(contains(log(), twinsBack ? "came back beside a box like it"
                                          : "did not come back while the run waited"));
    unplugEverything();
  }
  autoUpdateEnabledQuery = +[] { return false; };
}

// The box back with its program is welcomed also when the manager found it as an ordinary
// arrival: another box that came while it was in its bootloader ended the manager's update mode.
// It gets the colour it is owed and is shown again.
TEST_F(FirmwareWorker, ABoxBackFoundAsAnOrdinaryArrivalIsWelcomed) {
  const auto [box, loader] = automaticZdxUpdate();
  loader->setBlockObserver([this](uint32_t address, size_t) {
    pendingDeviceColour = 4;
    if (address == 0) plug(0, 0);  // another model's box arrives
  });
  auto back = SimBox::make(2, 1, {2, 9, 4, 6});
  back->attach(&bus);
  loader->setStartHook([this, back] {
    // Once the arrival ended the update mode, the box back is an ordinary arrival.
    waitFor([] { return hidManager().firmwareUpdateMode.load() == 0; });
    bus.plug(back);
    hidManager().rescanRequested = 1;
  });
  run();
  autoUpdateEnabledQuery = +[] { return false; };
  pendingDeviceColour = -1;
  EXPECT_TRUE(listener.errors().empty());
  EXPECT_TRUE(contains(log(), "The box is back with its new program"));
  EXPECT_EQ(chosenDeviceId(), bus.deviceIdOf(back));
  EXPECT_TRUE(waitFor([&] { return received(*back, uint8_t(CommandCode::SetDeviceColor)); }));
}

// A recovery that waits for the box the program button brings sets the type it waits for, and
// gives it back when it ends without finding a board.
TEST_F(FirmwareWorker, ARecoveryThatFoundNoBoardGivesTheExpectedTypeBack) {
  timing.searchRetries = 400;
  oneBlockProgram("ZD/RED.hex");
  firmwareRecoveryMode = 1;
  FirmwareRunStart start;
  start.colourIndex = 0;
  start.usageOverride = 513;
  ASSERT_TRUE(programmer().startFirmwareUpdate(start));
  ASSERT_TRUE(listener.waitForSearch());
  EXPECT_EQ(hidManager().expectedUsage.load(), 513) << "waiting for the box";
  programmer().waitForRun();
  firmwareRecoveryMode = 0;
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_EQ(hidManager().expectedUsage.load(), 0);
}

// The box an update on port 1-1 asked to restart came back on 1-1 running its program: the port
// shows it at work, so nothing waits in a bootloader for it (error 14, no retry, no port held).
// A ZDT's board brought up by hand on 1-3 then takes a ZDT's recovery whole, and is no ZD's to
// retry.
TEST_F(FirmwareWorker, TheBoxBackAtWorkOnItsPortLeavesNothingWaiting) {
  oneBlockProgram("ZD/RED.hex");
  const Program zdtProgram = oneBlockProgram("ZDT/RED.hex");
  auto zd = plugCurrent(0, 0, "1-1");
  zd->setRebootHook([this] { plug(0, 0, {2, 9, 0, 1}, "1-1"); });
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{14}));
  EXPECT_TRUE(programmer().strandedRuns().empty());
  EXPECT_FALSE(programmer().boxLeftInBootloader());
  EXPECT_EQ(std::string(firmwareErrorText(14)),
            "The box came back running its program on its USB port.\nNothing was written. Update "
            "it again.");
  auto zdt = SimBootloader::forTypeCode(514);
  zdt->plugInto(bus, "1-3");
  EXPECT_EQ(programmer().lookForStrandedBox().look, FirmwareProgrammer::StrandedBoxLook::NoRun);
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(514));
  EXPECT_EQ(listener.errors(), (std::vector<int>{14}));
  EXPECT_TRUE(zdt->started());
  EXPECT_EQ(zdt->flash(), expectedFlash(zdtProgram, 0x7E00));
}

// A box whose writes the system completes late has the reports of a whole configuration push
// waiting their turn when its update starts: the reboot command cannot get its turn within its
// time, so it is withdrawn and the update ends (error 6) with the box at work; once every report
// before it went through, the box still never gets the command. With a few reports waiting, the
// command gets its turn within its time and the update goes on.
TEST_F(FirmwareWorker, ARebootCommandThatCannotGetItsTurnIsWithdrawn) {
  const Program program = twoBlockProgram();
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "a whole push waits" : "a few reports wait");
    renewProgrammer();
    auto made = SimBox::make(2, 1);
    made->setWritesEndLate(120);
    auto box = makeCurrent(made, "1-1");
    auto loader = bootloaderFor(*box, 2, 1);
    const std::string id = bus.deviceIdOf(box);
    const Report64 refresh = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, 0);
    // What the device events sent has gone through; then the reports of a push (or a few).
    ASSERT_GT(
        hidManager().sendReportToDevice(id, refresh.data(), kReportSize, zd::test::kStateWaitMs),
        0);
    for (int i = 0; i < (whole ? 60 : 5); ++i)
      hidManager().sendReportToDevice(id, refresh.data(), kReportSize, kCommandTimeoutMs);
    const size_t errors = listener.errors().size();
    run();
    if (whole) {
      ASSERT_EQ(listener.errors().size(), errors + 1);
      EXPECT_EQ(listener.errors().back(), 6);
      EXPECT_TRUE(contains(log(), "reboot command waited too long for its turn"));
      // Every report waiting before it has gone through: the command is not among them.
      ASSERT_GT(
          hidManager().sendReportToDevice(id, refresh.data(), kReportSize, zd::test::kStateWaitMs),
          0);
      EXPECT_FALSE(sentReboot(*box));
      EXPECT_FALSE(box->leftBus());
      EXPECT_TRUE(loader->blockAddresses().empty());
    } else {
      EXPECT_EQ(listener.errors().size(), errors) << "error " << listener.errors().back();
      EXPECT_TRUE(sentReboot(*box));
      EXPECT_TRUE(loader->started());
      EXPECT_EQ(loader->flash(), expectedFlash(program, 0x40000));
    }
    unplugEverything();
  }
}

// A ZD on 1-1 refused the reboot command (error 6): 1-1 is held for a ZD. The ZD is pulled, a ZDT
// is plugged into 1-1 and the I/O thread opens it; once it is pulled too and a ZDT's board is
// brought up on 1-1, the port is free, though nothing looked at the bus while the ZDT worked
// there: a ZDT's recovery takes the board whole.
TEST_F(FirmwareWorker, AHeldPortIsFreedOnceTheIoThreadOpensAnotherBoxThere) {
  timing.searchRetries = 20;
  oneBlockProgram("ZD/RED.hex");
  const Program zdtProgram = oneBlockProgram("ZDT/RED.hex");
  auto zd = plugCurrent(0, 0, "1-1");
  zd->setRefusesReboot(true);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{6}));
  bus.unplug(zd);
  auto zdt = SimBox::make(1, 0);
  zdt->attach(&bus);
  bus.plug(zdt, "1-1");
  rescanNow();
  ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(zdt)) >= 0; }));
  bus.unplug(zdt);
  unplugEverything();
  auto board = SimBootloader::forTypeCode(514);
  board->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(514));
  EXPECT_EQ(listener.errors(), (std::vector<int>{6}));
  EXPECT_TRUE(board->started());
  EXPECT_EQ(board->flash(), expectedFlash(zdtProgram, 0x7E00));
}

// A ZDX's update on 1-1 had a block refused: its board on 1-1 is its own. The board is pulled and
// a ZD's board, whose reports are of another length, is brought up on 1-1: it cannot be the ZDX,
// so the ZDX's hold on 1-1 does not keep it from a ZD's recovery, and the page would name no ZDX.
TEST_F(FirmwareWorker, AStrandedRunsPortHoldsOnlyBoardsOfItsModelsSize) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  twoBlockProgram();
  const Program zdProgram = oneBlockProgram("ZD/RED.hex");
  auto zdx = plugCurrent(2, 0, "1-1");
  auto own = SimBootloader::forTypeCode(515);
  own->appearOnReboot(*zdx, bus);
  own->setTrouble(SimBootloader::Trouble::Fail, 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  bus.unplug(own);
  auto zdBoard = SimBootloader::forTypeCode(513);
  zdBoard->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(513), 0) << "the page names the ZDX";
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(513));
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_TRUE(zdBoard->started());
  EXPECT_EQ(zdBoard->flash(), expectedFlash(zdProgram, 0x7E00));
  EXPECT_EQ(programmer().strandedTypeCode(), 515) << "the ZDX still waits";
}

// A ZD's update on 1-1 had a block refused. Its board is plugged into 1-1 again (a new device)
// while a ZDT's board waits on 1-3: the port decides, so only the board on 1-1 may be the ZD (its
// row asks about that one, not about several), the ZDT's recovery writes the board on 1-3 and
// leaves the one on 1-1 alone, and the ZD's retry, once confirmed, writes the ZD.
TEST_F(FirmwareWorker, AmongBoardsComeUpSinceTheBoxsPortDecides) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  const Program zdProgram = threeBlockZdProgram("ZD/RED.hex");
  const Program zdtProgram = oneBlockProgram("ZDT/RED.hex");
  auto zd = plugCurrent(0, 0, "1-1");
  auto own = SimBootloader::forTypeCode(513);
  own->appearOnReboot(*zd, bus);
  own->setTrouble(SimBootloader::Trouble::Fail, 1);
  run();
  ASSERT_EQ(listener.errors(), (std::vector<int>{1}));
  own->setTrouble(SimBootloader::Trouble::None, 0);
  bus.unplug(own);
  auto zdt = SimBootloader::forTypeCode(514);
  zdt->plugInto(bus, "1-3");
  own->plugInto(bus, "1-1");
  const FirmwareProgrammer::StrandedBoxPlace place = programmer().lookForStrandedBox();
  ASSERT_EQ(place.look, FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  EXPECT_EQ(place.bootloader, bus.deviceIdOf(own));
  ASSERT_NO_FATAL_FAILURE(recoverBoardOnTheBus(514));
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_TRUE(zdt->started());
  EXPECT_EQ(zdt->flash(), expectedFlash(zdtProgram, 0x7E00));
  EXPECT_EQ(own->blockAddresses(), (std::vector<uint32_t>{0})) << "the ZD's board was written";
  ASSERT_TRUE(programmer().retryStrandedRunIn(place.bootloader));
  programmer().waitForRun();
  EXPECT_EQ(listener.errors(), (std::vector<int>{1}));
  EXPECT_EQ(own->flash(), expectedFlash(zdProgram, 0x7E00));
  EXPECT_FALSE(programmer().boxLeftInBootloader());
}

// No file is grey's: a grey ZD's update writes the red file, whether the user chose red or kept
// its own colour, and the box comes back red. It is awaited red: known back at once on its port,
// it gets the factory reset its automatic update owes it.
TEST_F(FirmwareWorker, AGreyZdWrittenWithTheRedFileIsAwaitedRed) {
  timing.returnWaitMs = 30000;
  autoUpdateEnabledQuery = +[] { return true; };
  oneBlockProgram("ZD/RED.hex");
  for (const int chosen : {-1, 0}) {
    SCOPED_TRACE(chosen);
    auto grey = plugCurrent(0, 6, "1-1");
    auto loader = SimBootloader::forTypeCode(513);
    loader->appearOnReboot(*grey, bus);
    auto back = SimBox::make(0, 0, {2, 9, 1, 6});  // red
    back->attach(&bus);
    loader->setStartedBox(back);
    loader->setStartHook([] { hidManager().rescanRequested = 1; });
    resetAfterUpdateArmed = true;
    run(chosen);
    EXPECT_TRUE(listener.errors().empty()) << listener.errors().back();
    EXPECT_FALSE(programmer().lastRunLeftWork());
    EXPECT_TRUE(zd::takeOwedFactoryReset(bus.deviceIdOf(back)));
    unplugEverything();
  }
  autoUpdateEnabledQuery = +[] { return false; };
  EXPECT_EQ(programmedColour(513, 6), 0);
  EXPECT_EQ(programmedColour(514, -1), 0);
  EXPECT_EQ(programmedColour(514, 3), 3);
  EXPECT_EQ(programmedColour(515, 6), 6);
}

// An automatic update owes the ZDX on 1-1 its colour. Its program starts and a box like it comes
// up on 1-3, alone: the run says at once, while it still waits, that this box is not taken for
// the updated one. Left there, it gets nothing and the page keeps saying so; plugged into 1-1
// again, it is the box back and gets its colour.
TEST_F(FirmwareWorker, ABoxLikeTheUpdatedOneOnAnotherPortIsSaidAtOnce) {
  for (const bool movedBack : {false, true}) {
    SCOPED_TRACE(movedBack ? "plugged into its port again" : "left on the other port");
    timing.returnWaitMs = movedBack ? 30000 : 3000;
    autoUpdateEnabledQuery = +[] { return true; };
    oneBlockProgram("ZDX/RED.hex");
    renewProgrammer();
    auto box = plugCurrent(2, 1, "1-1");
    auto loader = SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*box, bus);
    loader->setBlockObserver([](uint32_t, size_t) { pendingDeviceColour = 4; });
    auto back = SimBox::make(2, 1, {2, 9, 4, 6});
    back->attach(&bus);
    loader->setStartHook([this, back] {
      bus.plug(back, "1-3");
      hidManager().rescanRequested = 1;
    });
    const auto saidElsewhere = [&] {
      const std::vector<int> errors = listener.errors();
      return std::count(errors.begin(), errors.end(), 15);
    };
    const auto before = saidElsewhere();
    ASSERT_TRUE(programmer().startFirmwareUpdate(-1, 0));
    ASSERT_TRUE(waitFor([&] { return saidElsewhere() > before; }));
    EXPECT_TRUE(programmer().busy()) << "said only once the run ended";
    if (movedBack) {
      bus.unplug(back);
      bus.plug(back, "1-1");
      hidManager().rescanRequested = 1;
    }
    programmer().waitForRun();
    pendingDeviceColour = -1;
    EXPECT_EQ(listener.errors().back(), 15);
    EXPECT_EQ(programmer().lastRunLeftWork(), !movedBack);
    EXPECT_EQ(received(*back, uint8_t(CommandCode::SetDeviceColor)), movedBack);
    unplugEverything();
  }
  autoUpdateEnabledQuery = +[] { return false; };
}

}  // namespace
