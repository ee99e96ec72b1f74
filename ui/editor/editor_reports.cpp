// The window as the report decoder sees it: the faces handed out for its views, an input's
// configuration shown on the input page, and one live input event shown in the device picture,
// the pedal picture and the input page's fields.
//
// Every byte a box sends is checked before it selects anything: an input outside the eight the
// window keeps, a value slot outside the three a picture has and a key icon past the sixth are
// ignored.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/selection.h"
#include "firmware/firmware_versions.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/view_adapters.h"
#include "ui/editor/window_report_views.h"
#include "ui/editor/window_state.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/inputs/input_type.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/editor/zdk_layout.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_basicmeter.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_vertind.h"
#include "ui/toolkit/vl_vertslider.h"

using namespace VSTGUI;

namespace {

// Flag byte of a live event (byte 4).
constexpr uint8_t kFlagFollow = 0x01;
constexpr uint8_t kFlagNoActivity = 0x02;
constexpr uint8_t kFlagPressedA = 0x04;
constexpr uint8_t kFlagPressedB = 0x08;
constexpr uint8_t kFlagTransformerMask = 0x70;
constexpr uint8_t kFlagInstance1 = 0x10;  // then 0x20 and 0x40 for instances 2 and 3
constexpr uint8_t kGestureEvent = 0xFF;
// Bit 11 of the event word: the input lies above the four jacks.
constexpr uint32_t kHighInputBit = 1u << 11;
constexpr uint8_t kPeakEndBit = 0x08;
constexpr uint32_t kActivityColour = 0xFFB700FF;
constexpr int kSlots = 3;
constexpr int kHighestFunctionType = 57;

// JackPart bytes.
namespace part {
constexpr int kChannel1 = 1, kChannel2 = 2, kNumber1 = 3, kNumber2 = 4, kFlags = 5;
constexpr int kType1 = 6, kType2 = 7, kMin1 = 8, kMin2 = 10, kMax1 = 12, kMax2 = 14;
constexpr int kThreshold = 26, kPeak = 30, kSmooth = 32, kRate = 34, kScan = 36;
constexpr int kRibbon = 38, kDeadSize = 40, kSensitivity = 41;
// Third sub-input of the three-value kinds.
constexpr int kChannel3 = 16, kNumber3 = 17, kType3 = 18, kFlags3 = 19, kMin3 = 20, kMax3 = 22;
}  // namespace part

// Ribbon options (byte 38): the release behaviour and the position tracking.
constexpr uint8_t kRibbonRelease = 0x01, kRibbonTracking = 0x02;
// Flag bits of byte 5 (and, for the third sub-input, of byte 19 at the first sub-input's bits).
constexpr uint8_t kInvert1 = 0x01, kInvert2 = 0x02, kOnly127_1 = 0x04, kOnly127_2 = 0x08;
constexpr uint8_t kToggle1 = 0x10, kToggle2 = 0x20, kSwitch1 = 0x40, kSwitch2 = 0x80;

uint16_t u16(const uint8_t* p, int at) { return uint16_t(p[at] | p[at + 1] << 8); }
float unit16(const uint8_t* p, int at) { return float(u16(p, at)) / 65535.f; }
float unit10(const uint8_t* p, int at) { return std::min(1.f, float(u16(p, at) & 0x3FF) / 1023.f); }
float onOff(uint8_t flags, uint8_t bit) { return (flags & bit) ? 1.f : 0.f; }

// A FunctionType byte: its low six bits; codes above the highest count as 1.
int functionTypeOf(uint8_t byte) {
  const int t = byte & 0x3F;
  return t > kHighestFunctionType ? 1 : t;
}
bool isIncDec(int t) { return t == 7 || t == 8; }
bool isChannelLink(int t) { return t == 12 || t == 13; }

void setControl(CControl* c, float value) {
  if (!c || c->getValue() == value) return;
  c->setValue(value);
  c->setDirty(true);
}
void setField(VLCombinationTextEdit* f, float value) {
  if (f && f->getField() && f->getField()->getValue() != value) f->getField()->setValue(value);
}
void setLevel(VLStackedNumericTextEditNoArrows* f, float value) {
  if (f && f->getField() && f->getField()->getValue() != value) f->getField()->setValue(value);
}
void setTitle(VLStackedNumericTextEditNoArrows* f, const char* title) {
  if (f && f->getTitleLabel()) f->getTitleLabel()->setText(title, true);
}
bool currentInputValid() {
  const int input = currentInput.load();
  return input >= 0 && input < Editor::kInputSlots;
}

}  // namespace

