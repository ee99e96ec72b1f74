// The idle's requests in the window, end to end with simulated boxes: a count of the boxes shows
// or hides the start-up notice together with the input page's controls, whenever in an idle the
// I/O thread writes it, also while the window takes an earlier one; mode chooser 2 lists what the
// current box offers after the user picks another box; the MODE buttons name the current input's
// types after their choosers are filled again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

using IdleRequestsTest = WindowBoxTest;

// Waits, without an idle, until the I/O thread asked the window to take this count of boxes.
bool countAsked(int count) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
  while (deviceCountRequest.load() != count) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The I/O thread writes the count the moment it counted the boxes, also in the middle of an idle.
// The program's idle step is the one place there to put it: after the idle acted on its page
// requests, before the rest of the idle. Only that step is needed: this window adds no controls of
// its own, takes no reports past the editor's and has no attention flash to stop.
class CountWrittenWhileIdling final : public EditorWindowActions {
 public:
  void addWindowControls(Editor&) override {}
  bool windowControlChanged(Editor&, CControl*) override { return false; }
  void windowIdle(Editor&) override {
    if (count >= 0) deviceCountRequest = std::exchange(count, -1);
  }
  // The editor's decoder handles every report; this window shows no report view of its own.
  void windowReport(const BoxAddress&, const Report64&) override {}
  void stopAttention() override {}

  int count = -1;
};

// Whether the window draws a text that holds these words.
bool drawsText(CFrame* frame, const std::string& words) {
  DrawnTexts texts;
  frame->drawAll();
  for (const DrawnText& t : texts.drawn)
    if (t.text.find(words) != std::string::npos) return true;
  return false;
}

// The box leaves and comes back, and the I/O thread's count reaches the window between two idles
// or while one runs. With no box the start-up notice covers the window and the input page's
// controls go; with exactly one box the notice goes and they come back.
TEST_F(IdleRequestsTest, TheNoticeAndTheControlsFollowEveryCountOfTheBoxes) {
  ASSERT_NO_FATAL_FAILURE(start());
  CountWrittenWhileIdling whileIdling;
  e().setWindowActions(&whileIdling);
  CView* modeButton = e().controlByTag(zd::tags::kMode[0]);
  const char* notice = "Plug-in MIDI Zandrel";
  ASSERT_TRUE(shown(modeButton));
  ASSERT_FALSE(drawsText(h.frame(), notice));

  for (const bool duringIdle : {false, true}) {
    SCOPED_TRACE(duringIdle ? "the count written while an idle runs" : "between two idles");
    // Each count is held back from the window until the test hands it over.
    auto handOver = [&](int count) {
      ASSERT_TRUE(countAsked(count));
      if (duringIdle) whileIdling.count = deviceCountRequest.exchange(-1);
      for (int i = 0; i < 3; ++i) h.idle();
    };

    h.unplug(box);
    ASSERT_NO_FATAL_FAILURE(handOver(0));
    ASSERT_EQ(deviceCount.load(), 0);
    EXPECT_TRUE(e().ownerNoticeLabel);
    EXPECT_FALSE(e().controlsEnabled);
    EXPECT_FALSE(shown(modeButton));
    EXPECT_EQ(e().layout->getBodyColor(), MakeCColor(0x7F, 0x7F, 0x7F, 0xFF));
    EXPECT_TRUE(drawsText(h.frame(), notice));

    box = h.plug(kExtendedModel, 1, {2, 9, 4, 0});
    ASSERT_NO_FATAL_FAILURE(handOver(1));
    ASSERT_EQ(deviceCount.load(), 1);
    EXPECT_EQ(e().ownerNoticeLabel, nullptr);
    EXPECT_TRUE(e().controlsEnabled);
    EXPECT_TRUE(shown(modeButton));
    EXPECT_EQ(e().layout->getBodyColor(), MakeCColor(0xE5, 0xE5, 0xE5, 0xFF));
    EXPECT_FALSE(drawsText(h.frame(), notice));
    ASSERT_TRUE(h.settle());
  }
  e().setWindowActions(nullptr);
}

