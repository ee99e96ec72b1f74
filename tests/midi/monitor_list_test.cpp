// The monitor list on an offscreen frame: the ring of 1000 records with auto-scroll on and off,
// the wheel, dragging the list and dragging the knob (all clamped), the "Scroll" button that a
// user's scrolling switches off, and the newest row's highlight that ends 100 ms after the last
// record.
#include <gtest/gtest.h>

#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/toolkit/vl_button.h"

namespace zd::test {
namespace {

using VSTGUI::CRect;

// 400 x 300: rows of 20, the scroll strip 20 wide at the right, the knob 20 x 20.
constexpr double kWidth = 400, kHeight = 300, kRow = 20;

// The number travels in value1, so a test can tell from what a row shows which record it holds. It
// must fit in 16 bits; the highest one used here is 1010.
MonitorRecord numbered(int n) {
  MonitorRecord r;
  r.status = MonitorRecord::kControlChange;
  r.channel = 1;
  r.value1 = static_cast<uint16_t>(n);
  r.value2 = 64;
  return r;
}

class MonitorListTest : public ::testing::Test {
 protected:
  // The frame is 40 higher than the list, which puts the button below it, so clicks and drags on
  // the list never land on the button. The button is switched on by hand to match a list that
  // starts out following the newest record, and then linked so the list can switch it off.
  MonitorListTest() : f(kWidth, kHeight + 40) {
    list = f.add(new VL_MIDI_MonitorView(CRect(0, 0, kWidth, kHeight), 1.f));
    scroll = f.add(new VLButton(CRect(0, kHeight, 40, kHeight + 40), nullptr, 1, 1.f, nullptr,
                                nullptr, nullptr, nullptr));
    scroll->setValue(1.f);
    list->setScrollButton(scroll);
    f.drawAll();
  }
  void push(int from, int to) {
    // The end is exclusive: push(0, 100) sends 0 to 99, and push(100, 101) carries on without a
    // gap.
    for (int n = from; n < to; ++n) list->pushRecord(numbered(n));
  }
  // The first values shown in rows 0..14 (-1 for an empty row).
  std::vector<int> shown() const {
    std::vector<int> out;
    for (int i = 0; i < VL_MIDI_MonitorView::kRows; ++i) {
      // Rows count from the first visible one, so the result depends on the scroll position as
      // well as on the ring's contents.
      const MonitorRecord* r = list->rowRecord(i);
      out.push_back(r ? r->value1 : -1);
    }
    return out;
  }
  static std::vector<int> range(int first) {
    std::vector<int> out;
    for (int i = 0; i < VL_MIDI_MonitorView::kRows; ++i) out.push_back(first + i);
    return out;
  }
  // A scroll by the user has to change both the list's own state and the linked button, so the two
  // are checked together.
  void expectUserTookOver() {
    EXPECT_FALSE(list->isAutoScroll());
    EXPECT_EQ(scroll->getValue(), 0.f) << "the Scroll button goes off";
  }

