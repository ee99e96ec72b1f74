// The window's door keeps its own books, end to end in the plug-in's window and the standalone
// program's, with the I/O thread running, the follow on and three boxes A (a ZDX), B (a ZDXN4,
// shown with its input 1) and C on the simulated bus. What the window shows is read from its
// views' pixels, the device chooser's icons and the header's jacks as the window draws them.
// - What the window asks for itself after a change of boxes moves nothing: B's routing page,
//   snapshot page, MORE's pop-up and firmware page stay open and B's while another box arrives
//   or leaves, with or without A's page request held under them; the user's next click on the
//   view reaches the view, and a filter panel open on the routing page stays.
// - Whatever the user does is newer than a late answer to a count: a touch held across two
//   counts, a press on the box shown, an edit. With nothing done, the late answer is followed.
// - The box that left takes the input followed on it along.
// - A press or a page request read just before a box is plugged in reaches its box.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "platform/os/clock.h"
#include "tests/editor/door_window.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait_limit.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/midi/vl_routing_filter.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class DoorBooks : public DoorWindow {
 public:
  // The window's answers after a change of boxes are in: the count over, every box's answers
  // read and shown.
  void afterTheCount() {
    ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }));
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }
  // The box answers nothing; a box arrives and the window counts the boxes: the count waits for
  // the silent box.
  void countWaitingFor(sim::SimBox& silent) {
    silent.setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  }
  // The count ended at its bound: the silent box is late to it.
  void countEndedAtItsBound() {
    ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }))
        << "the count did not end at its bound";
    ASSERT_TRUE(h.settle());
  }
  // The late box answers at last (a refresh's answers), and nothing holds a follow back but the
  // window's own state: the hold-off of B's last status has run out.
  void answersLate(sim::SimBox& box) {
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    box.setMisbehaviour(sim::Misbehaviour::None);
    ASSERT_NO_FATAL_FAILURE(answersARefresh(box));
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }
  // B still shown, as drawn: the header's picture of B's jacks as noted, and A's icon not chosen
  // where the window shows as many boxes as when its looks were learnt.
  void expectStillB(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(chosenDeviceId(), id(b())) << "the window shows " << shownName();
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(e().devicePicture) == headerLook) << "the header's picture changed";
    if (deviceCount.load() == looksBoxCount) {
      EXPECT_TRUE(pixels(iconOf(a())) == aIconNotChosen) << "A's icon is drawn chosen";
    }
  }
  // The pixels of the firmware page above its FACTORY RESET button (which a question it asked
  // leaves lit): its texts, UPDATE and the device colours.
  WindowPixels firmwarePageTop() const {
    FirmwareUpdater* page = e().firmwarePage;
    CPoint origin(0, 0);  // the page's parent's place in the frame
    page->localToFrame(origin);
    const CRect pageRect = page->getViewSize();
    const double wipeTop = page->wipeButton()->getViewSize().top;
    CRect top(pageRect.left, pageRect.top, pageRect.right, pageRect.top + wipeTop - 2);
    top.offset(origin.x, origin.y);
    const SharedPointer<CView> region = makeOwned<CView>(top);
    return pixels(region.get());
  }
  // A press on the box's input, its events read but not waited for.
  static void pressed(sim::SimBox& box, int input) {
    box.sendLiveEvents({{input, 0, 127, live::kSelectsInput}});
    box.sendLiveEvents({{input, 0, 0, live::kHoldsSelection}});
  }
  // The wheel turned on CHANNEL: an edit of the input shown.
  void wheelOnChannel() {
    CControl* channel = h.control("chan");
    ASSERT_TRUE(channel);
    CPoint over = channel->getViewSize().getCenter();
    over = channel->localToFrame(over);
    h.frame()->onMouseMoved(over, CButtonState());
    h.frame()->onWheel(over, kMouseWheelAxisY, 1.f, CButtonState());
    ASSERT_TRUE(h.settle());
  }
};

