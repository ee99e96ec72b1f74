// The vertical slider's drags (normal, fine, re-anchored where Shift changes, without precision
// bits), its double-click default and right-click help; the two-handle ranges: which handle the
// mouse takes, their drags and order, the wheel step and the tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_rangecontrol.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_vertrange.h"
#include "ui/toolkit/vl_vertslider.h"

using namespace VSTGUI;
using zd::test::ControlRecorder;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {

constexpr int32_t kTag = 41;

// A slider 120 high at (10, 10) on a frame, with a recording listener.
struct SliderRig {
  explicit SliderRig(int bits, float value = 0.75f) {
    VLVertSlider::Setup setup;
    setup.initialValue = 0.5f;
    slider = f.add(new VLVertSlider(CRect(10, 10, 30, 130), &listener, kTag, setup));
    slider->precisionBits = bits;
    slider->setValue(value);
  }
  ToolkitFrame f;
  MouseScript m{f.frame};
  ControlRecorder listener;
  VLVertSlider* slider;
};

// A help pop-up that records what it is asked to show.
class HelpRecorder : public VLHelpHost {
 public:
  ~HelpRecorder() { withdrawHelpHost(); }
  VL_Help_View* helpView() override { return nullptr; }
  void viewWillDestroy(const VLExt*) override {}
  void toggleFor(VLExt* view, const CPoint& anchor) override {
    views.push_back(view);
    anchors.push_back(anchor);
  }
  std::vector<VLExt*> views;
  std::vector<CPoint> anchors;
};

}  // namespace

TEST(VertSlider, DragMovesByTheHeightAndBySixthsWithShift) {
  struct Case {
    int bits;
    int32 modifiers;
    double dy;
    float expected;
  } cases[] = {
      {7, 0, 60, 0.25f},                    // half the height down: half the range
      {7, kShift, 60, 0.75f - 1.f / 12.f},  // fine
      {7, 0, -60, 1.f},                     // up, clamped at the top
      {0, 0, 60, 0.25f},                    // no precision bits: follows all the same
      {0, kShift, 6, 0.75f - 1.f / 120.f},  // and reports a change smaller than any step
      {2, 0, 12, 0.75f},                    // 2 bits: 0.65 is the same step as 0.75
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.bits << " bits, modifiers " << c.modifiers << ", dy " << c.dy);
    SliderRig r(c.bits);
    r.m.down(20, 70, kLButton | c.modifiers);
    r.m.move(20, 70 + c.dy, kLButton | c.modifiers);
    EXPECT_NEAR(r.slider->getValue(), c.expected, 1e-6);
    const bool changes = c.expected != 0.75f;
    ASSERT_EQ(r.listener.reports.size(), changes ? 1u : 0u);
    if (changes) {
      EXPECT_EQ(r.listener.reports[0].tag, kTag);
    }
    r.m.up(20, 70 + c.dy, kLButton | c.modifiers);
    EXPECT_FALSE(r.slider->isPressed());
    EXPECT_EQ(r.listener.begins, 1);
    EXPECT_EQ(r.listener.ends, 1);
  }
}

TEST(VertSlider, ShiftChangesReanchorTheDragWithoutAJump) {
  SliderRig r(7);
  r.m.down(20, 40);
  r.m.move(20, 70, kLButton);  // 0.75 - 30/120
  EXPECT_FLOAT_EQ(r.slider->getValue(), 0.5f);
  r.m.move(20, 70, kLButton | kShift);  // Shift pressed here: the value stays
  EXPECT_TRUE(r.slider->isFineMode());
  EXPECT_FLOAT_EQ(r.slider->getValue(), 0.5f);
  r.m.move(20, 82, kLButton | kShift);  // 12 down at a sixth of the speed
  EXPECT_NEAR(r.slider->getValue(), 0.5f - 12.f / 720.f, 1e-6);
  r.m.move(20, 83, kLButton);  // Shift released one pixel further: still no jump
  EXPECT_NEAR(r.slider->getValue(), 0.5f - 12.f / 720.f, 1e-6);
  r.m.move(20, 95, kLButton);
  EXPECT_NEAR(r.slider->getValue(), 0.5f - 12.f / 720.f - 12.f / 120.f, 1e-6);
}

TEST(VertSlider, APressAnchorsAtTheCurrentValue) {
  // Shift pressed before the first move of a drag: the slider keeps the value it has, not the
  // one the previous drag ended at.
  SliderRig r(7);
  r.m.down(20, 40);
  r.m.move(20, 52, kLButton);
  r.m.up(20, 52);
  r.slider->setValue(0.2f);  // from the box
  r.m.down(20, 52);          // where the pointer already was
  r.m.move(20, 52, kLButton | kShift);
  EXPECT_FLOAT_EQ(r.slider->getValue(), 0.2f);
  r.m.move(20, 64, kLButton | kShift);
  EXPECT_NEAR(r.slider->getValue(), 0.2f - 12.f / 720.f, 1e-6);
}

