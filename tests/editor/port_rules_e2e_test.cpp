// The USB port decides whether a board or a box may be the box a firmware run asked to restart,
// end to end in the plug-in's window and the standalone program's, with the real programmer, the
// simulated bootloaders and the real I/O thread: a box back at work on its port leaves nothing
// waiting for it, so another model's board elsewhere takes that model's recovery; a port held for
// a box that refused the reboot command is free once another box was opened there; a box like the
// updated one that comes up on another port is not taken for it, and the page says so at once; a
// grey ZD's page and its return agree that the red file makes it red.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/color_chooser.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/support/wait_limit.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/toolkit/vl_confirmation.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;   // type code 513
constexpr int kZdt = 1;  // type code 514
constexpr int kZdx = 2;  // type code 515
constexpr int kGrey = 6;
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr FirmwareVersion kLatestOneInput{2, 9, 1, 6};

std::string windowName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Standalone" : "PlugIn";
}

class PortRuleWindow : public ::testing::TestWithParam<bool>, protected FirmwarePageWindow {
 public:
  PortRuleWindow() : FirmwarePageWindow(GetParam()) {}
  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }

  // A ZD program of two blocks and a ZDT program of one, as their red files, and a programmer
  // that waits this long for a box's return (no box comes back from a board a recovery programs).
  void writeZdAndZdtFiles(int returnWaitMs = 300) {
    timing.returnWaitMs = returnWaitMs;
    makeProgrammer();
    addBytes(zdProgram, 0, 64);
    addBytes(zdProgram, 0x400, 64);
    writeFirmwareFile("ZD/RED.hex", zdProgram);
    addBytes(zdtProgram, 0, 32);
    writeFirmwareFile("ZDT/RED.hex", zdtProgram);
  }
  // The page goes; "Recover Device" with a ZDT picked, its question answered OK.
  void recoverAZdt() {
    if (page() != nullptr) h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
    h.click("updt");
    if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  }
  // The ZDT's program whole in the board, started, and no refusal on the page.
  void expectTheZdtProgrammedInto(const sim::SimBootloader& board) {
    ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
    EXPECT_FALSE(programmer->lastRunFailed());
    EXPECT_TRUE(board.started());
    for (const auto& [address, value] : zdtProgram) EXPECT_EQ(board.flash()[address], value);
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    EXPECT_FALSE(texts.contains(otherModelsBoardRefusal(513, 514)));
  }

  Program zdProgram, zdtProgram;
};

// ---- Error 14: the box back at work on its port.

using BoxBackAtWorkOnItsPort = PortRuleWindow;

// The ZD on 1-1 takes the reboot command and comes back on 1-1 running its program: the page
// says so, and as the ZD is at work nothing waits in a bootloader for it. The user brings a ZDT's
// board up by hand on 1-3: "Recover Device" with the ZDT picked writes the ZDT's program into it.
TEST_P(BoxBackAtWorkOnItsPort, LeavesAnotherModelsBoardToItsRecovery) {
  writeZdAndZdtFiles();
  auto zd = h.plug(kZd, 0, kBehind, "1-1");
  zd->setRebootHook([&bus = h.bus()] {
    auto back = sim::SimBox::make(kZd, 0, kBehind);
    back->attach(&bus);
    bus.plug(back, "1-1");
    hidManager().rescanRequested = 1;
  });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(
      expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxRestartedItsProgram))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_TRUE(programmer->strandedRuns().empty()) << "a ZD's retry is offered";
  auto zdt = sim::SimBootloader::forTypeCode(514);
  zdt->plugInto(h.bus(), "1-3");
  ASSERT_NO_FATAL_FAILURE(recoverAZdt());
  ASSERT_NO_FATAL_FAILURE(expectTheZdtProgrammedInto(*zdt));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, BoxBackAtWorkOnItsPort, ::testing::Bool(),
                         windowName);

// ---- A held port, and another box at work there.

using HeldPortAfterAnotherBox = PortRuleWindow;

