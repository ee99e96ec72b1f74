// The box and input shown change at one door, end to end in the plug-in's window and the
// standalone program's, with the I/O thread running, the follow on and three boxes A (a ZDX), B
// (a ZDXN4, shown with its input 1) and C on the simulated bus. What the window shows is read from
// the device chooser's icons and the header's jacks as the window draws them.
// - A view open for B (the MODE chooser, the settings page, a calibration) holds the window on B
//   whatever A asks (its page, no page, a live press); what the view sends goes to B; once the
//   view has closed and the window is at rest, A is shown (with its repair page when it asked
//   for it, and the input it pressed).
// - A status shows the input the latest follow chose, at rest and under a drag.
// - A box's page request under a firmware page that cannot be built anew for it (the service
//   page, the recovery question, a run's error) leaves the box shown.
// - An input follow released into the hold-off or the count waits, then goes.
// - The second press of a double click on a question's answer, stamped across the wrap of the
//   window system's 32-bit time, reaches nothing.
// - An entry ended by the window losing the keyboard commits to its own box though another box
//   asked meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "tests/support/wait_limit.h"
#include "tests/editor/door_window.h"
#include "tests/support/manual_clock.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// ---- A view open for B while A asks.
//
// B shown, its input 1; the user opens the MODE chooser, the settings page or a calibration on
// it. A asks for its repair page (0x8F), asks for no page, or its input 3 is pressed. While the
// view is open the window shows B (A's icon drawn not chosen) and no page opens; the mode picked,
// "Factory Reset Device" answered OK, or the click that ends the calibration reaches B's input 1
// and A gets none of it. Once the view has closed, A is shown, drawn chosen, with its input 3 when
// it was pressed; when it asked for its page, the page opens for A and Repair runs on A with A's
// program.
const ViewRow* const kHoldingViews[] = {&kModeChooser, &kSettingsPage, &kCalibration};

class AViewOpenForB : public DoorWindow {};

TEST_P(AViewOpenForB, HoldsTheWindowSendsToBAndTheAskerIsShownAfter) {
  const ViewRow& view = *kHoldingViews[GetParam().row];
  const Ask ask = GetParam().ask;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteHeader());
  forget();

  ASSERT_NO_FATAL_FAILURE(happen(ask));
  EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened over the view";
  ASSERT_NO_FATAL_FAILURE(expectShowsB("while the view is open"));
  ASSERT_NO_FATAL_FAILURE(closeAStrayFirmwarePage());
  ASSERT_TRUE(view.isOpen(*this)) << "the view went when A asked";

  ASSERT_NO_FATAL_FAILURE(view.use(*this));
  if (view.close) {
    ASSERT_NO_FATAL_FAILURE(view.close(*this));
  }
  ASSERT_TRUE(h.settle());
  collect();
  for (const CommandCode code : view.codes) {
    EXPECT_TRUE(receivedBy(0, code).empty()) << "A got command " << int(code) << " of B's view";
    EXPECT_TRUE(receivedBy(2, code).empty()) << "C got command " << int(code) << " of B's view";
    const std::vector<sim::Report> toB = receivedBy(1, code);
    ASSERT_FALSE(toB.empty()) << "B got no command " << int(code);
    for (const sim::Report& r : toB) {
      if (view.namesInput) {
        EXPECT_EQ(int(r[1]), kWorkInput) << "another input of B";
      }
    }
  }
  if (&view == &kModeChooser) {
    EXPECT_FLOAT_EQ(valueOf(receivedBy(1, CommandCode::SetFunctionType).back()),
                    float(pickedMode) / 127.f)
        << "B got another mode than the one picked";
  }
  if (&view == &kCalibration) {
    EXPECT_LT(valueOf(receivedBy(1, CommandCode::Calibrate).back()), 0.5f)
        << "B was left calibrating";
  }

  ASSERT_NO_FATAL_FAILURE(
      expectFollowsA(ask == Ask::LivePress ? kAskedInput : -1, "once the view has closed"));
  if (ask == Ask::PageRequest) {
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }))
        << "A's page did not open once the view had closed";
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(a())) << "the page is another box's";
    EXPECT_TRUE(shows(a()));
    ASSERT_NO_FATAL_FAILURE(repairRunsOn(a()));
  } else {
    EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened that no box asked for";
  }
}

std::vector<DoorCase> viewsOpenForB() {
  std::vector<DoorCase> out;
  for (int row = 0; row < int(std::size(kHoldingViews)); ++row)
    for (const Ask ask : {Ask::PageRequest, Ask::NoPageRequest, Ask::LivePress})
      out.push_back({false, row, ask, std::string(kHoldingViews[row]->name) + "_" + nameOf(ask)});
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AViewOpenForB, ::testing::ValuesIn(viewsOpenForB()),
                         doorCaseName);

