// Renders the curve editor, the switch views, the activation overlay and the self-test results
// into PNG files beside the test program for people to look at: inputs_curve_editor.png (off,
// on with a waveform and a hovered handle, a channel range with the levels crossed, a mode with
// no curve), the same with percent labels (inputs_curve_editor_percent.png) and at twice the
// size (inputs_curve_editor_zoomed.png),
// inputs_switch_views.png (switch types latch, momentary and disabled; gesture switches at two
// thresholds with live deflections and a switch on; also three times the size in
// inputs_switch_views_zoomed.png), inputs_activation_overlay.png (the
// overlay over a page of controls) and inputs_self_test.png (a box's self-test result).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/inputs/curves_fixture.h"
#include "tests/support/toolkit_gallery.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/test_result_view.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

const CColor kBackground(98, 104, 120, 255);

std::string galleryPath(const char* name) { return std::string(ZD_INPUTS_GALLERY_DIR "/") + name; }

// A pedal moved up and down, with a rest at 0 and a hit on top.
void feedPedal(CubicCurveWithWaveform* curve, int count) {
  for (int i = 0; i < count; ++i) {
    const float v = std::max(0.f, float(std::sin(i * 0.035)) * 0.8f + 0.1f);
    curve->addSample(v);
  }
  curve->replaceNewestSample(0.95f);
}

TEST(CurvesGallery, CurveEditorStates) {
  curveLabelsInPercent = false;
  ToolkitFrame f(4 * 230 + 10, 260);
  f.frame->setBackgroundColor(kBackground);
  CubicCurveWithWaveform* curves[4];
  const char* names[] = {"off, defaults", "on, waveform, handle 2 hovered",
                         "channels 1..16, minimum above maximum", "mode without a curve"};
  for (int i = 0; i < 4; ++i) {
    curves[i] =
        place(f, new CubicCurveWithWaveform(CRect(10 + i * 230, 10, 230 + i * 230, 230), nullptr),
              names[i]);
    curves[i]->backgroundColour = kNoColor;
  }
  feedPedal(curves[0], 60);
  curves[1]->setAltMode(true);
  curves[1]->setMinimumLevel(0.15f);
  curves[1]->setMaximumLevel(0.85f);
  curves[1]->setHandle1(0.55f, 0.05f);
  curves[1]->setHandle2(0.8f, 0.6f);
  feedPedal(curves[1], 400);
  curves[2]->setAltMode(true);
  curves[2]->setMinimumLevel(0.8f);
  curves[2]->setMaximumLevel(0.25f);
  curves[2]->setMin(1.f);
  curves[2]->setMax(16.f);
  curves[3]->setContentShown(false);
  feedPedal(curves[3], 300);
  settle(f);
  Gestures mouse{f};
  mouse.hover(curves[1]->handlePoint(curves[1]->plotRect(), 2));
  EXPECT_EQ(curves[1]->hotElement(), CubicCurve::kHandle2);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_curve_editor.png")));
  curveLabelsInPercent = true;  // shared by every curve
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_curve_editor_percent.png")));
  curveLabelsInPercent = false;
  f.resize(2 * (4 * 230 + 10), 2 * 260);  // the same at twice the size
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_curve_editor_zoomed.png")));
}

TEST(CurvesGallery, SwitchTypeButtonsAndGestureSwitches) {
  ToolkitFrame f(520, 290);
  f.frame->setBackgroundColor(kBackground);
  const char* names[] = {"latch", "momentary", "disabled"};
  for (int i = 0; i < 3; ++i) {
    auto* b = place(f,
                    new InputType(CRect(20 + i * 80, 20, 80 + i * 80, 50), nullptr,
                                  InputType::kTag1, 12.f, 1.f, nullptr),
                    names[i]);
    b->setGlossOn(true);
    b->setValue(i == 1 ? 1.f : 0.f);
    if (i == 2) b->setEnabled(false);
  }
  struct Gesture {
    float threshold, live;
    bool switch1, switch2;
    const char* name;
  } gestures[] = {{0.2f, 0.6f, true, false, "0.2, up"},
                  {0.8f, -0.5f, false, false, "0.8, down"},
                  {0.5f, 0.f, false, true, "switch 2 on"}};
  for (int i = 0; i < 3; ++i) {
    const auto& g = gestures[i];
    auto* view =
        place(f, new GestureSwitches(CRect(300 + i * 70, 20, 350 + i * 70, 260), nullptr), g.name);
    view->setValue(g.threshold);
    view->setActive(true);
    view->setSwitchStates(g.switch1, g.switch2);
    if (g.live != 0.f) view->feedValue(g.live);
  }
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_switch_views.png")));
  f.resize(3 * 520, 3 * 290);  // the same at three times the size
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_switch_views_zoomed.png")));
}

TEST(CurvesGallery, ActivationOverlayOverAPage) {
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(CColor(229, 229, 229, 255));
  auto* curve = f.add(new CubicCurveWithWaveform(CRect(20, 40, 240, 260), nullptr));
  curve->backgroundColour = kNoColor;
  curve->setAltMode(true);
  feedPedal(curve, 150);
  for (int i = 0; i < 3; ++i)
    f.add(new InputType(CRect(280 + i * 65, 60, 335 + i * 65, 90), nullptr, InputType::kTag1, 12.f,
                        1.f, nullptr));
  f.add(new InputActivator(CRect(0, 20, 500, 290), 1.f, nullptr));
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_activation_overlay.png")));
}

TEST(CurvesGallery, SelfTestResult) {
  ToolkitFrame f(900, 600);
  auto* view = f.add(new TestResultView(CRect(0, 0, 900, 600), nullptr, nullptr));
  const char* labels[] = {"Input 1 sweep", "Input 2 sweep", "Input 3 sweep", "Supply 5V",
                          "USB MIDI loop", "DIN MIDI loop", "LED",           "Button",
                          "Pedal detect",  "Noise floor",   "Encoder",       "Ribbon"};
  for (int i = 0; i < 12; ++i) {
    RowBytes row;
    row.label(labels[i]);
    uint8_t flags = TestResultRow::kHasResult;
    if (i % 4 != 3) flags |= TestResultRow::kVerdictKnown;  // every fourth without a verdict
    if (i == 5 || i == 9) flags |= TestResultRow::kFailed;
    row.flags(flags);
    if (i % 2) {
      row.kind(1).value(1000 + i * 37).condition(900.f, false);
    } else {
      row.kind(i % 3 ? 2 : 3).average(i == 0 ? 0.f : 2.5f + i * 0.731f).twoDecimals(i % 4 == 2);
      row.condition(0.5f * i, true);
    }
    row.range(uint16_t(100 + i), uint16_t(900 + 13 * i));
    view->addRow(row.b.data());
  }
  RowBytes longLabel;  // 32 letters and no terminator: 31 are shown
  std::memset(longLabel.b.data(), 'W', 32);
  longLabel.flags(TestResultRow::kHasResult | TestResultRow::kVerdictKnown).kind(1).value(7);
  view->addRow(longLabel.b.data());
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_self_test.png")));
}

}  // namespace
}  // namespace zd::test
