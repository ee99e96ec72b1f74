// Second probes of the firmware runs' USB-port rules as a user meets them, end to end in the
// plug-in's window and the standalone program's, with the real programmer, the simulated
// bootloaders and the real I/O thread: a board of another model come up on the updated box's
// port, then recovered as its own model; and the plug-in's window closed while the box's board is
// written, with the box's twin on another port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/twin_update_window.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "tests/support/thread_gate.h"
#include "ui/editor/editor.h"
#include "ui/toolkit/vl_confirmation.h"

namespace zd::test {
namespace {

constexpr int kZdx = 2;  // type code 515, one firmware file for every colour
constexpr int kBlue = 1;
constexpr FirmwareVersion kBehind{2, 9, 0, 0};

std::string windowName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Standalone" : "PlugIn";
}

class PortProbeWindow : public ::testing::TestWithParam<bool>, protected FirmwarePageWindow {
 public:
  PortProbeWindow() : FirmwarePageWindow(GetParam()) {}
  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }
};

// ---- A ZD's board come up on the port of a ZDX that was asked to restart.

using AnotherModelsBoardOnTheBoxsPort = PortProbeWindow;

// The ZDX U on port 1-1 takes the reboot command and leaves; the user swaps boxes, and a ZD's
// board (held in its bootloader) comes up on 1-1. A ZD's board cannot be the ZDX's (its reports
// are not a ZDX's size): the ZDX's update ends without writing it. "Recover Device" with the ZD
// picked then takes that board, the one ZD-sized board on the bus, and writes the ZD's program:
// no ZDX can wait in it, and the page must not say that one does.
TEST_P(AnotherModelsBoardOnTheBoxsPort, IsRecoveredAsItsOwnModel) {
  Program zdxProgram;
  addBytes(zdxProgram, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", zdxProgram);
  Program zdProgram;
  addBytes(zdProgram, 0, 64);
  writeFirmwareFile("ZD/RED.hex", zdProgram);
  timing.returnWaitMs = 300;  // no box's return is looked at here
  makeProgrammer();
  sim::SimBus& bus = h.bus();
  auto zdx = h.plug(kZdx, kBlue, kBehind, "1-1");
  auto zdBoard = sim::SimBootloader::forTypeCode(513);
  zdx->setRebootHook([&bus, zdBoard] { zdBoard->plugInto(bus, "1-1"); });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  ASSERT_TRUE(programmer->lastRunFailed());
  ASSERT_TRUE(zdBoard->blockAddresses().empty()) << "the ZDX's program went to a ZD's board";
  if (page() != nullptr) h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));

  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 513));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  ASSERT_TRUE(
      h.idleUntil([&] { return programmer->runsEnded() == 2 || !page()->statusText().empty(); }));
  ASSERT_TRUE(h.idleUntil([&] { return !programmer->busy(); }));
  programmer->waitForRun();
  ASSERT_NE(page(), nullptr);
  EXPECT_NE(page()->statusText(), otherModelsBoardRefusal(515, 513))
      << "the page says a ZDX waits in a ZD's board";
  EXPECT_EQ(programmer->runsEnded(), 2u) << "the recovery started nothing";
  EXPECT_TRUE(zdBoard->started()) << "the ZD's board was not recovered";
  if (zdBoard->started()) {
    for (const auto& [address, value] : zdProgram) EXPECT_EQ(zdBoard->flash()[address], value);
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnotherModelsBoardOnTheBoxsPort, ::testing::Bool(),
                         windowName);

// ---- The plug-in's window closed while the box's board is written, its twin on another port.

class ClosedDuringTheWrites : public ::testing::TestWithParam<bool>, protected TwinUpdateWindow {
 public:
  ClosedDuringTheWrites() : TwinUpdateWindow(GetParam()) {}
  void TearDown() override {
    gate.release();
    finishUpdate();
  }
  ThreadGate gate;
};

// U (a ZDX on port 1-1) is updated automatically; while its board on 1-1 is written, the window
// is closed (the plug-in's editor; the standalone program's window is closed and opened again).
// As U's board starts U's program, U's twin T comes on port 1-3, then U on 1-1. U, and no other
// box, gets its factory reset and the colour the page chose; the window, opened again, shows U.
TEST_P(ClosedDuringTheWrites, TheBoxOnItsPortGetsItsResetAndColourAndTheTwinNothing) {
  Places places;
  places.box = "1-1";
  places.twin = "1-3";
  setUpUpdate(places);
  gate.arm();
  loader->setBlockObserver([this](uint32_t, size_t) {
    pendingDeviceColour = kOwedColour;
    gate.pass();
  });
  ASSERT_TRUE(h.start());
  wire(h.editor());
  ASSERT_TRUE(h.idleUntil([&] { return gate.wasHeld(); })) << "no block was written";
  h.closeWindow();
  gate.release();
  ASSERT_TRUE(h.idleUntil([&] { return loader->started(); }));
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0; }));
  h.bus().plug(back, places.box);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(back) >= 0; }));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  readStatusOf({back, twinBox});
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(EditorHarness::commands(*back, CommandCode::FactoryReset).size(), 1u);
  EXPECT_EQ(EditorHarness::commands(*back, CommandCode::SetDeviceColor).size(), 1u);
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::FactoryReset).empty())
      << "the twin's configuration was reset";
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::SetDeviceColor).empty())
      << "the twin was given U's colour";
  EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(back)) << "the window does not show U";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ClosedDuringTheWrites, ::testing::Bool(), windowName);

}  // namespace
}  // namespace zd::test