TEST(VertSlider, DoubleClickSetsAndReportsTheDefaultAndADragGoesOnFromIt) {
  for (int bits : {0, 7}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    SliderRig r(bits, 0.9f);
    r.m.doubleClick(20, 40);
    EXPECT_FLOAT_EQ(r.slider->getValue(), 0.5f);
    ASSERT_EQ(r.listener.reports.size(), 1u);
    EXPECT_FLOAT_EQ(r.listener.reports[0].value, 0.5f);
    r.m.move(20, 52, kLButton);
    EXPECT_NEAR(r.slider->getValue(), 0.4f, 1e-6);
    r.m.up(20, 52);
    // The default again, with the value already there: reported all the same.
    r.slider->setValue(0.5f);
    r.m.doubleClick(20, 40);
    EXPECT_EQ(r.listener.reports.size(), 3u);
    r.m.up(20, 40);
    EXPECT_EQ(r.listener.begins, r.listener.ends);
  }
}

TEST(VertSlider, RightClickReleasedInPlaceOpensHelpAndEndsThePress) {
  SliderRig r(7);
  HelpRecorder help;
  VLExt::registerHelpView(r.f.frame, &help);
  r.slider->setHelpHost(&help);  // attached before the pop-up was registered

  r.m.down(20, 40, kRButton);
  r.m.up(20, 40, kRButton);
  ASSERT_EQ(help.views.size(), 1u);
  EXPECT_EQ(help.views[0], static_cast<VLExt*>(r.slider));
  EXPECT_EQ(help.anchors[0], CPoint(20, 40));  // frame coordinates
  EXPECT_FALSE(r.slider->isPressed());
  EXPECT_EQ(r.listener.ends, r.listener.begins);
  // Pointer moves after the release do not drag.
  r.m.move(20, 100);
  EXPECT_FLOAT_EQ(r.slider->getValue(), 0.75f);

  // Released after the mouse moved: no help.
  r.m.down(20, 40, kRButton);
  r.m.move(20, 41, kRButton);
  r.m.up(20, 41, kRButton);
  EXPECT_EQ(help.views.size(), 1u);
  VLExt::registerHelpView(r.f.frame, nullptr);
}

//------------------------------------------------------------------------------------------------
namespace {

// A range 200 wide at (0, 0), handles at 0.25 and 0.75 (x 50 and 150).
struct RangeRig {
  RangeRig() {
    tips = f.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
    range = f.add(
        new VLRangeControl(CRect(0, 0, 200, 40), &listener, 42, 1, CColor(0, 255, 0, 255), tips));
  }
  ToolkitFrame f;
  MouseScript m{f.frame};
  ControlRecorder listener;
  VLTipMan* tips;
  VLRangeControl* range;
};

}  // namespace

TEST(RangeControl, TheNearerHandleIsTakenAndATieGoesToTheHighOne) {
  struct Case {
    float low, high;
    double x;
    bool low_active;
  } cases[] = {
      {0.25f, 0.75f, 60, true},   {0.25f, 0.75f, 100, false},  // halfway: high
      {0.25f, 0.75f, 140, false}, {0.5f, 0.5f, 100, false},    // both handles at the mouse: high
      {0.9f, 0.1f, 170, true},  // reversed handles: the nearer is still taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " at " << c.x);
    RangeRig r;
    r.range->setLowValue(c.low);
    r.range->setHighValue(c.high);
    r.m.move(c.x, 20);
    EXPECT_EQ(r.range->getHandles().lowActive, c.low_active);
    EXPECT_EQ(r.range->getHandles().highActive, !c.low_active);
  }
}

