// What keeps the window's own follow from undoing the user's view, end to end in the plug-in's
// window and the standalone program's, with the I/O thread running, the follow on and three boxes
// A, B (shown, its input 1) and C of three colours on the simulated bus. The user's work is a
// press held on CHANNEL (or, for the input chosen during a gesture, on a jack); what the window
// shows is read from the device chooser's icons and the header's jacks as the window draws them.
// - A follow held while the user worked, released into the window's hold-off (B's status restarted
//   it), waits again and goes once the hold-off has run out; a box touched meanwhile (its 0x8F)
//   is newer, and the held follow goes with it.
// - Once a held follow went to A, B's answers still on their way do not take the window back.
// - A box's 0x8F under the user's work changes nothing shown; its page opens for that box once
//   the work has ended.
// - The shown box's status under the user's work leaves the input the user chose, though a
//   follow chose another before.
// - The input a press chooses (a jack) is the press's: a wheel turned on CHANNEL before the
//   release changes that input.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "platform/os/clock.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/editor_harness.h"
#include "tests/support/manual_clock.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kZdxn4 = 8;  // four inputs
constexpr FirmwareVersion kFirmware{2, 9, 4, 0};
constexpr int kFirstInput = 0;
constexpr int kThirdInput = 2;
enum Box { kA, kB, kC };

class FollowGuard : public FirmwareWindowRig, public ::testing::TestWithParam<bool> {
 public:
  FollowGuard() : h(options()) {}
  void TearDown() override { finish(); }

  static EditorHarness::Options options() {
    EditorHarness::Options o;
    o.standalone = GetParam();
    o.follow = true;
    return o;
  }

  Editor& e() const { return h.editor(); }
  sim::SimBox& box(Box n) const { return *boxes[n]; }
  bool shows(Box n) const { return chosenDeviceId() == h.bus().deviceIdOf(boxes[n]); }
  int numberOf(Box n) const { return EditorHarness::deviceOf(box(n)); }
  ZandrelJack& jack(int input) const { return *e().devicePicture->jack(input); }
  CView* icon(Box n) const { return e().deviceSelector->icon(numberOf(n)); }
  WindowPixels pixels(CView* view) const { return windowPixels(h.frame(), view); }

  // ---- The user's hand.
  void pressAt(CPoint where) {
    at = where;
    h.frame()->onMouseMoved(at, CButtonState());
    h.frame()->onMouseDown(at, CButtonState(kLButton));
  }
  void pressOn(CView* view) {
    ASSERT_NE(view, nullptr);
    CPoint centre = view->getViewSize().getCenter();
    pressAt(view->localToFrame(centre));
  }
  void release() { h.frame()->onMouseUp(at, CButtonState(kLButton)); }
  // The pointer goes to CHANNEL (dragging what is pressed, if anything) and the wheel turns there.
  void turnChannel(CButtonState buttons) {
    CControl* channel = h.control("chan");
    ASSERT_NE(channel, nullptr);
    CPoint over = channel->getViewSize().getCenter();
    over = channel->localToFrame(over);
    h.frame()->onMouseMoved(over, buttons);
    h.frame()->onWheel(over, kMouseWheelAxisY, 1.f, buttons);
  }
  // The inputs of the box's channel changes since its last clearWritten; none is a failure.
  std::vector<int> channelChanges(Box n) {
    std::vector<int> inputs;
    for (const sim::Report& r : EditorHarness::commands(box(n), CommandCode::SetChannel))
      inputs.push_back(r[1]);
    EXPECT_FALSE(inputs.empty()) << "the wheel changed nothing";
    return inputs;
  }
  // The user's work: a press held on CHANNEL.
  void beginWork() { ASSERT_NO_FATAL_FAILURE(pressOn(h.control("chan"))); }

