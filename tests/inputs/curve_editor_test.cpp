// The response-curve editor under the mouse: level drags clamp, snap to the middle and report only
// whole 7-bit steps; handle drags clamp each coordinate and report on every move; Shift halfway
// through a drag continues from where the pointer is at one fifth of the speed; a double-click
// restores a default; clicks switch the curve on and off; a right click switches every curve's
// labels to percent on a level of a switched-on curve and asks for help elsewhere; and what the
// box reports is written back without a report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/inputs/curves_fixture.h"
#include "ui/inputs/cubic_curve_with_waveform.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class CurveEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    curveLabelsInPercent = false;
    VLExt::registerHelpView(frame.frame, &help);
    curve = frame.add(new CubicCurveWithWaveform(CRect(50, 50, 250, 250), &listener));
    curve->backgroundColour = kNoColor;
    frame.idle();  // the first paint places the handles
  }
  void TearDown() override {
    VLExt::registerHelpView(frame.frame, nullptr);
    curveLabelsInPercent = false;
  }

  CRect plot() const { return curve->plotRect(); }
  // A point on a level, midway across the plot (away from the handles).
  CPoint onLevel(float level) const {
    return CPoint(plot().getCenter().x, curve->levelY(plot(), level));
  }
  CPoint onHandle(int handle) const { return curve->handlePoint(plot(), handle); }
  // Empty space: away from the levels and the handles.
  CPoint emptySpot() const { return onLevel(0.5f) + CPoint(plot().getWidth() * 0.1, 0); }
  // A switched-on curve with the given levels, painted, and no report heard yet.
  void ready(float minimum, float maximum) {
    curve->setAltMode(true);
    curve->setMinimumLevel(minimum);
    curve->setMaximumLevel(maximum);
    frame.idle();
    listener.reports.clear();
  }
  std::vector<int> codes() const { return reportedCodes(listener); }

  ToolkitFrame frame{300, 300};
  HelpRecorder help;
  ControlRecorder listener;
  Gestures mouse{frame};
  CubicCurveWithWaveform* curve = nullptr;
};

