/*
 * Checks a switch that steps through up to eight named entries on a click and reports the selected
 * index, divided by 255, as its control value. Entries carry a separate value byte that
 * selectValue looks up, and the selected entry's text is copied to offText for the tip. Clicks
 * notify the listener, while adding entries or selecting from code stays silent. The drawing tests
 * then read pixels back after an idle, for the dots of the plain switch and for the artwork of the
 * SVG one.
 */
#include "ui/toolkit/vl_multi_value_switch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/button_rig.h"
#include "tests/support/toolkit_frame.h"
#include "tests/toolkit/composites_support.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"

using namespace VSTGUI;
using zd::test::centreOf;
using zd::test::HelpRecorder;
using zd::test::press;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;

namespace {

// The index a listener reads back from the switch's value.
int indexOf(float value) { return static_cast<int>(std::lround(value * 255.f)); }

class SwitchTest : public ::testing::Test {
 protected:
  // Entry i gets the value 10 + i, so a test that mixes up index and value fails: entry C has
  // index 2 but value 12. The name table allows at most eight entries.
  VLMultiValueSwitch* makeSwitch(int entries) {
    auto* s = f.add(
        new VLMultiValueSwitch(CRect(10, 10, 70, 40), &listener, 7, 1.f, "Polarity", nullptr));
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (int i = 0; i < entries; ++i)
      s->addEntry(names[i], (std::string("text ") + names[i]).c_str(),
                  static_cast<uint8_t>(10 + i));
    return s;
  }
  // Takes the index from what the listener heard and not from the switch, so a click that changes
  // the selection without reporting it would show up here.
  std::vector<int> clickIndexes(VLMultiValueSwitch* s, int clicks) {
    std::vector<int> seen;
    for (int i = 0; i < clicks; ++i) {
      EXPECT_EQ(press(s, centreOf(s)), kMouseEventHandled);
      seen.push_back(indexOf(listener.values.back()));
    }
    return seen;
  }