  // ---- The window settling.
  void still() { ASSERT_TRUE(h.still()); }
  // The plug-in's window asks to activate an input it has not heard of as active, once the box
  // has answered: the user does.
  void activate() {
    ASSERT_TRUE(h.settle());
    if (!e().activationOverlay) return;
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  void chooseBox(Box n) {
    h.setValue("esl", float(numberOf(n)) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return shows(n); }));
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
  }
  void chooseInput(int input) {
    ASSERT_NO_FATAL_FAILURE(pressOn(&jack(input)));
    release();
    // The pointer rests on the big pedal picture, where it lights no jack or icon.
    CPoint away = e().pedalView->getViewSize().getCenter();
    h.frame()->onMouseMoved(e().pedalView->localToFrame(away), CButtonState());
    ASSERT_TRUE(h.idleUntil([&] { return currentInput.load() == input; }));
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
  }
  // Nothing but the user's work holds a follow back: the status countdown rests and the hold-off
  // after the window's own commands has run out.
  void readyToFollow() {
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }));
    ASSERT_TRUE(h.idleUntil([] { return !holdOffTimer().isRunning(); }));
  }

  // ---- What the boxes do.
  // A press on the box's input 3 that asks the window to show it, and its release.
  void pressThirdInputOf(Box n) {
    box(n).sendLiveEvents({{kThirdInput, 0, 127, live::kSelectsInput}});
    box(n).sendLiveEvents({{kThirdInput, 0, 0, live::kHoldsSelection}});
    ASSERT_TRUE(h.settle());
  }
  // The box asks for its firmware page (report 0x8F; byte 4: 0xFE asks for none).
  void askForPage(Box n, uint8_t page) {
    sim::Report request(64, 0);
    request[0] = uint8_t(ReportId::FirmwareRequest);
    request[4] = page;
    box(n).queueReport(request);
    ASSERT_TRUE(h.settle());
  }
  // The box answers a command of the window's (sent from here, as the window sends it); the
  // answers shown.
  void answers(Box n, CommandCode code, int input) {
    sendDeviceCommand(code, 1.f / 127.f, numberOf(n), uint8_t(input), true, 0);
    ASSERT_TRUE(h.settle());
  }

  // A, B and C; B shown with its input 1, as the user left it. A's icon's looks chosen and not.
  void start() {
    for (const int unit : {0, 1, 2}) boxes.push_back(h.plug(kZdxn4, unit, kFirmware));
    ASSERT_TRUE(h.start());
    wire(e());
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(chooseBox(kA));
    aChosen = pixels(icon(kA));
    ASSERT_NO_FATAL_FAILURE(chooseBox(kB));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kFirstInput));
    aNotChosen = pixels(icon(kA));
    ASSERT_FALSE(aChosen == aNotChosen) << "A's icon looks the same chosen or not";
  }
  // The window shows B as it did before the work, A's icon drawn not chosen.
  void expectShowsB(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(shows(kB)) << "the window shows another box";
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(icon(kA)) == aNotChosen) << "A's icon is drawn chosen";
  }

  // While B's CHANNEL is held, A asks to be followed and is held. The clock then stands still
  // and B's status restarts the hold-off; the press ends, and the follow, released into the
  // hold-off, waits again.
  void holdAsFollowIntoTheHoldOff(std::optional<ManualClock>& clock) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    ASSERT_NO_FATAL_FAILURE(beginWork());
    ASSERT_NO_FATAL_FAILURE(pressThirdInputOf(kA));
    ASSERT_TRUE(shows(kB)) << "A was followed under the user's work";
    clock.emplace(zd::os::steadyMs());
    ASSERT_NO_FATAL_FAILURE(answers(kB, CommandCode::Refresh, kFirstInput));
    ASSERT_TRUE(holdOffTimer().isRunning()) << "B's status did not restart the hold-off";
    release();
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(shows(kB)) << "A was followed during the hold-off";
  }

  mutable EditorHarness h;
  std::vector<std::shared_ptr<sim::SimBox>> boxes;  // A, B, C
  CPoint at;
  WindowPixels aChosen, aNotChosen;
};

// The follow released into the hold-off is held again, not dropped: A is shown once the hold-off
// has run out.
TEST_P(FollowGuard, AFollowReleasedIntoTheHoldOffWaitsAndGoes) {
  std::optional<ManualClock> clock;
  ASSERT_NO_FATAL_FAILURE(holdAsFollowIntoTheHoldOff(clock));
  ASSERT_NO_FATAL_FAILURE(expectShowsB("during the hold-off"));
  clock.reset();
  ASSERT_TRUE(h.idleUntil([&] { return shows(kA); }))
      << "A was not followed once the hold-off had run out";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(icon(kA)) == aChosen) << "A's icon is not drawn chosen";
}

// C is touched (its 0x8F, asking for no page) while A's follow waits out the hold-off: C becomes
// the box shown, and A's older follow went with C's. Once the hold-off has run out, C stays and
// A's icon is not drawn chosen.
TEST_P(FollowGuard, ATouchFollowedDropsTheFollowHeldBeforeIt) {
  std::optional<ManualClock> clock;
  ASSERT_NO_FATAL_FAILURE(holdAsFollowIntoTheHoldOff(clock));
  ASSERT_NO_FATAL_FAILURE(askForPage(kC, 0xFE));
  ASSERT_TRUE(shows(kC)) << "the touch was not followed";
  clock.reset();
  ASSERT_TRUE(h.idleUntil([] { return !holdOffTimer().isRunning(); }));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(shows(kC)) << "the older follow took the window from C";
  EXPECT_TRUE(pixels(icon(kA)) == aNotChosen) << "A's icon is drawn chosen";
}

