// The switch-type button and the gesture switches. The button toggles between momentary and
// latch and reports under its tag. The gesture threshold follows a drag at 3 pixels per 1 / view
// height (18 with Shift, re-anchored where Shift changes), a double-click restores its default, a
// click on an area selects that switch; the areas grow as the threshold falls, and live values
// light the switch their deflection passes.
#include <gtest/gtest.h>

#include "tests/inputs/curves_fixture.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_type.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

TEST(InputType, AClickTogglesMomentaryAndLatchAndReportsUnderItsTag) {
  ToolkitFrame frame(200, 100);
  ControlRecorder listener;
  Gestures mouse{frame};
  auto* button = frame.add(
      new InputType(CRect(10, 10, 50, 40), &listener, InputType::kTag2, 12.f, 1.f, nullptr));
  EXPECT_STREQ(button->title, "Switch Type");
  EXPECT_STREQ(button->onText, "Momentary");
  EXPECT_STREQ(button->offText, "Latch");
  EXPECT_FALSE(button->isMomentary());
  mouse.click(CPoint(30, 25));
  EXPECT_TRUE(button->isMomentary());
  mouse.click(CPoint(30, 25));
  EXPECT_FALSE(button->isMomentary());
  ASSERT_EQ(listener.reports.size(), 2u);
  EXPECT_EQ(listener.reports[0].tag, InputType::kTag2);
  EXPECT_EQ(listener.reports[0].value, 1.f);
  EXPECT_EQ(listener.reports[1].value, 0.f);

  button->setEnabled(false);
  mouse.click(CPoint(30, 25));
  EXPECT_EQ(listener.reports.size(), 2u);
}

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gestures = frame.add(new GestureSwitches(CRect(50, 20, 90, 220), &listener));  // 200 high
    gestures->setDefaultValue(0.5f);
    gestures->setValue(0.5f);
    frame.idle();
  }
  std::vector<int> kinds() const { return kinds_; }

  // Records the report kind the view has when it reports.
  class KindRecorder : public ControlRecorder {
   public:
    explicit KindRecorder(std::vector<int>& k) : kinds(k) {}
    void valueChanged(CControl* c) override {
      ControlRecorder::valueChanged(c);
      kinds.push_back(static_cast<GestureSwitches*>(c)->reportKind());
    }
    std::vector<int>& kinds;
  };

  ToolkitFrame frame{200, 300};
  std::vector<int> kinds_;
  KindRecorder listener{kinds_};
  Gestures mouse{frame};
  GestureSwitches* gestures = nullptr;
};

TEST_F(GestureTest, DraggingMovesTheThresholdByOneHeightStepPerThreePixels) {
  const CPoint middle(70, 120);
  mouse.hover(middle + CPoint(0, 40));  // an earlier hover elsewhere does not matter
  mouse.press(middle);
  EXPECT_TRUE(listener.reports.empty());  // a press alone changes nothing
  mouse.dragTo(middle - CPoint(0, 3));
  EXPECT_FLOAT_EQ(gestures->getValue(), 0.5f + 1.f / 200.f);

  // Shift halfway: it goes on from here, six times slower.
  mouse.dragTo(middle - CPoint(0, 3), kShift);
  EXPECT_TRUE(gestures->isFine());
  EXPECT_FLOAT_EQ(gestures->getValue(), 0.5f + 1.f / 200.f);
  mouse.dragTo(middle - CPoint(0, 21), kShift);
  EXPECT_FLOAT_EQ(gestures->getValue(), 0.5f + 2.f / 200.f);
  mouse.dragTo(middle - CPoint(0, 21));  // and back to full speed
  mouse.dragTo(middle - CPoint(0, 24));
  EXPECT_FLOAT_EQ(gestures->getValue(), 0.5f + 3.f / 200.f);

  mouse.dragTo(middle - CPoint(0, 2000));
  EXPECT_EQ(gestures->getValue(), 1.f);  // clamped
  mouse.release(middle);
  for (int k : kinds()) EXPECT_EQ(k, GestureSwitches::kThresholdChanged);
  EXPECT_EQ(gestures->clickedArea(), 0);  // a drag selects no switch
}

TEST_F(GestureTest, AreasGrowAsTheThresholdFalls) {
  struct Case {
    float threshold;
    double share;
  } cases[] = {{0.f, 0.5}, {1.f, 0.15}, {0.5f, 0.325}};
  const CRect view = gestures->getViewSize();
  for (const Case& c : cases) {
    gestures->setValue(c.threshold);
    const CRect top = gestures->switchArea(view, 1), bottom = gestures->switchArea(view, 2);
    EXPECT_NEAR(top.getHeight(), c.share * 200, 1e-9);
    EXPECT_EQ(top.top, view.top);
    EXPECT_EQ(bottom.bottom, view.bottom);
    EXPECT_NEAR(bottom.getHeight(), c.share * 200, 1e-9);
  }
}

TEST_F(GestureTest, AClickOnAnAreaSelectsThatSwitchAndClearsTheLiveBar) {
  gestures->setActive(true);
  gestures->feedValue(0.3f);
  mouse.click(CPoint(70, 25));  // in "Switch 1"
  EXPECT_EQ(gestures->clickedArea(), 1);
  EXPECT_EQ(gestures->lastLiveValue(), 0.f);
  mouse.click(CPoint(70, 215));  // in "Switch 2"
  mouse.click(CPoint(70, 120));  // between the two: nothing
  EXPECT_EQ(kinds(),
            (std::vector<int>{GestureSwitches::kSwitch1Clicked, GestureSwitches::kSwitch2Clicked}));
  EXPECT_EQ(gestures->getValue(), 0.5f);

  // A double-click right after restores the default and reports it as a threshold; its
  // release is one more click on the area.
  gestures->setValue(0.8f);
  kinds_.clear();
  mouse.mouse.doubleClick(70, 25);
  EXPECT_EQ(gestures->getValue(), 0.5f);
  EXPECT_EQ(kinds(), (std::vector<int>{GestureSwitches::kSwitch1Clicked,
                                       GestureSwitches::kThresholdChanged}));
  EXPECT_EQ(listener.reports.back().value, 0.5f);
  mouse.release(CPoint(70, 25));
  EXPECT_EQ(gestures->getValue(), 0.5f);
}

TEST_F(GestureTest, LiveValuesPassTheThresholdOrNot) {
  gestures->setValue(0.4f);
  struct Case {
    float value;
    int result;
  } cases[] = {{0.41f, 1}, {-0.41f, 2}, {0.4f, 0}, {-0.4f, 0}, {0.f, 0}, {1.f, 1}};
  for (const Case& c : cases) EXPECT_EQ(gestures->feedValue(c.value), c.result) << c.value;
  EXPECT_EQ(gestures->lastLiveValue(), 1.f);

  // The switch states count only while the live display is on; switching it off clears them.
  gestures->setSwitchStates(true, false);
  EXPECT_FALSE(gestures->switchOn(1));
  gestures->setActive(true);
  gestures->setSwitchStates(true, true);
  EXPECT_TRUE(gestures->switchOn(1));
  EXPECT_TRUE(gestures->switchOn(2));
  gestures->setActive(false);
  EXPECT_FALSE(gestures->switchOn(1));
  EXPECT_FALSE(gestures->switchOn(2));
}

}  // namespace
}  // namespace zd::test
