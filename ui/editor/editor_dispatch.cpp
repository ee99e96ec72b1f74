// The dispatcher: every control the window builds reports its change here, by its tag. A row
// sends the current box its command, changes views, or leaves a request for the idle. Every
// command goes to the current box; a tag no row knows is ignored. GUI thread only.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/open.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_state.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/editor/window_state.h"
#include "ui/inputs/cubic_curve.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_commands.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/mode_list.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/instance_selector.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_commands.h"
#include "ui/midi/routing_tags.h"
#include "ui/midi/zdk_routing.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_rangebase.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_vertind.h"
#include "ui/toolkit/vl_vertslider.h"

using namespace VSTGUI;
using zd::charTag;
using zd::InputControl;
using zd::subInputControl;

namespace {

// The local manual in the install folder, and the data recording the manual button's service
// gesture opens on the desktop.
constexpr const char* kManualFileName = "MIDIZandrel.pdf";
constexpr const char* kDataRecordingName = "DATA_Log.hex";
// The MORE pop-up's tile that resets the input, and its question.
constexpr int32_t kResetTile = 11;
constexpr const char* kResetInputQuestion =
    "This will reset all the settings for this input. Continue?";
// What the window says when a reset question's box is no longer the box shown.
constexpr const char* kNothingResetBoxLeft = "Nothing was reset: the box left";
constexpr const char* kNothingResetBoxNotShown = "Nothing was reset: the box is no longer shown";
// Sub-input 3 of the three-value kinds travels in the extra byte.
constexpr uint8_t kThirdSubInput = 2;
constexpr float kParameterStep = 0.01f;

// A plain row: the command with the control's value, to the current input.
struct PlainRow {
  int32_t tag;
  CommandCode code;
  uint8_t extra;
};
constexpr PlainRow kPlainRows[] = {
    {charTag("chan"), CommandCode::SetChannel, 0},
    {charTag("chn2"), CommandCode::SetChannelSecond, 0},
    {charTag("chn3"), CommandCode::SetChannel, kThirdSubInput},
    {charTag("cc"), CommandCode::SetParameterNumber, 0},
    {charTag("cc2"), CommandCode::SetParameterNumberSecond, 0},
    {charTag("cc3"), CommandCode::SetParameterNumber, kThirdSubInput},
    {charTag("min1"), CommandCode::SetMinimum, 0},
    {charTag("min3"), CommandCode::SetMinimum, kThirdSubInput},
    {charTag("max1"), CommandCode::SetMaximum, 0},
    {charTag("max3"), CommandCode::SetMaximum, kThirdSubInput},
    {charTag("inv"), CommandCode::SetInvert, 0},
    {charTag("inv2"), CommandCode::SetInvertSecond, 0},
    {charTag("inv3"), CommandCode::SetInvert, kThirdSubInput},
    {charTag("NO01"), CommandCode::SetOnly127, 0},
    {charTag("NO02"), CommandCode::SetSmoothingOn, 0},
    {charTag("NO03"), CommandCode::SetOnly127, kThirdSubInput},
    {charTag("ftr"), CommandCode::SetSmoothingOn, 0},
    {charTag("smth"), CommandCode::SetSmoothAmount, 0},
    {charTag("SRC"), CommandCode::SetMaxChangeRate, 0},
    {charTag("SCAN"), CommandCode::SetScanTime, 0},
    {charTag("dead"), CommandCode::SetDeadSize, 0},
    {charTag("ssty"), CommandCode::SetSensitivity, 0},
    {charTag("swap"), CommandCode::SetSwapButtons, 0},
    {charTag("auto"), CommandCode::SetPedalSensing, 0},
    {charTag("led"), CommandCode::SetLed, 0},
    {charTag("rbnr"), CommandCode::SetRibbonRelease, 0},
    {charTag("rbpn"), CommandCode::SetRibbonTracking, 0},
};

// A row of the routing page: the command to the current box for a fixed input, or for the input
// that the tag's distance from the first tag of its run gives.
struct FixedInputRow {
  int32_t tag;
  CommandCode code;
  int runLength;   // 1: the row's own tag only; n: tags tag .. tag + n - 1 for inputs 0 .. n - 1
  bool byteIndex;  // a switch: its selected index / 255 instead of the value
};
constexpr FixedInputRow kFixedInputRows[] = {
    {charTag("GC"), CommandCode::SetOutputChannel, 1, false},
    {charTag("GIC"), CommandCode::SetInputChannel, 1, false},
    {charTag("UGIC"), CommandCode::SetOneChannelOnly, 1, false},
    {charTag("GT"), CommandCode::SetTranspose, 1, false},
    {charTag("LOOP"), CommandCode::SetLoopUsbMidi, 1, false},
    {charTag("ug"), CommandCode::SetSendToTransformer, 6, false},  // 'ug'..'ul'
    {charTag("RES"), CommandCode::SetMaxResolution, 4, true},      // 'RES'..'REV'
};

// Sends to the box and input the window acts on, a gesture's own (with the model's mirror step).
void send(CommandCode code, float value, uint8_t extra = 0) {
  zd::sendToShownInput(code, value, extra);
}

// Two commands of one change, both to the box and input the first goes to.
void sendPair(CommandCode first, float firstValue, CommandCode second, float secondValue) {
  zd::BoxSends box = zd::BoxSends::current();
  if (box.input() < 0) return;
  const auto input = uint8_t(box.input());
  box.command(first, firstValue, input, zd::Mirror::Yes);
  box.command(second, secondValue, input, zd::Mirror::Yes);
}

// The box and input the window acts on, as the input views' commands address them.
zd::WorkTarget currentTarget() { return zd::shownTarget(); }

bool on(float v) { return v > 0.5f; }

// The selected index of a selector: a resolution selector (a button that keeps its selection) or
// a multi-value switch; -1 for any other control.
int selectionOf(const CControl* control) {
  if (auto* selector = dynamic_cast<const ResolutionSelector*>(control))
    return selector->getSelection();
  if (auto* sw = dynamic_cast<const VLMultiValueSwitch*>(control)) return sw->getSelectedIndex();
  return -1;
}

}  // namespace