// ---- A status shows the input the latest follow chose.
//
// B shown. A's input 3 is pressed: A is shown with its input 3. A's input 1 is pressed: input 1
// is shown. A box arrives and the window asks every box for its state: A's status leaves input 1
// shown, drawn chosen, and the next CHANNEL edit (the wheel turned on it) goes to A's input 1.
// Or the user drags CHANNEL on input 1 while A's status comes: input 1 stays shown under the drag
// and every channel the drag sends goes to A's input 1.
enum StatusWork { kAtRest, kUnderADrag };

class AStatusAfterAnInputFollow : public DoorWindow {};

TEST_P(AStatusAfterAnInputFollow, LeavesTheInputShown) {
  const bool drag = GetParam().row == kUnderADrag;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after A's input 3 was pressed"));
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kWorkInput));
  ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kWorkInput; }))
      << "A's input 1 was not followed";
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_TRUE(pixels(&jack(kWorkInput)) == aJack1Chosen) << "input 1 is not drawn chosen";

  if (drag) {
    ASSERT_NO_FATAL_FAILURE(pressView(h.control("chan")));
    moveBy(0, -12);
  }
  forget();
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(shows(a())) << "the window left A";
  EXPECT_EQ(currentInput.load(), kWorkInput) << "A's status put back the input of an older follow";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(&jack(kWorkInput)) == aJack1Chosen) << "input 1 is not drawn chosen";
  EXPECT_TRUE(pixels(&jack(kAskedInput)) == aJack3NotChosen) << "input 3 is drawn chosen";

  if (drag) {
    moveBy(0, -12);
    moveBy(0, -12);
    release();
  } else {
    CControl* channel = h.control("chan");
    ASSERT_TRUE(channel);
    CPoint over = channel->getViewSize().getCenter();
    over = channel->localToFrame(over);
    h.frame()->onMouseMoved(over, CButtonState());
    h.frame()->onWheel(over, kMouseWheelAxisY, 1.f, CButtonState());
  }
  ASSERT_TRUE(h.settle());
  collect();
  const std::vector<sim::Report> toA = receivedBy(0, CommandCode::SetChannel);
  ASSERT_FALSE(toA.empty()) << "the edit reached A not at all";
  for (const sim::Report& r : toA) EXPECT_EQ(int(r[1]), kWorkInput) << "another input of A changed";
  for (const size_t other : {size_t(1), size_t(2), size_t(3)})
    EXPECT_TRUE(receivedBy(other, CommandCode::SetChannel).empty())
        << kDoorBoxNames[other] << " got A's channel";
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, AStatusAfterAnInputFollow,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, kAtRest, Ask::Status, "AtRest"},
                                                {false, kUnderADrag, Ask::Status, "UnderADrag"}})),
    doorCaseName);

// ---- A page request under a firmware page that cannot be built anew for the asking box.
//
// B shown with its firmware page in service mode, or with the error of a run that found no
// firmware file. A asks for its repair page: while that page is there the window shows B (A's icon
// drawn not chosen) and the page stays as it was, B's. (The recovery question is asked only with
// one box open; FACTORY RESET's question under a page request is an own-box probe.)
enum UnbuildablePage { kServicePage, kRunError };

class AFirmwarePageThatCannotBeBuiltAnew : public DoorWindow {
 public:
  // What the page shows, which A's request must leave as it is.
  bool pageAsItWas(int variant) const {
    FirmwareUpdater* page = e().firmwarePage;
    if (!page) return false;
    switch (variant) {
      case kServicePage: return page->serviceMode();
      case kRunError:
        return page->statusText() == firmwareErrorText(uint8_t(FirmwareErrorCode::FileMissing));
    }
    return false;
  }
};

TEST_P(AFirmwarePageThatCannotBeBuiltAnew, LeavesTheBoxShown) {
  const int variant = GetParam().row;
  ThreeBoxes boxes;
  if (variant == kRunError) boxes.b = FirmwareVersion{2, 9, 0, 0};  // behind: UPDATE offered
  ASSERT_NO_FATAL_FAILURE(start(boxes));
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  switch (variant) {
    case kServicePage:
      ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, typeCodeOfModel(kZdxn4)));
      break;
    case kRunError:
      // No program for B: its run ends in an error that the page keeps.
      std::filesystem::remove_all(dir.path() / "data/Velmoor/firmware/ZDXN4");
      runUpdates = true;
      ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
      h.click("updt");
      ASSERT_TRUE(h.idleUntil([&] { return pageAsItWas(variant) && !programmer->busy(); }))
          << (e().firmwarePage ? e().firmwarePage->statusText() : "no page");
      break;
  }
  ASSERT_TRUE(h.idleUntil([&] { return pageAsItWas(variant); })) << "the page is not set up";
  ASSERT_TRUE(h.settle());
  const std::string pageBox = e().firmwarePage->boxAddress().deviceId;

  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  for (int i = 0; i < 20; ++i) {
    h.idle();
    ASSERT_EQ(chosenDeviceId(), id(b())) << "the window left B under the page, idle " << i;
  }
  EXPECT_TRUE(pageAsItWas(variant)) << "A's request changed the page";
  ASSERT_TRUE(e().firmwarePage);
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, pageBox) << "the page was built anew";
  ASSERT_NO_FATAL_FAILURE(expectShowsB("under the page"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AFirmwarePageThatCannotBeBuiltAnew,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kServicePage, Ask::PageRequest, "ServicePage"},
                              {false, kRunError, Ask::PageRequest, "RunError"}})),
                         doorCaseName);