// The ZD on 1-1 refuses the reboot command (error 6): 1-1 is held for a ZD. The user pulls the
// ZD, plugs a ZDT into 1-1 and works with it (the window opens it and shows it), pulls it and
// brings the ZDT's board up on 1-1 by hand: "Recover Device" with the ZDT picked takes it.
TEST_P(HeldPortAfterAnotherBox, LeavesTheZdtsBoardToItsRecovery) {
  writeZdAndZdtFiles();
  auto zd = h.plug(kZd, 0, kBehind, "1-1");
  zd->setRefusesReboot(true);
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(
      expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BootloaderNotFound))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  if (page() != nullptr) h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  h.unplug(zd);
  auto zdtBox = h.plug(kZdt, 0, kLatestOneInput, "1-1");
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(zdtBox); }));
  ASSERT_TRUE(h.settle());
  h.setValue("chan", 3.f / 16.f);
  ASSERT_TRUE(h.waitForCommand(*zdtBox, CommandCode::SetChannel));
  h.unplug(zdtBox);
  ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 0; }));
  auto board = sim::SimBootloader::forTypeCode(514);
  board->plugInto(h.bus(), "1-1");
  ASSERT_NO_FATAL_FAILURE(recoverAZdt());
  ASSERT_NO_FATAL_FAILURE(expectTheZdtProgrammedInto(*board));
}

// 1-1 is held for a ZD that refused the reboot command. The user pulls the ZD and presses
// "Recover Device" with a ZDT picked and no box there (the page waits for a board), then plugs a
// ZDT into 1-1: the window sends it into its bootloader, and its board on 1-1 takes the recovery
// already under way.
TEST_P(HeldPortAfterAnotherBox, IsFreeForTheBoxARecoveryWaitsFor) {
  timing.searchRetries = 3000;
  writeZdAndZdtFiles();
  auto zd = h.plug(kZd, 0, kBehind, "1-1");
  zd->setRefusesReboot(true);
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(
      expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BootloaderNotFound))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  h.unplug(zd);
  ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 0; }));
  ASSERT_NO_FATAL_FAILURE(recoverAZdt());
  // The recovery has noted what the bus holds and waits for a board.
  ASSERT_TRUE(h.idleUntil([&] {
    return dir.read("data/Velmoor/ZDK_log.txt").find("Performing Firmware Recovery") !=
               std::string::npos ||
           programmer->runsEnded() == 2;
  }));
  ASSERT_TRUE(programmer->busy());
  auto zdt = sim::SimBox::make(kZdt, 0, kLatestOneInput);
  auto board = sim::SimBootloader::forTypeCode(514);
  board->appearOnReboot(*zdt, h.bus());
  zdt->attach(&h.bus());
  h.bus().plug(zdt, "1-1");
  hidManager().rescanRequested = 1;
  ASSERT_NO_FATAL_FAILURE(expectTheZdtProgrammedInto(*board));
  EXPECT_EQ(EditorHarness::commands(*zdt, CommandCode::RebootToBootloader).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, HeldPortAfterAnotherBox, ::testing::Bool(),
                         windowName);

// ---- A box like the updated one on another port.

struct MovedCase {
  bool standalone;
  bool pluggedBack;  // the user plugs it into the port the updated box left
};
std::string movedName(const ::testing::TestParamInfo<MovedCase>& info) {
  return std::string(info.param.standalone ? "Standalone_" : "PlugIn_") +
         (info.param.pluggedBack ? "PluggedIntoItsPortAgain" : "LeftOnTheOtherPort");
}

class BoxLikeItOnAnotherPort : public ::testing::TestWithParam<MovedCase>,
                               protected FirmwarePageWindow {
 public:
  BoxLikeItOnAnotherPort() : FirmwarePageWindow(GetParam().standalone) {}
  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }
};