//------------------------------------------------------------------------------------------------
void Editor::selectInput(float value) {
  const int input = std::clamp(int(value * 127.f + 0.5f), 0, kInputSlots - 1);
  showByUser({}, input);
  if (DeviceModel* model = ownerModel()) model->selectCurrentJack();
  if (devicePicture) devicePicture->selectJack(input);
  zd::BoxSends box = zd::BoxSends::current();
  box.command(CommandCode::SelectInput, value, uint8_t(input), zd::Mirror::No);
  box.command(CommandCode::RefreshInput, 0.f, uint8_t(input), zd::Mirror::No);
  pageRequest = 0;
}

void Editor::requestActivationOverlay() {
  DeviceModel* model = ownerModel();
  if (!model) return;
  bool active = true;
  {
    auto guard = model->lock();
    if (const DeviceModelRecord* record = model->currentRecord()) {
      const int input = currentInput.load();
      active = input >= 0 && input < 8 &&
               (record->bytes[zd::layout::record::kActiveMask] >> input & 1) != 0;
    }
  }
  activationOverlayRequest = active ? -1 : 1;
}

void Editor::hideKeyboardView() {
  if (keystrokes_) keystrokes_->hide();
  if (pedalView) pedalView->setDirty(true);
}

void Editor::idleKeystrokePopup() {
  const KeyboardView* popup = keystrokes_ ? keystrokes_->popup() : nullptr;
  if (!popup) return;
  const zd::WorkTarget shown = zd::shownTarget();
  if (popup->target().box.deviceId != shown.box.deviceId || popup->target().input != shown.input)
    hideKeyboardView();
}