// The columns a configuration report fills: which bytes and bits each column of the page reads.
struct Editor::ConfigColumns {
  struct Column {
    int channel, number, flags;
    uint8_t invert, toggle, only127, switchType;
    int type, minimum, maximum;
  };
  Column columns[kSubInputs];
  int count;              // 2 or 3
  bool threeValue;        // the channel fields always offer "ALL", 16 steps
  int keyIcons;           // 4 or 6
  int secondTextType[3];  // the type byte that keeps slot i's second value text
  int secondTextFlags[3];
  uint8_t secondTextToggle[3];
};

//------------------------------------------------------------------------------------------------
void Editor::onFirmwareVersion(const BoxAddress& box, uint32_t hardwareWord,
                               uint32_t firmwareWord) {
  // The box's answer to what the window asked for itself (it stayed through a change of boxes as
  // it was) asks for no firmware page: an open page stays, and a page closed stays closed.
  const PageAsk pageAsk =
      decoder_ && decoder_->door().answersOwnAsk(box) ? PageAsk::None : PageAsk::ByVersion;
  const FirmwareVersionGates gates = applyFirmwareVersion(box, hardwareWord, firmwareWord, pageAsk);
  if (isShownBox(box)) updateFirmwareLabel();
  applyVersionGates(gates);
  firmwareVersionReported(box);
}

void Editor::applyVersionGates(const FirmwareVersionGates& gates) {
  if (pageBar) pageBar->setTabsEnabled(gates.routingTabEnabled, gates.snapshotTabEnabled);
  // Firmware before snapshots: an open snapshot page gives way to the input page.
  if (gates.leaveSnapshotPage && snapshotPage) pageRequest = kInputEditorPage;
  if (snapshotPage) snapshotPage->setCaptureEnabled(gates.snapshotCaptureEnabled);
  // MORE offers the rarer pedal kinds only to boxes whose firmware knows them.
  if (moreSelector && moreSelector->isShown() != gates.moreButtonShown) {
    moreSelector->setShown(gates.moreButtonShown);
    moreSelector->setDirty(true);
  }
}

void Editor::layoutInputControls(int pedalKind) {
  if (pedalKind < 0 || pedalKind > int(PedalKind::DualButtonFootswitch)) return;
  if (pedalView) {
    pedalView->setPedalKind(pedalKind);
    pedalView->setDirty(true);
  }
  if (auto* picture = devicePicture; picture && currentInputValid())
    picture->setJackPedalKind(currentInput.load(), pedalKind);
  // The pictures show this input with this controller before the rules set its values.
  followShownInput();
  // The page's rows, fields and buttons for the kind, by the input page's rules.
  if (inputPageModel_) {
    inputPageModel_->setBox(currentInputPageBox());
    applyInputPageUpdate(inputPageModel_->layoutInputControls(pedalKind));
  }
  inputLayoutRequest = pedalKind;
}

