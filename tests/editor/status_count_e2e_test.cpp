// The count of the boxes' states after a change of boxes, and what the window shows around it,
// end to end in the plug-in's window and the standalone program's, with the I/O thread running,
// the follow on and three boxes A (a ZDX), B (a ZDXN4, shown with its input 1) and C on the
// simulated bus. What the window shows is read from the device chooser's icons, the header's
// jacks and the firmware page's texts as the window draws them.
// - A box that answers nothing holds no follow for long: a press during the count is followed.
// - A late answer of a box the user did not touch does not take the window over the touch.
// - A touch held for the count or the hold-off is followed across a rescan of the boxes.
// - A firmware page opened after a change of boxes, before its box answered, shows no firmware
//   and offers no UPDATE until its box has told its own.
// - Repair clicked right after the asking box's first answers repairs that box with its program
//   and sends it none of the settings of the box shown before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "platform/os/clock.h"
#include "tests/support/wait_limit.h"
#include "tests/editor/door_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/manual_clock.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Longer than the count may wait for a box that answers nothing, many times over.
constexpr int kFollowWithinMs = kStateWaitMs;

class StatusCount : public DoorWindow {
 public:
  // C answers nothing; a box arrives ahead of the others and every box is asked for its state:
  // the count waits for C.
  void countWaitingForC() {
    c().setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  }
  // The press's events, read but not waited for.
  static void pressed(sim::SimBox& box, int input) {
    box.sendLiveEvents({{input, 0, 127, live::kSelectsInput}});
    box.sendLiveEvents({{input, 0, 0, live::kHoldsSelection}});
  }
  std::string waitingFor() const {
    return " (the window still waits for " + std::to_string(statusCountdown.load()) +
           " status reports)";
  }
};

// ---- A box that answers nothing holds no follow for long.
//
// C answers nothing; D arrives and the window counts the boxes' states. A's input 3 is pressed
// during the count: A is shown with its input 3, drawn chosen, within the state wait. Or B's
// input 3 is pressed: input 3 is shown.
enum PressedBox { kOtherBox, kShownBox };

class ASilentBoxInTheCount : public StatusCount {};

TEST_P(ASilentBoxInTheCount, HoldsNoFollowForLong) {
  const bool other = GetParam().row == kOtherBox;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  WindowPixels bJack3Chosen;
  if (!other) {
    ASSERT_NO_FATAL_FAILURE(chooseInput(kAskedInput));
    bJack3Chosen = pixels(&jack(kAskedInput));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  }
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(countWaitingForC());
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  pressed(other ? a() : b(), kAskedInput);
  if (other) {
    ASSERT_TRUE(h.idleUntil([&] { return shows(a()) && currentInput.load() == kAskedInput; },
                            kFollowWithinMs))
        << "A's press was not followed" << waitingFor();
    ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after the count"));
  } else {
    ASSERT_TRUE(h.idleUntil([&] { return currentInput.load() == kAskedInput; }, kFollowWithinMs))
        << "B's press was not followed" << waitingFor();
    EXPECT_TRUE(shows(b()));
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(&jack(kAskedInput)) == bJack3Chosen) << "input 3 is not drawn chosen";
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ASilentBoxInTheCount,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kOtherBox, Ask::LivePress, "OtherBoxPressed"},
                              {false, kShownBox, Ask::LivePress, "ShownBoxPressed"}})),
                         doorCaseName);

// ---- A late answer after a touch.
//
// As above, A's input 3 is pressed during the count. C answers 0.8 s after the press (before the
// count would give up on it), or 2 s after it, once A was followed. A is shown with its input 3,
// drawn chosen, and stays so: C, which the user did not touch, never takes the window.
enum LateAnswer { kAnswersSoon, kAnswersAfterTheFollow };

class ALateAnswerAfterATouch : public StatusCount {};

TEST_P(ALateAnswerAfterATouch, LeavesTheTouchedBoxShown) {
  const bool afterFollow = GetParam().row == kAnswersAfterTheFollow;
  const int64_t delayMs = afterFollow ? 2000 : 800;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(countWaitingForC());
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  const int64_t pressedAt = zd::os::steadyMs();
  pressed(a(), kAskedInput);
  if (afterFollow) {
    ASSERT_TRUE(h.idleUntil([&] { return shows(a()) && currentInput.load() == kAskedInput; },
                            kFollowWithinMs))
        << "A's press was not followed" << waitingFor();
  }
  ASSERT_TRUE(h.idleUntil([&] { return zd::os::steadyMs() >= pressedAt + delayMs; }));
  c().setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_NO_FATAL_FAILURE(answersARefresh(c()));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "after C's late answer"));
  ASSERT_NO_FATAL_FAILURE(followTime());
  EXPECT_TRUE(shows(a())) << (shows(c()) ? "C's late answer took the window" : "A is not shown");
  EXPECT_EQ(currentInput.load(), kAskedInput) << "the input pressed is not shown";
  EXPECT_FALSE(pixels(iconOf(a())) == aIconBeforeTouch) << "A's icon is drawn as before";
  EXPECT_TRUE(pixels(&jack(kAskedInput)) == aJack3Chosen) << "input 3 is not drawn chosen";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ALateAnswerAfterATouch,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kAnswersSoon, Ask::LivePress, "AnswersAfter800ms"},
                              {false, kAnswersAfterTheFollow, Ask::LivePress, "AnswersAfter2s"}})),
                         doorCaseName);