// ---- A view of the box that stayed.
//
// B shown, its input 1; the user opens B's routing page, its snapshot page or MORE's pop-up. A
// asks for its repair page (held under the view), or nothing is asked. Another box D arrives, or C
// leaves, and the window asks every box, B among them, for its state. Once the count is over and
// B's answers are shown, the view is open and drawn as before, B shown, and no firmware page
// opened. The user's next click on the view (the routing page's first USB toggle, New on the
// snapshot page, MORE's Reset) reaches B through the view, and no box gets ONLY 127 of the input
// page beneath. Once the user closes the view, A is shown with its repair page when it asked.
struct StayingView {
  const ViewRow* row;
  VSTGUI::CView* (*view)(const Editor&);
};
const StayingView kStayingViews[] = {
    {&kRoutingPage, [](const Editor& e) -> CView* { return e.routingPage; }},
    {&kSnapshotPage, [](const Editor& e) -> CView* { return e.snapshotPage; }},
    {&kMorePopup, [](const Editor& e) -> CView* { return e.tilePopup; }},
};
const BoxChange kOtherBoxChanges[] = {BoxChange::BoxArrivesAhead, BoxChange::BoxBehindLeaves};

class AViewOfTheBoxThatStayed : public DoorBooks {};

TEST_P(AViewOfTheBoxThatStayed, StaysOpenAcrossAnotherBoxsChange) {
  const StayingView& staying = kStayingViews[GetParam().row / 2];
  const ViewRow& view = *staying.row;
  const BoxChange change = kOtherBoxChanges[GetParam().row % 2];
  const bool held = GetParam().ask == Ask::PageRequest;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  if (view.prepare) {
    ASSERT_NO_FATAL_FAILURE(view.prepare(*this));
  }
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteHeader());
  const WindowPixels viewLook = pixels(staying.view(e()));
  if (held) {
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    ASSERT_TRUE(shows(b())) << "A's request was not held under the view";
  }

  ASSERT_TRUE(rig.make(change, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(afterTheCount());
  ASSERT_TRUE(view.isOpen(*this)) << "the view closed on its own";
  EXPECT_TRUE(pixels(staying.view(e())) == viewLook) << "the view is drawn otherwise";
  EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened over the view";
  ASSERT_NO_FATAL_FAILURE(expectStillB("after the change of boxes"));

  forget();
  ASSERT_NO_FATAL_FAILURE(view.use(*this));
  ASSERT_TRUE(h.settle());
  collect();
  for (const CommandCode code : view.codes)
    EXPECT_FALSE(receivedBy(1, code).empty()) << "B got no command " << int(code) << " of its view";
  for (size_t box = 0; box < received.size(); ++box)
    EXPECT_TRUE(receivedBy(box, CommandCode::SetOnly127).empty())
        << kDoorBoxNames[box] << " got ONLY 127 of the input page";
  if (view.close) {
    ASSERT_NO_FATAL_FAILURE(view.close(*this));
  }
  if (held) {
    ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "once the view has closed"));
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }))
        << "A's page did not open once the view had closed";
    EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(a())) << "the page is another box's";
  } else {
    ASSERT_NO_FATAL_FAILURE(expectStillB("once the view has closed"));
    EXPECT_EQ(e().firmwarePage, nullptr);
  }
}

std::vector<DoorCase> stayingViewCases() {
  std::vector<DoorCase> out;
  for (int view = 0; view < int(std::size(kStayingViews)); ++view)
    for (int change = 0; change < 2; ++change)
      for (const Ask ask : {Ask::Status, Ask::PageRequest})
        out.push_back({false, view * 2 + change, ask,
                       std::string(kStayingViews[view].row->name) + "_" +
                           nameOf(kOtherBoxChanges[change]) +
                           (ask == Ask::PageRequest ? "_PageRequestHeld" : "")});
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AViewOfTheBoxThatStayed,
                         ::testing::ValuesIn(stayingViewCases()), doorCaseName);

// ---- A filter panel on the routing page of the box that stayed.
//
// B's routing page open, and on it the USB In port's filter panel. Another box arrives and the
// window asks every box, B among them, for its state. The page is not built anew: the filter panel
// stays open, drawn as before, and its MIDI Clock check box sends B its filter, no other box.
class AFilterPanelOnTheRoutingPage : public DoorBooks {};

