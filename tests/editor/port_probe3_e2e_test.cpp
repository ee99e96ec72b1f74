// Third probes of the firmware runs as a user meets them on a busy machine, end to end in the
// plug-in's window and the standalone program's with the real programmer, the simulated
// bootloaders and the real I/O thread: UPDATE pressed twice behind writes that end late, a twin
// plugged in while the reboot command waits its turn, "Recover Device" behind late writes, and the
// box pulled while its reboot command waits, another model's board brought up on its port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/late_writes_window.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "ui/toolkit/vl_confirmation.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;   // type code 513
constexpr int kZdx = 2;  // type code 515
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};

class LateBoxProbe : public LateWritesWindow {
 public:
  void writeZdxFile() {
    Program program;
    addBytes(program, 0, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
  }
  // The user changes CHANNEL this many times in a row: the changes wait behind the late writes.
  void edits(int count) {
    for (int i = 0; i < count; ++i) h.setValue("chan", float(i % 16) / 16.f);
  }
};

// ---- UPDATE pressed twice.

using UpdatePressedTwice = LateBoxProbe;

// Sixty edits wait behind writes that end 120 ms late; the user presses UPDATE twice in a row.
// One run starts; its reboot command cannot get its turn in time and never reaches the box.
TEST_P(UpdatePressedTwice, StartsOneRunWhoseCommandNeverReachesTheBox) {
  writeZdxFile();
  auto box = startWithLateBox(120, kBehind);
  ASSERT_TRUE(box);
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton(h));
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  edits(60);
  h.click("updt");
  h.click("updt");
  ASSERT_NO_FATAL_FAILURE(
      expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BootloaderNotFound))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_EQ(runs.size(), 1u);
  drain(*box);
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RebootToBootloader).empty());
  EXPECT_FALSE(box->leftBus());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, UpdatePressedTwice, ::testing::Bool(),
                         lateWindowName);

// ---- A twin while the reboot command waits.

using TwinWhileTheCommandWaits = LateBoxProbe;

// Thirty edits wait behind writes that end 120 ms late (the reboot command is given time for
// them); UPDATE, and a box like the updated one is plugged into 1-3 while the command waits its
// turn. The arrival keeps the command in its place: the box takes it, its board on 1-1 is
// programmed and it is back on 1-1; the twin gets no reboot command.
TEST_P(TwinWhileTheCommandWaits, TheCommandStillReachesTheBoxAndOnlyIt) {
  writeZdxFile();
  timing.rebootCommandTimeoutMs = 10000;
  makeProgrammer();
  auto box = startWithLateBox(120, kBehind);
  ASSERT_TRUE(box);
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, h.bus());
  auto back = sim::SimBox::make(kZdx, 1, kLatest);
  back->attach(&h.bus());
  loader->setStartedBox(back);
  loader->setStartHook([] { hidManager().rescanRequested = 1; });
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton(h));
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  edits(30);
  h.setValue("updt", 1.f);
  auto twin = h.plug(kZdx, 1, kLatest, "1-3");
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twin) >= 0 || box->leftBus(); }));
  EXPECT_FALSE(box->leftBus()) << "the command did not wait when the twin came";
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(EditorHarness::commands(*box, CommandCode::RebootToBootloader).size(), 1u);
  EXPECT_TRUE(EditorHarness::commands(*twin, CommandCode::RebootToBootloader).empty());
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(back); }));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TwinWhileTheCommandWaits, ::testing::Bool(),
                         lateWindowName);

// ---- "Recover Device" behind late writes.

using RecoveryBehindLateWrites = LateBoxProbe;

// "Recover Device" with the ZDX picked and the ZDX the one box open, while sixty edits wait
// behind its late writes: the run's reboot command cannot get its turn and is withdrawn, the page
// waits for the program button, and the box, once it has taken the edits, never gets the command.
TEST_P(RecoveryBehindLateWrites, TheWithdrawnCommandNeverReachesTheBox) {
  writeZdxFile();
  auto box = startWithLateBox(120, kBehind);
  ASSERT_TRUE(box);
  edits(60);
  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 515));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_TRUE(programmer->lastRunFailed()) << "no board came";
  drain(*box);
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RebootToBootloader).empty());
  EXPECT_FALSE(box->leftBus());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, RecoveryBehindLateWrites, ::testing::Bool(),
                         lateWindowName);

// ---- The box pulled while its reboot command waits.

using PulledWhileTheCommandWaits = LateBoxProbe;

// A ZD on 1-1 completes its writes 120 ms late; thirty edits wait (the reboot command is given
// time for them) and UPDATE is pressed. While the command waits its turn the user pulls the ZD
// and brings a ZDT's board (of a ZD's report size) up on 1-1 by hand. The command never reached
// the ZD: the page says the box is gone, nothing is written into the board, and "Recover Device"
// with the ZDT picked writes the ZDT's program into it.
TEST_P(PulledWhileTheCommandWaits, TheBoardThenOnItsPortIsNotTakenForTheBox) {
  Program zdProgram;
  addBytes(zdProgram, 0, 64);
  addBytes(zdProgram, 0x400, 64);
  writeFirmwareFile(firmwareFileName(513, 1), zdProgram);
  Program zdtProgram;
  addBytes(zdtProgram, 0, 32);
  // The recovery's colour is the one its page shows: the ZD's, or red once no box is shown.
  writeFirmwareFile(firmwareFileName(514, 0), zdtProgram);
  writeFirmwareFile(firmwareFileName(514, 1), zdtProgram);
  timing.rebootCommandTimeoutMs = 20000;
  timing.returnWaitMs = 300;
  makeProgrammer();
  auto box = startWithLateBox(120, kBehind, kZd);
  ASSERT_TRUE(box);
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton(h));
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  edits(30);
  h.setValue("updt", 1.f);
  ASSERT_TRUE(h.idleUntil([&] {
    return dir.read("data/Velmoor/ZDK_log.txt").find("Sending DSPC reboot command") !=
               std::string::npos ||
           !programmer->busy();
  }));
  ASSERT_TRUE(programmer->busy());
  ASSERT_TRUE(EditorHarness::commands(*box, CommandCode::RebootToBootloader).empty());
  h.bus().unplug(box);
  auto board = sim::SimBootloader::forTypeCode(514);
  board->plugInto(h.bus(), "1-1");
  hidManager().rescanRequested = 1;
  ASSERT_NO_FATAL_FAILURE(expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_TRUE(board->blockAddresses().empty()) << "the ZD's program went into the ZDT's board";
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RebootToBootloader).empty());
  // "Recover Device" with the ZDT picked, once the window has seen the ZD go.
  ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 0; }));
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
  EXPECT_FALSE(programmer->lastRunFailed()) << page()->statusText();
  EXPECT_TRUE(board->started());
  for (const auto& [address, value] : zdtProgram) EXPECT_EQ(board->flash()[address], value);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, PulledWhileTheCommandWaits, ::testing::Bool(),
                         lateWindowName);

}  // namespace
}  // namespace zd::test
