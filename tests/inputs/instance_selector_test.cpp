// The Transformer instance button: stepping, what the listener hears, the tip text, and the
// selection set from code.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/control_recorder.h"
#include "ui/inputs/instance_selector.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Drives one instance button on the offscreen frame by handing it mouse presses directly, then
// reads back its selection, value, tip text and what the recorder heard. The base set-up runs
// first so that a box is open before the first paint. A click has to move all four together, while
// a selection set from code moves only the selection and the tip. The frame is drawn once up
// front, and again where a test needs a clean dirty flag or fresh pixels.
class InstanceSelectorTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    selector = frame.add(new InstanceSelector(CRect(10, 10, 50, 34), &listener,
                                              inputs::kInstanceTag2, 1.f, nullptr));
    frame.drawAll();
  }
  CMouseEventResult press(int32_t buttons = kLButton) {
    CPoint p(20, 20);
    return selector->onMouseDown(p, CButtonState(buttons));
  }

  ControlRecorder listener;
  InstanceSelector* selector = nullptr;
};

TEST_F(InstanceSelectorTest, ClicksCycleThroughTheThreeInstances) {
  EXPECT_EQ(selector->selection(), 0);
  EXPECT_STREQ(selector->offText, "1st Instance");
  EXPECT_STREQ(selector->title, "Transformer Instance");
  const struct {
    int selection;
    float value;
    const char* tip;
  } steps[] = {
      {1, 1.f / 255.f, "2nd Instance"}, {2, 2.f / 255.f, "3rd Instance"}, {0, 0.f, "1st Instance"}};
  // Selection n goes out as n / 255, and the third click wraps from 2 back to 0.
  for (const auto& s : steps) {
    EXPECT_EQ(press(), kMouseEventHandled);
    EXPECT_EQ(selector->selection(), s.selection);
    EXPECT_FLOAT_EQ(selector->getValue(), s.value);
    EXPECT_STREQ(selector->offText, s.tip);
  }
  ASSERT_EQ(listener.reports.size(), 3u);
  EXPECT_EQ(listener.reports[0].tag, inputs::kInstanceTag2);
  EXPECT_FLOAT_EQ(listener.reports[1].value, 2.f / 255.f);
  EXPECT_FLOAT_EQ(listener.reports[2].value, 0.f);
}

TEST_F(InstanceSelectorTest, SelectionFromCodeNeitherNotifiesNorChangesTheValue) {
  selector->setSelection(2);
  EXPECT_EQ(selector->selection(), 2);
  EXPECT_STREQ(selector->offText, "3rd Instance");
  EXPECT_FLOAT_EQ(selector->getValue(), 0.f);
  EXPECT_TRUE(listener.reports.empty());
  // The function type the listener sends: the group's base plus the instance.
  EXPECT_FLOAT_EQ(selector->functionTypeValue(25), 27.f / 127.f);

  // Painting clears the dirty flag, so setting the same selection again must be what leaves it
  // clear.
  frame.drawAll();
  selector->setSelection(2);
  EXPECT_FALSE(selector->isDirty());
  // Values outside 0 to 2 leave the selection as it was.
  for (int bad : {-1, 3, 255}) {
    selector->setSelection(bad);
    EXPECT_EQ(selector->selection(), 2) << bad;
  }
  // A click goes on from the instance shown.
  press();
  // The value is still 0 here, so a step counted from the value would give 1; from the shown 2 it
  // wraps to 0.
  EXPECT_EQ(selector->selection(), 0);
}

TEST_F(InstanceSelectorTest, DisabledOrHiddenIgnoresClicks) {
  selector->setEnabled(false);
  EXPECT_EQ(press(), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  // Enabled again so that being hidden is the sole reason for the second refusal.
  selector->setEnabled(true);
  selector->setShown(false);
  EXPECT_EQ(press(), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(selector->selection(), 0);
  EXPECT_TRUE(listener.reports.empty());
}

TEST_F(InstanceSelectorTest, RightClickWithoutHelpStepsButIsNotHandled) {
  EXPECT_EQ(press(kRButton), kMouseEventNotHandled);
  EXPECT_EQ(selector->selection(), 1);
  EXPECT_EQ(listener.reports.size(), 1u);
}

TEST_F(InstanceSelectorTest, DrawsItsCaptionAndTheSelectedDotBrighter) {
  selector->setSelection(1);
  frame.drawAll();
  // The dots sit in the bottom strip of the centre band: left, centre, right.
  const CRect& r = selector->getViewSize();
  // For the 24 high button at top 10 this gives y = 29.8 and d = 1.44, so the left sample is pixel
  // (11, 29).
  const double y = r.top + r.getHeight() * (0.1 + 0.8 - 0.075);
  const double d = r.getHeight() * 0.8 * 0.15 / 2;
  const CColor left = pixel(CPoint(r.left + d, y));
  const CColor centre = pixel(CPoint(r.getCenter().x, y));
  EXPECT_GT(centre.red, left.red + 20);
  EXPECT_GT(left.red, 10);
}

}  // namespace
}  // namespace zd::test