//------------------------------------------------------------------------------------------------
void Editor::valueChanged(CControl* control) {
  if (!control) return;
  noteUserWork();
  if (dispatchFirmwareControl(control)) return;
  if (windowActions_ && windowActions_->windowControlChanged(*this, control)) return;
  if (dispatchPageControl(control)) return;
  if (snapshotLink_->dispatch(control)) return;
  if (dispatchSysExControl(control)) return;
  const int32_t tag = control->getTag();
  const float v = control->getValue();

  // Routing page: "Only Process One Channel" enables the page's Input Channel field.
  if (tag == zd::routing_tags::kOneChannelOnly && routingPage)
    if (VLNumericTextEdit* field = routingPage->inputChannelField())
      field->setEnabled(v != 0.f ? 1.f : 0.f);
  // The key icons and the pop-up keyboard's close cross.
  if (const int slot = zd::inputs::slotOfKeyIconTag(tag); slot >= 0) {
    if (keystrokes_) keystrokes_->toggle(slot);
    if (pedalView) pedalView->setDirty(true);
    return;
  }
  if (tag == charTag("ckbd")) {
    if (keystrokes_) keystrokes_->closeFromButton();
    if (pedalView) pedalView->setDirty(true);
    return;
  }

  for (const FixedInputRow& row : kFixedInputRows) {
    const int64_t input = int64_t(tag) - row.tag;
    if (input < 0 || input >= row.runLength) continue;
    float value = v;
    if (row.byteIndex) value = float(std::max(0, selectionOf(control))) / 255.f;
    if (tag == charTag("GC") && pedalView) {
      // The pedal picture shows the output channel of the channel-jump modes.
      const int first = modeChooser1 ? modeChooser1->getSelectedCode() : 0;
      const int second = modeChooser2 ? modeChooser2->getSelectedCode() : 0;
      if (first == 16 || first == 17) pedalView->setValues(v, -1.f, true);
      if (second == 16) pedalView->setValues(-1.f, v, true);
    }
    zd::sendToCurrentBox(row.code, value, uint8_t(input));
    if (tag == charTag("UGIC")) control->setDirty(true);
    return;
  }
  // The routing page's controls that the rows above do not carry (the transpose overlay's click).
  if (zd::sendRoutingControl(control)) return;

  for (const PlainRow& row : kPlainRows)
    if (row.tag == tag) {
      send(row.code, v, row.extra);
      if (tag == charTag("auto") && moreSelector) moreSelector->syncShownTile();
      return;
    }

  // Switch types, the toggles and the modes of the three sub-inputs.
  const int32_t switchTags[kSubInputs] = {charTag("mom1"), charTag("mom2"), charTag("mom3")};
  const int32_t toggleTags[kSubInputs] = {charTag("tgl1"), charTag("tgl2"), charTag("tgl3")};
  const int32_t modeTags[kSubInputs] = {charTag("mod1"), charTag("mod2"), charTag("mod3")};
  const int32_t modeButtonTags[kSubInputs] = {charTag("xyz"), charTag("xyz2"), charTag("xyz3")};
  const int32_t instanceTags[kSubInputs] = {charTag("tf1"), charTag("tf2"), charTag("tf3")};
  const int32_t incDecTags[kSubInputs] = {charTag("uid"), charTag("uie"), charTag("uif")};
  const int32_t transportTags[kSubInputs] = {charTag("real"), charTag("ream"), charTag("rean")};
  VLAnimatedView* choosers[kSubInputs] = {modeChooser1, modeChooser2, modeChooser3};
  auto chooserType = [&](int k) { return choosers[k] ? int(choosers[k]->getSelectedCode()) : 0; };
  // The command of sub-input k's setting: the first code for sub-inputs 1 and 3 (3 in extra).
  auto sendFor = [&](int k, CommandCode first, CommandCode second, float value) {
    send(k == 1 ? second : first, value, k == 2 ? kThirdSubInput : 0);
  };

  for (int k = 0; k < kSubInputs; ++k) {
    if (tag == switchTags[k]) {
      zd::inputs::sendSwitchType(*control, currentTarget());
      // The sub-input's TOGGLE and latching warning follow the switch type.
      noteInputValue(subInputControl(InputControl::SwitchType1, k + 1), on(v) ? 1.f : 0.f);
      applySwitchType(k + 1, on(v));
      return;
    }
    if (tag == toggleTags[k]) {
      // ONLY 127 follows the toggle by the page's own rule, so that the input's next refresh
      // shows what this click showed.
      applyToggle(k + 1, v);
      sendFor(k, CommandCode::SetToggle, CommandCode::SetToggleSecond, v);
      if (v < 0.5f && pedalView) pedalView->clearOverrideText(k);
      // The second toggle switches the gesture switches' live display.
      if (k == 1 && gestureSwitches) gestureSwitches->setActive(v != 0.f);
      return;
    }
    if (tag == modeTags[k]) {
      const int t = chooserType(k);
      setModeButtonCaption(modeButtons[k], t);
      if (modeButtons[k]) modeButtons[k]->setValue(0.f);
      if (choosers[k]) choosers[k]->fadeOut();
      const int input = currentTarget().input;
      if (input >= 0 && input < kInputSlots) {
        if (k < 2)
          inputFunctionTypes[input][k] = uint8_t(t);
        else
          thirdFunctionTypes[input] = uint8_t(t);
      }
      if (choosers[k]) zd::inputs::sendChosenMode(*choosers[k], currentTarget());
      configureSubInput(k, t);
      modeChangedFlags[k] = 1;
      if (t != 9 && pedalView) pedalView->clearOverrideText(k);
      if (modeButtons[k]) modeButtons[k]->setDirty(true);
      return;
    }
    if (tag == modeButtonTags[k]) {
      for (int other = 0; other < kSubInputs; ++other) {
        if (other == k) continue;
        if (choosers[other]) choosers[other]->fadeOut();
        if (modeButtons[other]) modeButtons[other]->setValue(0.f);
      }
      if (choosers[k]) {
        if (on(v)) {
          pinViewTarget();
          choosers[k]->fadeIn();
        } else {
          choosers[k]->fadeOut();
        }
      }
      hideKeyboardView();
      return;
    }
    if (tag == instanceTags[k]) {
      const int base = chooserType(k);
      const float value = instanceSelectors[k] ? instanceSelectors[k]->functionTypeValue(base)
                                               : float(base) / 127.f;
      sendFor(k, CommandCode::SetFunctionType, CommandCode::SetFunctionTypeSecond, value);
      return;
    }
    if (tag == incDecTags[k]) {
      const bool variant = v != 0.f;
      const int input = currentTarget().input;
      noteInputValue(subInputControl(InputControl::IncDec1, k + 1), variant ? 1.f : 0.f);
      // '+ / -' of sub-input 2 acts on the first sub-input where the page has only that one (the
      // sustain pedal's single switch uses the second button).
      const int column =
          k == 1 && inputPageModel_ ? inputPageModel_->incDecSecondSubInput() - 1 : k;
      const int t = int(functionTypeVariant(FunctionType(chooserType(column)), variant));
      if (input >= 0 && input < kInputSlots) {
        if (column < 2)
          inputFunctionTypes[input][column] = uint8_t(t);
        else
          thirdFunctionTypes[input] = uint8_t(t);
      }
      configureSubInput(column, t);
      sendFor(column, CommandCode::SetFunctionType, CommandCode::SetFunctionTypeSecond,
              float(t) / 127.f);
      const int fields = k == 2 ? 0 : k;
      for (VLStackedNumericTextEdit* f :
           {subInputFields[fields].minimum, subInputFields[fields].maximum})
        if (f) f->setDirty(true);
      return;
    }
    if (tag == transportTags[k]) {
      auto* chooser = transportSwitches[k];
      const int code = chooser ? chooser->getEntryValue(chooser->getSelectedIndex()) : 0;
      send(CommandCode::SetChannel, float(code) / 16.f, uint8_t(k));
      return;
    }
  }

  switch (tag) {
    case charTag("min2"):
      sendPair(CommandCode::SetMinimumSecond, v, CommandCode::SecondLimitEdited, 0.f);
      return;
    case charTag("max2"):
      sendPair(CommandCode::SetMaximumSecond, v, CommandCode::SecondLimitEdited, 1.f);
      return;
    case charTag("SQZ"):
      if (tripSlider) tripSlider->setValue(v);
      send(CommandCode::SetPeak, v);
      return;
    case charTag("TRIP"):
      if (weightField && weightField->getField()) weightField->getField()->setValue(v);
      send(CommandCode::SetPeak, v);
      return;
    case charTag("HHT"):
      send(CommandCode::SetThreshold, v);
      if (levelIndicator) levelIndicator->setThreshold(v);
      return;
    case charTag("hht"):
    case charTag("cal2"): {
      // A range reports which handle moved: the hi-hat range by a value of exactly 1.0 for its
      // upper handle, the calibration range by a value above 0.5.
      auto* range = dynamic_cast<VLRangeBase*>(control);
      if (!range) return;
      const bool upper = tag == charTag("hht") ? v == 1.f : on(v);
      if (tag == charTag("hht"))
        send(upper ? CommandCode::SetPeak : CommandCode::SetThreshold,
             upper ? range->getHighValue() : range->getLowValue());
      else
        send(upper ? CommandCode::SetCalibrationHigh : CommandCode::SetCalibrationLow,
             upper ? range->getHighValue() : range->getLowValue());
      return;
    }
    case zd::tags::kCalibrate:
      if (on(v)) pinViewTarget();
      showCalibration(on(v));
      send(CommandCode::Calibrate, v);
      return;
    case charTag("sel"):
      for (int k = 0; k < kSubInputs; ++k)
        if (modeButtons[k] && on(modeButtons[k]->getValue())) {
          modeButtons[k]->setValue(0.f);
          if (choosers[k]) choosers[k]->fadeOut();
        }
      if (tilePopup && frame) {
        frame->removeView(tilePopup, true);
        tilePopup = nullptr;
      }
      send(CommandCode::SetInputType, v);
      return;
    case charTag("polr"):
      if (!polaritySwitch) return;
      send(CommandCode::SetPolarity, float(polaritySwitch->getSelectedIndex()) / 65535.f);
      applySwitchType(1, on(polaritySwitch->getValue()));
      refreshPolaritySwitchScale();
      return;
    case GestureSwitches::kTag:
      if (auto* gestures = dynamic_cast<GestureSwitches*>(control)) {
        // A click on an area flashes the field of the CC that switch sends.
        const int area = gestures->reportKind();
        VLStackedNumericTextEdit* field = area == 1   ? subInputFields[1].minimum
                                          : area == 2 ? subInputFields[1].maximum
                                                      : nullptr;
        if (field) field->showActivity(1.f, 0);
        zd::inputs::sendGestureChange(*gestures, currentTarget());
      }
      return;
    case CubicCurve::kTag:
      if (auto* curve = dynamic_cast<CubicCurve*>(control))
        zd::inputs::sendCurveChange(*curve, currentTarget());
      return;
    case charTag("lfs"): {
      noteInputValue(InputControl::Link, v != 0.f ? 1.f : 0.f);
      const int t = int(functionTypeLinked(FunctionType(chooserType(0)), v != 0.f));
      const int input = currentTarget().input;
      if (input >= 0 && input < kInputSlots) inputFunctionTypes[input][0] = uint8_t(t);
      configureSubInput(0, t);
      send(CommandCode::SetFunctionType, float(t) / 127.f);
      redrawCountdown = 1;
      return;
    }
    case charTag("MORE"): chooseMoreTile(); return;
    case charTag("esl"): {
      // The box the clicked icon was drawn for, by its address (the boxes may have moved to other
      // numbers since): only an open box can become the current one.
      const BoxAddress box =
          deviceSelector ? deviceSelector->boxOfIcon(int(v * 127.f + 0.5f)) : BoxAddress{};
      if (devicePort().deviceWithId(box.deviceId) < 0) return;
      closeModePanels();
      // The box that was current stops streaming to the monitor page.
      if (monitorPage) stopMonitorStream();
      if (!showByUser(box, currentInputOfBox(box))) return;
      if (DeviceModel* model = ownerModel()) model->selectCurrentJack();
      zd::sendToCurrentBox(CommandCode::Refresh, 1.f / 127.f, uint8_t(currentTarget().input + 3));
      if (tilePopup && frame) {
        frame->removeView(tilePopup, true);
        tilePopup = nullptr;
      }
      return;
    }
    case charTag("rst"):
      if (DeviceModel* model = ownerModel()) {
        const zd::WorkTarget target = currentTarget();
        model->resetInput(target.box, target.input, currentStatusWord().modelIndex());
      }
      return;
    case zd::tags::kResizer: {
      // The grip's scaled unit is the new UI scale, kept with the host's project; a size the
      // host gave its window of its own accord is not the user's zoom, and is not kept.
      const float scale = resizer ? resizer->getScaledUnit() : 0.f;
      if (scale > 0.f && std::isfinite(scale)) {
        uiScale = scale;
        if (plugin_ && !sizeChosenByHost()) setPluginUiScale(scale);
      }
      return;
    }
    case zd::tags::kFirmwareLabel: showSettingsPanel(on(v)); return;
    case zd::tags::kManual: openManual(control); return;
    case charTag("aSel"): appSettings().autoFollow = on(v); return;
    case charTag("mm"): pageRequest = on(v) ? 4 : 0; return;
    case charTag("com"): pageRequest = 0; return;
    case charTag("fw"):
      if (!firmwarePage) pageRequest = 5;
      return;
    case charTag("AIN"):
    case charTag("DIN"): setInputActiveFromButton(tag == charTag("AIN")); return;
    default: break;
  }

  // A jack of the device picture: its input becomes the current one.
  if (const int input = zd::inputs::jackOfTag(tag); input >= 0) {
    closeModePanels();
    selectInput(float(input) / 127.f);
    closePagesRequest = 3;
    return;
  }
}