TEST_P(AFilterPanelOnTheRoutingPage, StaysOpenAcrossAnotherBoxsArrival) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(kRoutingPage.open(*this));
  RoutingPanel* panel = e().routingPage->routingPanel();
  ASSERT_TRUE(panel);
  ASSERT_NO_FATAL_FAILURE(clickView(panel->filterButton(0)));
  ASSERT_TRUE(panel->filterPanel()) << "no filter panel opened";
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels filterLook = pixels(panel->filterPanel());

  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(afterTheCount());
  ASSERT_TRUE(e().routingPage && e().routingPage->routingPanel() == panel)
      << "the routing page was built anew";
  ASSERT_TRUE(panel->filterPanel()) << "the filter panel closed on its own";
  EXPECT_TRUE(pixels(panel->filterPanel()) == filterLook) << "the filter panel is drawn otherwise";
  forget();
  ASSERT_NO_FATAL_FAILURE(clickView(panel->filterPanel()->checkBox(1)));
  ASSERT_TRUE(h.settle());
  collect();
  EXPECT_FALSE(receivedBy(1, CommandCode::SetPortFilter).empty()) << "B got no filter";
  for (const size_t other : {size_t(0), size_t(2), size_t(3)})
    EXPECT_TRUE(receivedBy(other, CommandCode::SetPortFilter).empty())
        << kDoorBoxNames[other] << " got B's filter";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AFilterPanelOnTheRoutingPage,
                         ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::Status,
                                                                      "UsbInFilter"}})),
                         doorCaseName);

// ---- The firmware page of the box that stayed.
//
// B shown; the user opens B's firmware page, or also its FACTORY RESET question, under which A
// may ask for its repair page (held). C is pulled and plugged in again, and the window counts the
// boxes twice. The page stays open, drawn as before (above FACTORY RESET, which its question
// leaves lit); Cancel on the question leaves the page open and B is not reset. A's request held
// is followed once the question is answered: the page is A's then, and no box is reset.
enum FirmwarePageState { kPageOpen, kQuestionOpen, kQuestionOpenRequestHeld };

class TheFirmwarePageOfTheBoxThatStayed : public DoorBooks {};

TEST_P(TheFirmwarePageOfTheBoxThatStayed, StaysOpenAsAnotherBoxIsPluggedAgain) {
  const bool held = GetParam().row == kQuestionOpenRequestHeld;
  const bool question = GetParam().row == kQuestionOpen || held;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels pageLook = firmwarePageTop();
  if (question) {
    h.click("wipe");
    ASSERT_TRUE(e().pendingQuestion) << "FACTORY RESET asked nothing";
  }
  if (held) {
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    ASSERT_TRUE(shows(b())) << "A's request was not held under the question";
  }

  ASSERT_TRUE(rig.make(BoxChange::BoxBehindLeaves, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(afterTheCount());
  rig.boxes[2] = h.plug(kZdxn4, 2, kFirmware);
  ASSERT_TRUE(EditorHarness::waitForRecount(3)) << "C was not counted again";
  ASSERT_NO_FATAL_FAILURE(afterTheCount());
  forget();
  if (question) {
    ASSERT_TRUE(e().pendingQuestion) << "the question went";
    ASSERT_NO_FATAL_FAILURE(clickView(e().pendingQuestion->getCancelButton()));
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
  }
  if (held) {
    ASSERT_TRUE(h.idleUntil([&] {
      return shows(a()) && e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a());
    })) << "A's page did not open once the question was answered: the window shows "
        << shownName();
    pointerAway();
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_FALSE(firmwarePageTop() == pageLook) << "the page is drawn as B's";
    collect();
    for (const size_t box : {size_t(0), size_t(1), size_t(2)})
      EXPECT_TRUE(receivedBy(box, CommandCode::FactoryReset).empty())
          << kDoorBoxNames[box] << " was reset";
    return;
  }
  ASSERT_TRUE(e().firmwarePage) << "the page closed on its own";
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(b())) << "the page is another box's";
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(firmwarePageTop() == pageLook) << "the page is drawn otherwise";
  collect();
  EXPECT_TRUE(receivedBy(1, CommandCode::FactoryReset).empty()) << "Cancel reset B";
  EXPECT_TRUE(shows(b()));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TheFirmwarePageOfTheBoxThatStayed,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kPageOpen, Ask::Status, "PageOpen"},
                              {false, kQuestionOpen, Ask::Status, "FactoryResetQuestionOpen"},
                              {false, kQuestionOpenRequestHeld, Ask::PageRequest,
                               "FactoryResetQuestionOpenPageRequestHeld"}})),
                         doorCaseName);