// ---- A touch held across a rescan.
//
// The clock stands still. A's input 3 is pressed while the count waits for C (C answers nothing;
// D arrived), or while the window's hold-off runs (B's status restarted it). Then a fourth box
// leaves and comes again ten times (D, or a box E plugged for it), the window idling all the
// while: the I/O thread rebuilds its list of boxes each time. Once C has answered and the clock
// runs again, A is shown with its input 3: a touch held is not lost as if its box had left.
enum HeldFor { kTheCount, kTheHoldOff };

class ATouchHeldAcrossARescan : public StatusCount {
 public:
  // The window idles without a pause until the box is open (or closed) and the window has taken
  // the count of boxes.
  bool idleUntilCounted(const sim::SimBox& box, bool open) {
    // (The test's clock may stand still: the time is the machine's.)
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    const int count = open ? 4 : 3;
    while ((EditorHarness::deviceOf(box) >= 0) != open || deviceCount.load() != count) {
      h.idle();
      if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
  }
};

TEST_P(ATouchHeldAcrossARescan, IsFollowedOnceItMayGo) {
  const bool count = GetParam().row == kTheCount;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(followTime());
  std::optional<ManualClock> clock;
  std::shared_ptr<sim::SimBox> fourth;
  if (count) {
    // The clock stands still: however slow the machine, the count waits for C until C answers.
    clock.emplace(zd::os::steadyMs());
    ASSERT_NO_FATAL_FAILURE(countWaitingForC());
    fourth = rig.arrived;
  } else {
    fourth = h.plug(kZdxn4, 3, kFirmware);
    ASSERT_TRUE(idleUntilCounted(*fourth, true));
    ASSERT_NO_FATAL_FAILURE(followTime());
    clock.emplace(zd::os::steadyMs());
    ASSERT_NO_FATAL_FAILURE(answersARefresh(b()));
  }
  ASSERT_NO_FATAL_FAILURE(noteAIconBeforeTouch());
  ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
  ASSERT_TRUE(shows(b())) << "A's press was followed at once: nothing held it";

  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    h.unplug(fourth);
    ASSERT_TRUE(idleUntilCounted(*fourth, false)) << "the fourth box's leaving was not counted";
    fourth = h.plug(kZdxn4, 3, kFirmware);
    ASSERT_TRUE(idleUntilCounted(*fourth, true)) << "the fourth box's coming was not counted";
  }
  if (count) {
    c().setMisbehaviour(sim::Misbehaviour::None);
    ASSERT_NO_FATAL_FAILURE(answersARefresh(c()));
  }
  clock.reset();
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "once the touch held may go"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ATouchHeldAcrossARescan,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kTheCount, Ask::LivePress, "HeldForTheCount"},
                              {false, kTheHoldOff, Ask::LivePress, "HeldForTheHoldOff"}})),
                         doorCaseName);

// ---- The firmware page after a recount.
//
// A box arrives and the window counts the boxes again; the page's box answers nothing for a
// while. The user opens B's firmware page, B asks for its repair page, or A does. The page is that
// box's and says "Current Firmware: ---": never "Current Firmware: 1.0.0.0" or "The firmware for
// this device needs to be updated.". The page the user opened offers no UPDATE; a repair page
// offers its Repair, which the box asked for whatever its version. Once the box has answered, a
// repair page shows its own firmware, 2.9.4.0; the page the user opened shows it too, unless the
// box's report of a firmware up to date closed it, as such a report closes the page.
enum PageOpener { kTheUser, kTheShownBox, kAnotherBox };

class AFirmwarePageAfterARecount : public StatusCount {};