// The window takes a count of the boxes while the I/O thread has already written another (it
// counted again meanwhile, the box gone): the later count is left for the next idle, which shows
// the start-up notice and hides the controls in the window's pixels.
TEST_F(IdleRequestsTest, ACountTakenLeavesAnotherCountWrittenMeanwhileForTheNextIdle) {
  ASSERT_NO_FATAL_FAILURE(start());
  CView* modeButton = e().controlByTag(zd::tags::kMode[0]);
  const char* notice = "Plug-in MIDI Zandrel";
  ASSERT_TRUE(shown(modeButton));
  ASSERT_FALSE(drawsText(h.frame(), notice));
  const WindowPixels withBox = windowPixels(h.frame(), e().layout);

  deviceCountRequest = 0;
  e().onDeviceCountChanged(1);  // the count the idle had taken before the 0 came
  EXPECT_EQ(deviceCountRequest.load(), 0) << "the later count was dropped";
  h.idle();
  EXPECT_TRUE(drawsText(h.frame(), notice));
  EXPECT_FALSE(shown(modeButton));
  EXPECT_FALSE(windowPixels(h.frame(), e().layout) == withBox);

  // The box is still there: its count brings the window back.
  deviceCountRequest = 1;
  h.idle();
  EXPECT_TRUE(shown(modeButton));
  EXPECT_FALSE(drawsText(h.frame(), notice));
}

// Whether a mode chooser lists the code.
bool lists(const VLAnimatedView* chooser, uint32_t code) {
  for (const auto& item : chooser->getItems())
    if (item->code == code) return true;
  return false;
}

// Two boxes: a box of the extended line with firmware 2.9.4 and a first-line box with 2.5. Mode
// chooser 2 lists what the box the user picks offers: key strokes and the Transformer's
// per-instance transpose only on the first.
TEST_F(IdleRequestsTest, ChooserTwoListsWhatThePickedBoxOffers) {
  std::shared_ptr<sim::SimBox> extended = h.plug(kExtendedModel, 1, {2, 9, 4, 0});
  std::shared_ptr<sim::SimBox> firstLine = h.plug(kFirstLineModel, 2, {2, 5, 0, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(deviceCount.load(), 2);
  struct Row {
    const char* box;
    const sim::SimBox* sim;
    bool keys, instanceTranspose;
  };
  const Row rows[] = {{"first line, 2.5", firstLine.get(), false, false},
                      {"extended, 2.9.4", extended.get(), true, true},
                      {"first line again", firstLine.get(), false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    const int device = EditorHarness::deviceOf(*row.sim);
    ASSERT_GE(device, 0);
    h.setValue("esl", float(device) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == device; }));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(lists(e().modeChooser2, 14), row.keys);
    EXPECT_EQ(lists(e().modeChooser2, 31), row.instanceTranspose);
  }
}

// The MODE buttons name the types the box reported for the current input's switches when their
// choosers are filled again, here at the first idles after the window opened again while the box
// answers nothing. A type the window was never told (the footswitch has no third switch) leaves
// its MODE button as the opened window captioned it.
TEST_F(IdleRequestsTest, TheModeButtonsNameTheStoredTypesAfterARefill) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Row {
    const char* what;
    int kind;
    int types[3];
    const char* captions[3];  // null: as the opened window captioned it
  };
  const Row rows[] = {
      {"footswitch", 3, {2, 9, 0}, {"Program Change", "Dual Control Change", nullptr}},
      {"three-button footswitch",
       6,
       {9, 1, 2},
       {"Dual Control Change", "Control Change", "Program Change"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(setKind(row.kind));
    send(CommandCode::SetFunctionType, float(row.types[0]) / 127.f);
    send(CommandCode::SetFunctionTypeSecond, float(row.types[1]) / 127.f);
    if (row.types[2] != 0) send(CommandCode::SetFunctionType, float(row.types[2]) / 127.f, 2);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    ASSERT_EQ(e().inputFunctionTypes[0][0], row.types[0]);
    ASSERT_EQ(e().inputFunctionTypes[0][1], row.types[1]);
    ASSERT_EQ(e().thirdFunctionTypes[0], row.types[2]);

    box->setMisbehaviour(sim::Misbehaviour::Silent);
    h.closeWindow();
    ASSERT_TRUE(h.openWindow());
    std::string opened[3];
    for (int n = 0; n < 3; ++n) opened[n] = e().modeButtons[n]->getText();
    for (int i = 0; i < 3; ++i) h.idle();
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(e().modeButtons[n]->getText(),
                std::string(row.captions[n] ? row.captions[n] : opened[n].c_str()))
          << "MODE button " << n + 1;
    EXPECT_TRUE(drawsText(h.frame(), row.captions[1])) << "MODE button 2 is shown";

    box->setMisbehaviour(sim::Misbehaviour::None);
    h.closeWindow();
    ASSERT_TRUE(h.openWindow());
    ASSERT_TRUE(h.settle());
  }
}

}  // namespace
}  // namespace zd::test