// ---- A late answer after what the user did.
//
// C answers nothing; D arrives and the window counts the boxes, which waits for C. Then:
// - A's input 3 is pressed (held for the count) and D leaves again, a second count (the clock
//   stands still meanwhile: both counts wait for C). Once the clock runs, A is shown with its
//   input 3 at the second count's bound.
// - B's input 3 is pressed: shown at the count's bound.
// - The user turns the wheel on B's CHANNEL.
// C answers at last: the window stays where the user left it, its header as it was. With nothing
// done by the user, C's late answer is followed as any report, the header drawn for C.
enum UserDid { kTouchAcrossTwoCounts, kPressOnTheBoxShown, kAnEdit, kNothing };

class ALateAnswer : public DoorBooks {};

TEST_P(ALateAnswer, IsOlderThanWhatTheUserDid) {
  const int did = GetParam().row;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  std::optional<ManualClock> clock;
  if (did == kTouchAcrossTwoCounts) clock.emplace(zd::os::steadyMs());
  ASSERT_NO_FATAL_FAILURE(countWaitingFor(c()));
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  switch (did) {
    case kTouchAcrossTwoCounts:
      pressed(a(), kAskedInput);
      ASSERT_TRUE(h.idleUntil([&] { return a().pendingReports() == 0; }));
      for (int i = 0; i < 5; ++i) h.idle();
      ASSERT_TRUE(shows(b())) << "A's press was followed during the count";
      h.unplug(rig.arrived);
      ASSERT_TRUE(EditorHarness::waitForRecount(3)) << "D's leaving was not counted";
      for (int i = 0; i < 5; ++i) h.idle();
      ASSERT_TRUE(shows(b())) << "A's press was followed during the second count";
      clock.reset();
      ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "at the second count's bound"));
      break;
    case kPressOnTheBoxShown:
      pressed(b(), kAskedInput);
      ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kAskedInput; }))
          << "B's press was not followed";
      break;
    case kAnEdit: ASSERT_NO_FATAL_FAILURE(wheelOnChannel()); break;
    case kNothing: break;
  }
  ASSERT_NO_FATAL_FAILURE(countEndedAtItsBound());
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels headerBefore = pixels(e().devicePicture);
  const std::string shownBefore = shownName();
  const int inputBefore = currentInput.load();
  ASSERT_NO_FATAL_FAILURE(answersLate(c()));
  if (did == kNothing) {
    EXPECT_TRUE(shows(c())) << "C's late answer was not followed: the window shows " << shownName();
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_FALSE(pixels(e().devicePicture) == headerBefore) << "the header still shows B";
    return;
  }
  EXPECT_EQ(shownName(), shownBefore) << "C's late answer took the window";
  EXPECT_EQ(currentInput.load(), inputBefore) << "C's late answer changed the input shown";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(e().devicePicture) == headerBefore) << "the header's picture changed";
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, ALateAnswer,
    ::testing::ValuesIn(doorCasesInBothWindows(
        {{false, kTouchAcrossTwoCounts, Ask::LivePress, "AfterATouchAcrossTwoCounts"},
         {false, kPressOnTheBoxShown, Ask::LivePress, "AfterAPressOnTheBoxShown"},
         {false, kAnEdit, Ask::Status, "AfterAnEdit"},
         {false, kNothing, Ask::Status, "WithNothingDone"}})),
    doorCaseName);

// ---- Answers read in time by a window that idles late.
//
// D arrives and the window counts the boxes; every box answers at once and the I/O thread reads
// the answers, but the window's next idle comes only two seconds later (a busy host or machine).
// The boxes answered within the count's bound: none of them is late, and none of their answers
// takes the window. B stays shown, its header and A's icon drawn as before.
class AnswersReadInTime : public DoorBooks {};

TEST_P(AnswersReadInTime, TakeNothingFromAWindowThatIdlesLate) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(noteHeader());
  std::optional<ManualClock> clock;
  clock.emplace(zd::os::steadyMs());
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(HidRecorder::waitUntil([&] {
    for (const auto& box : {rig.boxes[0], rig.boxes[1], rig.boxes[2], rig.arrived})
      if (box->pendingReports() != 0) return false;
    return true;
  })) << "the I/O thread did not read the boxes' answers";
  clock->advance(2000);
  ASSERT_NO_FATAL_FAILURE(afterTheCount());
  clock.reset();
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(expectStillB("after the late idle"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnswersReadInTime,
                         ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::Status,
                                                                      "BusyWindow"}})),
                         doorCaseName);