void Editor::chooseMoreTile() {
  if (!moreSelector || !frame) return;
  if (pendingQuestion) {
    // The question's answer comes back here with the MORE button; any other change of it while
    // its question is open is none. The answer is about the box shown when the question was
    // asked: it is reset only while it is still the box shown, whatever tile the selector shows
    // by now. The box is taken by its device id before the mirror step pushes it: the reset that
    // follows the push goes to that box, wherever it stands by then. Then the box is asked for
    // the input, and the window shows its values after the reset.
    if (!isAnswerFrom(moreSelector)) return;
    if (takeAnswer() && questionBoxStillShown() && questionTarget_.input >= 0) {
      zd::BoxSends box(questionTarget_);
      const auto input = uint8_t(questionTarget_.input);
      box.command(CommandCode::ResetInput, moreSelector->getValue(), input, zd::Mirror::Yes);
      box.command(CommandCode::RefreshInput, 0.f, input, zd::Mirror::No);
    }
    moreSelector->syncShownTile();
    moreSelector->tileChosen = 0;
    return;
  }
  if (!moreSelector->tileChosen) {
    // A press on the button itself: the pop-up opens, or closes when it is open.
    showMoreSelector(tilePopup == nullptr);
    moreSelector->tileChosen = 0;
    return;
  }
  if (moreSelector->getShownValue() != kResetTile) {
    send(CommandCode::SetInputType, float(moreSelector->getShownValue()) / 127.f);
    showMoreSelector(false);
    moreSelector->tileChosen = 0;
    return;
  }
  // The reset tile asks first, about the box and input shown.
  askQuestion(moreSelector, kResetInputQuestion, zd::shownTarget());
}