void Editor::actOnReportViewRequests() {
  // The box's status came: the jacks of its model drop their cached drawing and paint afresh.
  if (const int jacks = jackLayoutRequest.exchange(0); jacks > 0 && devicePicture)
    for (int i = 0; i < std::min(jacks, int(ZandrelDevice::kJacks)); ++i)
      if (ZandrelJack* jack = devicePicture->jack(i)) {
        jack->invalidateCache();
        jack->setDirty(true);
      }
  if (activityModelRequest.exchange(-1) >= 0) placeActivityPanel();
  // A level the decoder left: the strip takes it (0 when the controller is pulled out).
  if (const float level = pendingMeterLevel.exchange(std::nanf("")); !std::isnan(level))
    if (levelIndicator) levelIndicator->setLevel(level);
}

void Editor::placeActivityPanel() {
  if (!midiActivity || !devicePicture || !layout) return;
  // Re-placing builds the panel's children anew: the button keeps its value across it.
  const float open = midiActivity->button() ? midiActivity->button()->getValue() : 0.f;
  midiActivity->setViewRect(layout->activityPanelRect(devicePicture->pictureRect()), true, true);
  if (VLButton* button = midiActivity->button()) button->setValue(open);
}

//------------------------------------------------------------------------------------------------
// An input's configuration.
void Editor::applyColumns(const uint8_t* p, const ConfigColumns& cc) {
  const int input = currentInput.load();
  // Step 1: the pages and pop-ups over the input page close on the box's configuration, but not
  // under the user's hands, and not on the box's answer to what the window asked for itself (its
  // refresh after the boxes were counted again, which the box stayed through as it was).
  int none = 0;
  if (!userWorkUnderWay() && !(decoder_ && decoder_->showingOwnAnswer()))
    closePagesRequest.compare_exchange_strong(none, 2);
  if (auto* picture = devicePicture) picture->selectJack(input);
  requestActivationOverlay();

  const int kind = pedalView ? pedalView->pedalKind() : 0;
  using zd::InputControl;
  using zd::subInputControl;
  int types[kSubInputs] = {};
  // The box's buttons first: the rules of the sub-inputs' types read the switch types, TOGGLE,
  // Link and '+ / -' (which TOGGLE shows, whether ONLY 127 or a latching warning does).
  for (int c = 0; c < cc.count; ++c) {
    const ConfigColumns::Column& col = cc.columns[c];
    const uint8_t flags = p[col.flags];
    types[c] = functionTypeOf(p[col.type]);
    setControl(invertButtons[c], onOff(flags, col.invert));
    setControl(toggleButtons[c], onOff(flags, col.toggle));
    setControl(only127Buttons[c], onOff(flags, col.only127));
    const bool momentary = kind == int(PedalKind::DualButtonFootswitch) && !cc.threeValue
                               ? true
                               : (flags & col.switchType) != 0;
    setControl(switchTypeButtons[c], momentary ? 1.f : 0.f);
    noteInputValue(subInputControl(InputControl::SwitchType1, c + 1), momentary ? 1.f : 0.f);
    noteInputValue(subInputControl(InputControl::Toggle1, c + 1), onOff(flags, col.toggle));
    if (input >= 0 && input < kInputSlots) {
      if (c < 2)
        inputFunctionTypes[input][c] = uint8_t(types[c]);
      else
        thirdFunctionTypes[input] = uint8_t(types[c]);
    }
  }
  // Link and + / - buttons.
  const int t0 = functionTypeOf(p[part::kType1]);
  setControl(linkButton, isChannelLink(t0) ? 1.f : 0.f);
  noteInputValue(InputControl::Link, isChannelLink(t0) ? 1.f : 0.f);
  if (kind == int(PedalKind::SustainPedal)) {
    const float incDec = isIncDec(cc.threeValue ? types[cc.count - 1] : t0) ? 1.f : 0.f;
    setControl(incDecButtons[1], incDec);
    noteInputValue(InputControl::IncDec2, incDec);
  } else {
    for (int c = 0; c < cc.count; ++c) {
      const float incDec = isIncDec(types[c]) ? 1.f : 0.f;
      setControl(incDecButtons[c], incDec);
      noteInputValue(subInputControl(InputControl::IncDec1, c + 1), incDec);
    }
  }
  // Then the rules of each sub-input's type (ranges, captions, what shows), and the box's values
  // into the fields they set up.
  for (int c = 0; c < cc.count; ++c) {
    const ConfigColumns::Column& col = cc.columns[c];
    const SubInputFields& f = subInputFields[c];
    configureSubInput(c, types[c]);
    const int channel = p[col.channel];
    // Channels arrive 1..16; 0 (none) shows the field's bottom.
    const int e = cc.threeValue || deviceFirmwareAtLeast(2, 5, -1, -1) ? 1 : 0;
    if (f.channel && f.channel->getField()) f.channel->getField()->setAllOption(e == 1);
    setField(f.channel, std::clamp(float(channel - 1) / float(15 + e), 0.f, 1.f));
    setField(f.number, float(p[col.number] & 0x7F) / 127.f);
    setField(f.minimum, unit16(p, col.minimum));
    setField(f.maximum, unit16(p, col.maximum));
  }
  // The System Realtime choosers stay in the box's byte order.
  const int realtime[kSubInputs] = {part::kChannel1, part::kChannel2, part::kChannel3};
  for (int c = 0; c < cc.count; ++c)
    if (transportSwitches[c]) transportSwitches[c]->selectValue(uint8_t(p[realtime[c]] - 1));

  // Second value texts of the pedal picture: kept only for a dual CC with its toggle on.
  if (pedalView)
    for (int s = 0; s < cc.count; ++s) {
      const bool keep = functionTypeOf(p[cc.secondTextType[s]]) == 9 &&
                        (p[cc.secondTextFlags[s]] & cc.secondTextToggle[s]) != 0;
      const bool toggleOff = toggleButtons[s] && toggleButtons[s]->getValue() < 0.5f;
      if (!keep || toggleOff) pedalView->clearOverrideText(s);
    }

  // Key icons take their records and go off; a flash still pending is dropped.
  for (int i = 0; i < cc.keyIcons && i < kKeyIcons; ++i)
    if (keyIcons[i]) keyIcons[i]->flashRequest = false;
  if (keystrokes_) keystrokes_->loadRecords(p, cc.keyIcons > 4);
  setControl(resetButton, 0.f);
}