// An automatic update of the ZDX on 1-1 owes it the colour the page chose. Its program starts and
// a ZDX of its colour comes up on 1-3, alone: the page says at once, while the update still waits
// for the box on 1-1, that this box is not taken for the updated one. Left there, it gets nothing
// and the page keeps saying so; plugged into 1-1, it is the box back and gets its colour.
TEST_P(BoxLikeItOnAnotherPort, IsNotTakenForTheBoxAndThePageSaysSoAtOnce) {
  const bool pluggedBack = GetParam().pluggedBack;
  timing.returnWaitMs = pluggedBack ? 30000 : 6000;
  makeProgrammer();
  automaticZdxUpdates({0x00000u, 0x10000u});
  auto updated = h.plug(kZdx, 1, kBehind, "1-1");
  h.plug(kZdx, 3, kLatest, "1-2");
  auto back = sim::SimBox::make(kZdx, 1, kLatest);
  back->attach(&h.bus());
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*updated, h.bus());
  loader->setBlockObserver([](uint32_t, size_t) { pendingDeviceColour = 4; });
  loader->setStartHook([back, &bus = h.bus()] {
    bus.plug(back, "1-3");
    hidManager().rescanRequested = 1;
  });
  ASSERT_TRUE(h.start());
  wire(h.editor());
  const std::string said = firmwareErrorText(uint8_t(FirmwareErrorCode::ReturnElsewhere));
  ASSERT_TRUE(h.idleUntil([&] {
    return page() != nullptr && page()->statusText() == said && programmer->busy();
  })) << (page() != nullptr ? page()->statusText() : "no page");
  DrawnTexts texts;
  h.frame()->invalid();
  h.idle();
  EXPECT_TRUE(texts.contains(said.substr(0, said.find('\n'))));
  if (pluggedBack) {
    h.bus().unplug(back);
    h.bus().plug(back, "1-1");
    hidManager().rescanRequested = 1;
  }
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_EQ(programmer->lastRunLeftWork(), !pluggedBack);
  if (pluggedBack) {
    ASSERT_TRUE(h.waitForCommand(*back, CommandCode::SetDeviceColor));
    ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(back); }));
  } else {
    ASSERT_NO_FATAL_FAILURE(expectShown(said));
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(EditorHarness::commands(*back, CommandCode::SetDeviceColor).empty());
    EXPECT_TRUE(EditorHarness::commands(*back, CommandCode::FactoryReset).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, BoxLikeItOnAnotherPort,
                         ::testing::Values(MovedCase{false, false}, MovedCase{false, true},
                                           MovedCase{true, false}, MovedCase{true, true}),
                         movedName);

// ---- A grey ZD.

using GreyZd = PortRuleWindow;

// A grey ZD and a red one, both behind. No file is grey's: the grey ZD's page shows red chosen, as
// the red ZD's page does, since its update writes the red file. Updated, it comes back red on its
// port and is known back at once: the window shows it again.
TEST_P(GreyZd, ItsPageAndItsReturnSayTheRedFileMakesItRed) {
  writeZdAndZdtFiles(30000);
  auto red = h.plug(kZd, 0, kBehind, "1-2");
  auto grey = h.plug(kZd, kGrey, kBehind, "1-1");
  auto loader = sim::SimBootloader::forTypeCode(513);
  loader->appearOnReboot(*grey, h.bus());
  auto back = sim::SimBox::make(kZd, 0, kLatestOneInput);
  back->attach(&h.bus());
  loader->setStartedBox(back);
  loader->setStartHook([] { hidManager().rescanRequested = 1; });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  const auto chooserOf = [&](const std::shared_ptr<sim::SimBox>& box) {
    if (page() != nullptr) h.setValue("com", 1.f);
    EXPECT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
    h.setValue("esl", float(h.deviceOf(box)) / 127.f);
    EXPECT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(box); }));
    EXPECT_TRUE(h.settle());
    pressFirmwareButton(h);
    EXPECT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    EXPECT_TRUE(page()->colourChooser()->isShown());
    dropCachedPictures(h.frame());
    return windowPixels(h.frame(), page()->colourChooser());
  };
  const WindowPixels redPage = chooserOf(red);
  const WindowPixels greyPage = chooserOf(grey);
  EXPECT_TRUE(greyPage == redPage) << "the grey ZD's page does not show red chosen";
  h.setValue("updt", 1.f);
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(loader->started());
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(back); }));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, GreyZd, ::testing::Bool(), windowName);

}  // namespace
}  // namespace zd::test