// A's follow, held while the user worked on B, goes once the press ends; B's answers to a command
// of the work, read before that idle and handled after the follow, leave the window on A, which
// is slow to answer the follow's own refresh.
TEST_P(FollowGuard, TheBoxLeftBehindDoesNotTakeTheWindowBack) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(beginWork());
  ASSERT_NO_FATAL_FAILURE(pressThirdInputOf(kA));
  ASSERT_TRUE(shows(kB));
  ASSERT_TRUE(h.idleUntil([] { return !holdOffTimer().isRunning(); }));
  // B's answers are read, not shown yet: the window's next idle shows them.
  sendDeviceCommand(CommandCode::RefreshInput, 0.f, numberOf(kB), uint8_t(kFirstInput), true, 0);
  HID_Platform& hid = hidManager();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
  while (box(kB).pendingReports() > 0 || !hid.ioLoopWaiting() || hid.packetRing.empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "B's answers were not read";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  box(kA).setMisbehaviour(sim::Misbehaviour::Silent);
  release();
  h.idle();
  ASSERT_TRUE(h.settle());
  box(kA).setMisbehaviour(sim::Misbehaviour::None);
  EXPECT_TRUE(shows(kA)) << "B's late answers took the window back";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(icon(kA)) == aChosen) << "A's icon is not drawn chosen";
}

// A asks for its firmware page naming its own model while CHANNEL is held on B: B stays shown and
// no page opens. Once the press ends, the page opens for A.
TEST_P(FollowGuard, ABoxsPageRequestUnderWorkLeavesTheBoxShown) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(beginWork());
  constexpr uint8_t kAsModelAndColour = kZdxn4;  // A is of the first colour
  ASSERT_NO_FATAL_FAILURE(askForPage(kA, kAsModelAndColour));
  for (int i = 0; i < 10; ++i) h.idle();
  EXPECT_EQ(e().firmwarePage, nullptr) << "the page opened under the user's work";
  ASSERT_NO_FATAL_FAILURE(expectShowsB("while CHANNEL is held"));
  release();
  ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }))
      << "the page did not open once the press ended";
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(shows(kA));
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, h.bus().deviceIdOf(boxes[kA]));
  EXPECT_EQ(e().firmwarePage->expected(), kAsModelAndColour);
}

// A's press on its input 3 was followed (A shown with input 3); the user then chose A's input 1
// and holds CHANNEL. A's status, which applies the last follow's input again when nobody works,
// leaves input 1 shown: drawn chosen, and the input that the user's next change reaches.
TEST_P(FollowGuard, AStatusUnderWorkLeavesTheInputShown) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(pressThirdInputOf(kA));
  ASSERT_TRUE(h.idleUntil([&] { return shows(kA) && currentInput.load() == kThirdInput; }));
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels firstNotChosen = pixels(&jack(kFirstInput));
  ASSERT_NO_FATAL_FAILURE(chooseInput(kFirstInput));
  const WindowPixels thirdNotChosen = pixels(&jack(kThirdInput));
  const WindowPixels firstChosen = pixels(&jack(kFirstInput));
  ASSERT_FALSE(firstChosen == firstNotChosen) << "a jack looks the same chosen or not";

  ASSERT_NO_FATAL_FAILURE(beginWork());
  ASSERT_NO_FATAL_FAILURE(answers(kA, CommandCode::Refresh, kFirstInput));
  EXPECT_EQ(currentInput.load(), kFirstInput) << "the status chose another input";
  ASSERT_NO_FATAL_FAILURE(still());
  EXPECT_TRUE(pixels(&jack(kFirstInput)) == firstChosen) << "input 1 is not drawn chosen";
  EXPECT_TRUE(pixels(&jack(kThirdInput)) == thirdNotChosen) << "input 3 is drawn chosen";
  release();
  ASSERT_TRUE(h.settle());
  box(kA).clearWritten();
  ASSERT_NO_FATAL_FAILURE(turnChannel(CButtonState()));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(channelChanges(kA), std::vector<int>{kFirstInput}) << "another input changed";
}

// A press on B's jack 3 chooses input 3; held, the pointer goes to CHANNEL and the wheel turns
// there before the release: the change goes to input 3, the input the press chose and the window
// shows, and to no other.
TEST_P(FollowGuard, AnInputChosenDuringAPressIsThePresss) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(chooseInput(kThirdInput));  // active in the plug-in's window too
  ASSERT_NO_FATAL_FAILURE(chooseInput(kFirstInput));
  box(kB).clearWritten();
  ASSERT_NO_FATAL_FAILURE(pressOn(&jack(kThirdInput)));
  ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kThirdInput; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(turnChannel(CButtonState(kLButton)));
  release();
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(channelChanges(kB), std::vector<int>{kThirdInput}) << "another input changed";
}

// The box that sent a 0x8F becomes the box the window acts on, and is drawn chosen: the device
// chooser shows it chosen (and, without a page, its input page) where the window's next edit goes.
TEST_P(FollowGuard, ABoxThatAsksIsDrawnChosen) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (const uint8_t page : {uint8_t(0xFE), uint8_t(kZdxn4)}) {  // none, its repair page
    SCOPED_TRACE(int(page));
    ASSERT_NO_FATAL_FAILURE(chooseBox(kB));
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    ASSERT_NO_FATAL_FAILURE(askForPage(kA, page));
    ASSERT_TRUE(shows(kA)) << "A was not followed";
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(icon(kA)) == aChosen) << "A's icon is not drawn chosen";
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, FollowGuard, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

}  // namespace
}  // namespace zd::test
