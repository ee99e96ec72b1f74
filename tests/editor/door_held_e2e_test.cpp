// What the window's door holds, and what forgets it, end to end in the plug-in's window and the
// standalone program's, with the I/O thread running, the follow on and three boxes A (a ZDX), B
// (a ZDXN4, shown with its input 1) and C on the simulated bus.
// - A view closed on B gives its box back: after a follow to A, the next drag edits A.
// - A switch pressed on the input shown is the user's choice of it: A's request held under a view
//   goes.
// - A request held when the user switches the follow off is forgotten, not followed when the
//   follow is switched on again.
// - A press on the box shown under the monitor page is the user's: A's request held for the count
//   goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "tests/editor/door_window.h"
#include "tests/support/wait_limit.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class DoorHeld : public DoorWindow {
 public:
  // The MODE chooser opened on B's input 1, and A's input 3 pressed under it: held.
  void aPressHeldUnderTheChooser() {
    ASSERT_NO_FATAL_FAILURE(kModeChooser.open(*this));
    ASSERT_NO_FATAL_FAILURE(noteHeader());
    ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
    ASSERT_TRUE(shows(b())) << "A's press was followed under the chooser";
  }
  // A mode picked (the chooser closes with it), then the window at rest.
  void chooserUsedAndClosed() {
    ASSERT_NO_FATAL_FAILURE(kModeChooser.use(*this));
    ASSERT_NO_FATAL_FAILURE(kModeChooser.close(*this));
    ASSERT_NO_FATAL_FAILURE(followTime());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }
  // The box's first switch of its input reported pressed (report 0x81, item 16).
  static void switchPressed(sim::SimBox& box, int input) {
    sim::Report r(64, 0);
    r[0] = uint8_t(ReportId::InputState);
    r[4] = uint8_t(InputStateItem::FirstSwitch);
    r[5] = uint8_t(input);
    r[8] = 1;
    box.queueReport(r);
  }
};

// ---- A view closed on B, then a follow to A.
//
// The user opens B's MODE chooser and picks a mode: the chooser closes. A's input 3 is pressed: A
// is shown with its input 3. The user drags CHANNEL: every channel the drag sends goes to A's
// input 3, none to B.
class AViewClosedOnB : public DoorHeld {};

TEST_P(AViewClosedOnB, LeavesTheNextDragToTheBoxFollowed) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(kModeChooser.open(*this));
  ASSERT_NO_FATAL_FAILURE(chooserUsedAndClosed());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after A's press"));
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  forget();
  ASSERT_NO_FATAL_FAILURE(pressView(h.control("chan")));
  for (int i = 0; i < 3; ++i) moveBy(0, -12);
  release();
  ASSERT_TRUE(h.settle());
  collect();
  const std::vector<sim::Report> toA = receivedBy(0, CommandCode::SetChannel);
  ASSERT_FALSE(toA.empty()) << "the drag reached A not at all";
  for (const sim::Report& r : toA) EXPECT_EQ(int(r[1]), kAskedInput) << "another input of A";
  EXPECT_TRUE(receivedBy(1, CommandCode::SetChannel).empty()) << "the drag went to B";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AViewClosedOnB,
                         ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::LivePress,
                                                                      "ModeChooser"}})),
                         doorCaseName);

// ---- What forgets a request held under a view.
//
// The MODE chooser is open on B's input 1 and A's input 3 is pressed under it: held. Then B's
// first switch of input 1 is reported pressed (a press on the input shown), or the user switches
// the follow off. The chooser closes with a picked mode (and the follow is switched on again): B
// stays shown with its input 1, A's icon drawn not chosen.
enum Forgets { kSwitchOnTheInputShown, kFollowSwitchedOff };

class ARequestHeldUnderAView : public DoorHeld {};

TEST_P(ARequestHeldUnderAView, IsForgotten) {
  const int forgets = GetParam().row;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(aPressHeldUnderTheChooser());
  if (forgets == kSwitchOnTheInputShown) {
    switchPressed(b(), kWorkInput);
    ASSERT_TRUE(h.idleUntil([&] { return b().pendingReports() == 0; }));
    ASSERT_TRUE(h.settle());
  } else {
    h.setValue("aSel", 0.f);
    for (int i = 0; i < 10; ++i) h.idle();
  }
  ASSERT_NO_FATAL_FAILURE(chooserUsedAndClosed());
  if (forgets == kFollowSwitchedOff) {
    h.setValue("aSel", 1.f);
    ASSERT_NO_FATAL_FAILURE(followTime());
    for (int i = 0; i < 10; ++i) h.idle();
  }
  EXPECT_TRUE(shows(b())) << "the request held was followed: the window shows " << shownName();
  EXPECT_EQ(currentInput.load(), kWorkInput);
  headerLook = {};  // the mode picked changed the header's picture of B's input
  ASSERT_NO_FATAL_FAILURE(expectShowsB("once the chooser has closed"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ARequestHeldUnderAView,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kSwitchOnTheInputShown, Ask::LivePress, "BySwitchPress"},
                              {false, kFollowSwitchedOff, Ask::LivePress, "ByTheFollowOff"}})),
                         doorCaseName);

// ---- A press on the box shown under the monitor page.
//
// B's monitor page is open. C answers nothing; D arrives and the window counts the boxes. A's
// input 3 is pressed: held for the count. B's input 3 is pressed (the monitor page follows no
// input). Once the count has ended at its bound, B is still shown with its input 1, on the monitor
// page, A's icon drawn not chosen.
class APressUnderTheMonitorPage : public DoorHeld {};

TEST_P(APressUnderTheMonitorPage, DropsTheRequestHeld) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  h.setValue("mm", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr; })) << "no monitor page";
  ASSERT_NO_FATAL_FAILURE(followTime());
  c().setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  a().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
  ASSERT_TRUE(h.idleUntil([&] { return a().pendingReports() == 0; }));
  for (int i = 0; i < 5; ++i) h.idle();
  ASSERT_TRUE(shows(b())) << "A's press was followed during the count";
  b().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
  ASSERT_TRUE(h.idleUntil([&] { return b().pendingReports() == 0; }));
  ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }))
      << "the count did not end at its bound";
  ASSERT_NO_FATAL_FAILURE(followTime());
  for (int i = 0; i < 10; ++i) h.idle();
  EXPECT_TRUE(shows(b())) << "the request held was followed: the window shows " << shownName();
  EXPECT_EQ(currentInput.load(), kWorkInput) << "the monitor page followed an input";
  EXPECT_TRUE(e().monitorPage) << "the monitor page closed";
  EXPECT_TRUE(pixels(iconOf(a())) == aIconBeforeTouch) << "A's icon is drawn otherwise";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, APressUnderTheMonitorPage,
                         ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::LivePress,
                                                                      "BPressed"}})),
                         doorCaseName);

}  // namespace
}  // namespace zd::test