void Editor::applyInputConfig(const uint8_t* p, int pedalKind) {
  if (!p || !frame) return;
  static const ConfigColumns kTwo = {
      {{part::kChannel1, part::kNumber1, part::kFlags, kInvert1, kToggle1, kOnly127_1, kSwitch1,
        part::kType1, part::kMin1, part::kMax1},
       {part::kChannel2, part::kNumber2, part::kFlags, kInvert2, kToggle2, kOnly127_2, kSwitch2,
        part::kType2, part::kMin2, part::kMax2},
       {}},
      2,
      false,
      4,
      {part::kType1, part::kType2, 0},
      {part::kFlags, part::kFlags, 0},
      {kToggle1, kToggle2, 0}};
  applyColumns(p, kTwo);
  applyInputViewsConfig(p, InputViewsConfig::TwoValues);
  const uint8_t flags = p[part::kFlags];

  // Hi-hat and trip values.
  const float peak = unit10(p, part::kPeak);
  const float threshold = unit10(p, part::kThreshold);
  setLevel(weightField, peak);
  setControl(tripSlider, peak);
  setLevel(hiHatMinField, threshold);
  if (levelIndicator) levelIndicator->setThreshold(threshold);

  // Titles and fields by firmware.
  if (deviceFirmwareAtLeast(2, 8, 1, -1)) {
    setTitle(timeField, "GAIN");
    setTitle(weightField, "TRAVEL");
    setTitle(hiHatMinField, "MIN");
  } else if (deviceFirmwareAtLeast(2, 8, -1, -1)) {
    setTitle(timeField, "TIME");
    setTitle(weightField, "WEIGHT");
    setTitle(hiHatMinField, "THRESH");
  }
  if (!deviceFirmwareAtLeast(2, 8, -1, -1)) {
    setControl(smoothingButton, onOff(flags, kOnly127_2));
    for (VLStackedNumericTextEditNoArrows* f : {smoothField, rateField, timeField}) setLevel(f, 0);
    if (smoothField) smoothField->setEnabled(false);
    if (rateField) rateField->setEnabled(false);
    if (timeField) timeField->setShown(false);
    setTitle(weightField, "PEAK");
  } else {
    if (smoothingButton) smoothingButton->setShown(false);
    setLevel(smoothField, unit16(p, part::kSmooth));
    setLevel(rateField, unit16(p, part::kRate));
    if (smoothField) smoothField->setEnabled(true);
    if (rateField) rateField->setEnabled(true);
    setLevel(timeField, unit16(p, part::kScan));
    // Both entries of each ribbon switch carry the value 0: the bits pick the entry (the switch
    // keeps its tip and redraws when the entry changes).
    if (releaseSwitch) releaseSwitch->setSelectedIndex(p[part::kRibbon] & kRibbonRelease);
    if (trackingSwitch)
      trackingSwitch->setSelectedIndex((p[part::kRibbon] & kRibbonTracking) ? 1 : 0);
    setLevel(deadSizeField, float(p[part::kDeadSize]) / 255.f);
    setLevel(sensitivityField, 1.f - float(p[part::kSensitivity]) / 255.f);
  }
  (void)pedalKind;
}

