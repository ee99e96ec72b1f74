/*
 * Works out the state of the input page from a pedal kind, the function types of up to three
 * sub-inputs and the box's firmware and flags. Each public operation opens an update through run,
 * calls the private rules and returns the update. layout stores the kind that the configure
 * methods read, so it has to come before them, and configure1 leaves Link, '+ / -' and the chooser
 * codes for configure2 and switchType. Control values are therefore input as well as output:
 * switch type, TOGGLE and Link decide what later steps show.
 */
#include "ui/editor/input_page_model.h"

#include <initializer_list>
#include <optional>

#include "ui/editor/input_page_rules.h"

namespace zd {

using namespace inputpage;
using IC = InputControl;

namespace {

// Height of the row points, as a fraction of the page area (ZDKLayout::rowPointHeight, a float).
constexpr double kRowPointHeight = static_cast<double>(0.114f);

// Both ends count, so in(ft, 22, 24) accepts 22, 23 and 24.
constexpr bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

// Centre of column c of eighths of the page width, in single precision as the layout has it.
constexpr double eighth(int column) { return static_cast<double>((column + 0.5f) / 8.f); }

constexpr double midpoint(double a, double b) { return (a + b) / 2; }

// The normal and the compact size of the twelve value fields, in scaled units, with their fonts.
struct FieldSize {
  double width, height;
  float captionFont, editFont, modeFont;
};
constexpr FieldSize kNormalFields{50, 30, 9, 12, 10};
// Seven tenths of the normal size, which gives fields of 35 by 21.
constexpr FieldSize kCompactFields{50 * 0.7, 30 * 0.7, 7, 10, 8};

// The order matters: layout turns the index into a column on the three-column kinds, so the fields
// must run sub-input by sub-input and, within each, channel, number, value A, value B.
constexpr IC kValueFields[] = {IC::Channel1, IC::Number1, IC::ValueA1, IC::ValueB1,
                               IC::Channel2, IC::Number2, IC::ValueA2, IC::ValueB2,
                               IC::Channel3, IC::Number3, IC::ValueA3, IC::ValueB3};

PointSpec pointIn(LayoutRect rect, double fx, double fy, int a = 0, int b = 0) {
  return PointSpec{LayoutRef{rect, a, b}, fx, fy};
}

PointSpec rowPoint(double fx) { return pointIn(LayoutRect::PageArea, fx, kRowPointHeight); }

// The second-band rect of a sub-input's '+ / -' button and instance selector (n = 1..3).
LayoutRef secondBandOfSubInput(int kind, int n) {
  if (isThreeColumnKind(kind)) return {LayoutRect::SecondBandThird, n, 6};
  // Only the first sub-input of a two-switch kind gets the left half; its second one, and any
  // sub-input of a kind with another switch count, falls through to the right half.
  if (switchCountOfPedalKind(kind) == 2 && n == 1) return {LayoutRect::LeftSecondBand};
  return {LayoutRect::RightSecondBand};
}

// The piano pedals never show TOGGLE 3, whatever the third column's type: CALIBRATE stands in
// its place.
bool toggle3Hidden(int kind) { return kind == int(PedalKind::PianoPedals); }

// The tile of the MORE selector that shows a kind: the kind's own tile for the kinds it offers,
// the first tile for any other kind from 4 up, its default tile (-1) below.
int moreTileOfKind(int kind) {
  // So kind 3 gives -1, kind 6 gives 6 and kind 9 gives 4.
  if (kind < 4) return -1;
  return kind <= 8 ? kind : 4;
}

}  // namespace

// Sets the state the page has before any operation has run. Each record sits at the index of its
// enum value, which control() relies on, and everything but the pedal view starts hidden.
InputPageModel::InputPageModel() {
  for (int i = 0; i < kInputControlCount; ++i) {
    ControlState& c = state_[i];
    c.control = static_cast<IC>(i);
    c.shown = false;
  }
  record(IC::PedalView).shown = true;
  // The calibration range does not exist until calibration() is asked to show it, which is more
  // than being hidden.
  record(IC::CalibrationRange).exists = false;
  for (int n = 1; n <= 3; ++n) {
    record(subInputControl(IC::ModeButton1, n)).caption = "Control Change";
    record(subInputControl(IC::Channel1, n)).caption = "CHANNEL";
    record(subInputControl(IC::Channel1, n)).range = IntRange{1, 16};
    // Of the three channel fields only the third starts with the all option; the first gains it in
    // configure1, when a type that is not channel-valued is set.
    record(subInputControl(IC::Channel1, n)).allOption = n == 3;
    record(subInputControl(IC::Number1, n)).caption = "CC";
    record(subInputControl(IC::ValueA1, n)).caption = "MIN";
    record(subInputControl(IC::ValueB1, n)).caption = "MAX";
    for (IC f : {IC::Number1, IC::ValueA1, IC::ValueB1}) {
      record(subInputControl(f, n)).range = IntRange{0, 127};
    }
  }
  for (IC f : kValueFields) {
    record(f).noteNames = false;
    record(f).maxChars = 3;
  }
  // These are the limits for 0..127 values; configure1 replaces them for the wide types.
  record(IC::Rate).range = IntRange{1, 800};
  for (IC c : {IC::SwitchType1, IC::SwitchType2, IC::SwitchType3, IC::Toggle1, IC::Toggle2,
               IC::Toggle3, IC::Link, IC::IncDec1, IC::IncDec2, IC::IncDec3}) {
    // Zero stands for latching on the switch types and for off on TOGGLE, Link and '+ / -'. The
    // rules compare these values with 0.5.
    record(c).value = 0.f;
  }
}

// Stores a value without opening an update, so nothing that depends on it is worked out here. The
// next operation sees it: after Link is noted as 1, for example, configure2 treats the second
// sub-input as linked. An index past the last control is ignored.
void InputPageModel::noteValue(InputControl control, float v) {
  if (static_cast<int>(control) >= kInputControlCount) return;
  record(control).value = v;
}

// Keeps the array and the chooser's record in step, since later rules read the type from the array
// and not from the control. A sub-input outside 1..3 is ignored because it would index past the
// array.
void InputPageModel::noteModeChooser(int subInput, int code) {
  if (subInput < 1 || subInput > 3) return;
  chooserCodes_[subInput - 1] = chooserCode(typeCode(code));
  record(subInputControl(IC::ModeChooser1, subInput)).code = chooserCodes_[subInput - 1];
}

const ControlState& InputPageModel::control(InputControl c) const {
  // The static default record lets an index past the end return a reference that stays valid.
  static const ControlState kNone;
  return static_cast<int>(c) < kInputControlCount ? state_[static_cast<size_t>(c)] : kNone;
}

// A control that was never given a value reads as 0, so tests against 0.5 take it as off.
float InputPageModel::value(InputControl c) const { return control(c).value.value_or(0.f); }

int InputPageModel::modeChooserCode(int subInput) const {
  return subInput >= 1 && subInput <= 3 ? chooserCodes_[subInput - 1] : 0;
}

float InputPageModel::transformerChannelValue() const {
  // Spreads channels 1..16 evenly over 0..1: channel 1 gives 0, channel 4 gives 3 / 15 = 0.2 and
  // channel 16 gives 1.
  return (box_.transformerChannel - 1) / 15.f;
}

// ---- operations -------------------------------------------------------------------------------

template <typename F>
InputPageUpdate InputPageModel::run(F&& operation) {
  // out_ points at this local only while the operation runs and is cleared before the update is
  // returned. Calls must not nest: an inner run would leave out_ null for the rest of the outer
  // one. That is why the rules call the private methods, such as layout and configure2, and not
  // the public operations.
  InputPageUpdate update;
  out_ = &update;
  operation();
  out_ = nullptr;
  return update;
}

InputPageUpdate InputPageModel::layoutInputControls(int kind) {
  return run([&] { layout(kind); });
}
InputPageUpdate InputPageModel::configureInputPanel(int ft) {
  return run([&] { configure1(typeCode(ft)); });
}
InputPageUpdate InputPageModel::configureInputPanel2(int ft) {
  return run([&] { configure2(typeCode(ft)); });
}
InputPageUpdate InputPageModel::configureInputPanel3(int ft) {
  return run([&] { configure3(typeCode(ft)); });
}
InputPageUpdate InputPageModel::applySwitchType1(bool m) {
  return run([&] { switchType(1, m); });
}
InputPageUpdate InputPageModel::applySwitchType2(bool m) {
  return run([&] { switchType(2, m); });
}
InputPageUpdate InputPageModel::applySwitchType3(bool m) {
  return run([&] { switchType(3, m); });
}
InputPageUpdate InputPageModel::applyToggle(int subInput, float v) {
  if (subInput < 1 || subInput > 3) return {};
  return run([&] {
    const IC toggle = subInputControl(IC::Toggle1, subInput);
    // The new value has to be stored first, because offersOnly127 reads it back. On sub-input 3
    // with type 9, a value of 1 hides ONLY 127 and 0 shows it again.
    record(toggle).value = v;
    show(subInputControl(IC::Only127_1, subInput),
         offersOnly127(subInput, chooserCodes_[size_t(subInput - 1)], chooserCodes_[0]));
  });
}
InputPageUpdate InputPageModel::refreshInvertToggleButtons(const SubInputTypes& stored) {
  return run([&] { invertToggle(stored); });
}
InputPageUpdate InputPageModel::showCalibration(bool show, const SubInputTypes& stored) {
  return run([&] { calibration(show, stored); });
}
InputPageUpdate InputPageModel::refreshPolaritySwitchScale(int selectedIndex) {
  return run([&] {
    put(IC::Polarity,
        [&](ControlState& c) { c.artworkScale = polarityArtworkScale(selectedIndex); });
  });
}
InputPageUpdate InputPageModel::showInput(int kind, const SubInputTypes& types) {
  return run([&] {
    // The order is needed. layout sets kind_ for the three calls after it, and configure1 sets
    // Link and chooser 1, from which configure2 decides whether the second sub-input is in use at
    // all. Running all four inside one run gathers their changes in a single update.
    layout(kind);
    configure1(typeCode(types.first));
    configure2(typeCode(types.second));
    configure3(typeCode(types.third));
  });
}

// ---- writers ----------------------------------------------------------------------------------

bool InputPageModel::offersOnly127(int subInput, int type, int firstType) const {
  // TOGGLE rules ONLY 127 out on any sub-input. After that the firmware gate counts for sub-inputs
  // 1 and 2 only, and sub-input 2 also qualifies through the first one's type 45, which borrows
  // the second switch's controls.
  if (value(subInputControl(IC::Toggle1, subInput)) >= 0.5f) return false;
  const bool keepsFlag = box_.firmwareAtLeast(FirmwareGate::V2_8_6_3);
  switch (subInput) {
    case 1: return keepsFlag && type == 9;
    case 2: return keepsFlag && (type == 9 || firstType == 45);
    case 3: return type == 9;
    default: return false;
  }
}

void InputPageModel::show(IC c, bool shown) {
  put(c, [&](ControlState& s) { s.shown = shown; });
}
void InputPageModel::enable(IC c, bool enabled) {
  put(c, [&](ControlState& s) { s.enabled = enabled; });
}
void InputPageModel::caption(IC c, const char* text) {
  put(c, [&](ControlState& s) { s.caption = text; });
}
void InputPageModel::range(IC c, int minimum, int maximum) {
  put(c, [&](ControlState& s) { s.range = IntRange{minimum, maximum}; });
}
// A range whose field shows its value again at once.
void InputPageModel::rangeAgain(IC c, int minimum, int maximum) {
  put(c, [&](ControlState& s) {
    s.range = IntRange{minimum, maximum};
    s.refreshText = true;
  });
}
void InputPageModel::setValue(IC c, float v) {
  put(c, [&](ControlState& s) { s.value = v; });
}
void InputPageModel::setCode(IC c, int code) {
  put(c, [&](ControlState& s) { s.code = code; });
}
void InputPageModel::noteNames(IC c, bool on) {
  put(c, [&](ControlState& s) { s.noteNames = on; });
}
void InputPageModel::placeRect(IC c, const RectSpec& spec) {
  put(c, [&](ControlState& s) { s.placeRect(spec); });
}
void InputPageModel::placeAt(IC c, const PointSpec& point) {
  put(c, [&](ControlState& s) { s.placeCentre(point); });
}
void InputPageModel::rowAt(IC c, double fx) { placeAt(c, rowPoint(fx)); }
// Value A and value B of a sub-input; a null caption is left as it is.
void InputPageModel::valueCaptions(int subInput, const char* a, const char* b) {
  if (a != nullptr) caption(subInputControl(IC::ValueA1, subInput), a);
  if (b != nullptr) caption(subInputControl(IC::ValueB1, subInput), b);
}
void InputPageModel::showValues(int subInput, bool a, bool b) {
  show(subInputControl(IC::ValueA1, subInput), a);
  show(subInputControl(IC::ValueB1, subInput), b);
}
void InputPageModel::layoutHook(IC c) {
  put(c, [&](ControlState& s) { s.layoutHook = true; });
}

// The MODE button's text: the long name of the type (empty when it has none).
void InputPageModel::modeCaption(IC button, int code, int kind) {
  // Zeroed so that the caption is empty if no name is written. The caption takes a std::string
  // copy, as this buffer ends with the call.
  char name[64] = {};
  functionTypeLongName(asFunctionType(code), name, sizeof name, kind);
  put(button, [&](ControlState& s) { s.caption = std::string(name); });
}

void InputPageModel::setModeChooser(int subInput, int code) {
  // The index is not checked, so subInput must be 1..3. The array keeps the chooserCode form for
  // the other rules, while the control receives the code as passed.
  chooserCodes_[subInput - 1] = chooserCode(code);
  setCode(subInputControl(IC::ModeChooser1, subInput), code);
}

// The index counts from 0, unlike the sub-input numbers: 0 is sub-input 1 and 2 is sub-input 3.
void InputPageModel::pedalRange(int index, int minimum, int maximum) {
  putPedal([&](PedalViewState& p) { p.ranges[index] = IntRange{minimum, maximum}; });
}

void InputPageModel::pedalChannelValue(int index) {
  const float v = transformerChannelValue();
  putPedal([&](PedalViewState& p) { p.values[index] = v; });
}

// ---- layout by pedal kind ---------------------------------------------------------------------

void InputPageModel::layout(int k) {
  // The option-buttons panel lays its buttons out for the kind.
  setCode(IC::OptionButtons, k);
  // Sections and field size.
  arrangeSubInputSections(k);
  // Option buttons: INVERT, ONLY 127 and TOGGLE of switches 0 and 1.
  placeRect(IC::Toggle1, RectSpec::of({LayoutRect::ToggleButton, 0, k}));
  placeRect(IC::Toggle2, RectSpec::of({LayoutRect::ToggleButton, 1, k}));
  placeRect(IC::Invert1, RectSpec::of({LayoutRect::InvertButton, 0, k}));
  // ONLY 127 takes the same place as INVERT. On type 9, the type ONLY 127 is meant for, configure1
  // hides INVERT 1 unless the pedal is continuous.
  placeRect(IC::Only127_1, RectSpec::of({LayoutRect::InvertButton, 0, k}));
  placeRect(IC::Invert2, RectSpec::of({LayoutRect::InvertButton, 1, k}));
  placeRect(IC::Only127_2, RectSpec::of({LayoutRect::InvertButton, 1, k}));
  // CALIBRATE follows the kind too: the three-column kinds move it into the third column, and
  // every other kind takes it back to the panel's right end.
  placeRect(IC::Calibrate, RectSpec::of({LayoutRect::CalibrateButton, k}));
  // Second-band buttons at the right end of their band.
  for (int n = 1; n <= 3; ++n) {
    // The button takes a larger share of the band on the three-column kinds, 0.165 against 0.1,
    // because its band there belongs to one column.
    RectSpec spec = RectSpec::of(secondBandOfSubInput(k, n));
    if (isThreeColumnKind(k)) {
      spec.part(0.165, 1.0, align::kRightMiddle);
    } else {
      spec.part(0.1, 1.0, align::kRightMiddle);
    }
    placeRect(subInputControl(IC::IncDec1, n), spec);
    // The instance selector shares the spot with '+ / -'. Controller and program types show the
    // button, and channel types show the selector.
    placeRect(subInputControl(IC::Instance1, n), spec);
  }
  // What the kind shows.
  kindVisibility(k);
  // The second value row.
  rowAt(IC::ValueA2, 13 / 16.);
  rowAt(IC::ValueB2, 15 / 16.);
  // Requests and the pedal view.
  out_->requests.inputLayout = k;
  putPedal([&](PedalViewState& p) { p.pedalKind = k; });
  // Rows.
  if (isThreeColumnKind(k)) {
    // Twelve fields take the centres of twelve equal columns: index 0 lands on 1/24, index 4
    // (channel 2) on 9/24 and index 11 on 23/24.
    for (int i = 0; i < 12; ++i) rowAt(kValueFields[i], (2 * i + 1) / 24.);
    for (IC c : {IC::ModeButton2, IC::Channel2, IC::Number2, IC::ValueA2, IC::ValueB2}) {
      show(c, true);
    }
  } else if (valueCountOfPedalKind(k) == 2) {
    // These are only starting points, and some coincide: value A 1 and channel 2 are both at 9/16
    // until placeRow1 moves the first, on kind 3 with type 1 to 5/16.
    rowAt(IC::Channel1, 1 / 16.);
    rowAt(IC::Number1, 7 / 16.);
    rowAt(IC::ValueA1, 9 / 16.);
    rowAt(IC::ValueB1, 11 / 16.);
    rowAt(IC::Channel2, 9 / 16.);
    rowAt(IC::Number2, 11 / 16.);
    placeAt(IC::Invert2, pointIn(LayoutRect::InvertButton, 0.5, 0.5, 1, k));
    placeAt(IC::Toggle2, pointIn(LayoutRect::ToggleButton, 0.5, 0.5, 1, k));
    for (IC c : {IC::ModeButton2, IC::Channel2, IC::Number2, IC::ValueA2, IC::ValueB2}) {
      show(c, true);
    }
    placeRect(IC::ModeButton1, RectSpec::of({LayoutRect::LeftSecondBand}));
    layoutHook(IC::ModeButton1);
  } else {
    // Kinds with a single sub-input lose the second one's controls. configure1 brings value A 2
    // and value B 2 back for the types that use them as a second row of their own, such as 10 and
    // 45.
    for (IC c : {IC::ModeButton2, IC::Channel2, IC::Number2, IC::ValueA2, IC::ValueB2, IC::Invert2,
                 IC::Toggle2, IC::Key2, IC::Key3}) {
      hide(c);
    }
    placeAt(IC::Channel2, pointIn(LayoutRect::PageArea, 0.5, 0.9));
    placeAt(IC::Number2, pointIn(LayoutRect::PageArea, 0.5, 0.9));
    placeAt(IC::Invert2, pointIn(LayoutRect::MiddleSlot, 0.5, 0.5));
    placeAt(IC::Toggle2, pointIn(LayoutRect::MiddleSlot, 0.5, 0.5));
    placeRect(IC::ModeButton1, RectSpec::of({LayoutRect::WideSecondBand}));
    out_->requests.modeButtonRefresh = 1;
    if (k == 1) {
      // Channel and number start on the same point. placeRow1 separates them by type: for type 1
      // the number goes to eighth(3) = 3.5 / 8 = 7/16.
      rowAt(IC::Channel1, 5 / 16.);
      rowAt(IC::Number1, 5 / 16.);
      rowAt(IC::ValueA1, 9 / 16.);
      rowAt(IC::ValueB1, 13 / 16.);
    } else {
      rowAt(IC::Channel1, 9 / 16.);
    }
  }
  // Mode lists: chooser 1 is filled for the kind itself, except the piano pedals' first chooser,
  // which lists the footswitch's modes (their sustain and soft pedals are switches); chooser 3
  // for the three-column kinds.
  out_->requests.modeList[0] = firstChooserListKind(k);
  if (isThreeColumnKind(k)) out_->requests.modeList[2] = k;
  // The second row of a continuous pedal (hi-hat and ribbon) sits on the body.
  if (isContinuousKind(k)) {
    // This replaces the 13/16 and 15/16 row points given to the same fields above, so it has to
    // follow them. placeRow1 takes the fields back to the row for types 10, 11, 21 and 45.
    placeAt(IC::ValueA2, pointIn(LayoutRect::BodyRect, 0.4, 0.51));
    placeAt(IC::ValueB2, pointIn(LayoutRect::BodyRect, 0.4, 0.6));
  }
  // The next idle redraws the window.
  out_->requests.redrawSoon = true;
  // Stored last, since the steps above take the kind as an argument. The configure methods, the
  // row placement and switchType read kind_ instead and would work for the previous kind if they
  // ran before this line.
  kind_ = k;
}

void InputPageModel::arrangeSubInputSections(int k) {
  if (k == 6) {
    arrangeThreeColumns(6);
    for (IC c : {IC::SwitchType1, IC::SwitchType2, IC::SwitchType3, IC::Toggle3, IC::Invert3}) {
      show(c, true);
    }
    putPedal([](PedalViewState& p) { p.value2Shown = p.value3Shown = true; });
    fieldSize(true);
    return;
  }
  if (k == 7) {
    fieldSize(true);
    arrangeThreeColumns(7);
    return;
  }
  // Takes the panel back from the middle column, where arrangeThreeColumns puts it, when the page
  // leaves kind 6 or 7.
  placeRect(IC::TopRightPanel, RectSpec::of({LayoutRect::TopRightTile}));
  if (k == 3 || k == 5 || k == 8) {
    placeRect(IC::ModeButton2, RectSpec::of({LayoutRect::RightSecondBand}));
    placeRect(IC::SwitchType2, RectSpec::of({LayoutRect::SwitchTypeSecond}));
    // configure3 returns at once for these kinds, so nothing later would hide what a three-column
    // kind has left showing here.
    for (IC c : {IC::ModeButton3, IC::Channel3, IC::Number3, IC::SideTilePanel, IC::ValueA3,
                 IC::ValueB3, IC::Invert3, IC::Toggle3, IC::Instance3, IC::Realtime3, IC::SysEx3}) {
      hide(c);
    }
  } else {
    // For these kinds configure2 stops before it reaches the second realtime and SysEx views, and
    // configure3 does nothing, so both sub-inputs' leftovers have to be hidden here.
    for (IC c : {IC::ModeButton3, IC::Channel3, IC::Number3, IC::SideTilePanel, IC::ValueA3,
                 IC::ValueB3, IC::Invert3, IC::Toggle3, IC::Only127_3, IC::Instance3, IC::IncDec3,
                 IC::Key4, IC::Key5, IC::Realtime2, IC::Realtime3, IC::SysEx2, IC::SysEx3}) {
      hide(c);
    }
  }
  fieldSize(false);
}

void InputPageModel::arrangeThreeColumns(int k) {
  // All twelve fields are shown at first; the configure methods then hide those that a sub-input's
  // type does not use.
  for (IC f : kValueFields) show(f, true);
  placeRect(IC::PageCornerPanel, RectSpec::of({LayoutRect::TopLeftTile}));
  placeRect(IC::TopRightPanel, RectSpec::of({LayoutRect::LeftPanelDoubled})
                                   .part(1 / 3., 0.25, align::kTopCentre)
                                   .moveDown(0.01)
                                   .trimRight(1));
  for (IC c : {IC::PageCornerPanel, IC::TopRightPanel, IC::SideTilePanel}) show(c, true);
  for (int n = 1; n <= 3; ++n) {
    placeRect(subInputControl(IC::ModeButton1, n),
              RectSpec::of({LayoutRect::SecondBandThird, n, k}));
  }
  show(IC::ModeButton3, true);
  placeRect(IC::Calibrate, RectSpec::of({LayoutRect::CalibrateButton, k}));
  placeRect(IC::SwitchType2, RectSpec::of({LayoutRect::ContentRect})
                                 .part(1.0, 0.1, align::kTopLeft)
                                 .moveDown(1.0)
                                 .part(1 / 3., 1.0, align::kCentre)
                                 .part(0.21, 1.0, align::kTopLeft));
  putPedal([](PedalViewState& p) { p.value2Shown = p.value3Shown = true; });
}

void InputPageModel::fieldSize(bool compact) {
  const FieldSize& size = compact ? kCompactFields : kNormalFields;
  // Sets only size and fonts. Where the fields sit comes from the rowAt calls that follow in
  // layout and from the row placement in the configure methods.
  for (IC f : kValueFields) {
    put(f, [&](ControlState& s) {
      s.placeRect(RectSpec::aboutCentre(size.width, size.height));
      s.captionFontSize = size.captionFont;
      s.editFontSize = size.editFont;
    });
  }
  for (IC m : {IC::ModeButton1, IC::ModeButton2, IC::ModeButton3}) {
    put(m, [&](ControlState& s) { s.captionFontSize = size.modeFont; });
  }
}

// Gives the kind's own answer, before any type is known. configure1 narrows it afterwards: Smooth
// and Rate, for example, show for every continuous pedal here and are hidden there again when the
// type is a hi-hat one.
void InputPageModel::kindVisibility(int k) {
  const bool continuous = isContinuousKind(k);
  // The kinds with a second sub-input. Kind 1 is not among them but still has a switch, so it is
  // added separately for switch type 1.
  const bool has2 = k == 3 || k == 5 || k == 6 || k == 7 || k == 8;
  show(IC::SwitchType1, k == 1 || has2);
  show(IC::SwitchType2, has2);
  show(IC::SwitchType3, k == 6);
  show(IC::Swap, box_.firmwareAtLeast(FirmwareGate::V2_9_1) && switchCountOfPedalKind(k) == 2);
  show(IC::Polarity, continuous);
  show(IC::Release, k == 4);
  show(IC::Tracking, k == 4 && box_.firmwareAtLeast(FirmwareGate::V2_8_6));
  for (IC c : {IC::CurveEditor, IC::CurvePanel, IC::Smooth, IC::Rate, IC::SideFieldPanel}) {
    show(c, continuous);
  }
  show(IC::Sensitivity, continuous && box_.extended() &&
                            box_.firmwareAtLeast(FirmwareGate::V2_8_6) && box_.hasSensitivity());
  show(IC::Calibrate, continuous || k == 7);
  for (IC c : {IC::ValueA1, IC::ValueB1, IC::Toggle1}) show(c, !continuous);
  show(IC::LevelIndicator, continuous);
  if (!continuous) {
    hide(IC::Smoothing);
  } else if (!box_.firmwareAtLeast(FirmwareGate::V2_8)) {
    // Shown only on firmware older than the gate. With the gate, a continuous pedal writes nothing
    // to this control and it keeps its state.
    show(IC::Smoothing, true);
  }
  for (IC c : {IC::Channel1, IC::Number1, IC::Invert1}) show(c, true);
  // Link is offered on kinds 3 and 8 only. On the other kinds with a second sub-input, configure2
  // shows the instance selector and the keyboard warning again if the type calls for them.
  if (k != 3 && k != 8) {
    for (IC c : {IC::Instance2, IC::KeyboardWarning2, IC::Link}) hide(c);
  }
  if (continuous) {
    hide(IC::Only127_1);
    hide(IC::Only127_2);
  }
  // These are the two kinds on which switchType lets a switch latch; on the others the setting
  // could not take effect.
  for (IC c : {IC::SwitchType1, IC::SwitchType2, IC::SwitchType3}) enable(c, k == 1 || k == 3);
  put(IC::PedalChooser, [&](ControlState& s) {
    s.value = pedalChooserValue(k);
    s.clearHighlight = true;
  });
  setCode(IC::More, moreTileOfKind(k));
  // The third sub-input's controls belong to the three-column kinds only.
  if (k == 6) {
    for (IC c : {IC::SwitchType1, IC::SwitchType2, IC::SwitchType3, IC::Toggle3, IC::Invert3}) {
      show(c, true);
    }
    putPedal([](PedalViewState& p) { p.value2Shown = p.value3Shown = true; });
  }
  if (!isThreeColumnKind(k)) {
    for (IC c : {IC::ModeButton3, IC::Channel3, IC::Number3, IC::ValueA3, IC::ValueB3, IC::Invert3,
                 IC::Toggle3, IC::Instance3, IC::SideTilePanel, IC::Realtime3, IC::SysEx3}) {
      hide(c);
    }
    if (!has2) {
      for (IC c : {IC::Only127_3, IC::IncDec3, IC::Key4, IC::Key5, IC::Realtime2, IC::SysEx2}) {
        hide(c);
      }
    }
  }
}

// ---- sub-input 1 ------------------------------------------------------------------------------

void InputPageModel::configure1(int ft) {
  // Needs the kind from layout. The steps build on each other: chooser, Link and '+ / -' are set
  // first, because the MODE caption and the switch type step further down read them back.
  const int k = kind_;
  const bool continuous = isContinuousKind(k);
  // The pedal view's second line of value 1 belongs to Dual CC.
  putPedal([ft](PedalViewState& p) {
    p.secondLinePossible[0] = ft == 9;
    if (ft != 9) p.clearSecondLine[0] = true;
  });
  // The second value row starts at 0..127.
  range(IC::ValueA2, 0, 127);
  range(IC::ValueB2, 0, 127);
  // Latching warning.
  const bool latching = value(IC::SwitchType1) < 0.5f;
  // Hidden first so that a warning from the previous type does not stay; switchType or the type 9
  // branch below can show it again.
  hide(IC::LatchingWarning1);
  // Per-instance types select their instance.
  const InstanceSplit split = splitInstanceMode(ft);
  // A negative instance means that the type has none, and the selector then keeps its setting.
  if (split.instance >= 0) setCode(IC::Instance1, split.instance);
  const int base = split.base;
  // Gesture switches: CC with Switches on a rocker pedal.
  show(IC::GestureSwitches, ft == 45 && k == 0);
  // The chooser holds the type without its Inc / Dec variant.
  setModeChooser(1, typeVariant(base, false));
  // Link.
  setValue(IC::Link, ft == 12 || ft == 13 || base == 28 ? 1.f : 0.f);
  // '+ / -' and Link by kind.
  const bool ccpc = isControllerOrProgram(ft);
  // Types 7 and 8 count as '+ / -' being on. The chooser has just lost that information, so the
  // button's value is where switchType finds it again.
  const float incDec = ft == 7 || ft == 8 ? 1.f : 0.f;
  // Kind 1 drives '+ / -' 2, not 1, for its only sub-input. switchType reads the same button for
  // this kind, so the two must change together.
  if (k == 1) {
    hide(IC::IncDec1);
    show(IC::IncDec2, ccpc);
    setValue(IC::IncDec2, incDec);
  } else if (k == 3 || k == 8 || isThreeColumnKind(k)) {
    show(IC::IncDec1, ccpc);
    setValue(IC::IncDec1, incDec);
    if (k == 3 || k == 8) {
      // With Link on there is no separate second sub-input for the button to act on.
      if (flag(IC::Link)) hide(IC::IncDec2);
      const int d = splitInstanceMode(ft).base;
      // Dropping the variant lets an Inc / Dec type offer Link on the strength of its plain type.
      const int plain = typeVariant(d, false);
      show(IC::Link,
           d == 25 || d == 28 || d == 43 || d == 44 || plain == 1 || plain == 2 || plain == 51);
    }
  } else {
    // 0, 2, 4, 5, and a kind that names no controller: no '+ / -' (none left from before).
    hide(IC::IncDec1);
    hide(IC::IncDec2);
  }
  // MODE button 1 names the chooser's type, with the kind (channel types are named by it).
  modeCaption(IC::ModeButton1, chooserCodes_[0], k);
  // Ranges by channel-valued types.
  if (isChannelValuedType(ft)) {
    range(IC::ValueA1, 1, 16);
    range(IC::ValueB1, 1, 16);
    pedalRange(0, 1, 16);
    show(IC::Instance1, box_.offersInstances());
  } else {
    hide(IC::Instance1);
    put(IC::Channel1, [](ControlState& s) { s.allOption = true; });
    range(IC::ValueA1, 0, 127);
    range(IC::ValueB1, 0, 127);
    pedalRange(0, 0, 127);
  }
  // Dead Size: pitch bend on a rocker pedal.
  show(IC::DeadSize,
       box_.extended() && box_.firmwareAtLeast(FirmwareGate::V2_8_5_20) && k == 0 && ft == 4);
  // Width, ranges and fonts of the two values.
  const bool wide = isWideValueType(ft);
  const float font = isThreeColumnKind(k) ? 10.f : 12.f;
  for (IC c : {IC::ValueA1, IC::ValueB1}) {
    // Five characters are needed for 16383, three for 127.
    put(c, [&](ControlState& s) { s.maxChars = wide ? 5 : 3; });
  }
  if (wide) {
    // Keeps the minimum that the range step above has just written, if there is one, and raises
    // only the maximum.
    pedalRange(0, pedal_.ranges[0] ? pedal_.ranges[0]->minimum : 0, 16383);
    range(IC::CurveEditor, 0, 16383);
    // Both limits grow with the value range: 16383 / 127 = 129, so 1..800 becomes 129..103200.
    range(IC::Rate, 129, 103200);
    for (IC c : {IC::ValueA1, IC::ValueB1}) {
      put(c, [&](ControlState& s) {
        s.range = IntRange{0, 16383};
        s.editFontSize = 9.f;
      });
    }
  } else {
    // The two value fields get their final range here, after the first setting further up. A
    // channel step leaves the range of Rate alone, as only the other types write it.
    const bool step = isChannelStepType(ft);
    range(IC::CurveEditor, step ? 1 : 0, step ? 16 : 127);
    if (!step) range(IC::Rate, 1, 800);
    for (IC c : {IC::ValueA1, IC::ValueB1}) {
      put(c, [&](ControlState& s) {
        s.range = step ? IntRange{1, 16} : IntRange{0, 127};
        s.editFontSize = font;
      });
    }
  }
  // Number caption.
  caption(IC::Number1, ft == 3 ? "NOTE" : ft == 49 ? "PARAM" : "CC");
  // Row of sub-input 1 (per-instance types are placed as their group's first).
  placeRow1(ft, base);
  // Value A / B visibility.
  if (ft == 1) {
    show(IC::ValueA1, !continuous);
    show(IC::ValueB1, !continuous);
  } else if (ft == 3) {
    // For a note the number field holds the note and value B the velocity, which leaves value A
    // without a use.
    hide(IC::ValueA1);
    show(IC::ValueB1, true);
  } else if (ft == 4 || ft == 6 || ft == 10 || ft == 11 || ft == 14 || ft == 15 || in(ft, 19, 24) ||
             in(ft, 31, 33) || in(ft, 40, 42) || ft == 45 || ft == 56 || ft == 57) {
    // Kind 5 is the exception: its two value fields keep the state that the layout gave them even
    // when the type itself has no values.
    if (k != 5) {
      hide(IC::ValueA1);
      hide(IC::ValueB1);
    }
  } else {
    show(IC::ValueA1, true);
    show(IC::ValueB1, true);
  }
  // Channel / number visibility.
  if (ft == 2 || ft == 4 || ft == 6 || ft == 8 || ft == 9 || ft == 11 || ft == 13 || ft == 20 ||
      ft == 21) {
    // These types have a channel but no number of their own. Type 9, for one, puts its two
    // controller numbers in the value fields, captioned CC 1 and CC 2.
    show(IC::Channel1, true);
    hide(IC::Number1);
  } else if (in(ft, 14, 17) || ft == 19 || in(ft, 22, 33) || in(ft, 40, 42) || ft == 56 ||
             ft == 57) {
    hide(IC::Channel1);
    hide(IC::Number1);
  } else {
    show(IC::Channel1, true);
    show(IC::Number1, true);
  }
  // Side controls of a continuous pedal.
  const bool hihat = continuous && isHihatType(ft);
  const bool plain = continuous && !isHihatType(ft);
  show(IC::Smooth, plain);
  show(IC::Rate, plain);
  show(IC::Sensitivity, plain && box_.extended() && box_.firmwareAtLeast(FirmwareGate::V2_8_6) &&
                            box_.hasSensitivity());
  show(IC::HihatMinimum, hihat);
  show(IC::Weight, hihat);
  put(IC::CurveEditor, [&](ControlState& s) { s.hihatMode = hihat; });
  // Without its gate the control is not written at all and keeps its earlier state; the same goes
  // for TRIP on the next line.
  if (box_.firmwareAtLeast(FirmwareGate::V2_8)) show(IC::Time, hihat);
  if (box_.firmwareAtLeast(FirmwareGate::V2_8_1)) show(IC::TripSlider, hihat);
  put(IC::LevelIndicator, [&](ControlState& s) { s.hihatMode = hihat; });
  if (box_.firmwareAtLeast(FirmwareGate::V2_8_5)) {
    const bool curve = continuous && (box_.firmwareAtLeast(FirmwareGate::V2_8_6_12) || ft != 11);
    put(IC::CurveEditor, [&](ControlState& s) { s.curveShown = curve; });
  } else if (!(box_.firmwareAtLeast(FirmwareGate::V2_8_2_17) && box_.modelIndex() >= 2)) {
    put(IC::CurveEditor, [&](ControlState& s) { s.curveShown = plain; });
  }
  // Key strokes.
  show(IC::Key0, isKeystrokeType(ft));
  show(IC::Key1, ft == 15);
  show(IC::KeyboardWarning1, box_.keyboardDisabled && isKeystrokeType(ft));
  // The pedal view and the tile behind row 1.
  const bool linked = isLinkedType(ft);
  putPedal([&](PedalViewState& p) {
    p.singleValue = linked;
    p.valueDisplay = !(ft == 14 || ft == 15 || ft == 19 || in(ft, 31, 33) || ft == 56 || ft == 57);
  });
  placeTile1(ft);
  // A second sub-input beside the first: hidden while the pair is linked.
  if (k == 3 || k == 5 || k == 8) {
    if (linked) {
      // A linked pair acts as one input, so its MODE button takes the full width and the second
      // sub-input's controls go.
      placeRect(IC::ModeButton1, RectSpec::of({LayoutRect::WideSecondBand}));
      layoutHook(IC::ModeButton1);
      for (IC c : {IC::ModeButton2, IC::SwitchType2, IC::Channel2, IC::Number2, IC::Invert2,
                   IC::Toggle2, IC::Key2, IC::Key3, IC::Instance2}) {
        hide(c);
      }
    } else {
      placeRect(IC::ModeButton1, RectSpec::of({LayoutRect::LeftSecondBand}));
      layoutHook(IC::ModeButton1);
      // Only the MODE button and the switch type come back here. The second sub-input's fields
      // return through configure2, which the end of this method calls when a linked type is left.
      show(IC::ModeButton2, true);
      show(IC::SwitchType2, true);
    }
  }
  // Realtime and SysEx.
  show(IC::Realtime1, ft == 56);
  show(IC::SysEx1, ft == 57);
  // INVERT.
  const bool invertRestricted = ft == 7 || ft == 8 || ft == 9 || in(ft, 12, 15) || ft == 17 ||
                                in(ft, 25, 33) || ft == 56 || ft == 57;
  // The listed types offer INVERT only on a continuous pedal; every other type offers it on any
  // kind.
  show(IC::Invert1, invertRestricted ? continuous : true);
  // Switch type.
  switchType(1, value(IC::SwitchType1) > 0.5f);
  // Captions of the two values.
  switch (ft) {
    case 1:
    case 54: valueCaptions(1, "VALUE 1", "VALUE 2"); break;
    case 2: valueCaptions(1, k == 5 ? "MIN" : "PROG 1", k == 5 ? "MAX" : "PROG 2"); break;
    case 3: valueCaptions(1, nullptr, "VELOCITY"); break;
    case 9: valueCaptions(1, "CC 1", "CC 2"); break;
    default: valueCaptions(1, "MIN", "MAX"); break;
  }
  // The second value row of sub-input 1 (hi-hat, note mode, ribbon, CC with switches).
  switch (ft) {
    case 10:
      showValues(2, true, true);
      valueCaptions(2, "PEDAL", "SPLASH");
      break;
    case 11:
      showValues(2, true, false);
      valueCaptions(2, "NOTE", nullptr);
      break;
    case 21:
      showValues(2, true, true);
      valueCaptions(2, "NOTE", "VELOCITY");
      break;
    case 45:
      showValues(2, true, true);
      valueCaptions(2, "SW1 CC", "SW2 CC");
      show(IC::Toggle2, true);
      // With 45 passed as the first type, ONLY 127 of switch 2 is offered whatever chooser 2
      // holds, provided that the firmware has the gate and TOGGLE 2 is off.
      show(IC::Only127_2, offersOnly127(2, chooserCodes_[1], ft));
      break;
    default: {
      // The second sub-input owns the row on the three-column kinds and beside an unlinked first.
      const bool ownedBySecond = isThreeColumnKind(k) || ((k == 3 || k == 8) && !linked);
      if (!ownedBySecond) {
        showValues(2, false, false);
      }
      break;
    }
  }
  // Note names.
  if (isHihatType(ft)) {
    noteNames(IC::ValueA2, true);
    noteNames(IC::ValueB2, true);
  } else if (ft == 21) {
    noteNames(IC::ValueA2, true);
  }
  noteNames(IC::Number1, ft == 3);
  // ONLY 127.
  show(IC::Only127_1, offersOnly127(1, ft, ft));
  // Per-type extras.
  if (ft == 9) {
    show(IC::LatchingWarning1, latching);
  } else if (ft == 14) {
    placeRect(IC::Key0, RectSpec::of({LayoutRect::KeystrokeIcon, 0, k, 14, 0}));
  } else if (ft == 15) {
    // Type 15 has two icons, told apart by the last argument, 0 and 1; type 14 has only the first.
    placeRect(IC::Key0, RectSpec::of({LayoutRect::KeystrokeIcon, 0, k, 15, 0}));
    placeRect(IC::Key1, RectSpec::of({LayoutRect::KeystrokeIcon, 0, k, 15, 1}));
  } else if (ft == 16 || ft == 17) {
    pedalChannelValue(0);
  }
  // Leaving a linked pair re-configures the second sub-input.
  const int last = lastConfigured_;
  if ((last == 12 || last == 13 || last == 17 || in(last, 28, 30)) &&
      !(ft == 12 || ft == 17 || in(ft, 28, 30))) {
    // configure2 stops early for a linked pair, so its fields are out of date when the link ends.
    // Going from type 12 to type 1, for instance, Link has already been set to 0 above, and the
    // second sub-input is set up again from the type that its chooser still holds.
    configure2(chooserCodes_[1]);
  }
  // Written only after the comparison above, which needs the type of the previous call.
  lastConfigured_ = ft;
}

void InputPageModel::placeRow1(int ft, int placeType) {
  const int k = kind_;
  // The points for channel, number, value A and value B, in that order. Kind 1 has the page width
  // to itself and takes the four middle eighths, 5/16 to 11/16. A continuous pedal uses the right
  // half, a three-column kind the first third and the others the left half.
  std::array<double, 4> p;
  if (isContinuousKind(k)) {
    p = {9 / 16., 11 / 16., 13 / 16., 15 / 16.};
  } else if (k == 1) {
    p = {eighth(2), eighth(3), eighth(4), eighth(5)};
  } else if (isThreeColumnKind(k)) {
    p = {1 / 24., 3 / 24., 5 / 24., 7 / 24.};
  } else {
    p = {1 / 16., 3 / 16., 5 / 16., 7 / 16.};
  }
  switch (placeType) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 54:
      rowAt(IC::Channel1, p[0]);
      rowAt(IC::Number1, p[1]);
      rowAt(IC::ValueA1, p[2]);
      rowAt(IC::ValueB1, p[3]);
      break;
    case 3:
      rowAt(IC::Number1, p[2]);
      rowAt(IC::ValueB1, p[3]);
      break;
    case 10:
    case 11:
    case 45:
      rowAt(IC::Number1, 11 / 16.);
      rowAt(IC::ValueA2, 13 / 16.);
      rowAt(IC::ValueB2, 15 / 16.);
      break;
    case 12:
    case 13:
      // A linked pair owns both halves, so its row is centred on the page and the kind's own
      // points are not used.
      rowAt(IC::Channel1, eighth(2));
      rowAt(IC::Number1, eighth(3));
      rowAt(IC::ValueA1, eighth(4));
      rowAt(IC::ValueB1, eighth(5));
      break;
    case 16:
    case 25:
      // These types show neither channel nor number, so the two values move to the middle of the
      // four points.
      rowAt(IC::ValueA1, p[1]);
      rowAt(IC::ValueB1, p[2]);
      break;
    case 17:
    case 28:
      // With only two fields for the whole width, the values go to 7/16 and 9/16, on either side
      // of the page's centre.
      rowAt(IC::ValueA1, eighth(3));
      rowAt(IC::ValueB1, eighth(4));
      break;
    case 21:
      rowAt(IC::ValueA2, eighth(5));
      rowAt(IC::ValueB2, eighth(6));
      break;
    // The view is centred on its sub-input's part of the row: on kind 3, halfway between 3/16 and
    // 5/16, which is 1/4.
    case 56: rowAt(IC::Realtime1, midpoint(p[1], p[2])); break;
    case 57: rowAt(IC::SysEx1, midpoint(p[1], p[2])); break;
    default:
      if (isThreeColumnKind(k)) {
        rowAt(IC::Number1, 3 / 24.);
        rowAt(IC::ValueA1, 5 / 24.);
        rowAt(IC::ValueB1, 7 / 24.);
      } else if (isContinuousKind(k)) {
        // A continuous pedal's left half is its curve editor: the value fields take the row's
        // two last points on the right, where the curve would otherwise hide them.
        rowAt(IC::Number1, eighth(5));
        rowAt(IC::ValueA1, p[2]);
        rowAt(IC::ValueB1, p[3]);
      } else {
        rowAt(IC::Number1, 3 / 16.);
        rowAt(IC::ValueA1, 5 / 16.);
        rowAt(IC::ValueB1, 7 / 16.);
      }
      break;
  }
}