// ---- The view's own box leaves with a touch held under the view.
//
// B's routing page (or MORE's pop-up) is open and A's input 3 is pressed under it: held. B is
// pulled out: the view goes with its box, the boxes are counted, and the touch held is followed
// then: A with its input 3, drawn so.
class TheViewsOwnBoxLeaves : public DoorBooks {};

TEST_P(TheViewsOwnBoxLeaves, ThenTheTouchHeldIsFollowed) {
  const ViewRow& view = GetParam().row == 0 ? kRoutingPage : kMorePopup;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
  ASSERT_TRUE(shows(b())) << "A's press was followed under the view";
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.idleUntil([&] { return !view.isOpen(*this); })) << "the view stayed";
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after B left"));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, TheViewsOwnBoxLeaves,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::BoxLeaves, "RoutingPage"},
                                                {false, 1, Ask::BoxLeaves, "MorePopup"}})),
    doorCaseName);

// ---- The box that left takes its input along.
//
// B shown with its input 1. A's input 3 is pressed: A is shown with its input 3. A is pulled out:
// the window shows B, and once B has answered (at once, or late after the count's bound) it shows
// B's input 1, drawn chosen, not input 3. The next CHANNEL edit goes to B's input 1.
enum BAnswers { kAtOnce, kLate };

class TheBoxThatLeft : public DoorBooks {};

TEST_P(TheBoxThatLeft, TakesTheInputFollowedOnItAlong) {
  const bool late = GetParam().row == kLate;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels bJack1Chosen = pixels(&jack(kWorkInput));
  const WindowPixels bJack3NotChosen = pixels(&jack(kAskedInput));
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after A's input 3 was pressed"));
  ASSERT_NO_FATAL_FAILURE(readyToFollow());

  if (late) b().setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_TRUE(rig.make(BoxChange::BoxAheadLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.idleUntil([&] { return shows(b()); })) << "the window took no other box";
  if (late) {
    ASSERT_NO_FATAL_FAILURE(countEndedAtItsBound());
    ASSERT_NO_FATAL_FAILURE(answersLate(b()));
  } else {
    ASSERT_NO_FATAL_FAILURE(afterTheCount());
  }
  ASSERT_NO_FATAL_FAILURE(activate());
  EXPECT_EQ(currentInput.load(), kWorkInput) << "B shows another input than its own";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(&jack(kWorkInput)) == bJack1Chosen) << "B's input 1 is not drawn chosen";
  EXPECT_TRUE(pixels(&jack(kAskedInput)) == bJack3NotChosen) << "B's input 3 is drawn chosen";

  forget();
  ASSERT_NO_FATAL_FAILURE(wheelOnChannel());
  collect();
  const std::vector<sim::Report> toB = receivedBy(1, CommandCode::SetChannel);
  ASSERT_FALSE(toB.empty()) << "the edit reached B not at all";
  for (const sim::Report& r : toB) EXPECT_EQ(int(r[1]), kWorkInput) << "another input of B changed";
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, TheBoxThatLeft,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, kAtOnce, Ask::BoxLeaves, "BAnswersAtOnce"},
                                                {false, kLate, Ask::BoxLeaves, "BAnswersLate"}})),
    doorCaseName);

// ---- A report read just before a box is plugged in.
//
// A's input 3 is pressed, or A asks for its repair page; the I/O thread reads it, and before the
// window's next idle D is plugged in and the I/O thread counts the boxes anew. The window then
// follows A to its input 3, or opens A's page: the report keeps its box across the rescan.
class AReportReadJustBeforeAPlug : public DoorBooks {};

TEST_P(AReportReadJustBeforeAPlug, ReachesItsBox) {
  const Ask ask = GetParam().ask;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  if (ask == Ask::LivePress)
    pressed(a(), kAskedInput);
  else
    a().queueReport(pageRequestOf(a(), 0));
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return a().pendingReports() == 0; }))
      << "the I/O thread did not read A's report";
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(shows(b())) << "the window changed before its idle";
  if (ask == Ask::LivePress) {
    ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after the plug"));
    return;
  }
  ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; })) << "A's page did not open";
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(a())) << "the page is another box's";
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "with its page"));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, AReportReadJustBeforeAPlug,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::LivePress, "Press"},
                                                {false, 0, Ask::PageRequest, "PageRequest"}})),
    doorCaseName);

}  // namespace
}  // namespace zd::test