void Editor::applyTripleSwitchConfig(const uint8_t* p) {
  if (!p || !frame) return;
  static const ConfigColumns kSwitches = {
      {{part::kChannel1, part::kNumber1, part::kFlags, kInvert1, kToggle1, kOnly127_1, kSwitch1,
        part::kType1, part::kMin1, part::kMax1},
       {part::kChannel2, part::kNumber2, part::kFlags, kInvert2, kToggle2, kOnly127_2, kSwitch2,
        part::kType2, part::kMin2, part::kMax2},
       {part::kChannel3, part::kNumber3, part::kFlags3, kInvert1, kToggle1, kOnly127_1, kSwitch1,
        part::kType3, part::kMin3, part::kMax3}},
      3,
      true,
      6,
      {part::kType1, part::kType2, part::kType3},
      {part::kFlags, part::kFlags, part::kFlags3},
      {kToggle1, kToggle2, kToggle1}};
  applyColumns(p, kSwitches);
  applyInputViewsConfig(p, InputViewsConfig::ThreeSwitches);
}

void Editor::applyTriplePedalConfig(const uint8_t* p) {
  if (!p || !frame) return;
  // Column 1 shows sub-input 1, column 2 sub-input 2, column 3 sub-input 0.
  static const ConfigColumns kPedals = {
      {{part::kChannel2, part::kNumber2, part::kFlags, kInvert2, kToggle2, kOnly127_2, kSwitch2,
        part::kType2, part::kMin2, part::kMax2},
       {part::kChannel3, part::kNumber3, part::kFlags3, kInvert1, kToggle1, kOnly127_1, kSwitch1,
        part::kType3, part::kMin3, part::kMax3},
       {part::kChannel1, part::kNumber1, part::kFlags, kInvert1, kToggle1, kOnly127_1, kSwitch1,
        part::kType1, part::kMin1, part::kMax1}},
      3,
      true,
      4,
      {part::kType1, part::kType2, part::kType3},
      {part::kFlags, part::kFlags, part::kFlags3},
      {kToggle1, kToggle2, kToggle1}};
  applyColumns(p, kPedals);
  applyInputViewsConfig(p, InputViewsConfig::PianoPedals);
}

//------------------------------------------------------------------------------------------------
// One live input event.

