// The input views in the window: the activation overlay that lies over an input the plug-in does
// not configure (with its "Deactivate" counterpart over one it does), the self-test results over
// the whole window, what an input's configuration sets in the curve editor and the gesture
// switches, and the live events of the note, hi-hat and gesture modes in those views.
//
// Which inputs the plug-in configures is its model's active-input mask (bit n: input n, bit 4:
// the box's own block for the routing and Transformer pages). A fresh record's mask is 0, so
// every input of a new box is covered until the user activates it. The standalone program keeps
// no model: its window shows neither the overlay nor the "Deactivate" button.
//
// Everything a box sends is range-checked before it is shown. GUI thread only.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "firmware/firmware_versions.h"
#include "ui/editor/about_box.h"
#include "ui/editor/crash_notice.h"
#include "ui/editor/editor.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/window_report_views.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/input_commands.h"
#include "ui/inputs/test_result_view.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;

namespace {

// The mode "CC with Switches".
constexpr int kGestureMode = 45;
// The gesture byte of a live event at rest.
constexpr uint8_t kGestureCentre = 127;
// Bits of a gesture-switch event's value byte.
constexpr uint8_t kGestureSwitch1 = 0x01;
constexpr uint8_t kGestureSwitch2 = 0x02;

// JackPart bytes the input views read.
namespace part {
constexpr int kFlags = 5;
constexpr int kMinimum = 8, kMaximum = 12;
constexpr int kHandle1X = 16, kHandle1Y = 18, kHandle2X = 20, kHandle2Y = 22;
constexpr int kGestureThreshold = 36;
}  // namespace part
// Bits of the flag byte: the curve switched on, the gesture switches' live display on.
constexpr uint8_t kCurveOn = 0x04;
constexpr uint8_t kGesturesOn = 0x20;

float unit16(const uint8_t* p, int at) { return float(p[at] | p[at + 1] << 8) / 65535.f; }

// The active-input mask of a box's record in the plug-in's model; none without a model or record.
std::optional<uint8_t> activeMaskOf(const BoxAddress& box) {
  DeviceModel* model = ownerModel();
  if (!model) return std::nullopt;
  const int r = settingsIndexOfIdentity(box.identity.productId, box.identity.typeCode);
  if (r < 0 || r >= kRecordCount) return std::nullopt;
  auto guard = model->lock();
  return model->table().records[r].bytes[zd::layout::record::kActiveMask];
}

}  // namespace

//------------------------------------------------------------------------------------------------
// The activation overlay.
void Editor::actOnInputViewRequests() {
  if (!frame) return;
  // Both requests belong to the window that owns the device link; another window leaves them.
  if (!ownsDeviceLink()) return;

  if (const int request = testResultsRequest.exchange(0); request > 0 && !testResultView) {
    testResultView = new TestResultView(unzoomedFrameRect(), this, &testResultsLink_, uiScale);
    frame->addView(testResultView);
    bringOverlaysToFront();
    zd::inputs::sendStartSelfTest();
  } else if (request < 0 && testResultView) {
    frame->removeView(testResultView, true);
    testResultView = nullptr;
  }

  // While the box shown has left and the window has not taken the next one, the overlay stays as
  // it is (the window still shows the box that left); the request waits for the next idle.
  if (shownBoxLeft() || activationOverlayRequest.exchange(0) == 0) return;
  // The window is drawn again when the overlay or the "Deactivate" button came, went or moved;
  // a request that changes neither (every input configuration asks) costs no repaint.
  const CView* overlayBefore = activationOverlay;
  const CView* buttonBefore = deactivateButton;
  const CRect overlayRectBefore = activationOverlay ? activationOverlay->getViewSize() : CRect();
  // The mask is read afresh: whoever asked, the overlay shows what the model holds now. The
  // routing and Transformer pages stand for the box's own block, the input page for its input.
  const bool boxPage = routingPage || transformerPage;
  const int bit = boxPage ? InputActivator::kDeviceBit : currentInput.load();
  const std::optional<uint8_t> mask = activeMaskOf(shownBox());
  if (mask && bit >= 0 && bit <= InputActivator::kDeviceBit) {
    showActivationOverlay(InputActivator::coversInput(*mask, bit));
  } else {
    // Nothing to activate: neither the overlay nor the "Deactivate" button.
    showActivationOverlay(false);
    if (deactivateButton) frame->removeView(deactivateButton, true);
    deactivateButton = nullptr;
  }
  if (activationOverlay != overlayBefore || deactivateButton != buttonBefore ||
      (activationOverlay && activationOverlay->getViewSize() != overlayRectBefore))
    frame->invalid();
}

void Editor::placeActivationOverlay() {
  if (!frame || !activationOverlay) return;
  moveToTop(activationOverlay);
  // The pages laid over the input page and the window's pop-ups, notices and questions stay above
  // it, in the order they had.
  const CView* over[] = {pageView(kSnapshotPage),
                         pageView(kMonitorPage),
                         pageView(kSettingsPage),
                         pageView(kFirmwarePage),
                         nameEntry,
                         testResultView,
                         aboutBox,
                         crashNotice,
                         ownerNoticeLabel,
                         ownerNoticeManualButton,
                         ownerNoticeFirmwareButton,
                         pluginModeNotice,
                         pendingQuestion,
                         confirmationToClose_};
  std::vector<CView*> lifted;
  for (const auto& child : frame->getChildren())
    if (child && std::find(std::begin(over), std::end(over), child.get()) != std::end(over))
      lifted.push_back(child.get());
  for (CView* view : lifted) moveToTop(view);
}

