// The input views in the window, end to end with a simulated box: the activation overlay follows
// the active-input mask and its buttons reach the box, the self-test runs and its rows fill the
// result view, a configuration report moves the curve and switches the gesture switches on, and
// the live events of the gesture, hi-hat and note modes reach their views.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "device/command.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "tests/support/editor_harness.h"
#include "tests/support/test_pictures.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/midi/zdk_routing.h"
#include "ui/editor/page_bar.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/test_result_view.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// One live-event record as a box of firmware 2.8 and later sends it.
struct Record {
  int input = 0;
  uint8_t value = 0;  // the value byte (position in the note modes, switch bits in 0xFF records)
  uint8_t gesture = 127;
  uint8_t flags = 0x04;
  uint8_t position = 0;
  uint8_t index = 0;  // the hi-hat peak in the note modes
};

class InputViewsEndToEndTest : public ::testing::Test {
 protected:
  void startWithOneBox() { ASSERT_TRUE(h.startWithOneBox(box)); }
  Editor& e() { return h.editor(); }

  uint8_t modelMask() {
    DeviceModel* model = ownerModel();
    auto guard = model->lock();
    return model->table().records[settingsIndexOfDevice(0)].bytes[layout::record::kActiveMask];
  }
  // The box's configuration of input 0 changed by the editor's command path, then asked for
  // again, as the page does when the input is chosen.
  void configure(CommandCode code, float value, uint8_t extra = 0) {
    sendDeviceCommand(code, value, 0, 0, false, extra);
  }
  void refreshInput() {
    box->clearWritten();
    e().selectInput(0.f);
    ASSERT_TRUE(h.waitForCommand(*box, CommandCode::RefreshInput));
    ASSERT_TRUE(h.settle());
  }
  void sendRecord(const Record& rec) {
    sim::Report r(64, 0);
    r[1] = uint8_t(rec.input << 1);
    r[2] = rec.value;
    r[3] = rec.gesture;
    r[4] = rec.flags;
    r[5] = rec.position;
    r[6] = rec.index;
    box->queueReport(r);
    ASSERT_TRUE(h.settle());
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

// A fresh record configures no input from the plug-in: the overlay covers every input until its
// ACTIVATE button is pressed; "Deactivate" covers it again. Both reach the box as its mask.
TEST_F(InputViewsEndToEndTest, TheOverlayFollowsTheActiveInputMask) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  ASSERT_EQ(modelMask(), 0);
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
  EXPECT_EQ(e().deactivateButton, nullptr);
  // Over the page frame, 90 % of its width, with the button centred.
  auto* overlay = e().activationOverlay;
  VLTextButton* activate = overlay->activateButton();
  ASSERT_TRUE(activate);
  EXPECT_STREQ(activate->getText(), "ACTIVATE");
  EXPECT_TRUE(
      h.frame()->renderToPNG(picturePath("input_views_overlay.png")));  // for people to look at

  box->clearWritten();
  h.click("AIN");
  h.click("AIN");  // a second press before the overlay goes changes nothing more
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetActiveInputs));
  EXPECT_EQ(modelMask(), 0x01);
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(box->configuration().bytes[layout::record::kActiveMask], 0x01);
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
  ASSERT_TRUE(e().deactivateButton);
  EXPECT_EQ(dynamic_cast<CControl*>(e().deactivateButton)->getTag(), charTag("DIN"));

  // Input 1 is still off; input 0 again is on.
  e().selectInput(1.f / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
  e().selectInput(0.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));

  box->clearWritten();
  h.click("DIN");
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetActiveInputs));
  EXPECT_EQ(modelMask(), 0x00);
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
  EXPECT_EQ(e().deactivateButton, nullptr);

  // Without the plug-in's model, as in the standalone program, there is nothing to activate.
  DeviceModel* model = ownerModel();
  setOwnerModel(nullptr);
  activationOverlayRequest = 1;
  h.idle();
  EXPECT_EQ(e().activationOverlay, nullptr);
  EXPECT_EQ(e().deactivateButton, nullptr);
  setOwnerModel(model);
}

