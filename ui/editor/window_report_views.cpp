/*
 * Answers each question about the editor window from the Editor's members as they are at the
 * moment of the call. Some accessors pass on the editor's own pointer, others bind one of this
 * object's faces to the current view and return what bind gives, and the two page links are set to
 * the current page first. The remaining calls go straight to the editor. A caller should ask again
 * after the window was rebuilt rather than keep an earlier answer, and must expect null for a view
 * that is not there.
 */
#include "ui/editor/window_report_views.h"

#include "ui/editor/editor.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/test_result_view.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"

// Open means no more than that the pointer is set, so the answer holds only while the editor
// clears firmwarePage when the page goes. The settings page is tested in the same way through
// optionsPage.
bool WindowReportViews::firmwarePageOpen() const { return editor_.firmwarePage != nullptr; }
bool WindowReportViews::settingsPageOpen() const { return editor_.optionsPage != nullptr; }

bool WindowReportViews::userWorkUnderWay() const { return editor_.userWorkUnderWay(); }
bool WindowReportViews::boxViewOpen() const { return editor_.boxViewBesidesFirmwarePageOpen(); }
bool WindowReportViews::firmwarePageTakesBoxRequest() {
  return editor_.firmwareController().takesBoxRequest();
}

MidiMonitorView* WindowReportViews::monitorPage() { return editor_.monitorPage; }

void WindowReportViews::refreshDeviceSettings() {
  // Without an options page the call is dropped; nothing is remembered for a page opened later.
  if (editor_.optionsPage) editor_.optionsPage->refreshDeviceSettings();
}

ActivityPanelView* WindowReportViews::activityPanel() { return editor_.midiActivity; }

ControlView* WindowReportViews::settingsLedButton() {
  // The button belongs to the settings panel, so the panel is tested before it is reached. bind
  // runs without a panel too, with null, so that the face does not keep the button of an earlier
  // panel.
  return led_.bind(editor_.settingsPanel ? editor_.settingsPanel->ledButton : nullptr);
}

DeviceChooserView* WindowReportViews::deviceChooser() { return editor_.deviceSelector; }
DevicePictureView* WindowReportViews::devicePicture() { return editor_.devicePicture; }
PedalPictureView* WindowReportViews::pedalPicture() { return editor_.pedalView; }
CurveEditorView* WindowReportViews::curveEditor() { return editor_.curveEditor; }
TestResultTableView* WindowReportViews::testResults() { return editor_.testResultView; }
GestureSwitchesView* WindowReportViews::gestureSwitches() {
  return gestures_.bind(editor_.gestureSwitches);
}
SnapshotPageView* WindowReportViews::snapshotPage() { return editor_.snapshotPage; }

SysExButtonView* WindowReportViews::sysExButton(int subInput) {
  // Sub-inputs are counted from 1 and the array from 0: sub-input 1 reads sysExViews[0]. Zero,
  // negative numbers and those above kSubInputs give null instead of an access outside the array.
  if (subInput < 1 || subInput > Editor::kSubInputs) return nullptr;
  return editor_.sysExViews[subInput - 1];
}

// The link follows the page through its rebuilds: bound afresh at each hand-out, so that it never
// points at a page the frame removed.
RoutingPageView* WindowReportViews::routingPage() {
  // Set before the null test below, so with no page the link receives the null as well, and a
  // pointer to it kept from an earlier call does not lead to the old page.
  routing_.setPage(editor_.routingPage);
  return editor_.routingPage ? &routing_ : nullptr;
}

TransformerPageView* WindowReportViews::transformerPage() {
  // Same order as in routingPage: the link is updated first, then handed out only if there is a
  // page.
  transformer_.setPage(editor_.transformerPage);
  return editor_.transformerPage ? &transformer_ : nullptr;
}

FlashingControlView* WindowReportViews::transformerTab() {
  PageBar* bar = editor_.pageBar;
  // The face needs both the bar and its tab. Without a bar both are null, and the tab is not read
  // through a null bar.
  return transformerTab_.bind(bar, bar ? bar->transformerTab : nullptr);
}