void Editor::openManual(CControl*) {
  // Whichever manual button was pressed, the notice's button carries the service gesture.
  VLSVG_Button* notice = ownerNoticeManualButton;
  if (notice && (notice->downButtons & kShift)) {
    const std::string path = appFolders().desktopOrDataFilePath(kDataRecordingName, nullptr);
    if (!path.empty()) appLog().openDataRecording(path.c_str());
    return;
  }
  if (notice) {
    notice->setValue(0.f);
    notice->setHovered(false);
    notice->setDirty(true);
  }
  char folder[kPathCapacity] = {};
  appFolders().installFolder(folder, sizeof folder);
  // Opened only when it is there and readable; the desktop's viewer shows it (an argument
  // vector, never a shell). The package installs no manual: the window and the log say where
  // it was looked for, so that the user knows it is not there rather than broken.
  const std::string path = std::string(folder[0] ? folder : ".") + "/" + kManualFileName;
  if (folder[0] && std::ifstream(path, std::ios::binary).is_open())
    zd::os::openDocument(path);
  else
    sayNotOpened("No manual is installed (looked for ", folder[0] ? path : kManualFileName, ")");
}

void Editor::askQuestion(CControl* context, const char* question, const zd::WorkTarget& target) {
  if (!frame || pendingQuestion) return;
  // The question's buttons answer to the question alone; the answer comes back to the dispatcher
  // as a change of the context control.
  auto* overlay = new VLConfirmation(unzoomedFrameRect(), nullptr, uiScale);
  frame->addView(overlay);
  overlay->prompt(context, this, question);
  pendingQuestion = overlay;
  questionTarget_ = target;
  bringOverlaysToFront();
}