// The self-test: the request shows the view over the window and starts the box's test; its rows
// arrive as reports (a 32-letter label keeps 31, a 41st row is dropped); a click closes it.
TEST_F(InputViewsEndToEndTest, TheSelfTestShowsTheBoxsRows) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  box->clearWritten();
  e().testResultsRequest = 1;
  h.idle();
  TestResultView* view = e().testResultView;
  ASSERT_TRUE(view);
  EXPECT_EQ(view->getTag(), TestResultView::kTag);
  EXPECT_EQ(view->getViewSize().getWidth(), e().getFrame()->getViewSize().getWidth());
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::StartSelfTest));
  // A second request while it is shown starts nothing more.
  e().testResultsRequest = 1;
  h.idle();
  EXPECT_EQ(e().testResultView, view);

  for (int i = 0; i < 41; ++i) {
    sim::Report r(64, 0);
    r[0] = uint8_t(ReportId::TestResult);
    if (i == 0)
      std::memset(r.data() + 4, 'L', TestResultRow::kLabelSize);
    else
      std::snprintf(reinterpret_cast<char*>(r.data() + 4), 32, "row %d", i);
    r[4 + 45] = TestResultRow::kHasResult | TestResultRow::kVerdictKnown;
    box->queueReport(r);
  }
  ASSERT_TRUE(h.idleUntil([&] { return view->rowCount() == 40; }));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(view->rowCount(), 40);
  EXPECT_EQ(std::string(view->row(0)->label), std::string(31, 'L'));
  EXPECT_STREQ(view->row(39)->label, "row 39");
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("input_views_self_test.png")));

  const CPoint middle = view->getViewSize().getCenter();
  CPoint p = middle;
  e().getFrame()->onMouseDown(p, CButtonState(kLButton));
  e().getFrame()->onMouseUp(p, CButtonState(kLButton));
  h.idle();
  EXPECT_EQ(e().testResultView, nullptr);
  EXPECT_EQ(e().testResultsRequest.load(), 0);
}

// The box's configuration of the input sets the curve's levels, handles and on/off flag, and the
// gesture switches' live display.
TEST_F(InputViewsEndToEndTest, AConfigurationReportMovesTheCurve) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  CubicCurveWithWaveform* curve = e().curveEditor;
  ASSERT_TRUE(curve && e().gestureSwitches);
  configure(CommandCode::SetMinimum, 0.25f);
  configure(CommandCode::SetMaximum, 0.75f);
  configure(CommandCode::SetCurvePoint1X, 0.1f);
  configure(CommandCode::SetCurvePoint1Y, 0.2f);
  configure(CommandCode::SetCurvePoint2X, 0.8f);
  configure(CommandCode::SetCurvePoint2Y, 0.9f);
  configure(CommandCode::SetOnly127, 1.f);
  configure(CommandCode::SetToggleSecond, 1.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  // 16-bit values on the wire: within one step of 65535.
  constexpr float kStep = 1.f / 65535.f;
  EXPECT_NEAR(curve->minimum, 0.25f, kStep);
  EXPECT_NEAR(curve->maximum, 0.75f, kStep);
  EXPECT_EQ(curve->minimum7, 32);
  EXPECT_EQ(curve->maximum7, 95);
  EXPECT_NEAR(curve->handle1X, 0.1f, kStep);
  EXPECT_NEAR(curve->handle1Y, 0.2f, kStep);
  EXPECT_NEAR(curve->handle2X, 0.8f, kStep);
  EXPECT_NEAR(curve->handle2Y, 0.9f, kStep);
  EXPECT_TRUE(curve->isAltMode());
  EXPECT_TRUE(e().gestureSwitches->isActive());

  configure(CommandCode::SetOnly127, 0.f);
  configure(CommandCode::SetToggleSecond, 0.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  EXPECT_FALSE(curve->isAltMode());
  EXPECT_FALSE(e().gestureSwitches->isActive());
}

// Mode 45: the gesture byte moves the gesture switches' bar; a gesture-switch record lights the
// switches of the current input only.
TEST_F(InputViewsEndToEndTest, GestureModeEventsReachTheGestureSwitches) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  GestureSwitches* gestures = e().gestureSwitches;
  ASSERT_TRUE(gestures);
  configure(CommandCode::SetFunctionType, 45.f / 127.f);
  configure(CommandCode::SetToggleSecond, 1.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_EQ(e().inputFunctionTypes[0][0], 45);
  ASSERT_TRUE(gestures->isActive());

  struct Case {
    uint8_t gesture;
    float live;
  };
  const Case cases[] = {{254, 1.f},
                        {127, 1.f} /* the centre is skipped */,
                        {0, -1.f},
                        {255, 1.f} /* clamped */,
                        {190, 63.f / 127.f}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(sendRecord({.gesture = c.gesture}));
    EXPECT_FLOAT_EQ(gestures->lastLiveValue(), c.live) << int(c.gesture);
  }

  e().inputFunctionTypes[1][0] = 45;  // input 1 in the same mode, but not shown
  ASSERT_NO_FATAL_FAILURE(sendRecord({.input = 1, .value = 0x03, .flags = 0xFF}));
  EXPECT_FALSE(gestures->switchOn(1) || gestures->switchOn(2));  // another input's switches
  ASSERT_NO_FATAL_FAILURE(sendRecord({.value = 0x02, .flags = 0xFF}));
  EXPECT_FALSE(gestures->switchOn(1));
  EXPECT_TRUE(gestures->switchOn(2));
  ASSERT_NO_FATAL_FAILURE(sendRecord({.value = 0x01, .flags = 0xFF}));
  EXPECT_TRUE(gestures->switchOn(1));
  EXPECT_FALSE(gestures->switchOn(2));
}

// Modes 10 and 11: the position scrolls the waveform and a hit above the threshold replaces its
// newest value.
TEST_F(InputViewsEndToEndTest, NoteModeHitsReachTheWaveform) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  CubicCurveWithWaveform* curve = e().curveEditor;
  ASSERT_TRUE(curve);
  configure(CommandCode::SetFunctionType, 10.f / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_EQ(e().inputFunctionTypes[0][0], 10);
  ASSERT_TRUE(curve->isShown());

  ASSERT_NO_FATAL_FAILURE(sendRecord({.value = 64}));
  EXPECT_FLOAT_EQ(curve->liveValue(), 64.f / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return curve->sampleCount() > 0; }));
  const int count = curve->sampleCount();
  ASSERT_NO_FATAL_FAILURE(sendRecord({.value = 64, .index = 200}));
  // The hit took the newest place; the idles since then appended the position after it.
  bool found = false;
  for (int age = 0; age <= curve->sampleCount() - count; ++age)
    found = found || curve->sample(age) == 200.f / 255.f;
  EXPECT_TRUE(found);
}

