// The boxes' reports against what the window shows, end to end with simulated boxes and the
// follow setting on: a page over the input page holds the window on its input whatever the box
// asks; an open mode chooser, the first or the second, holds it on its box; a channel report
// writes the channel on the pedal picture for the mode choosers whose modes show a channel, and
// only for those.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "ui/artwork/vl_animated_view.h"
#include "platform/gui/ctimer.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kZdxn4 = 8;  // four inputs: room for an input to follow
constexpr uint8_t kSelectsInput = 0x01;

// A live-event report of firmware 2.8 and later: one press on the input's first switch that asks
// the window to follow it.
sim::Report pressOn(int input) {
  sim::Report r(64, 0);
  r[1] = uint8_t(input << 1);
  r[2] = 127;
  r[4] = kSelectsInput;
  return r;
}

// Nothing holds a follow back but what the test puts in its way: the boxes' answers are in, the
// status countdown rests and the window's hold-off after its own commands has run out.
bool readyToFollow(EditorHarness& h) {
  if (!h.settle()) return false;
  if (!h.idleUntil([] { return statusCountdown.load() == -1; })) return false;
  holdOffTimer().start(0);
  return h.idleUntil([] { return !holdOffTimer().isRunning(); });
}

class ReportFollowTest : public ::testing::Test {
 protected:
  static EditorHarness::Options following() {
    EditorHarness::Options options;
    options.follow = true;
    return options;
  }
  ReportFollowTest() : h(following()) {}

  Editor& e() const { return h.editor(); }
  // The input's activation overlay, when the box's input is inactive, answered as a user would
  // (the window asks once the box's answers are in).
  void activate() {
    ASSERT_TRUE(h.settle());
    if (!e().activationOverlay) return;
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  // The page of a tab, shown.
  void openPage(const char* tab, const std::function<bool()>& shown) {
    h.setValue(tab, 1.f);
    ASSERT_TRUE(h.idleUntil(shown)) << tab;
    ASSERT_TRUE(h.settle());
  }

  EditorHarness h;
};

// A press on input 3 asks the window to follow it. Under the snapshot, routing, Transformer and
// monitor pages the window stays on input 1 and the box hears no selection; on the input page
// it follows. The snapshot and routing pages are the box's: the press waits and is followed once
// the page has gone; the Transformer and monitor pages show no input, and the press goes.
TEST_F(ReportFollowTest, APageOverTheInputPageHoldsTheInput) {
  auto box = h.plug(kZdxn4, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_EQ(currentInput.load(), 0);
  struct Row {
    const char* tab;
    std::function<bool()> open;
    bool follows;
    bool waits;  // followed once the page has gone
  };
  const Row rows[] = {{"vprs", [&] { return e().snapshotPage != nullptr; }, false, true},
                      {"adv", [&] { return e().routingPage != nullptr; }, false, true},
                      {"trns", [&] { return e().transformerPage != nullptr; }, false, false},
                      {"mm", [&] { return e().monitorPage != nullptr; }, false, false},
                      {"edtr", [] { return true; }, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tab);
    ASSERT_NO_FATAL_FAILURE(openPage(row.tab, row.open));
    ASSERT_TRUE(readyToFollow(h));
    box->clearWritten();
    box->queueReport(pressOn(2));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(currentInput.load(), row.follows ? 2 : 0);
    EXPECT_EQ(h.commands(*box, CommandCode::SelectInput).size(), row.follows ? 1u : 0u);
    if (!row.follows) {
      ASSERT_NO_FATAL_FAILURE(openPage("edtr", [&] { return !row.open(); }));
      ASSERT_TRUE(h.settle());
      for (int i = 0; i < 10; ++i) h.idle();
      EXPECT_EQ(currentInput.load(), row.waits ? 2 : 0) << "once the page has gone";
      // The user shows input 1 again.
      h.click("j0");
      ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == 0; }));
      ASSERT_TRUE(h.settle());
    }
  }
}