// ---- An input follow released into the hold-off or the count waits, then goes.
//
// B shown, its input 1; CHANNEL held. B's input 3 is pressed: held for the press. Then, with the
// clock standing still, B's status restarts the window's hold-off, or C answers nothing while a
// box arrives and the boxes are counted. The press on CHANNEL ends: input 1 stays shown. Once the
// hold-off has run out (the clock runs again), or C has answered, input 3 is shown, drawn chosen.
enum ReleasedInto { kTheHoldOff, kTheCount };

class AnInputFollowReleased : public DoorWindow {};

TEST_P(AnInputFollowReleased, WaitsThenGoes) {
  const bool count = GetParam().row == kTheCount;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(chooseInput(kAskedInput));
  const WindowPixels jack3Chosen = pixels(&jack(kAskedInput));
  ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  const WindowPixels jack1Chosen = pixels(&jack(kWorkInput));
  ASSERT_NO_FATAL_FAILURE(readyToFollow());

  ASSERT_NO_FATAL_FAILURE(pressView(h.control("chan")));
  ASSERT_NO_FATAL_FAILURE(touch(b(), kAskedInput));
  ASSERT_EQ(currentInput.load(), kWorkInput) << "input 3 was followed under the press";
  std::optional<ManualClock> clock;
  clock.emplace(zd::os::steadyMs());
  if (count) {
    c().setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  } else {
    ASSERT_NO_FATAL_FAILURE(answersARefresh(b()));
  }
  ASSERT_TRUE(h.settle());
  release();
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(currentInput.load(), kWorkInput)
      << "input 3 was followed " << (count ? "during the count" : "during the hold-off");
  ASSERT_TRUE(shows(b()));
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(&jack(kWorkInput)) == jack1Chosen) << "input 1 is not drawn chosen";

  if (count) {
    c().setMisbehaviour(sim::Misbehaviour::None);
    ASSERT_NO_FATAL_FAILURE(answersARefresh(c()));
  }
  clock.reset();
  ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kAskedInput; }, kStateWaitMs))
      << "the input follow held did not go";
  EXPECT_TRUE(shows(b())) << "the window left B";
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(&jack(kAskedInput)) == jack3Chosen) << "input 3 is not drawn chosen";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnInputFollowReleased,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kTheHoldOff, Ask::LivePress, "IntoTheHoldOff"},
                              {false, kTheCount, Ask::LivePress, "IntoTheCount"}})),
                         doorCaseName);

// ---- The second press of a double click on an answer, stamped across the wrap.
//
// MORE's input reset asks about B's input 1, or the firmware page's FACTORY RESET about B. The
// user double clicks OK (or FACTORY RESET's Cancel): the window system stamps the presses 40 ms
// apart, across the wrap of its 32-bit millisecond time (0xFFFFFFF0, then 0x18); the answered
// question goes between them. The first press answers; the second reaches nothing beneath, where
// a click of its own would: the CC field under MORE's OK (it would take the keyboard) or UPDATE
// under the firmware page's answers (it would start a run). No box gets more than the answer did.
enum AnsweredQuestion { kMoreResetOk, kFactoryResetOk, kFactoryResetCancel };
constexpr uint32_t kFirstStamp = 0xFFFFFFF0u;
constexpr uint32_t kSecondStamp = 0x18u;

class ADoubleClickedAnswerAcrossTheWrap : public DoorWindow {
 public:
  void pressAt(CPoint where, uint32_t stamp) {
    const double zoom = h.frame()->getZoom();
    const CPoint p(where.x * zoom, where.y * zoom);
    h.frame()->platformOnMouseMoved(p, CButtonState());
    h.frame()->platformOnMouseDown(p, CButtonState(kLButton), stamp);
    h.frame()->platformOnMouseUp(p, CButtonState(kLButton));
  }
};