  ToolkitFrame f;
  RecordingListener listener;
};

TEST_F(SwitchTest, ClicksStepThroughTheEntriesAndWrapAtTheEndOrAtTheLimit) {
  struct Case {
    int limit;
    std::vector<int> expected;
  };
  // Entry 0 is selected from the start, so the first click gives 1. A limit of -1 lets all three
  // entries take part; a limit of 2 wraps after index 1 and never reaches the third.
  for (const Case& c : {Case{-1, {1, 2, 0, 1}}, Case{2, {1, 0, 1, 0}}}) {
    VLMultiValueSwitch* s = makeSwitch(3);
    s->setLimit(c.limit);
    EXPECT_EQ(clickIndexes(s, 4), c.expected) << "limit " << c.limit;
    EXPECT_EQ(s->getSelectedIndex(), c.expected.back());
    EXPECT_STREQ(s->offText, s->getEntryText(c.expected.back())) << "the tip shows the entry";
    listener.values.clear();
  }
}

TEST_F(SwitchTest, EntriesBeyondEightAreRefusedAndLongTextsAreCut) {
  VLMultiValueSwitch* s = makeSwitch(8);
  EXPECT_FALSE(s->addEntry("I", "ninth", 99));
  EXPECT_EQ(s->getCount(), 8);
  EXPECT_STREQ(s->getName(7), "H");
  // Only the refused entry carried 99, so finding it would mean that it had been stored after all.
  s->selectValue(99);
  EXPECT_EQ(s->getSelectedIndex(), 0) << "the refused entry's value selects nothing";

  auto* t = f.add(new VLMultiValueSwitch(CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr, nullptr));
  // Both texts are longer than the switch keeps: 40 characters are cut to 31 for the name and 80
  // to 63 for the entry text.
  const std::string longName(40, 'n'), longText(80, 't');
  ASSERT_TRUE(t->addEntry(longName.c_str(), longText.c_str(), 0));
  EXPECT_EQ(std::string(t->getName(0)), longName.substr(0, 31));
  EXPECT_EQ(std::string(t->getEntryText(0)), longText.substr(0, 63));
  // Null texts do not refuse the entry; its name reads back as an empty string.
  ASSERT_TRUE(t->addEntry(nullptr, nullptr, 1));
  EXPECT_STREQ(t->getName(1), "");
}

TEST_F(SwitchTest, TheFirstEntrySelectsItselfAndLaterOnesLeaveTheSelection) {
  // Without entries the index is -1. The first entry moves it to 0 and fills the tip text, so a
  // switch with entries has a selection before the first click.
  VLMultiValueSwitch* s = makeSwitch(0);
  EXPECT_EQ(s->getSelectedIndex(), -1);
  s->addEntry("+", "Straight", 0);
  EXPECT_EQ(s->getSelectedIndex(), 0);
  EXPECT_STREQ(s->offText, "Straight");
  s->addEntry("-", "Reversed", 1);
  EXPECT_EQ(s->getSelectedIndex(), 0);
  EXPECT_STREQ(s->offText, "Straight");
  EXPECT_EQ(listener.count(), 0) << "adding entries tells nobody";
}

// A box reports the selected index as a number: the switch keeps to its entries.
TEST_F(SwitchTest, IndexesFromABoxAreClampedToTheLastEntryAndNegativeOnesIgnored) {
  struct Case {
    int index;
    int selected;
  };
  VLMultiValueSwitch* s = makeSwitch(3);
  // The cases share one switch, so their order matters: -1 is expected to leave the 2 of the case
  // before it, and -255 the 2 that 65535 was clamped to.
  for (const Case& c : {Case{2, 2}, Case{-1, 2}, Case{1, 1}, Case{255, 2}, Case{0, 0}, Case{3, 2},
                        Case{65535, 2}, Case{-255, 2}}) {
    s->setSelectedIndex(c.index);
    EXPECT_EQ(s->getSelectedIndex(), c.selected) << "index " << c.index;
    EXPECT_EQ(indexOf(s->getValue()), c.selected) << "the value follows, index " << c.index;
    EXPECT_STREQ(s->offText, s->getEntryText(c.selected));
  }
  EXPECT_EQ(listener.count(), 0);

  // Clamping to the last entry has no target here, so even a large index must leave -1.
  VLMultiValueSwitch* empty = makeSwitch(0);
  empty->setSelectedIndex(255);
  EXPECT_EQ(empty->getSelectedIndex(), -1) << "nothing to select";
}

TEST_F(SwitchTest, SelectValuePicksTheFirstEntryWithTheValue) {
  VLMultiValueSwitch* s = makeSwitch(3);
  // Value 11 now belongs to both index 1 and index 3; the lookup below has to stop at 1.
  s->addEntry("again", "same value as B", 11);
  s->selectValue(12);
  EXPECT_EQ(s->getSelectedIndex(), 2);
  // The control value holds the index, 2 / 255, and not the entry value 12 that was searched for.
  EXPECT_FLOAT_EQ(s->getValue(), 2.f / 255.f);
  s->selectValue(11);
  EXPECT_EQ(s->getSelectedIndex(), 1);
  s->selectValue(200);
  EXPECT_EQ(s->getSelectedIndex(), 1) << "no entry carries it";
  EXPECT_STREQ(s->offText, "text B");
}

TEST_F(SwitchTest, OtherButtonsAndADisabledSwitchChangeNothing) {
  HelpRecorder help(f.frame);
  VLMultiValueSwitch* s = makeSwitch(3);
  s->helpPage = 12;
  EXPECT_EQ(press(s, centreOf(s), kRButton), kMouseEventHandled);
  EXPECT_EQ(help.toggles(), 1) << "a right click opens the help";
  EXPECT_EQ(help.anchors.back(), centreOf(s)) << "at the press point in frame coordinates";
  // A middle press is taken as handled too, but neither selects nor reports anything.
  EXPECT_EQ(press(s, centreOf(s), kMButton), kMouseEventHandled);
  s->setEnabled(false);
  // The disabled switch still consumes the press, but asks for no move or release events.
  EXPECT_EQ(press(s, centreOf(s)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(s->getSelectedIndex(), 0);
  EXPECT_EQ(listener.count(), 0);
}

TEST_F(SwitchTest, AListenerThatRemovesTheSwitchEndsTheClick) {
  VLMultiValueSwitch* s = makeSwitch(3);
  // The listener below takes the switch out of the frame in the middle of its own click. With this
  // flag the click ends after the notification, and the return code asks for no further events.
  // The press point (40, 25) is the centre of the switch.
  s->stopAfterNotify = true;
  listener.onChange = [&](CControl* c) { f.frame->removeView(c); };
  EXPECT_EQ(press(s, CPoint(40, 25)), kMouseMoveEventHandledButDontNeedMoreEvents);
  EXPECT_EQ(listener.count(), 1);
}

// The face: the name centred, and a dot per entry below it only from three entries on.
TEST_F(SwitchTest, DotsShowFromThreeEntriesWithTheSelectedOneBrighter) {
  // On black, the red channel alone tells how bright a dot is.
  f.frame->setBackgroundColor(CColor(0, 0, 0, 255));
  VLMultiValueSwitch* two = makeSwitch(2);
  f.idle();
  // The dot row: 70 % of the width, the bottom 15 % of 80 % of the height (y 34..37).
  const int dotRow = 35;
  int lit = 0;
  // Scans the full width of the switch, so a dot anywhere in the row would be counted.
  for (int x = 10; x < 70; ++x) lit += f.pixel(x, dotRow).red > 20;
  EXPECT_EQ(lit, 0) << "no dots with two entries";
  // The next switch takes the same rectangle, so the old one must not be drawn along with it.
  f.frame->removeView(two);

  VLMultiValueSwitch* three = makeSwitch(3);
  // Selecting the middle entry leaves the first dot as the dim one to compare with.
  three->setSelectedIndex(1);
  f.idle();
  // Dots of 2.9 pixels, one per 14-pixel cell from x 20.4.
  const int first = f.pixel(21, dotRow).red, second = f.pixel(35, dotRow).red;
  // The dots cover x 20.4 to 23.3 and 34.4 to 37.3, so the sampled pixels 21 and 35 lie fully
  // inside and are not blurred by an edge.
  EXPECT_GT(first, 30);
  EXPECT_GT(second, first + 40) << "the selected dot is brighter";
}

TEST(SvgSwitchTest, TheSelectedEntrysArtworkIsDrawn) {
  // Declared before the frame and therefore destroyed after it, so the artwork outlives the switch
  // that was given pointers to it.
  zd::test::SquareArtwork red(CColor(255, 0, 0, 255)), blue(CColor(0, 0, 255, 255));
  ToolkitFrame f;
  auto* s =
      f.add(new VLSVG_MutliValueSwitch(CRect(10, 10, 50, 50), nullptr, 1, 1.f, nullptr, nullptr));
  EXPECT_EQ(s->fillColor, kNoColor);
  s->addEntry("+", "Straight", &red);
  s->addEntry("-", "Reversed", &blue);
  s->addEntry("A", "No artwork", nullptr);
  f.idle();
  // Red appears without any selection call because the first entry selected itself.
  EXPECT_EQ(f.pixel(30, 30), CColor(255, 0, 0, 255));
  s->setSelectedIndex(1);
  f.idle();
  EXPECT_EQ(f.pixel(30, 30), CColor(0, 0, 255, 255));
  // The pixel must go from blue to black: the previous entry's artwork may not linger when the new
  // entry has none.
  s->setSelectedIndex(2);
  f.idle();
  EXPECT_EQ(f.pixel(30, 30), CColor(0, 0, 0, 255)) << "an entry without artwork shows nothing";
}

}  // namespace