bool Editor::questionBoxStillShown() {
  if (isShownBoxOpen(questionTarget_.box)) return true;
  const bool left = devicePort().deviceWithId(questionTarget_.box.deviceId) < 0;
  showOpenNotice(left ? kNothingResetBoxLeft : kNothingResetBoxNotShown);
  return false;
}

void Editor::dropQuestionOfBoxGone() {
  if (!pendingQuestion || pendingQuestion->isAnswered() || questionTarget_.box.deviceId.empty() ||
      isShownBoxOpen(questionTarget_.box))
    return;
  // Answered Cancel, as Escape would: the asking control hears it and does nothing; the window
  // says why.
  questionBoxStillShown();
  if (VLTextButton* cancel = pendingQuestion->getCancelButton())
    pendingQuestion->valueChanged(cancel);
}

void Editor::endEntryOfBoxGone() {
  if (!frame || !gestureWatch_.entryAlone()) return;
  const zd::WorkTarget entry = zd::openGestureTarget();
  if (entry.box.deviceId.empty() || isShownBoxOpen(entry.box)) return;
  // The snapshot page's name entry goes later in the idle with its page's own word (the page
  // stays meanwhile: the entry is the user's work).
  if (nameEntry && frame->getFocusView() == nameEntry->nameField()) return;
  if (auto* field = dynamic_cast<CTextEdit*>(frame->getFocusView())) field->cancelEdit();
}

bool Editor::isAnswerFrom(const CControl* control) const {
  return pendingQuestion && control && pendingQuestion->getPromptControl() == control &&
         pendingQuestion->isAnswered();
}

bool Editor::takeAnswer() {
  if (!pendingQuestion || !frame) return false;
  const bool ok = pendingQuestion->getAnswer() == VLConfirmation::kOk;
  // The answered question stays until its buttons stop flashing (idle removes it).
  if (confirmationToClose_ && confirmationToClose_ != pendingQuestion)
    frame->removeView(confirmationToClose_, true);
  confirmationToClose_ = pendingQuestion;
  pendingQuestion = nullptr;
  return ok;
}

void Editor::setModeButtonCaption(VLTextButton* button, int functionType) {
  if (!button) return;
  char name[64] = {};
  functionTypeLongName(FunctionType(functionType), name, sizeof name,
                       pedalView ? pedalView->pedalKind() : 0);
  button->setText(name);
}

void Editor::bumpParameter() {
  if (!plugin_) return;
  // The parameter stays in 0..1: past the top it starts again from a small value.
  float next = plugin_->getParameter(0) + kParameterStep;
  if (next > 1.f || !(next >= 0.f)) next = kParameterStep;
  plugin_->setParameterAutomated(0, next);
}