void InputPageModel::placeTile1(int ft) {
  const int k = kind_;
  // One sub-input of several gets a tile of its own width, while a linked pair and kind 1 get one
  // across the whole pedal area. The three-column test comes inside this branch, so a linked type
  // takes the wide tile on those kinds too.
  if (!isLinkedType(ft) && k != 1) {
    if (isThreeColumnKind(k)) {
      placeRect(IC::PageCornerPanel, RectSpec::of({LayoutRect::TopLeftTile}));
    } else {
      placeRect(IC::PageCornerPanel, RectSpec::of({LayoutRect::PedalArea, k})
                                         .part(0.499, 0.25, align::kTopLeft)
                                         .trimLeft(1)
                                         .moveDown(0.01));
    }
  } else {
    placeRect(IC::PageCornerPanel, RectSpec::of({LayoutRect::PedalArea, k})
                                       .part(1.0, 0.25, align::kTopLeft)
                                       .trimRight(1)
                                       .moveDown(0.01));
  }
}

// ---- sub-input 2 ------------------------------------------------------------------------------

void InputPageModel::configure2(int ft) {
  // The steps up to the early return run for every kind, so chooser 2 remembers its type even
  // where no second sub-input shows. configure1 relies on that when it sets the second sub-input
  // up again.
  const int k = kind_;
  // Chooser and the pedal view's second line of value 2.
  setModeChooser(2, ft);
  putPedal([ft](PedalViewState& p) {
    p.secondLinePossible[1] = ft == 9;
    if (ft != 9) p.clearSecondLine[1] = true;
  });
  // Latching warning.
  const bool latching = value(IC::SwitchType2) < 0.5f;
  hide(IC::LatchingWarning2);
  // MODE button 2.
  modeCaption(IC::ModeButton2, chooserCodes_[1], -1);
  // Instance.
  const InstanceSplit split = splitInstanceMode(ft);
  if (split.instance >= 0) setCode(IC::Instance2, split.instance);
  // The type in effect: the first sub-input's linked type while Link is on.
  const int effective = flag(IC::Link) ? typeLinked(chooserCodes_[0], true) : chooserCodes_[1];
  // '+ / -' by kind.
  if (k == 3 || k == 5 || k == 8 || isThreeColumnKind(k)) {
    if (k == 3 || k == 5 || k == 8) hide(IC::IncDec3);
    show(IC::IncDec2, isControllerOrProgram(effective));
    setValue(IC::IncDec2, ft == 7 || ft == 8 ? 1.f : 0.f);
  } else if (k != 1) {
    // Continuous kinds and a kind that names no controller have no second '+ / -'.
    hide(IC::IncDec2);
  }
  // Row points, and the realtime and SysEx views between them.
  const bool has2 = k == 3 || k == 5 || k == 8 || isThreeColumnKind(k);
  // Only kinds with a second sub-input go on, and not while it is linked to the first.
  if (!has2 || isLinkedType(effective)) {
    placeRow2(-1);
    return;
  }
  // Keyboard warning.
  show(IC::KeyboardWarning2, box_.keyboardDisabled && isKeystrokeType(ft));
  // Switch type.
  switchType(2, value(IC::SwitchType2) > 0.5f);
  // Plain numbers.
  noteNames(IC::ValueA2, false);
  noteNames(IC::ValueB2, false);
  noteNames(IC::Number2, false);
  // Assumed shown for now; the branches for types 14, 15, 19, 56 and 57 turn it off again.
  putPedal([](PedalViewState& p) { p.value2Shown = true; });
  // Row of sub-input 2.
  placeRow2(ft);
  pedalRange(1, 0, 127);
  // Ranges.
  valueRangesOf(2, ft);
  // Notes show velocity only; key strokes show their keys.
  if (ft == 3) {
    hide(IC::ValueA2);
    hide(IC::Key2);
    hide(IC::Key3);
    show(IC::Channel2, true);
  } else {
    show(IC::ValueA2, true);
    if (isKeystrokeType(ft)) {
      for (IC c : {IC::Number2, IC::Channel2, IC::ValueA2, IC::ValueB2}) hide(c);
    } else {
      hide(IC::Key2);
      hide(IC::Key3);
      // This also shows channel 2 again for the types whose channel valueRangesOf has just hidden.
      // The branches below for 16, 22 to 27 and 31 to 33 therefore have to hide it once more.
      show(IC::Channel2, true);
    }
  }
  // ONLY 127.
  show(IC::Only127_2, offersOnly127(2, ft, chooserCodes_[0]));
  // Realtime and SysEx.
  show(IC::Realtime2, ft == 56);
  show(IC::SysEx2, ft == 57);
  // By type.
  auto values = [&](bool shown, const char* a, const char* b) {
    showValues(2, shown, shown);
    valueCaptions(2, a, b);
  };
  // A null text leaves the caption alone and an empty notes argument leaves the note-name flag
  // alone, so a branch that hides the field does not disturb either.
  auto number = [&](bool shown, const char* text, std::optional<bool> notes) {
    show(IC::Number2, shown);
    if (text != nullptr) caption(IC::Number2, text);
    if (notes) noteNames(IC::Number2, *notes);
  };
  if (ft == 1) {
    number(true, "CC", false);
    values(true, "VALUE 1", "VALUE 2");
    show(IC::Invert2, true);
  } else if (ft == 2) {
    number(false, nullptr, {});
    values(true, "PROG 1", "PROG 2");
    show(IC::Invert2, true);
  } else if (ft == 3) {
    number(true, "NOTE", true);
    show(IC::ValueB2, true);
    valueCaptions(2, nullptr, "VELOCITY");
    show(IC::Invert2, true);
  } else if (ft == 7 || ft == 8) {
    number(ft == 7, ft == 7 ? "CC" : nullptr, {});
    values(true, "MIN", "MAX");
    hide(IC::Invert2);
    hide(IC::Toggle2);
  } else if (ft == 9) {
    number(false, nullptr, {});
    values(true, "CC 1", "CC 2");
    // Takes the place of the answer that switchType gave for TOGGLE 2 above, so it has to stay
    // after that call.
    show(IC::Toggle2, box_.extended());
    hide(IC::Invert2);
    show(IC::LatchingWarning2, latching);
  } else if (ft == 14) {
    placeRect(IC::Key2, RectSpec::of({LayoutRect::KeystrokeIcon, 1, k, 14, 0}));
    show(IC::Key2, true);
    for (IC c : {IC::Key3, IC::Toggle2, IC::Invert2}) hide(c);
    putPedal([](PedalViewState& p) { p.value2Shown = false; });
  } else if (ft == 15) {
    placeRect(IC::Key2, RectSpec::of({LayoutRect::KeystrokeIcon, 1, k, 15, 0}));
    placeRect(IC::Key3, RectSpec::of({LayoutRect::KeystrokeIcon, 1, k, 15, 1}));
    show(IC::Key2, true);
    show(IC::Key3, true);
    hide(IC::Toggle2);
    hide(IC::Invert2);
    putPedal([](PedalViewState& p) { p.value2Shown = false; });
    show(IC::LatchingWarning2, latching);
  } else if (ft == 16 || in(ft, 25, 27)) {
    hide(IC::Channel2);
    number(false, nullptr, {});
    values(true, "MIN", "MAX");
    hide(IC::Invert2);
    // Narrows the 0..127 that was set for every type above. The pedal view then shows the
    // Transformer channel on this scale.
    pedalRange(1, 1, 16);
    pedalChannelValue(1);
  } else if (ft == 19) {
    hide(IC::Channel2);
    number(false, nullptr, {});
    values(false, nullptr, nullptr);
    putPedal([](PedalViewState& p) { p.value2Shown = false; });
  } else if (ft == 20) {
    number(false, nullptr, {});
    values(false, nullptr, nullptr);
    pedalRange(1, 1, 16);
  } else if (in(ft, 22, 24) || in(ft, 31, 33) || ft == 56 || ft == 57) {
    hide(IC::Channel2);
    number(false, nullptr, {});
    values(false, nullptr, nullptr);
    // Of the types in this branch, only 22 to 24 can be inverted.
    show(IC::Invert2, in(ft, 22, 24));
    if (ft == 56 || ft == 57) putPedal([](PedalViewState& p) { p.value2Shown = false; });
  }
  // Value A 2 shows its value again.
  put(IC::ValueA2, [](ControlState& s) { s.refreshText = true; });
}