// A press on another box asks the window to follow that box. While the user has a mode chooser
// open, the first or the second, the window stays on its box; with both closed it follows.
TEST_F(ReportFollowTest, AnOpenModeChooserHoldsTheBox) {
  auto first = h.plug(kZdxn4, 1, {2, 9, 4, 0});
  auto second = h.plug(kZdxn4, 2, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(deviceCount.load(), 2);
  const int mine = EditorHarness::deviceOf(*first), other = EditorHarness::deviceOf(*second);
  ASSERT_GE(mine, 0);
  ASSERT_GE(other, 0);
  h.setValue("esl", float(mine) / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == mine; }));
  ASSERT_NO_FATAL_FAILURE(activate());
  // The choosers fade in and out on the kit's timers, which the window's run loop fires.
  auto choosersShown = [&](bool one, bool two) {
    return h.idleUntil([&] {
      TimerPump::fireDue();
      return e().modeChooser1->isShown() == one && e().modeChooser2->isShown() == two;
    });
  };
  struct Row {
    const char* modeButton;  // the MODE button whose chooser is open, none
    bool first, second;      // which chooser is open
    bool follows;
  };
  const Row rows[] = {
      {"xyz", true, false, false}, {"xyz2", false, true, false}, {nullptr, false, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.modeButton ? row.modeButton : "no chooser open");
    if (row.modeButton) h.setValue(row.modeButton, 1.f);
    ASSERT_TRUE(choosersShown(row.first, row.second));
    ASSERT_TRUE(readyToFollow(h));
    second->queueReport(pressOn(1));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(highlightedBoxIcon(), row.follows ? other : mine);
    if (row.modeButton) h.setValue(row.modeButton, 0.f);
    ASSERT_TRUE(choosersShown(false, false));
  }
}

// Report 0x81 with the Transformer's channel: the pedal picture's first text shows it when mode
// chooser 1 shows a mode that steps or jumps the channel, its second text when chooser 2 does.
TEST_F(ReportFollowTest, AChannelReportShowsOnTheChannelModesTexts) {
  auto box = h.plug(kZdxn4, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(activate());
  box->setInputType(0, int(PedalKind::Footswitch));
  constexpr int kJump = 20, kControlChange = 1;
  struct Row {
    int first, second;  // the two choosers' modes
    bool firstText, secondText;
  };
  const Row rows[] = {{kJump, kControlChange, true, false},
                      {kControlChange, kJump, false, true},
                      {kJump, kJump, true, true},
                      {kControlChange, kControlChange, false, false}};
  int channel = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "modes " << row.first << " and " << row.second);
    sendDeviceCommand(CommandCode::SetFunctionType, float(row.first) / 127.f, 0, 0, true, 0);
    sendDeviceCommand(CommandCode::SetFunctionTypeSecond, float(row.second) / 127.f, 0, 0, true, 0);
    sendDeviceCommand(CommandCode::RefreshInput, 0.f, 0, 0, true, 0);
    ASSERT_TRUE(h.idleUntil([&] {
      return e().modeChooser1->getSelectedCode() == uint32_t(row.first) &&
             e().modeChooser2->getSelectedCode() == uint32_t(row.second);
    }));
    ASSERT_TRUE(h.settle());
    Ped& ped = *e().pedalView;
    ped.clearValueText(0);
    ped.clearValueText(1);

    ++channel;
    sim::Report report(64, 0);
    report[0] = uint8_t(ReportId::InputState);
    report[4] = uint8_t(InputStateItem::Channel);
    report[8] = uint8_t(channel);
    box->queueReport(report);
    ASSERT_TRUE(h.idleUntil([&] { return e().devicePicture->channel() == channel; }));
    ASSERT_TRUE(h.settle());
    const std::string shown = std::to_string(channel);
    EXPECT_EQ(ped.valueText(0) == shown, row.firstText);
    EXPECT_EQ(ped.valueText(1) == shown, row.secondText);
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_EQ(texts.contains(shown), row.firstText || row.secondText);
  }
}

}  // namespace
}  // namespace zd::test