TEST_P(ADoubleClickedAnswerAcrossTheWrap, ReachesNothingWithItsSecondPress) {
  const int variant = GetParam().row;
  const bool more = variant == kMoreResetOk;
  const bool ok = variant != kFactoryResetCancel;
  const CommandCode guarded = more ? CommandCode::ResetInput : CommandCode::FactoryReset;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(followTime());
  if (more) {
    ASSERT_NO_FATAL_FAILURE(kMorePopup.open(*this));
    TileRecord* reset = e().moreSelector->findTile(11);
    ASSERT_TRUE(reset && reset->tileView);
    ASSERT_NO_FATAL_FAILURE(clickView(reset->tileView->getNameLabel()));
  } else {
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    ASSERT_TRUE(e().firmwarePage->updateButton() && e().firmwarePage->updateButton()->isShown())
        << "the page offers no UPDATE";
    h.click("wipe");
  }
  const SharedPointer<VLConfirmation> asked(e().pendingQuestion);
  ASSERT_TRUE(asked) << "nothing was asked";
  const std::string text = asked->getQuestion();
  ASSERT_TRUE(h.settle());
  forget();

  CView* answer = ok ? static_cast<CView*>(asked->getOkButton())
                     : static_cast<CView*>(asked->getCancelButton());
  CPoint at = answer->getViewSize().getCenter();
  at = answer->localToFrame(at);
  CView* focus = nullptr;
  {
    ManualClock clock(zd::os::steadyMs());
    pressAt(at, kFirstStamp);
    ASSERT_TRUE(asked->isAnswered()) << "the first press did not answer";
    for (int i = 0; i < 3; ++i) {
      clock.advance(50);
      TimerPump::fireDue();
      h.idle();
    }
    ASSERT_EQ(asked->getFrame(), nullptr) << "the answered question did not go at the idle";
    focus = h.frame()->getFocusView();
    pressAt(at, kSecondStamp);
    EXPECT_EQ(h.frame()->getFocusView(), focus) << "the second press took the keyboard";
    EXPECT_FALSE(e().userWorkUnderWay()) << "the second press began a piece of work";
  }
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  ASSERT_TRUE(h.settle());
  collect();

  EXPECT_EQ(receivedBy(1, guarded).size(), ok ? 1u : 0u) << "B was not reset as answered";
  EXPECT_TRUE(runs.empty()) << "the second press started a run";
  for (const size_t other : {size_t(0), size_t(2)})
    EXPECT_TRUE(received[other].empty()) << kDoorBoxNames[other] << " got a command";
  EXPECT_EQ(e().pendingQuestion, nullptr) << "the second press asked again";
  DrawnTexts texts;
  h.frame()->drawAll();
  EXPECT_FALSE(texts.contains(text)) << "the question is drawn again";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ADoubleClickedAnswerAcrossTheWrap,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kMoreResetOk, Ask::Status, "MoreResetOk"},
                              {false, kFactoryResetOk, Ask::Status, "FactoryResetOk"},
                              {false, kFactoryResetCancel, Ask::Status, "FactoryResetCancel"}})),
                         doorCaseName);

// ---- An entry ended by the window losing the keyboard commits to its own box.
//
// The CC field of B's input 1 opened and "42" typed; A asks for its repair page or its input 3 is
// pressed, and waits. Another window takes the keyboard: the entry commits to B's input 1, and A
// gets none of it. Then A is shown (with its page, or its input 3).
class AnEntryEndedByLosingTheKeyboard : public DoorWindow {};

TEST_P(AnEntryEndedByLosingTheKeyboard, CommitsToItsOwnBox) {
  const Ask ask = GetParam().ask;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(typeIntoCc("42"));
  forget();
  ASSERT_NO_FATAL_FAILURE(happen(ask));
  ASSERT_NO_FATAL_FAILURE(expectShowsB("while the entry is open"));
  h.frame()->platformOnActivate(false);
  h.idle();
  ASSERT_TRUE(h.settle());
  collect();
  const std::vector<sim::Report> toB = receivedBy(1, CommandCode::SetParameterNumber);
  ASSERT_EQ(toB.size(), 1u) << "B did not get its entry once";
  EXPECT_EQ(int(toB[0][1]), kWorkInput) << "another input of B";
  EXPECT_TRUE(receivedBy(0, CommandCode::SetParameterNumber).empty()) << "A got B's entry";
  EXPECT_TRUE(receivedBy(2, CommandCode::SetParameterNumber).empty()) << "C got B's entry";
  ASSERT_NO_FATAL_FAILURE(
      expectFollowsA(ask == Ask::LivePress ? kAskedInput : -1, "once the entry has ended"));
  if (ask == Ask::PageRequest) {
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; })) << "no page for A";
    EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(a()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, AnEntryEndedByLosingTheKeyboard,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::PageRequest, "PageRequest"},
                                                {false, 0, Ask::LivePress, "LivePress"}})),
    doorCaseName);

}  // namespace
}  // namespace zd::test