// What one live event shows on the current input's page, worked out by showLiveInputEvent.
struct Editor::LiveEventShown {
  int kind;           // the PedalKind of the input's jack
  int subInput;       // as the event word names it (0..2)
  int valueIndex;     // the sub-input the value belongs to: a switch's number for switch pedals
  int slot;           // the pedal picture's value slot (0..2)
  bool continuous;    // a continuous controller (the piano pedals' sub-input 0 too)
  float display;      // the value shown, 0..1 (above 1 for a switch's raw state)
  int number;         // the number the event sends, or 0
  int ownType;        // the event's own FunctionType
  int governingType;  // the first sub-input's type on a linked input, else ownType
  bool linked;
  uint32_t flagWord;  // bytes 4..7 of the record
  uint8_t flags, index, state, gesture;
};

void Editor::showLiveInputEvent(uint32_t first, uint32_t second, const BoxAddress& box) {
  if (followPending || !frame) return;
  // An input above the four jacks names no jack: the window shows nothing of it.
  if (first & kHighInputBit) return;
  const int input = int(first >> 9) & 0x07;
  if (input >= DevicePictureView::kJacks) return;
  const int subByte = int(first >> 8) & 0xFF;
  int subInput = subByte > 15 ? subByte >> 4 : subByte & 0x01;
  if (subInput > 2) subInput = 0;
  auto* picture = devicePicture;
  const int kind = picture ? picture->jackPedalKind(input) : 0;
  const int ownType =
      subInput < 2 ? inputFunctionTypes[input][subInput] : thirdFunctionTypes[input];

  const uint8_t flags = uint8_t(second);
  const uint8_t position = uint8_t(second >> 8);
  const uint8_t index = uint8_t(second >> 16);
  const uint8_t state = uint8_t(second >> 24);
  const uint8_t valueByte = uint8_t(first >> 16);
  if (flags == kGestureEvent) return showGestureSwitchEvent(box, input, ownType, valueByte);

  VLAnimatedView* chooser = subInput == 0   ? modeChooser1
                            : subInput == 1 ? modeChooser2
                                            : modeChooser3;
  const int shownType = chooser ? chooser->getSelectedCode() : 0;
  const int number = (shownType == 16 || shownType == 17 || shownType == 20)
                         ? 0
                         : functionTypeValueField(first, FunctionType(ownType));

  if (!(flags & kFlagNoActivity)) showLiveActivity(input, flags);
  if (!isShownBox(box)) return;

  // The display value by pedal kind; a switch pedal's index byte names the switch.
  float display = float(position) / 255.f;
  int valueIndex = subInput;
  switch (PedalKind(kind)) {
    case PedalKind::SustainPedal:
    case PedalKind::Footswitch:
    case PedalKind::ThreeButtonFootswitch:
    case PedalKind::DualButtonFootswitch:
      valueIndex = index;
      display = state;
      break;
    case PedalKind::RotaryEncoder:
      valueIndex = index;
      display = index == 0 ? float(position) / 255.f : float(state);
      break;
    case PedalKind::PianoPedals:
      if (subInput != 0) {
        valueIndex = index;
        display = state;
      }
      break;
    default: break;
  }
  if (ownType == 10 || ownType == 11) display = float(valueByte) / 127.f;
  const bool piano = kind == int(PedalKind::PianoPedals);
  const bool continuous = kind == 0 || kind == 2 || kind == 4 || (piano && subInput == 0);
  const int slot = piano ? (valueIndex == 0 ? 2 : valueIndex - 1) : valueIndex;
  if (slot < 0 || slot >= kSlots) return;  // a box never selects a slot past the picture's three
  if (picture)
    picture->setJackValue(input, slot, display, (flags & (kFlagPressedA | kFlagPressedB)) != 0);

  // The monitor, Transformer, snapshot and routing pages cover the input page: the event ends
  // here, the pedal picture and the fields stay as they are (the pedal picture takes what
  // moved meanwhile when the input page shows again).
  if (inputPageCovered()) return;
  if (input != currentInput.load()) return;
  const int firstType = inputFunctionTypes[input][0];
  const bool linked = isLinkedFunctionType(FunctionType(firstType));
  showLiveEventOnPage({kind, subInput, valueIndex, slot, continuous, display, number, ownType,
                       linked ? firstType : ownType, linked, second, flags, index, state,
                       uint8_t(first >> 24)});
  (void)kFlagFollow;
}

