// The editor's idle and the firmware version gates in the window, end to end: the crash marker
// at the first idle of an editor object, the pages that close when asked (the last box leaving, a
// jack click), the redraw countdown, the band rectangle after the input page moved, and what a
// box's firmware version switches on (routing and snapshot tabs, the snapshot page, MORE).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "firmware/crash_marker.h"
#include "firmware/run_lock.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/crash_notice.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/snapshots/preset_manager.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

using IdleTest = WindowBoxTest;

std::string desktopFile(const char* name) {
  char folder[kPathCapacity] = {};
  appFolders().desktopFolder(folder, sizeof folder);
  return std::string(folder) + "/" + name;
}

// An update interrupted earlier left the marker: the first idle copies the log to the desktop,
// deletes the marker and shows the notice; the same editor object never looks again.
TEST_F(IdleTest, TheFirstIdleShowsTheCrashNotice) {
  char desktop[kPathCapacity] = {};
  appFolders().desktopFolder(desktop, sizeof desktop);
  ASSERT_TRUE(desktop[0]);
  std::filesystem::create_directories(desktop);
  std::filesystem::remove(desktopFile(kLogFileName));
  appLog().appendLogLine("update started", "");
  const CrashMarker marker;
  ASSERT_TRUE(marker.create());

  box = h.plug(8, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  EXPECT_EQ(e().crashNotice, nullptr);  // nothing before the first idle
  h.idle();
  ASSERT_TRUE(e().crashNotice);
  EXPECT_FALSE(marker.exists());
  EXPECT_TRUE(std::filesystem::exists(desktopFile(kLogFileName)));
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("crash_notice_first_idle.png")));

  // Closing and opening the window of the same object does not look again.
  ASSERT_TRUE(marker.create());
  h.closeWindow();
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e().crashNotice, nullptr);
  EXPECT_TRUE(marker.exists());
  marker.remove();
}

// A run under way in another program (or another window of this one) holds the run lock: its
// marker is no sign of an interrupted update, and the first idle leaves it alone.
TEST_F(IdleTest, TheFirstIdleLeavesTheMarkerOfARunUnderWay) {
  FirmwareRunLock otherProgramsRun;
  ASSERT_EQ(otherProgramsRun.tryTake(), FirmwareRunLock::Take::Taken);
  const CrashMarker marker;
  ASSERT_TRUE(marker.create());
  box = h.plug(8, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  h.idle();
  EXPECT_EQ(e().crashNotice, nullptr);
  EXPECT_TRUE(marker.exists());
  marker.remove();
}

// The last box leaves: the routing and settings pages close at the next idles.
TEST_F(IdleTest, PagesCloseWhenTheLastBoxLeaves) {
  ASSERT_NO_FATAL_FAILURE(start());
  e().showRoutingPage(true);
  e().showSettingsPage(true);
  ASSERT_TRUE(e().routingPage && e().optionsPage);
  h.unplug(box);
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 0; }));
  ASSERT_TRUE(h.idleUntil([&] { return !e().routingPage && !e().optionsPage; }));
  EXPECT_EQ(closePagesRequest.load(), 0);
}

// A jack click closes the pop-up keyboard with the pages.
TEST_F(IdleTest, AJackClickClosesTheKeyPopUp) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(configure(3, 14));  // a key stroke on a footswitch
  h.click("kbi0");
  ASSERT_TRUE(e().keystrokeEditor()->popup());
  h.setValue("j1", 1.f);
  h.idle();
  EXPECT_EQ(e().keystrokeEditor()->popup(), nullptr);
}

// The countdown: a positive value counts down one per idle, 0 draws the window once and rests.
TEST_F(IdleTest, TheRedrawCountdownDrawsOnceAndRests) {
  ASSERT_NO_FATAL_FAILURE(start());
  redrawCountdown = 2;
  h.idle();
  EXPECT_EQ(redrawCountdown.load(), 1);
  h.idle();
  EXPECT_EQ(redrawCountdown.load(), 0);
  h.idle();
  EXPECT_EQ(redrawCountdown.load(), -1);
  h.idle();
  EXPECT_EQ(redrawCountdown.load(), -1);
}