// The row points of sub-input 2 and, unless ft is -1, its fields.
void InputPageModel::placeRow2(int ft) {
  const int k = kind_;
  // The two points between which the realtime and SysEx views are centred: 3/4 on kind 3, the
  // middle of the right half, and 12/24 on a three-column kind, the middle of the second column.
  double q1, q2;
  if (k == 3 || k == 5 || k == 8 || isContinuousKind(k)) {
    q1 = 11 / 16.;
    q2 = 13 / 16.;
  } else if (k == 1) {
    q1 = eighth(3);
    q2 = eighth(4);
  } else if (isThreeColumnKind(k)) {
    q1 = 11 / 24.;
    q2 = 13 / 24.;
  } else {
    q1 = 7 / 16.;
    q2 = 9 / 16.;
  }
  if (ft < 0) return;
  if (isThreeColumnKind(k)) {
    rowAt(IC::Channel2, 9 / 24.);
    rowAt(IC::Number2, 11 / 24.);
    rowAt(IC::ValueA2, 13 / 24.);
    rowAt(IC::ValueB2, 15 / 24.);
  } else {
    rowAt(IC::Number2, eighth(5));
    rowAt(IC::ValueA2, eighth(6));
    rowAt(IC::ValueB2, eighth(7));
  }
  // Value A is hidden for a note, so the number takes its point and sits next to the velocity: on
  // kind 3 at 13/16, beside 15/16.
  if (ft == 3) rowAt(IC::Number2, q2);
  // Channel steps put their two values one column left; the three-column kinds keep them in
  // the second column, clear of the third sub-input's fields.
  if ((ft == 16 || in(ft, 25, 27)) && !isThreeColumnKind(k)) {
    rowAt(IC::ValueA2, eighth(5));
    rowAt(IC::ValueB2, eighth(6));
  }
  rowAt(IC::Realtime2, midpoint(q1, q2));
  rowAt(IC::SysEx2, midpoint(q1, q2));
}