// The Transformer instances that took the event flash the Transformer tab and, on the open
// Transformer page, the input's "Send To Transformer" button and the instance; the open routing
// page flashes the input's send toggles that are on.
void Editor::showLiveActivity(int input, uint8_t flags) {
  const CColor activity = zd::colourOf(kActivityColour);
  auto flash = [&](VLButton* button) {
    if (!button) return;
    button->setFlashColor(activity);
    button->triggerFlash();
  };
  for (int i = 0; i < kTransformerInstances; ++i) {
    if (!(flags & (kFlagInstance1 << i))) continue;
    flash(pageBar ? pageBar->transformerTab : nullptr);
    if (!transformerPage) continue;
    flash(transformerPage->sourceButton(input));
    transformerPage->flashInstance(i, activity);
  }
  RoutingPanel* routing = routingPage ? routingPage->routingPanel() : nullptr;
  if (!routing) return;
  auto flashWhenOn = [](VLButton* toggle) {
    if (toggle && toggle->getValue() > 0.5f) toggle->triggerFlash();
  };
  flashWhenOn(routing->usbToggle(input));
  flashWhenOn(routing->dinToggle(input));
  if (flags & kFlagTransformerMask) flashWhenOn(routing->transformerToggle(input));
}

// The channel a channel field shows (1..16); -1 when it shows "ALL" or is not there.
int Editor::shownChannel(VLCombinationTextEdit* field) {
  VLBasicNumbericTextEdit* edit = field ? field->getField() : nullptr;
  if (!edit || edit->showsAll(edit->getValue(), edit->getMax())) return -1;
  return int(std::lround(edit->getDisplayValue()));
}