TEST_P(AFirmwarePageAfterARecount, WaitsForItsBoxsAnswer) {
  const int opener = GetParam().row;
  sim::SimBox* pageBox = nullptr;
  ASSERT_NO_FATAL_FAILURE(start());
  pageBox = opener == kAnotherBox ? &a() : &b();
  ASSERT_NO_FATAL_FAILURE(followTime());
  pageBox->setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();

  DrawnTexts said;  // every drawing from the page's opening on
  switch (opener) {
    case kTheUser: ASSERT_NO_FATAL_FAILURE(openFirmwarePage()); break;
    case kTheShownBox: ASSERT_NO_FATAL_FAILURE(asksForItsPage(b(), 1)); break;
    case kAnotherBox: ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0)); break;
  }
  ASSERT_TRUE(h.idleUntil([&] {
    h.frame()->drawAll();
    return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(*pageBox);
  })) << "no page for the box";
  for (int i = 0; i < 10; ++i) {
    h.idle();
    h.frame()->drawAll();
  }
  EXPECT_TRUE(said.contains("Current Firmware: ---")) << "the page shows a firmware as its box's";
  EXPECT_FALSE(said.contains("Current Firmware: 1.0.0.0")) << "the page shows a made-up firmware";
  EXPECT_FALSE(said.contains("The firmware for this device needs to be updated."))
      << "the page asks to update a box whose firmware it does not know";
  VLTextButton* update = e().firmwarePage->updateButton();
  if (opener == kTheUser) {
    EXPECT_FALSE(update && update->isShown()) << "the page offers UPDATE before its box answered";
  }

  pageBox->setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_NO_FATAL_FAILURE(answersARefresh(*pageBox));
  ASSERT_TRUE(h.idleUntil([&] {
    if (!e().firmwarePage) return opener == kTheUser;
    return e().firmwarePage->versionText(0) == "Current Firmware: 2.9.4.0";
  })) << "the page does not show its box's firmware once the box told it";
  if (!e().firmwarePage) return;
  DrawnTexts texts;
  h.frame()->drawAll();
  EXPECT_TRUE(texts.contains("Current Firmware: 2.9.4.0"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AFirmwarePageAfterARecount,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kTheUser, Ask::Status, "OpenedByTheUser"},
                              {false, kTheShownBox, Ask::PageRequest, "AskedForByTheShownBox"},
                              {false, kAnotherBox, Ask::PageRequest, "AskedForByAnotherBox"}})),
                         doorCaseName);

// ---- Repair right after the asking box's first answers.
//
// B is MIDI-only with its keyboard interface off; A (firmware 2.9.4.1) is neither. A asks for its
// repair page while the user holds CHANNEL on B, and A's first answers (its state, as the window
// asks every box after a change of boxes) come while the press is held; then the press ends. Or A
// asks with nothing under way. In the idle that first shows A's page with A's own firmware and
// Repair, the user clicks Repair: the run starts on A with A's program, and A is sent none of B's
// keyboard, MIDI-only or colour settings.
enum RepairCase { kHeldUnderAPress, kAtRest };

class RepairRightAfterTheAnswers : public StatusCount {};

TEST_P(RepairRightAfterTheAnswers, RepairsTheAskingBoxAlone) {
  const bool held = GetParam().row == kHeldUnderAPress;
  ThreeBoxes boxes;
  boxes.a = FirmwareVersion{2, 9, 4, 1};
  ASSERT_NO_FATAL_FAILURE(start(boxes));
  const int bNumber = EditorHarness::deviceOf(b());
  sendDeviceCommand(CommandCode::SetMidiOnly, 1.f, bNumber, uint8_t(kWorkInput), true, 0);
  sendDeviceCommand(CommandCode::SetKeyboardDisabled, 1.f, bNumber, uint8_t(kWorkInput), true, 0);
  ASSERT_NO_FATAL_FAILURE(answersARefresh(b()));
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NE(currentStatusWord().bytes[3] & kStatusMidiOnly, 0) << "B is not MIDI-only";

  if (held) {
    ASSERT_NO_FATAL_FAILURE(pressView(h.control("chan")));
  }
  forget();
  a().queueReport(pageRequestOf(a(), 0));
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return a().pendingReports() == 0; }, kStateWaitMs));
  if (held) {
    ASSERT_NO_FATAL_FAILURE(answersARefresh(a()));
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(e().firmwarePage, nullptr) << "the page opened under the press";
    ASSERT_TRUE(shows(b())) << "the window left B under the press";
    release();
  }
  ASSERT_TRUE(h.idleUntil(
      [&] {
        FirmwareUpdater* page = e().firmwarePage;
        return page && page->boxAddress().deviceId == id(a()) &&
               page->versionText(0) == "Current Firmware: 2.9.4.1" && page->updateButton() &&
               page->updateButton()->isShown();
      },
      kFollowWithinMs))
      << "no Repair on a page that shows A's firmware ("
      << (e().firmwarePage ? "a page for " + std::string(shows(a()) ? "A" : "another box")
                           : std::string("no page"))
      << ")";
  ASSERT_NO_FATAL_FAILURE(clickView(e().firmwarePage->updateButton()));
  ASSERT_TRUE(h.settle());
  collect();
  for (const CommandCode code :
       {CommandCode::SetKeyboardDisabled, CommandCode::SetMidiOnly, CommandCode::SetDeviceColor})
    EXPECT_TRUE(receivedBy(0, code).empty()) << "A got command " << int(code) << " of B's settings";
  ASSERT_EQ(runs.size(), 1u) << "Repair started no run";
  EXPECT_EQ(runs[0].box.deviceId, id(a())) << "the run went to another box";
  EXPECT_EQ(int(runs[0].usageOverride), typeCodeOfModel(a().modelIndex()))
      << "the run writes another model's program";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, RepairRightAfterTheAnswers,
                         ::testing::ValuesIn(doorCasesInBothWindows(
                             {{false, kHeldUnderAPress, Ask::PageRequest, "HeldUnderAPress"},
                              {false, kAtRest, Ask::PageRequest, "AtRest"}})),
                         doorCaseName);

}  // namespace
}  // namespace zd::test