  ToolkitFrame f;
  MouseScript mouse{f.frame};
  VL_MIDI_MonitorView* list;
  VLButton* scroll;
};

TEST_F(MonitorListTest, AfterOneThousandAndOneRecordsTheOldestIsGoneAndTheNewestShow) {
  push(0, 1001);
  // Numbers 0 to 1000 were sent and the ring keeps 1 to 1000, so index i holds number i + 1. The
  // last 15 rows start at index 1000 - 15 = 985, which holds number 986.
  EXPECT_EQ(list->getCount(), 1000);
  EXPECT_EQ(list->recordAt(0).value1, 1) << "record 0 was dropped";
  EXPECT_EQ(list->recordAt(999).value1, 1000);
  EXPECT_EQ(list->getFirstVisible(), 985);
  EXPECT_EQ(shown(), range(986));
}

TEST_F(MonitorListTest, WithoutAutoScrollTheViewStaysAndRowsAcrossTheWrapReadBack) {
  list->setAutoScroll(false);
  push(0, 1001);
  // The first visible row is an index into the held records. It stays 0 while the record found
  // there changes from 0 to 1.
  EXPECT_EQ(list->getFirstVisible(), 0);
  EXPECT_EQ(shown(), range(1)) << "the oldest held records";
  // Scrolled to the end, the rows lie across the ring's wrap (the newest is in slot 0).
  EXPECT_TRUE(mouse.wheel(100, 100, -2000.f));
  // The wheel asked for 2000 rows down; the end is 1000 held less 15 shown.
  EXPECT_EQ(list->getFirstVisible(), 985);
  EXPECT_EQ(shown(), range(986));
  // Further records shift the held window under an unmoved first row.
  push(1001, 1011);
  // Ten more records push out the ten oldest, so index 985 now holds 986 + 10 = 996.
  EXPECT_EQ(list->getFirstVisible(), 985);
  EXPECT_EQ(shown(), range(996));
}

TEST_F(MonitorListTest, FifteenOrFewerRecordsHaveNoScrollBarAndDoNotScroll) {
  push(0, 15);
  f.drawAll();
  // This is taken near the top of the strip. The wheel has switched following off by the time the
  // 16th record arrives, so the view stays at row 0 and the knob appears at this very spot.
  const VSTGUI::CColor empty = f.pixel(int(kWidth - 10), 5);
  // With exactly 15 records the only valid first row is 0. The wheel is still accepted, and it
  // still counts as the user taking over.
  EXPECT_TRUE(mouse.wheel(100, 100, 3.f));
  EXPECT_TRUE(mouse.wheel(100, 100, -3.f));
  EXPECT_EQ(list->getFirstVisible(), 0);
  EXPECT_EQ(shown(), range(0));
  expectUserTookOver();
  push(15, 16);
  f.drawAll();
  EXPECT_NE(f.pixel(int(kWidth - 10), 5), empty) << "the 16th record brings the knob";
}

TEST_F(MonitorListTest, WheelScrollsClampedAndStopsFollowing) {
  push(0, 100);
  ASSERT_EQ(list->getFirstVisible(), 85);
  const struct {
    float distance;
    int first;
  } steps[] = {{3.f, 82}, {-1.f, 83}, {0.5f, 82}, {1000.f, 0}, {1.f, 0}, {-1000.f, 85}, {-1.f, 85}};
  // Each step starts where the previous one ended, and a positive distance goes towards older
  // records: 85 - 3 = 82, then 83. The half step still moves a whole row, back to 82.
  for (const auto& s : steps) {
    EXPECT_TRUE(mouse.wheel(100, 100, s.distance));
    EXPECT_EQ(list->getFirstVisible(), s.first) << "after " << s.distance;
  }
  expectUserTookOver();
  push(100, 101);
  // With 101 records a following list would be at 86.
  EXPECT_EQ(list->getFirstVisible(), 85) << "no longer follows the newest";
}

TEST_F(MonitorListTest, DraggingTheListIsClamped) {
  push(0, 100);
  list->setAutoScroll(false);
  // 40 rows up from 85 gives 45, which leaves room to drag both ways.
  mouse.wheel(100, 100, 40.f);
  ASSERT_EQ(list->getFirstVisible(), 45);
  mouse.down(100, 150);
  expectUserTookOver();
  const struct {
    double y;
    int first;
  } moves[] = {{150 - 3 * kRow, 48}, {150 + 2 * kRow, 43}, {150 - 10, 45}, {-5000, 85}, {5000, 0}};
  // Distances count from the press at 150, not from the previous move. 60 up is three rows, 45 + 3
  // = 48; 40 down is two, 45 - 2 = 43; 10 is only half a row and leaves 45.
  for (const auto& m : moves) {
    mouse.move(100, m.y, VSTGUI::kLButton);
    EXPECT_EQ(list->getFirstVisible(), m.first) << "at y " << m.y;
  }
  mouse.up(100, 5000);
  mouse.move(100, 100);
  EXPECT_EQ(list->getFirstVisible(), 0) << "a move after the release scrolls nothing";
}

TEST_F(MonitorListTest, DraggingTheKnobIsClamped) {
  push(0, 100);
  f.drawAll();
  // This is a copy, so it keeps the starting position while the drags below move the knob.
  const CRect knob = list->getKnobRect();
  EXPECT_EQ(knob, CRect(kWidth - 20, kHeight - 20, kWidth, kHeight)) << "the newest: at the end";
  mouse.move(knob.getCenter().x, knob.getCenter().y);
  mouse.down(knob.getCenter().x, knob.getCenter().y);
  const struct {
    double y;
    int first;
  } moves[] = {{-100, 0}, {140, 43}, {5000, 85}, {0, 0}};
  // The knob can travel 300 - 20 = 280, and y 140 is half of that. Half of the last first row, 85,
  // is 42.5, expected as 43.
  for (const auto& m : moves) {
    mouse.move(knob.getCenter().x, m.y, VSTGUI::kLButton);
    EXPECT_EQ(list->getFirstVisible(), m.first) << "at y " << m.y;
  }
  mouse.up(knob.getCenter().x, 0);
  expectUserTookOver();
}

TEST_F(MonitorListTest, TheNewestRowIsHighlightedUntilAHundredMillisecondsAfterTheLastRecord) {
  push(0, 20);
  f.drawAll();
  EXPECT_TRUE(list->isRecent());
  ASSERT_NE(list->getTimer(), nullptr);
  EXPECT_TRUE(list->getTimer()->isRunning());
  // Both points lie at the same x and at mid-row, at y 290 and 270, so the difference comes from
  // the rows themselves.
  const int x = 20, newest = int(14 * kRow + kRow / 2), older = int(13 * kRow + kRow / 2);
  EXPECT_GT(f.pixel(x, newest).red, f.pixel(x, older).red + 10) << "the newest row is lighter";

  f.tick(60);
  list->pushRecord(numbered(20));  // restarts the 100 ms
  f.idle();
  f.tick(60);
  EXPECT_TRUE(list->isRecent());
  // By the check at 60 ms, 120 ms had passed since the first batch, so only a restarted timer
  // could still be running. This step brings the time since the last record to 110 ms.
  f.tick(50);
  EXPECT_FALSE(list->isRecent());
  EXPECT_FALSE(list->getTimer()->isRunning());
  f.idle();
  EXPECT_EQ(f.pixel(x, newest), f.pixel(x, older));
}

}  // namespace
}  // namespace zd::test