// The value ranges of sub-input 2 or 3: a MIDI channel for the Transformer's channel, on/off and
// transpose types (whose channel field and instance selector go with them), else 0..127.
void InputPageModel::valueRangesOf(int subInput, int ft) {
  const bool channelRange = ft == 16 || in(ft, 22, 27) || in(ft, 31, 33);
  rangeAgain(subInputControl(IC::ValueA1, subInput), channelRange ? 1 : 0, channelRange ? 16 : 127);
  rangeAgain(subInputControl(IC::ValueB1, subInput), channelRange ? 1 : 0, channelRange ? 16 : 127);
  const IC instance = subInputControl(IC::Instance1, subInput);
  if (channelRange) {
    // The channel is only ever hidden here and never shown again. Showing it is left to the
    // caller's rules by type, which run after this.
    hide(subInputControl(IC::Channel1, subInput));
    show(instance, box_.offersInstances());
  } else {
    hide(instance);
  }
}

// ---- sub-input 3 ------------------------------------------------------------------------------

void InputPageModel::configure3(int ft) {
  const int k = kind_;
  // On any other kind not even the chooser code is stored, so chooser 3 keeps what it held before.
  if (!isThreeColumnKind(k)) return;
  // Chooser, instance and MODE button 3.
  setModeChooser(3, ft);
  const InstanceSplit split = splitInstanceMode(ft);
  if (split.instance >= 0) setCode(IC::Instance3, split.instance);
  modeCaption(IC::ModeButton3, chooserCodes_[2], -1);
  // Switch type on the three-button footswitch; the piano pedals have no TOGGLE 3.
  if (k == 6) {
    switchType(3, value(IC::SwitchType3) > 0.5f);
  } else {
    hide(IC::Toggle3);
  }
  // '+ / -'.
  show(IC::IncDec3, k == 6 && isControllerOrProgram(ft));
  // The value is set on kind 7 as well, where the button stays hidden, because switchType reads it
  // for both three-column kinds.
  setValue(IC::IncDec3, ft == 7 || ft == 8 ? 1.f : 0.f);
  // ONLY 127 (no firmware condition on the third sub-input).
  show(IC::Only127_3, offersOnly127(3, ft, chooserCodes_[0]));
  // Keys and value A.
  show(IC::Key4, isKeystrokeType(ft));
  show(IC::Key5, ft == 15);
  // The note branch below does not touch value A 3, so this line is what hides it for type 3.
  show(IC::ValueA3, ft != 3);
  // Realtime and SysEx between the row points 19/24 and 21/24.
  show(IC::Realtime3, ft == 56);
  show(IC::SysEx3, ft == 57);
  // Halfway is 20/24, the centre of the third column.
  rowAt(IC::Realtime3, midpoint(19 / 24., 21 / 24.));
  rowAt(IC::SysEx3, midpoint(19 / 24., 21 / 24.));
  // Ranges.
  valueRangesOf(3, ft);
  // By type.
  auto fields = [&](bool channel, bool number, bool values) {
    show(IC::Channel3, channel);
    show(IC::Number3, number);
    show(IC::ValueA3, values);
    show(IC::ValueB3, values);
  };
  auto captions = [&](const char* a, const char* b) { valueCaptions(3, a, b); };
  switch (ft) {
    case 1:
      fields(true, true, true);
      caption(IC::Number3, "CC");
      noteNames(IC::Number3, false);
      captions("VALUE 1", "VALUE 2");
      show(IC::Invert3, true);
      break;
    case 2:
      fields(true, false, true);
      captions("PROG 1", "PROG 2");
      show(IC::Invert3, true);
      break;
    case 3:
      show(IC::Channel3, true);
      show(IC::Number3, true);
      caption(IC::Number3, "NOTE");
      noteNames(IC::Number3, true);
      show(IC::ValueB3, true);
      valueCaptions(3, nullptr, "VELOCITY");
      show(IC::Invert3, true);
      break;
    case 7:
    case 8:
      fields(true, ft == 7, true);
      if (ft == 7) caption(IC::Number3, "CC");
      captions("MIN", "MAX");
      hide(IC::Invert3);
      // Has to come after the switchType call above, which may have shown TOGGLE 3 for this type.
      hide(IC::Toggle3);
      break;
    case 9:
      fields(true, false, true);
      captions("CC 1", "CC 2");
      // The type alone would offer TOGGLE 3, so the piano pedals need the extra test here to keep
      // the one hidden above from coming back.
      show(IC::Toggle3, box_.extended() && !toggle3Hidden(k));
      hide(IC::Invert3);
      break;
    case 14:
      fields(false, false, false);
      placeRect(IC::Key4, RectSpec::of({LayoutRect::KeystrokeIcon, 2, 6, 14, 0}));
      show(IC::Key4, true);
      hide(IC::Key5);
      break;
    case 15:
      fields(false, false, false);
      placeRect(IC::Key4, RectSpec::of({LayoutRect::KeystrokeIcon, 2, 6, 15, 0}));
      placeRect(IC::Key5, RectSpec::of({LayoutRect::KeystrokeIcon, 2, 6, 15, 1}));
      show(IC::Key4, true);
      show(IC::Key5, true);
      break;
    case 16:
    case 25:
    case 26:
    case 27:
      fields(false, false, true);
      captions("MIN", "MAX");
      hide(IC::Invert3);
      // Index 2 is the third sub-input. The range is set before the value so that the channel is
      // placed on a 1..16 scale.
      pedalRange(2, 1, 16);
      pedalChannelValue(2);
      break;
    case 19:
      fields(false, false, false);
      putPedal([](PedalViewState& p) { p.value3Shown = false; });
      break;
    case 20:
      show(IC::Number3, false);
      show(IC::ValueA3, false);
      show(IC::ValueB3, false);
      pedalRange(2, 1, 16);
      break;
    case 22:
    case 23:
    case 24:
      fields(false, false, false);
      show(IC::Invert3, true);
      break;
    case 31:
    case 32:
    case 33:
      fields(false, false, false);
      hide(IC::Invert3);
      break;
    case 56:
    case 57:
      fields(false, false, false);
      hide(IC::Invert3);
      putPedal([](PedalViewState& p) { p.value3Shown = false; });
      break;
    default:
      fields(true, true, true);
      hide(IC::Key4);
      hide(IC::Key5);
      break;
  }
}