// The input page container finished an animated resize: the page area follows its new size and
// the window is drawn again three idles later.
TEST_F(IdleTest, TheBandRectangleFollowsTheInputPage) {
  ASSERT_NO_FATAL_FAILURE(start());
  VLContainer* page = e().inputPage;
  CRect r = page->getViewSize();
  r.bottom -= 20;
  page->setViewSize(r);
  page->animationFinished = true;
  redrawCountdown = -1;
  h.idle();
  EXPECT_FALSE(page->animationFinished);
  EXPECT_EQ(redrawCountdown.load(), 1);  // -1 + 3, less the idle's own count
  EXPECT_DOUBLE_EQ(e().layout->pageArea.bottom, r.getHeight());
}

// What a box's firmware version switches: the routing tab from 2.4, the snapshot tab from 2.7,
// MORE from 2.8.2 (on a box of the extended line); an open snapshot page gives way below 2.7.
TEST_F(IdleTest, TheFirmwareVersionGatesTheTabsAndMore) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Case {
    FirmwareVersion firmware;
    bool routing, snapshots, more;
  };
  const Case cases[] = {
      {{2, 3, 9, 0}, false, false, false}, {{2, 4, 0, 0}, true, false, false},
      {{2, 6, 9, 0}, true, false, false},  {{2, 7, 0, 0}, true, true, false},
      {{2, 8, 1, 0}, true, true, false},   {{2, 8, 2, 0}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.firmware.major) << "." << int(c.firmware.minor) << "."
                                    << int(c.firmware.patch));
    box->setFirmware(c.firmware);
    box->clearWritten();
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
    ASSERT_TRUE(h.idleUntil([&] { return currentFirmware().packed() == c.firmware.packed(); }));
    ASSERT_TRUE(h.settle());
    PageBar* bar = e().pageBar;
    EXPECT_EQ(bar->routingTab->isEnabled(), c.routing);
    EXPECT_EQ(bar->snapshotsTab->isEnabled(), c.snapshots);
    EXPECT_EQ(shown(e().moreSelector), c.more);
  }
  // A disabled tab takes no press.
  box->setFirmware({2, 6, 9, 0});
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
  ASSERT_TRUE(h.idleUntil([&] { return !e().pageBar->snapshotsTab->isEnabled(); }));
  h.click("vprs");
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e().snapshotPage, nullptr);
  // An open snapshot page gives way when the box reports firmware before snapshots.
  box->setFirmware({2, 9, 4, 0});
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
  ASSERT_TRUE(h.idleUntil([&] { return e().pageBar->snapshotsTab->isEnabled(); }));
  // The configuration after the firmware report closes a page opened before it: the refresh ends
  // first.
  ASSERT_TRUE(h.settle());
  h.click("vprs");
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
  box->setFirmware({2, 6, 9, 0});
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
}

// The box reports its firmware version alone, with no configuration after it (the configuration
// closes the pages by itself): below 2.7 the open snapshot page gives way to the input page; from
// 2.7 on it stays.
TEST_F(IdleTest, AFirmwareReportBelowSnapshotsClosesTheSnapshotPage) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Row {
    FirmwareVersion firmware;
    bool pageStays;
  };
  for (const Row& row : {Row{{2, 7, 0, 0}, true}, Row{{2, 6, 9, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << int(row.firmware.major) << "." << int(row.firmware.minor)
                                    << "." << int(row.firmware.patch));
    if (!e().snapshotPage) {
      h.click("vprs");
      ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
    }
    ASSERT_TRUE(h.settle());
    box->clearWritten();
    sim::Report version(64, 0);
    version[0] = uint8_t(ReportId::FirmwareVersion);
    const uint32_t packed = row.firmware.packed();
    for (int i = 0; i < 4; ++i) version[size_t(4 + i)] = uint8_t(packed >> (8 * i));
    box->queueReport(version);
    ASSERT_TRUE(h.idleUntil([&] { return currentFirmware().packed() == packed; }));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(e().snapshotPage != nullptr, row.pageStays);
    EXPECT_EQ(e().pageBar->snapshotsTab->isEnabled(), row.pageStays);
    // Gone, the page told the box the input page shows.
    EXPECT_EQ(h.commands(*box, CommandCode::InputPageShown).size(), row.pageStays ? 0u : 1u);
  }
}

}  // namespace
}  // namespace zd::test