void Editor::setInputActiveFromButton(bool on) {
  // The box and input shown (the click's), taken once: the box's mask is read and flipped, and
  // its record pushed to it.
  const zd::WorkTarget target = zd::shownTarget();
  const BoxAddress& box = target.box;
  const int bit = routingPage || transformerPage ? InputActivator::kDeviceBit : target.input;
  const std::optional<uint8_t> mask = activeMaskOf(box);
  // A second press before the overlay went (or a stale button) must not switch it back.
  if (mask && bit >= 0 && bit <= InputActivator::kDeviceBit &&
      InputActivator::coversInput(*mask, bit) == on)
    ownerModel()->toggleInputActive(box, bit);
  activationOverlayRequest = on ? -1 : 1;
  bumpParameter();
}

//------------------------------------------------------------------------------------------------
// An input's configuration.
void Editor::applyInputViewsConfig(const uint8_t* p, InputViewsConfig shape) {
  if (!p) return;
  const uint8_t flags = p[part::kFlags];
  if (curveEditor) {
    // Only the two-value kinds carry levels and handles here; the others use these bytes for
    // their third sub-input. A 16-bit value over 65535 is always within 0..1.
    if (shape == InputViewsConfig::TwoValues) {
      curveEditor->setMinimumLevel(unit16(p, part::kMinimum));
      curveEditor->setMaximumLevel(unit16(p, part::kMaximum));
      curveEditor->setHandle1(unit16(p, part::kHandle1X), unit16(p, part::kHandle1Y));
      curveEditor->setHandle2(unit16(p, part::kHandle2X), unit16(p, part::kHandle2Y));
    }
    curveEditor->setAltMode((flags & kCurveOn) != 0);
  }
  if (gestureSwitches && shape != InputViewsConfig::PianoPedals) {
    gestureSwitches->setActive((flags & kGesturesOn) != 0);
    if (shape == InputViewsConfig::TwoValues && deviceFirmwareAtLeast(2, 8, -1, -1)) {
      const float threshold = unit16(p, part::kGestureThreshold);
      if (gestureSwitches->getValue() != threshold) {
        gestureSwitches->setValue(threshold);
        gestureSwitches->setDirty(true);
      }
    }
  }
}

void Editor::applyCurveState(CView* view, const zd::ControlState& state) {
  if (auto* curve = dynamic_cast<CubicCurve*>(view); curve && state.curveShown)
    curve->setContentShown(*state.curveShown);
  // The level indicator flashes the hits of the hi-hat and note modes over their threshold, and
  // shows the box's level band otherwise.
  if (auto* level = dynamic_cast<VertInd*>(view); level && state.hihatMode)
    level->setFlashMode(*state.hihatMode ? 1 : 0);
}

//------------------------------------------------------------------------------------------------
// Live events.
void Editor::showGestureSwitchEvent(const BoxAddress& box, int input, int functionType,
                                    uint8_t valueByte) {
  // The view shows the current input: another box's or input's switches are not its own.
  if (functionType != kGestureMode || !isShownBox(box) || input != currentInput.load()) return;
  if (GestureSwitchesView* gestures = reportViews().gestureSwitches();
      gestures && gestures->isActive())
    gestures->setSwitchStates((valueByte & kGestureSwitch1) != 0,
                              (valueByte & kGestureSwitch2) != 0);
}

void Editor::showGestureLevel(int functionType, uint8_t gestureByte) {
  if (functionType != kGestureMode || gestureByte == kGestureCentre) return;
  GestureSwitchesView* gestures = reportViews().gestureSwitches();
  if (!gestures) return;
  // 0..255 around the centre; the top byte would reach just past 1.
  const float deflection = std::clamp((float(gestureByte) - kGestureCentre) / 127.f, -1.f, 1.f);
  const int crossed = gestures->feedValue(deflection);
  VLCombinationTextEdit* field = crossed == 1   ? subInputFields[1].minimum
                                 : crossed == 2 ? subInputFields[1].maximum
                                                : nullptr;
  if (field) field->showActivity(1.f, 0);
}

void Editor::feedCurveWaveform() {
  if (!curveEditor) return;
  const bool chooserOpen =
      (modeChooser1 && modeChooser1->isOpen()) || (modeChooser2 && modeChooser2->isOpen());
  const bool inputTabOn =
      !pageBar || !pageBar->inputEditorTab || pageBar->inputEditorTab->getValue() > 0.5f;
  if (chooserOpen || !inputTabOn || pageView(kFirmwarePage)) return;
  // The view drops the sample while it is hidden.
  curveEditor->addSample(curveEditor->liveValue());
}

void Editor::showNoteModePosition(float position) {
  if (curveEditor) curveEditor->setLiveValue(std::clamp(position, 0.f, 1.f));
}

void Editor::showNoteModeHit(float strength) {
  if (curveEditor) curveEditor->replaceNewestSample(std::clamp(strength, 0.f, 1.f));
}