// ---- switch types, INVERT and TOGGLE ----------------------------------------------------------

void InputPageModel::switchType(int n, bool momentary) {
  const int k = kind_;
  setValue(subInputControl(IC::SwitchType1, n), momentary ? 1.f : 0.f);
  // The type as the box runs it: with its Inc / Dec variant and, on the first of a pair, linked.
  int type = chooserCodes_[n - 1];
  // uid, uie and uif are the '+ / -' states of sub-inputs 1, 2 and 3. The chooser holds the plain
  // type, so these flags and Link are needed to rebuild the type that TOGGLE is judged by.
  const bool uid = flag(IC::IncDec1), uie = flag(IC::IncDec2), uif = flag(IC::IncDec3);
  switch (k) {
    case 1:
      if (n == 1) type = typeVariant(type, uie);
      break;
    case 3:
    case 8:
      // Variant first, then link: the linked type is worked out from the type with '+ / -' already
      // applied.
      if (n == 1) type = typeLinked(typeVariant(type, uid), flag(IC::Link));
      if (n == 2) type = typeVariant(type, uie);
      if (n == 3 && k == 3) type = typeVariant(type, uif);
      break;
    case 5:
      if (n == 2) type = typeVariant(type, uie);
      if (n == 3) type = typeVariant(type, uif);
      break;
    case 6:
    case 7: type = typeVariant(type, n == 1 ? uid : n == 2 ? uie : uif); break;
    default: break;
  }
  // Only the sustain pedal and the footswitch latch; every other kind acts momentarily.
  const bool effective = k == 1 || k == 3 ? momentary : true;
  // Kind 5 can offer TOGGLE on its second sub-input only, and kind 1 offers none on the second.
  const bool kindQualifies = n == 2 ? (k == 3 || k == 5 || k == 6 || k == 7 || k == 8)
                                    : (k == 1 || k == 3 || k == 6 || k == 7 || k == 8);
  show(subInputControl(IC::Toggle1, n),
       effective && isToggleCapable(type, box_.status) && kindQualifies);
  if (type == 9 || type == 15) {
    show(n == 1 ? IC::LatchingWarning1 : IC::LatchingWarning2, !effective);
  }
}

