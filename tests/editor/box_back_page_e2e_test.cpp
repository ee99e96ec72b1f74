// The firmware page after its update saw the box restart its program in the place of its
// bootloader, end to end in the plug-in's window and the standalone program's with the real
// programmer, the simulated bootloaders and the real I/O thread: the box back at work (on the USB
// port it left, error 14; where no port is known, the one box like it that came, error 11) is
// the page's box again, shown again also where a box like it came up elsewhere meanwhile, and
// UPDATE, as the page's words say, updates it; and a board held for the
// box after error 9 is free for its own model's recovery once the box is back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/editor_harness.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "tests/support/window_look.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;  // type code 513
constexpr FirmwareVersion kBehind{2, 9, 0, 0};

struct BackCase {
  bool standalone;
  bool portKnown;  // the boxes stand on USB ports (error 14), or on none the bus tells (error 11)
  bool twin = false;         // a ZD like it comes up on 1-3 as it restarts
  bool doubleClick = false;  // UPDATE is double-clicked
};

std::string caseName(const ::testing::TestParamInfo<BackCase>& info) {
  return std::string(info.param.standalone ? "Standalone" : "PlugIn") +
         (info.param.portKnown ? "_OnItsPort" : "_NoPortKnown") +
         (info.param.twin ? "_TwinElsewhere" : "") + (info.param.doubleClick ? "_DoubleClick" : "");
}

class BoxBackOnThePage : public ::testing::TestWithParam<BackCase>, protected FirmwarePageWindow {
 public:
  BoxBackOnThePage() : FirmwarePageWindow(GetParam().standalone) {}
  void TearDown() override { finish(); }
};

// The ZD restarts its program instead of its bootloader and is back at work: the page says so
// ("Update it again", or that a box like it came up), and its UPDATE, drawn enabled, updates the
// ZD back (under its new name) into its own bootloader, whole. A ZD like it that came up on
// another port meanwhile (the one the plug-in's device events show in the ZD's place) gets
// nothing.
TEST_P(BoxBackOnThePage, UpdateWorksOnTheBoxBack) {
  const bool portKnown = GetParam().portKnown;
  const std::string port = portKnown ? "1-1" : "";
  Program program;
  addBytes(program, 0, 64);
  addBytes(program, 0x400, 64);
  writeFirmwareFile("ZD/RED.hex", program);
  timing.returnWaitMs = 300;  // the ZD's return after the second run is not this test's
  makeProgrammer();
  auto zd = h.plug(kZd, 0, kBehind, port);
  std::shared_ptr<sim::SimBox> back = sim::SimBox::make(kZd, 0, kBehind);
  std::shared_ptr<sim::SimBox> twin =
      GetParam().twin ? sim::SimBox::make(kZd, 0, kBehind) : nullptr;
  auto loader = sim::SimBootloader::forTypeCode(513);
  loader->appearOnReboot(*back, h.bus());
  zd->setRebootHook([&bus = h.bus(), back, twin, port] {
    back->attach(&bus);
    bus.plug(back, port);
    if (twin) {
      twin->attach(&bus);
      bus.plug(twin, "1-3");
    }
    hidManager().rescanRequested = 1;
  });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  const FirmwareErrorCode said =
      portKnown ? FirmwareErrorCode::BoxRestartedItsProgram : FirmwareErrorCode::AlikeBoxCameBack;
  ASSERT_NO_FATAL_FAILURE(expectShown(firmwareErrorText(uint8_t(said))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  const std::string backId = h.bus().deviceIdOf(back);
  ASSERT_TRUE(h.idleUntil([&] {
    return page() != nullptr && page()->boxAddress().deviceId == backId &&
           page()->updateButton() != nullptr && page()->updateButton()->isEnabled();
  })) << "the page did not take the ZD back: page box "
      << (page() ? page()->boxAddress().deviceId : "none") << " back " << backId << " enabled "
      << (page() && page()->updateButton() && page()->updateButton()->isEnabled()) << " shown "
      << shownBox().deviceId << " status " << (page() ? page()->statusText() : "");
  // UPDATE is drawn as a button the user can press: as it is drawn while enabled.
  VLTextButton* button = page()->updateButton();
  ASSERT_TRUE(h.settle());
  dropCachedPictures(h.frame());
  const WindowPixels enabled = windowPixels(h.frame(), button);
  button->setEnabled(false);
  dropCachedPictures(h.frame());
  const WindowPixels disabled = windowPixels(h.frame(), button);
  button->setEnabled(true);
  EXPECT_NE(enabled, disabled) << "UPDATE is not drawn as one that can be pressed";

  h.click("updt");
  if (GetParam().doubleClick) {
    using namespace VSTGUI;
    CPoint at = h.centreOf("updt");
    h.frame()->onMouseDown(at, CButtonState(kLButton | kDoubleClick));
    h.frame()->onMouseUp(at, CButtonState(kLButton));
  }
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs.back().box.deviceId, backId);
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_EQ(EditorHarness::commands(*back, CommandCode::RebootToBootloader).size(), 1u);
  EXPECT_TRUE(loader->started());
  for (const auto& [address, value] : program) EXPECT_EQ(loader->flash()[address], value);
  EXPECT_TRUE(programmer->strandedRuns().empty());
  if (twin) {
    EXPECT_TRUE(EditorHarness::commands(*twin, CommandCode::RebootToBootloader).empty());
  }
}

// ---- A board held for the box, freed by the box back.

std::string windowName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Standalone" : "PlugIn";
}