TEST(RangeControl, DragsKeepTheGrabOffsetAndMayCrossTheOtherHandle) {
  RangeRig r;
  r.m.move(56, 20);
  r.m.down(56, 20);  // grabbed 6 right of the low handle
  r.m.move(176, 20, kLButton);
  EXPECT_FLOAT_EQ(r.range->getLowValue(), 0.85f);  // past the high handle: not reordered
  EXPECT_FLOAT_EQ(r.range->getHighValue(), 0.75f);
  // The mouse leaves the control while it drags: the same handle goes on moving.
  r.m.move(176, 60, kLButton);
  r.m.move(250, 60, kLButton);
  EXPECT_FLOAT_EQ(r.range->getLowValue(), 1.f);
  EXPECT_FLOAT_EQ(r.range->getHighValue(), 0.75f);
  r.m.up(250, 60);
  EXPECT_FALSE(r.range->getHandles().lowActive);  // released away from it
  ASSERT_EQ(r.listener.reports.size(), 3u);
  for (const auto& rep : r.listener.reports) EXPECT_EQ(rep.value, 0.f);  // the low handle moved
  EXPECT_EQ(r.listener.begins, 1);
  EXPECT_EQ(r.listener.ends, 1);

  // The high handle reports with kit value 1, also for a move that changes nothing.
  r.m.move(150, 20);
  r.m.down(150, 20);
  r.m.move(150, 21, kLButton);
  ASSERT_EQ(r.listener.reports.size(), 4u);
  EXPECT_EQ(r.listener.reports[3].value, 1.f);
  EXPECT_FLOAT_EQ(r.range->getHighValue(), 0.75f);
}

TEST(RangeControl, WheelStepsTheActiveHandleByOnePartIn2PowBits) {
  RangeRig r;
  EXPECT_FALSE(r.m.wheel(60, 20, 1));  // no precision bits
  r.range->precisionBits = 10;
  r.m.move(60, 20);
  EXPECT_TRUE(r.m.wheel(60, 20, 1));
  EXPECT_FLOAT_EQ(r.range->getLowValue(), 0.25f + 1.f / 1024.f);
  r.m.move(160, 20);
  EXPECT_TRUE(r.m.wheel(160, 20, -1));
  EXPECT_FLOAT_EQ(r.range->getHighValue(), 0.75f - 1.f / 1024.f);
  ASSERT_EQ(r.listener.reports.size(), 2u);
  EXPECT_EQ(r.listener.reports[0].value, 0.f);
  EXPECT_EQ(r.listener.reports[1].value, 1.f);
}

TEST(RangeControl, HandleTipsShowVoltsAndTheLiveValueIsDrawnClamped) {
  RangeRig r;
  r.m.move(60, 20);
  EXPECT_EQ(std::string(r.tips->getTitle()), "VOLTAGE MIN");
  EXPECT_EQ(std::string(r.tips->getValueText()), "1.25 volts");
  r.m.move(160, 20);
  EXPECT_EQ(std::string(r.tips->getTitle()), "VOLTAGE MAX");
  EXPECT_EQ(std::string(r.tips->getValueText()), "3.75 volts");

  r.range->setLiveValue(1.2f);
  EXPECT_FLOAT_EQ(r.range->getLiveValue(), 1.2f);
  r.f.drawAll();
  EXPECT_FLOAT_EQ(r.range->getLiveValue(), 1.f);  // drawn at the right end, and kept so
  r.range->setMin(1.3f);                          // the kit's min slot: stored as given
  EXPECT_FLOAT_EQ(r.range->getLowValue(), 1.3f);
}

TEST(RangeControl, TheLiveReadOutIsOnTheBoxsVoltageScale) {
  // The live value is a fraction of the input's 3.3 V; the handles' tips use a 5 V scale.
  struct Case {
    float live;
    const char* shown;
  } cases[] = {{0.f, "0.00V"}, {0.5f, "1.65V"}, {1.f, "3.30V"}};
  for (const Case& c : cases) {
    RangeRig r;
    r.range->setLiveValue(c.live);
    zd::test::DrawnTexts texts;
    r.f.drawAll();
    EXPECT_TRUE(texts.contains(c.shown)) << c.shown;
  }
}

TEST(VertRangeControl, MeasuresFromTheBottomAndTipsWithTheHandleValue) {
  ToolkitFrame f;
  MouseScript m{f.frame};
  ControlRecorder listener;
  auto* tips = f.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
  auto* range = f.add(new VLVertRangeControl(CRect(10, 100, 30, 200), &listener, 43, 1, tips));
  m.move(20, 120);  // 0.8 from the bottom: the high handle
  EXPECT_TRUE(range->getHandles().highActive);
  EXPECT_EQ(std::string(tips->getTitle()), "Peek");
  EXPECT_EQ(std::string(tips->getValueText()), "0.75 ");
  m.down(20, 120);
  m.move(20, 110, kLButton);
  EXPECT_FLOAT_EQ(range->getHighValue(), 0.85f);
  ASSERT_EQ(listener.reports.size(), 1u);
  EXPECT_EQ(listener.reports[0].value, 1.f);
  m.up(20, 110);
  m.move(20, 190);
  EXPECT_TRUE(range->getHandles().lowActive);
  EXPECT_EQ(std::string(tips->getTitle()), "Threshold");
  // The tip sits above the control's centre by half its height.
  EXPECT_EQ(range->anchorPoint(), CPoint(20, 100));
}