TEST_F(CurveEditorTest, LevelDragsClampSnapToTheMiddleAndReportTheirCode) {
  struct Case {
    const char* name;
    CubicCurve::Element element;
    float minimum, maximum;
    double up;  // plot heights
    int32 modifiers;
    float expected;
  } cases[] = {
      {"minimum up into the snap band", CubicCurve::kMinimum, 0.2f, 1.f, 0.295, 0, 0.5f},
      {"maximum down into the snap band", CubicCurve::kMaximum, 0.f, 0.8f, -0.295, 0, 0.5f},
      {"just outside the band", CubicCurve::kMinimum, 0.2f, 1.f, 0.285, 0, 0.485f},
      {"maximum far above the plot", CubicCurve::kMaximum, 0.f, 0.5f, 2., 0, 1.f},
      {"minimum far below the plot", CubicCurve::kMinimum, 0.5f, 1.f, -2., 0, 0.f},
      {"minimum with Shift", CubicCurve::kMinimum, 0.2f, 1.f, 0.5, kShift, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ready(c.minimum, c.maximum);
    const bool isMin = c.element == CubicCurve::kMinimum;
    const CPoint from = onLevel(isMin ? c.minimum : c.maximum);
    mouse.press(from, c.modifiers);
    EXPECT_EQ(curve->hotElement(), c.element);
    mouse.dragTo(from - CPoint(0, c.up * plot().getHeight()), c.modifiers);
    const float level = isMin ? curve->minimum : curve->maximum;
    const uint8_t level7 = isMin ? curve->minimum7 : curve->maximum7;
    EXPECT_NEAR(level, c.expected, 1e-4f);
    if (c.expected == 0.5f) {
      EXPECT_EQ(level, 0.5f);  // exactly the middle
    }
    EXPECT_EQ(level7, int(level * 127.f + 0.5f));
    EXPECT_EQ(codes(), std::vector<int>{int(c.element)});
    mouse.release(from);
    EXPECT_EQ(curve->hotElement(), CubicCurve::kNone);
  }
}

TEST_F(CurveEditorTest, ALevelMovedByLessThanOneStepReportsNothing) {
  ready(0.3f, 1.f);
  const CPoint from = onLevel(0.3f);
  const double step = plot().getHeight() / 127.;
  mouse.press(from);  // the press itself lands on the level it has: nothing to report
  mouse.dragTo(from - CPoint(0, 0.3 * step));
  EXPECT_TRUE(listener.reports.empty());
  EXPECT_GT(curve->minimum, 0.3f);  // the level follows the pointer all the same
  mouse.dragTo(from - CPoint(0, 1.5 * step));
  EXPECT_EQ(codes(), std::vector<int>{CubicCurve::kMinimum});
  mouse.release(from);
}

TEST_F(CurveEditorTest, HandleDragsClampEachCoordinateAndReportEveryMove) {
  ready(0.f, 1.f);
  const CPoint h1 = onHandle(1);
  mouse.press(h1);  // a press reports the handle once without moving it
  EXPECT_EQ(codes(), std::vector<int>{CubicCurve::kHandle1});
  EXPECT_EQ(curve->handle1X, 0.3f);
  mouse.dragTo(h1 + CPoint(1000, -1000));  // far beyond the top-right corner
  EXPECT_EQ(curve->handle1X, 1.f);
  EXPECT_EQ(curve->handle1Y, 1.f);
  mouse.dragTo(h1 + CPoint(-1000, 1000));
  EXPECT_EQ(curve->handle1X, 0.f);
  EXPECT_EQ(curve->handle1Y, 0.f);
  EXPECT_EQ(codes(), std::vector<int>(3, CubicCurve::kHandle1));
  mouse.release(h1);

  frame.idle();
  listener.reports.clear();
  const CPoint h2 = onHandle(2);
  mouse.press(h2);
  mouse.dragTo(h2 + CPoint(-18.5, 37));  // a tenth left, a fifth down
  EXPECT_NEAR(curve->handle2X, 0.6f, 1e-5f);
  EXPECT_NEAR(curve->handle2Y, 0.5f, 1e-5f);
  EXPECT_EQ(codes(), std::vector<int>(2, CubicCurve::kHandle2));
  mouse.release(h2);
}

TEST_F(CurveEditorTest, ShiftMidDragContinuesFromThePointerAtOneFifthWithoutAJump) {
  ready(0.f, 1.f);
  const double w = plot().getWidth();
  CPoint p = onHandle(1);
  mouse.press(p);
  p.x += 37;
  mouse.dragTo(p);
  EXPECT_NEAR(curve->handle1X, 0.3 + 37 / w, 1e-5);

  mouse.dragTo(p, kShift);  // Shift goes down: nothing moves, the drag starts again here
  EXPECT_TRUE(curve->isFineMode());
  EXPECT_NEAR(curve->handle1X, 0.3 + 37 / w, 1e-5);
  p.x += 37;
  mouse.dragTo(p, kShift);
  EXPECT_NEAR(curve->handle1X, 0.3 + 37 / w + 7.4 / w, 1e-5);

  mouse.dragTo(p);  // and up again: full speed from here
  EXPECT_FALSE(curve->isFineMode());
  EXPECT_NEAR(curve->handle1X, 0.3 + 44.4 / w, 1e-5);
  p.x += 18.5;
  mouse.dragTo(p);
  EXPECT_NEAR(curve->handle1X, 0.3 + 62.9 / w, 1e-5);
  mouse.release(p);
}

TEST_F(CurveEditorTest, ADoubleClickRestoresTheDefaultAndReportsIt) {
  struct Case {
    const char* name;
    CubicCurve::Element element;
  } cases[] = {{"handle 1", CubicCurve::kHandle1},
               {"handle 2", CubicCurve::kHandle2},
               {"maximum", CubicCurve::kMaximum},
               {"minimum", CubicCurve::kMinimum}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ready(0.25f, 0.75f);
    curve->setHandle1(0.9f, 0.1f);
    curve->setHandle2(0.2f, 0.9f);
    frame.idle();
    CPoint at;
    switch (c.element) {
      case CubicCurve::kHandle1: at = onHandle(1); break;
      case CubicCurve::kHandle2: at = onHandle(2); break;
      case CubicCurve::kMaximum: at = onLevel(0.75f); break;
      default: at = onLevel(0.25f); break;
    }
    mouse.doubleClick(at);
    EXPECT_EQ(codes().back(), int(c.element));
    EXPECT_EQ(curve->handle1X == 0.3f && curve->handle1Y == 0.3f,
              c.element == CubicCurve::kHandle1);
    EXPECT_EQ(curve->handle2X == 0.7f && curve->handle2Y == 0.7f,
              c.element == CubicCurve::kHandle2);
    EXPECT_EQ(curve->maximum == 1.f, c.element == CubicCurve::kMaximum);
    EXPECT_EQ(curve->minimum == 0.f, c.element == CubicCurve::kMinimum);
    EXPECT_FALSE(curve->isPressed());
  }
}

TEST_F(CurveEditorTest, ClicksSwitchTheCurveOnAndOff) {
  ASSERT_FALSE(curve->isAltMode());
  mouse.click(emptySpot());
  EXPECT_TRUE(curve->isAltMode());
  EXPECT_EQ(codes(), std::vector<int>{CubicCurve::kToggleCode});
  ASSERT_NE(curve->flashTimer(), nullptr);
  EXPECT_GT(curve->flashTimer()->level, 0.f);  // "on" flashes

  mouse.click(emptySpot());
  EXPECT_FALSE(curve->isAltMode());

  // Grabbing a handle of a switched-off curve switches it on first; of a switched-on one, not.
  listener.reports.clear();
  mouse.click(onHandle(1));
  EXPECT_TRUE(curve->isAltMode());
  EXPECT_EQ(codes(), (std::vector<int>{CubicCurve::kToggleCode, CubicCurve::kHandle1}));
  listener.reports.clear();
  mouse.click(onHandle(1));
  EXPECT_EQ(codes(), std::vector<int>{CubicCurve::kHandle1});

  // A double-click on empty space is two toggles.
  listener.reports.clear();
  mouse.doubleClick(emptySpot());
  EXPECT_TRUE(curve->isAltMode());
  EXPECT_EQ(codes(), std::vector<int>(2, CubicCurve::kToggleCode));
}

TEST_F(CurveEditorTest, RightClickOnALevelOfAnActiveCurveSwitchesEveryCurveToPercent) {
  auto* other = frame.add(new CubicCurve(CRect(260, 10, 290, 40), nullptr));
  ready(0.f, 1.f);
  const CPoint top = onLevel(1.f);
  mouse.click(top, kRButton);
  EXPECT_TRUE(curveLabelsInPercent);
  EXPECT_TRUE(help.views.empty());
  char maxText[CubicCurve::kLabelSize], minText[CubicCurve::kLabelSize];
  other->labelTexts(maxText, minText);
  EXPECT_STREQ(maxText, "Max: 100 %");
  EXPECT_STREQ(minText, "Min: 0.0 %");

  // The click is over: moving the pointer on only hovers, the level stays.
  mouse.hover(top - CPoint(0, 40));
  EXPECT_EQ(curve->maximum, 1.f);

  mouse.click(top, kRButton);
  EXPECT_FALSE(curveLabelsInPercent);

  // On a switched-off curve the same click asks for help and leaves the labels alone.
  curve->setAltMode(false);
  mouse.click(top, kRButton);
  EXPECT_FALSE(curveLabelsInPercent);
  ASSERT_EQ(help.views.size(), 1u);
  EXPECT_EQ(help.views[0], static_cast<VLExt*>(curve));
}

TEST_F(CurveEditorTest, LabelTextsFollowTheDisplayRangeOrShowPercent) {
  struct Case {
    bool percent;
    float displayMin, displayMax, minimum, maximum;
    const char *maxText, *minText;
  } cases[] = {
      {false, 0, 127, 0.f, 1.f, "Max: 127", "Min: 0"},
      {false, 1, 16, 0.5f, 1.f, "Max: 16", "Min: 9"},
      {false, 0, 16383, 0.25f, 0.5f, "Max: 8192", "Min: 4096"},
      {true, 0, 127, 0.25f, 0.505f, "Max: 50.5 %", "Min: 25.0 %"},
      {true, 0, 127, 0.f, 1.f, "Max: 100 %", "Min: 0.0 %"},
  };
  for (const Case& c : cases) {
    curveLabelsInPercent = c.percent;
    curve->setMin(c.displayMin);
    curve->setMax(c.displayMax);
    curve->setMinimumLevel(c.minimum);
    curve->setMaximumLevel(c.maximum);
    char maxText[CubicCurve::kLabelSize], minText[CubicCurve::kLabelSize];
    curve->labelTexts(maxText, minText);
    EXPECT_STREQ(maxText, c.maxText);
    EXPECT_STREQ(minText, c.minText);
  }
  // The display range is not the control's range: its value still carries the codes.
  EXPECT_EQ(curve->getMin(), 0.f);
  EXPECT_EQ(curve->getMax(), 1.f);
}

TEST_F(CurveEditorTest, ValuesFromTheBoxAreStoredOnlyWhenTheyChange) {
  frame.idle();
  ASSERT_FALSE(curve->isDirty());
  curve->setMaximumLevel(1.f);  // the value it has
  curve->setHandle1(0.3f, 0.3f);
  EXPECT_FALSE(curve->isDirty());
  curve->setMaximumLevel(0.6f);
  EXPECT_TRUE(curve->isDirty());
  EXPECT_EQ(curve->maximum7, 76);
  curve->setMinimumLevel(0.2f);
  EXPECT_EQ(curve->minimum7, 25);
  EXPECT_TRUE(listener.reports.empty());

  // A box switching the curve on enables a disabled view.
  curve->setEnabled(false);
  curve->setAltMode(true);
  EXPECT_TRUE(curve->isEnabled());
}

TEST_F(CurveEditorTest, WithTheMinimumAboveTheMaximumHandlesStillFollowThePointer) {
  ready(0.8f, 0.2f);
  const CPoint from = onHandle(1);
  mouse.press(from);
  mouse.dragTo(from + CPoint(0, -20));
  EXPECT_NEAR(onHandle(1).y, from.y - 20, 1e-3);
  mouse.dragTo(from + CPoint(0, 15));
  EXPECT_NEAR(onHandle(1).y, from.y + 15, 1e-3);
  mouse.release(from);

  // Equal levels leave a handle's height where it was; its x still follows.
  ready(0.5f, 0.5f);
  const float y = curve->handle1Y;
  mouse.press(onHandle(1));
  mouse.dragTo(onHandle(1) + CPoint(10, -30));
  EXPECT_EQ(curve->handle1Y, y);
  EXPECT_GT(curve->handle1X, 0.3f);
  mouse.release(onHandle(1));
}

// A handle's line runs from its end point to the near side of its circle, whichever way the band
// between the levels runs: lighting the handle changes its ring and line, nothing inside it.
TEST_F(CurveEditorTest, AHandleLineStopsAtItsCircleWithTheLevelsCrossed) {
  ready(0.8f, 0.2f);
  const CPoint centre = onHandle(1);
  const double inner = CubicCurve::kHandleRadius - 2.5;
  auto pixels = [&] {
    frame.drawAll();
    std::vector<CColor> inside, between;
    for (int dy = -7; dy <= 7; ++dy)
      for (int dx = -7; dx <= 7; ++dx)
        if (std::hypot(dx, dy) < inner)
          inside.push_back(frame.pixel(int(centre.x) + dx, int(centre.y) + dy));
    // Along the line from the start point, halfway to the circle.
    const CPoint start(plot().left, curve->levelY(plot(), 0.8f));
    const CPoint d = centre - start;
    const double k = 0.5 * (1. - CubicCurve::kHandleRadius / std::hypot(d.x, d.y));
    between.push_back(frame.pixel(int(start.x + d.x * k + 0.5), int(start.y + d.y * k + 0.5)));
    return std::pair{inside, between};
  };
  const auto before = pixels();
  mouse.hover(centre);
  ASSERT_EQ(curve->hotElement(), CubicCurve::kHandle1);
  const auto lit = pixels();
  EXPECT_EQ(lit.first, before.first);
  EXPECT_NE(lit.second, before.second);
}

TEST_F(CurveEditorTest, ADisabledCurveIgnoresTheMouse) {
  curve->setEnabled(false);
  mouse.click(emptySpot());
  mouse.click(onHandle(1));
  EXPECT_FALSE(curve->isAltMode());
  EXPECT_TRUE(listener.reports.empty());
}

}  // namespace
}  // namespace zd::test
