// The firmware page after its update saw the box restart its program in the place of its
// bootloader, end to end in the plug-in's window and the standalone program's with the real
// programmer, the simulated bootloaders and the real I/O thread: the box back at work (on the USB
// port it left, error 14; where no port is known, the one box like it that came, error 11) is
// the page's box again, and UPDATE, as the page's words say, updates it.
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
#include "tests/support/firmware_files.h"
#include "tests/support/window_look.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;  // type code 513
constexpr FirmwareVersion kBehind{2, 9, 0, 0};

struct BackCase {
  bool standalone;
  bool portKnown;  // the boxes stand on USB ports (error 14), or on none the bus tells (error 11)
};

std::string caseName(const ::testing::TestParamInfo<BackCase>& info) {
  return std::string(info.param.standalone ? "Standalone" : "PlugIn") +
         (info.param.portKnown ? "_OnItsPort" : "_NoPortKnown");
}

class BoxBackOnThePage : public ::testing::TestWithParam<BackCase>, protected FirmwarePageWindow {
 public:
  BoxBackOnThePage() : FirmwarePageWindow(GetParam().standalone) {}
  void TearDown() override { finish(); }
};

// The ZD restarts its program instead of its bootloader and is back at work: the page says so
// ("Update it again", or that a box like it came up), and its UPDATE, drawn enabled, updates the
// ZD back (under its new name) into its own bootloader, whole.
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
  auto loader = sim::SimBootloader::forTypeCode(513);
  loader->appearOnReboot(*back, h.bus());
  zd->setRebootHook([&bus = h.bus(), back, port] {
    back->attach(&bus);
    bus.plug(back, port);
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
  })) << "the page did not take the ZD back";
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
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs.back().box.deviceId, backId);
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_EQ(EditorHarness::commands(*back, CommandCode::RebootToBootloader).size(), 1u);
  EXPECT_TRUE(loader->started());
  for (const auto& [address, value] : program) EXPECT_EQ(loader->flash()[address], value);
  EXPECT_TRUE(programmer->strandedRuns().empty());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, BoxBackOnThePage,
                         ::testing::Values(BackCase{false, true}, BackCase{true, true},
                                           BackCase{false, false}, BackCase{true, false}),
                         caseName);

}  // namespace
}  // namespace zd::test