void InputPageModel::invertToggle(const SubInputTypes& stored) {
  const int k = kind_;
  const bool toggleKind = k == 1 || k == 3 || k == 5 || k == 6 || k == 7 || k == 8;
  // The general rule comes first and the cases by kind below then overrule it. Kind 7, for
  // example, shows TOGGLE 1 and 2 without asking for a momentary switch.
  for (int n = 1; n <= 3; ++n) {
    const bool momentary = value(subInputControl(IC::SwitchType1, n)) > 0.5f;
    show(subInputControl(IC::Toggle1, n),
         momentary && toggleKind && isToggleCapable(typeCode(stored.of(n)), box_.status));
  }
  auto allowed = [&](int n) { return modeAllowedForInput(k, typeCode(stored.of(n))); };
  // Looks at the stored value of TOGGLE, not at whether the button shows. Where a kind uses this
  // test, switching TOGGLE on takes INVERT away.
  auto off = [&](int n) { return value(subInputControl(IC::Toggle1, n)) < 0.5f; };
  switch (k) {
    case 0:
    case 2:
      show(IC::Invert1, allowed(1));
      hide(IC::Invert2);
      hide(IC::Invert3);
      for (IC t : {IC::Toggle1, IC::Toggle2, IC::Toggle3}) hide(t);
      break;
    case 1:
      show(IC::Invert1, allowed(1));
      hide(IC::Invert2);
      hide(IC::Toggle2);
      hide(IC::Toggle3);
      break;
    case 3:
      show(IC::Invert1, allowed(1) && off(1));
      show(IC::Invert2, allowed(2) && off(2));
      hide(IC::Invert3);
      hide(IC::Toggle3);
      break;
    case 5:
      hide(IC::Invert1);
      show(IC::Invert2, allowed(2) && off(2));
      hide(IC::Invert3);
      hide(IC::Toggle3);
      break;
    case 6:
      for (int n = 1; n <= 3; ++n) show(subInputControl(IC::Invert1, n), allowed(n) && off(n));
      break;
    case 7:
      show(IC::Invert1, allowed(1) && off(1));
      show(IC::Invert2, allowed(2) && off(2));
      // TOGGLE 3 is not consulted, because this kind hides it.
      show(IC::Invert3, allowed(3));
      show(IC::Toggle1, isToggleCapable(typeCode(stored.first), box_.status));
      show(IC::Toggle2, isToggleCapable(typeCode(stored.second), box_.status));
      hide(IC::Toggle3);
      break;
    default: break;  // 4, 8 and unknown kinds: TOGGLE as above, INVERT unchanged
  }
}