class BoardFreedByTheBoxBack : public ::testing::TestWithParam<bool>, protected FirmwarePageWindow {
 public:
  BoardFreedByTheBoxBack() : FirmwarePageWindow(GetParam()) {}
  void TearDown() override { finish(); }
};

// A ZD on 1-1 is updated; as it leaves, a ZDT's board comes up by hand on 1-3, and the ZD's own
// bootloader never comes: "The box to update is no longer connected.", and the ZD's row offers
// the board on 1-3 as one that may be the ZD. The ZD is then back at work on 1-1: the row goes,
// and "Recover Device" with a ZDT picked writes the ZDT's program into the board, with no word of
// a ZD waiting.
TEST_P(BoardFreedByTheBoxBack, RecoverDeviceWritesTheOtherModelsBoard) {
  Program zdProgram, zdtProgram;
  addBytes(zdProgram, 0, 64);
  addBytes(zdtProgram, 0, 32);
  writeFirmwareFile("ZD/RED.hex", zdProgram);
  writeFirmwareFile("ZDT/RED.hex", zdtProgram);
  timing.returnWaitMs = 300;  // no box comes back from the board the recovery programs
  makeProgrammer();
  auto zd = h.plug(kZd, 0, kBehind, "1-1");
  auto board = sim::SimBootloader::forTypeCode(514);
  zd->setRebootHook([&bus = h.bus(), board] { board->plugInto(bus, "1-3"); });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  const auto retryDrawn = [&] {
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    return texts.contains("Retry ZD");
  };
  ASSERT_TRUE(h.idleUntil(retryDrawn)) << "the ZD's row offers nothing";

  auto back = h.plug(kZd, 0, kBehind, "1-1");
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(back) >= 0; }));
  ASSERT_TRUE(h.idleUntil([&] { return !retryDrawn(); })) << "the ZD's row is still offered";
  EXPECT_TRUE(programmer->strandedRuns().empty());

  if (page() != nullptr) h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(board->started());
  for (const auto& [address, value] : zdtProgram) EXPECT_EQ(board->flash()[address], value);
  DrawnTexts texts;
  h.frame()->invalid();
  h.idle();
  const std::string refusal = otherModelsBoardRefusal(513, 514);
  EXPECT_FALSE(texts.contains(refusal.substr(0, refusal.find('\n'))));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, BoardFreedByTheBoxBack, ::testing::Bool(),
                         windowName);

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, BoxBackOnThePage,
                         ::testing::Values(BackCase{false, true}, BackCase{true, true},
                                           BackCase{false, false}, BackCase{true, false},
                                           BackCase{false, true, true}, BackCase{true, true, true},
                                           BackCase{false, true, false, true},
                                           BackCase{true, true, false, true}),
                         caseName);

}  // namespace
}  // namespace zd::test