// The waveform takes one live value per idle only while the input page is in view: not under an
// open mode chooser, nor while another tab is on.
TEST_F(InputViewsEndToEndTest, TheWaveformScrollsOnlyWhileTheInputPageIsInView) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  CubicCurveWithWaveform* curve = e().curveEditor;
  ASSERT_TRUE(curve && e().modeChooser1 && e().pageBar && e().pageBar->inputEditorTab);
  curve->setShown(true);
  curve->setLiveValue(0.5f);
  auto addsOnIdle = [&] {
    const int before = curve->sampleCount();
    h.idle();
    return curve->sampleCount() > before;
  };
  EXPECT_TRUE(addsOnIdle());
  e().modeChooser1->fadeIn();
  EXPECT_FALSE(addsOnIdle());
  e().modeChooser1->fadeOut();
  EXPECT_TRUE(addsOnIdle());
  e().pageBar->inputEditorTab->setValue(0.f);
  EXPECT_FALSE(addsOnIdle());
  e().pageBar->inputEditorTab->setValue(1.f);
  EXPECT_TRUE(addsOnIdle());
}

// A page laid over the input page stays above the overlay when the box's configuration asks for
// the overlay again; the routing page is covered.
TEST_F(InputViewsEndToEndTest, TheOverlayStaysUnderTheSettingsPage) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
  auto zOf = [&](const void* view) {
    const auto& kids = h.frame()->getChildren();
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i].get() == view) return int(i);
    return -1;
  };
  e().showPage(kSettingsPage);
  ASSERT_TRUE(e().optionsPage);
  e().applyInputConfig(box->configuration().part(0, 0), 0);
  h.idle();
  ASSERT_TRUE(e().activationOverlay);
  EXPECT_LT(zOf(e().activationOverlay), zOf(e().optionsPage));

  e().showPage(kRoutingPage);
  ASSERT_TRUE(e().routingPage);
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(e().activationOverlay);  // the box's own block is off too
  EXPECT_GT(zOf(e().activationOverlay), zOf(e().routingPage));
}

}  // namespace
}  // namespace zd::test