void InputPageModel::calibration(bool showRange, const SubInputTypes& stored) {
  out_->requests.calibration = -1;
  if (showRange) {
    // The flag makes a repeated request harmless: the range is created and the Deactivate button
    // hidden only on the change from off to on.
    if (!calibrationShown_) {
      put(IC::CalibrationRange, [](ControlState& s) {
        s.exists = true;
        s.placeRect(RectSpec::of({LayoutRect::OptionButtons})
                        .part(0.995, 0.9, align::kCentre)
                        .part(0.6, 1.0, align::kCentre)
                        .inset(2));
      });
      hide(IC::DeactivateButton);
      calibrationShown_ = true;
    }
    // The range is placed inside the option buttons' area, so INVERT and TOGGLE have to give way.
    // They are hidden on every call, even when the range is already there.
    for (IC c : {IC::Invert1, IC::Invert2, IC::Invert3, IC::Toggle1, IC::Toggle2, IC::Toggle3}) {
      hide(c);
    }
  } else {
    if (calibrationShown_) {
      put(IC::CalibrationRange, [](ControlState& s) { s.exists = false; });
      show(IC::DeactivateButton, true);
      calibrationShown_ = false;
    }
    // Runs even if no range was showing, so the buttons are always worked out again from the
    // stored types instead of from a remembered state.
    invertToggle(stored);
  }
  for (IC c : {IC::DevicePicture, IC::PedalChooser, IC::SenseButton, IC::DeviceSelector}) {
    // By now the flag equals showRange in both branches. While the range shows, these four
    // controls are locked, so the pedal or device cannot be changed through them during a
    // calibration.
    enable(c, !calibrationShown_);
  }
}

}  // namespace zd