void WindowReportViews::invalidateWindow() {
  // There is no frame while the editor has no open window. invalid() only marks the whole frame
  // for drawing.
  if (VSTGUI::CFrame* frame = editor_.getFrame()) frame->invalid();
}

ActivityFieldView* WindowReportViews::inputField(InputField field) {
  // The enumerator's number selects both parts: i / 4 is the sub-input and i % 4 the field. Number
  // 6 gives subInputFields[1] and views[2], the second sub-input's minimum.
  const int i = int(field);
  // Guards both the two field groups and the eight faces against a value cast from outside the
  // enumeration.
  if (i < 0 || i >= 8) return nullptr;
  const EditorWindowViews::SubInputFields& f = editor_.subInputFields[i / 4];
  // The order must follow that of the InputField enumerators within each group of four; a swap
  // here would hand out the wrong field without any error.
  VLCombinationTextEdit* views[4] = {f.channel, f.number, f.minimum, f.maximum};
  return fields_[i].bind(views[i % 4]);
}

ControlView* WindowReportViews::sensingButton() { return sense_.bind(editor_.senseButton); }
// Wraps the same senseButton as sensingButton, through a second face with the interface of an
// activity field, so both can be in use together.
ActivityFieldView* WindowReportViews::sensingIndicator() {
  return sensingIndicator_.bind(editor_.senseButton);
}
ControlView* WindowReportViews::hihatMeter() { return hihatMeter_.bind(editor_.hiHatRange); }
LevelIndicatorView* WindowReportViews::levelIndicator() {
  return level_.bind(editor_.levelIndicator);
}
InputPanelView* WindowReportViews::inputPanel() { return inputPanel_.bind(editor_.pedalPanel); }
ControlView* WindowReportViews::pedalKindChooser() {
  return pedalKinds_.bind(editor_.pedalSelector);
}
PolaritySwitchView* WindowReportViews::polaritySwitch() {
  return polarity_.bind(editor_.polaritySwitch);
}
ControlView* WindowReportViews::swapButton() { return swap_.bind(editor_.swapButton); }

ModeChooserView* WindowReportViews::modeChooser(int which) {
  // Choosers are counted from 1, and each has its own face. Any number but 1 and 2 gives null.
  if (which == 1) return choosers_[0].bind(editor_.modeChooser1);
  if (which == 2) return choosers_[1].bind(editor_.modeChooser2);
  return nullptr;
}

CalibrationRangeView* WindowReportViews::calibrationRange() {
  return editor_.calibrationRangeView();
}

ControlView* WindowReportViews::calibrateButton() {
  return calibrate_.bind(editor_.calibrateButton);
}

FlashingControlView* WindowReportViews::keyStrokeButton(int which) {
  // Keys 1 to 4 map to indices 0 to 3, used alike for the face and for the icon, so each face
  // stays with one icon.
  if (which < 1 || which > 4) return nullptr;
  return keys_[which - 1].bind(editor_.keyIcons[which - 1]);
}

void WindowReportViews::layoutInputControls(int pedalKind) {
  editor_.layoutInputControls(pedalKind);
}
void WindowReportViews::applyInputConfig(const uint8_t* config, int pedalKind) {
  // The bytes go on with neither a length nor a null check here, so the caller has to supply a
  // block that suits the pedal kind. The two triple variants below pass their part on in the same
  // way.
  editor_.applyInputConfig(config, pedalKind);
}
void WindowReportViews::applyTripleSwitchConfig(const uint8_t* part) {
  editor_.applyTripleSwitchConfig(part);
}
void WindowReportViews::applyTriplePedalConfig(const uint8_t* part) {
  editor_.applyTriplePedalConfig(part);
}
void WindowReportViews::refreshPolaritySwitchOpacity() { editor_.refreshPolaritySwitchScale(); }
void WindowReportViews::showLiveInputEvent(uint32_t firstWord, uint32_t secondWord,
                                           const BoxAddress& box) {
  editor_.showLiveInputEvent(firstWord, secondWord, box);
}

void WindowReportViews::followShownInput() { editor_.followShownInput(); }