void Editor::showLiveEventOnPage(const LiveEventShown& ev) {
  Ped* ped = pedalView;
  const int slot = ev.slot;
  const bool piano = ev.kind == int(PedalKind::PianoPedals);
  auto store = [&](int s) {
    if (ped && ped->isShown()) ped->setValue(s, std::min(ev.display, 1.f));
  };
  // The picture moves with every event, whatever its number shows: the slot's live position
  // takes the display value (a treadle's tilt, a switch pressed), as the jack's value does.
  if (ped) ped->setLivePosition(slot, std::min(ev.display, 1.f), true);
  auto toggleOn = [&](int column) {
    return column >= 0 && column < kSubInputs && toggleButtons[column] &&
           toggleButtons[column]->getValue() > 0.5f;
  };
  const bool hihatMode = ev.ownType == 10 || ev.ownType == 11;
  const bool activity = !(ev.flags & kFlagNoActivity);

  // The pedal picture. A value stored after a text would drop it: values go first.
  if (ev.continuous) {
    store(slot);
    if (ped) ped->setValueText(slot, ev.number, false);
    if (hihatMode && activity) {
      lastLiveValue = ev.display;
      showNoteModePosition(ev.display);
    }
  } else if (ped) {
    switch (ev.governingType) {
      case int(FunctionType::DualControlChange):
        store(slot);
        if (hasExtendedFeatures(currentStatusWord()) && toggleOn(ev.subInput)) {
          ped->setValueText(slot, (ev.number & 1) ? 127 : 0, false);
          ped->setValueText(slot + Ped::kValues, (ev.number & 2) ? 127 : 0, false);
        } else {
          ped->setValueText(slot, ev.number, false);
        }
        break;
      case int(FunctionType::TransformerChannelJump): {
        store(piano ? ev.valueIndex : slot);
        const bool second = !piano && ev.valueIndex == 0;
        const int channel = shownChannel(subInputFields[second ? 1 : 0].channel);
        if (channel != -1) ped->setValueText(second ? 1 : 0, channel, false);
        break;
      }
      case 22:
      case 23:
      case 24:
        store(slot);
        ped->setValueText(slot, ev.number, true);
        break;
      case 12:
      case 13:
      case 17:
        if (ev.kind == int(PedalKind::PianoPedals)) {
          store(slot);
          break;
        }
        [[fallthrough]];
      default:
        if (!(ev.ownType == int(FunctionType::DualControlChange) && toggleOn(slot)))
          ped->clearOverrideText(slot);
        store(slot);
        // A linked switch pair shows its one number in the first text.
        ped->setValueText(ev.linked && !piano ? 0 : slot, ev.number, false);
        break;
    }
  }

  // The fields, the level indicator and the key icons.
  if (ev.continuous) {
    if (hihatMode) {
      showHihatPeak(ev);
      if (levelIndicator) levelIndicator->setLevel(ev.display);
      return;
    }
    showGestureLevel(ev.ownType, ev.gesture);
    if (levelIndicator) {
      levelIndicator->setPackedLevels(ev.flagWord);
      levelIndicator->setLevel(ev.display);
    }
    return;
  }
  const int column = slot;
  if ((ev.flags & kFlagPressedB) && ev.ownType == int(FunctionType::DualControlChange)) {
    VLCombinationTextEdit* minimum = subInputFields[column].minimum;
    VLCombinationTextEdit* maximum = subInputFields[column].maximum;
    bool upper;
    if (hasExtendedFeatures(currentStatusWord()) && toggleOn(column)) {
      upper = (ev.index & 0x04) != 0;
    } else {
      const float v = float(ev.number) / 127.f;
      const float lo = minimum && minimum->getField() ? minimum->getField()->getValue() : 0.f;
      const float hi = maximum && maximum->getField() ? maximum->getField()->getValue() : 1.f;
      upper = std::fabs(hi - v) <= std::fabs(lo - v);
    }
    if (VLCombinationTextEdit* f = upper ? maximum : minimum) f->showActivity(1.f, 0);
  }
  int key = -1;
  if (ev.ownType == int(FunctionType::KeyStroke)) key = 2 * ev.valueIndex;
  if (ev.ownType == int(FunctionType::DualKeyStroke) && (ev.flags & kFlagPressedB))
    key = 2 * ev.valueIndex + ev.number / 127;
  // Six key icons exist: a box never lights one past them.
  if (key >= 0 && key < kKeyIcons && keystrokes_) keystrokes_->flashKey(key);
}

// A hi-hat or note-mode hit: its strength lights the weight meter, flashes the level indicator
// and, above the minimum, the lower field and the waveform; a peak-end clears the peak once.
void Editor::showHihatPeak(const LiveEventShown& ev) {
  if (ev.flags & kFlagNoActivity) return;
  if (ev.index != 0) {
    const float peak = std::clamp(float(ev.index) / 255.f, 0.f, 1.f);
    hihatPeak = peak;
    if (weightField && weightField->getMeter()) weightField->getMeter()->setPeak(peak);
    if (levelIndicator) levelIndicator->flashValue(peak);
    const float minimum =
        hiHatMinField && hiHatMinField->getField() ? hiHatMinField->getField()->getValue() : 0.f;
    if (peak > minimum) {
      if (subInputFields[1].minimum) subInputFields[1].minimum->showActivity(peak, 0);
      showNoteModeHit(peak);
    }
  }
  if ((ev.state & kPeakEndBit) && hihatPeak != 0.f) {
    if (subInputFields[1].maximum) subInputFields[1].maximum->showActivity(hihatPeak, 0);
    hihatPeak = 0.f;
  }
}
