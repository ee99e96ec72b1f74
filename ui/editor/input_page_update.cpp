/*
 * Builds and combines the plain-data updates that describe changes to the input page. Writers
 * reach a control's entry through InputPageUpdate::at, which creates it on first use and finds it
 * again through an index by control. Merging lays a later update over an earlier one: attributes
 * that are set replace the older ones, unset ones leave them alone, and one-shot flags accumulate.
 * Rectangles are kept as recipes of steps, recorded here and resolved by whoever applies the
 * update.
 */
#include "ui/editor/input_page_update.h"

#include "ui/toolkit/vl_control_tags.h"

namespace zd {

namespace {

// Rows are looked up by the enum's number, so a new InputControl needs its row at the same
// position. The array size is fixed by Count, so a forgotten row still compiles: the later rows
// shift and the last one is left with tag 0 and a null name.
struct ControlInfo {
  int32_t tag;
  const char* name;
};

// In the order of InputControl.
constexpr ControlInfo kControls[kInputControlCount] = {
    {charTag("mod1"), "mod1"}, {charTag("mod2"), "mod2"}, {charTag("mod3"), "mod3"},
    {charTag("xyz"), "xyz"},   {charTag("xyz2"), "xyz2"}, {charTag("xyz3"), "xyz3"},
    {charTag("mom1"), "mom1"}, {charTag("mom2"), "mom2"}, {charTag("mom3"), "mom3"},
    {charTag("tf1"), "tf1"},   {charTag("tf2"), "tf2"},   {charTag("tf3"), "tf3"},
    {charTag("uid"), "uid"},   {charTag("uie"), "uie"},   {charTag("uif"), "uif"},
    {charTag("lfs"), "lfs"},   {charTag("swap"), "swap"}, {charTag("chan"), "chan"},
    {charTag("cc"), "cc"},     {charTag("min1"), "min1"}, {charTag("max1"), "max1"},
    {charTag("chn2"), "chn2"}, {charTag("cc2"), "cc2"},   {charTag("min2"), "min2"},
    {charTag("max2"), "max2"}, {charTag("chn3"), "chn3"}, {charTag("cc3"), "cc3"},
    {charTag("min3"), "min3"}, {charTag("max3"), "max3"}, {charTag("real"), "real"},
    {charTag("ream"), "ream"}, {charTag("rean"), "rean"}, {charTag("sysx"), "sysx"},
    {charTag("sysy"), "sysy"}, {charTag("sysz"), "sysz"}, {charTag("kbi0"), "kbi0"},
    {charTag("kbi1"), "kbi1"}, {charTag("kbi2"), "kbi2"}, {charTag("kbi3"), "kbi3"},
    {charTag("kbi4"), "kbi4"}, {charTag("kbi5"), "kbi5"}, {charTag("inv"), "inv"},
    {charTag("inv2"), "inv2"}, {charTag("inv3"), "inv3"}, {charTag("tgl1"), "tgl1"},
    {charTag("tgl2"), "tgl2"}, {charTag("tgl3"), "tgl3"}, {charTag("NO01"), "NO01"},
    {charTag("NO02"), "NO02"}, {charTag("NO03"), "NO03"}, {charTag("smth"), "smth"},
    {charTag("SRC"), "SRC"},   {charTag("dead"), "dead"}, {charTag("ssty"), "ssty"},
    {charTag("SCAN"), "SCAN"}, {charTag("SQZ"), "SQZ"},   {charTag("HHT"), "HHT"},
    {charTag("TRIP"), "TRIP"}, {charTag("curv"), "curv"}, {charTag("GSTR"), "GSTR"},
    {charTag("ftr"), "ftr"},   {charTag("polr"), "polr"}, {charTag("rbnr"), "rbnr"},
    {charTag("rbpn"), "rbpn"}, {5, "CALIBRATE"},          {charTag("cal2"), "cal2"},
    {charTag("sel"), "sel"},   {charTag("MORE"), "MORE"}, {charTag("j"), "j"},
    {charTag("auto"), "auto"}, {charTag("esl"), "esl"},   {charTag("DIN"), "DIN"},
    {0, "latching warning 1"}, {0, "latching warning 2"}, {0, "keyboard warning 1"},
    {0, "keyboard warning 2"}, {0, "level indicator"},    {0, "curve panel"},
    {0, "side field panel"},   {0, "page corner panel"},  {0, "top right panel"},
    {0, "side tile panel"},    {0, "option buttons"},     {0, "pedal view"},
};

// The first member of each three-member sub-input family.
constexpr InputControl kFamilies[] = {
    InputControl::ModeChooser1, InputControl::ModeButton1, InputControl::SwitchType1,
    InputControl::Instance1,    InputControl::IncDec1,     InputControl::Realtime1,
    InputControl::SysEx1,       InputControl::Invert1,     InputControl::Toggle1,
    InputControl::Only127_1,
};

bool validControl(InputControl c) { return static_cast<int>(c) < kInputControlCount; }

}  // namespace

// 0 is the answer both for an untagged view and for a value outside the enum, so it cannot tell
// the two apart.
int32_t tagOfInputControl(InputControl control) {
  return validControl(control) ? kControls[static_cast<int>(control)].tag : 0;
}

const char* nameOfInputControl(InputControl control) {
  return validControl(control) ? kControls[static_cast<int>(control)].name : "none";
}

// Sub-input numbers are clamped, so 0 acts as 1 and 7 as 3. The result is computed from enum
// positions: ValueA1 for sub-input 2 is four places on, at ValueA2, while Toggle1 for sub-input 3
// is two places on, at Toggle3. Reordering these members breaks the arithmetic. A control that
// does not start a family is returned unchanged.
InputControl subInputControl(InputControl first, int subInput) {
  const int n = subInput < 1 ? 0 : subInput > 3 ? 2 : subInput - 1;
  const int base = static_cast<int>(first);
  // The four value fields of a sub-input lie together: channel, number, value A, value B.
  if (first >= InputControl::Channel1 && first <= InputControl::ValueB1) {
    return static_cast<InputControl>(base + 4 * n);
  }
  for (InputControl family : kFamilies) {
    if (family == first) return static_cast<InputControl>(base + n);
  }
  return first;
}

// The reference stays at its default, OwnCentre, which is what later lets ControlState::placeRect
// keep a centre already set.
RectSpec RectSpec::aboutCentre(double width, double height) {
  RectSpec spec;
  spec.width = width;
  spec.height = height;
  return spec;
}

// Fills the first free slot, so steps keep the order of the chained calls, and None marks the end
// of the recipe.
RectSpec& RectSpec::add(RectStep step) {
  for (RectStep& s : steps) {
    if (s.kind == RectStepKind::None) {
      s = step;
      return *this;
    }
  }
  return *this;  // never more than kMaxSteps: the recipes are fixed in the model
}

RectSpec& RectSpec::part(double fw, double fh, uint32_t code) {
  return add({RectStepKind::Part, fw, fh, code});
}
RectSpec& RectSpec::moveDown(double fraction) {
  return add({RectStepKind::MoveDown, fraction, 0, 0});
}
RectSpec& RectSpec::trimLeft(double units) { return add({RectStepKind::TrimLeft, units, 0, 0}); }
RectSpec& RectSpec::trimRight(double units) { return add({RectStepKind::TrimRight, units, 0, 0}); }
RectSpec& RectSpec::inset(double units) { return add({RectStepKind::Inset, units, 0, 0}); }

int RectSpec::stepCount() const {
  int n = 0;
  while (n < kMaxSteps && steps[n].kind != RectStepKind::None) ++n;
  return n;
}

void ControlState::placeRect(const RectSpec& spec) {
  rect = spec;
  // A centre is applied after the rect, so one left over from an earlier placement would drag the
  // new rectangle away from its place.
  if (spec.from.rect != LayoutRect::OwnCentre) centre.reset();
}

// The conditions test whether an optional is set, not what it holds, so a set false, such as shown
// = false, is copied too. The control field is not merged; the caller has to pair entries of the
// same control.
void ControlState::merge(const ControlState& o) {
  if (o.exists) exists = o.exists;
  // The rect has to come before the centre: placeRect may clear the centre, which would otherwise
  // lose the one that arrives in the same merge.
  if (o.rect) placeRect(*o.rect);
  if (o.centre) placeCentre(*o.centre);
  if (o.captionFontSize) captionFontSize = o.captionFontSize;
  if (o.editFontSize) editFontSize = o.editFontSize;
  if (o.range) range = o.range;
  if (o.maxChars) maxChars = o.maxChars;
  if (o.noteNames) noteNames = o.noteNames;
  if (o.allOption) allOption = o.allOption;
  if (o.caption) caption = o.caption;
  if (o.code) code = o.code;
  if (o.value) value = o.value;
  // These flags are plain bools without an unset state, so they are combined with OR: once raised,
  // a later merge cannot withdraw them.
  refreshText = refreshText || o.refreshText;
  clearHighlight = clearHighlight || o.clearHighlight;
  if (o.shown) shown = o.shown;
  if (o.enabled) enabled = o.enabled;
  if (o.hihatMode) hihatMode = o.hihatMode;
  if (o.curveShown) curveShown = o.curveShown;
  if (o.artworkScale) artworkScale = o.artworkScale;
  layoutHook = layoutHook || o.layoutHook;
}

// Ranges and values are merged slot by slot, so an update that sets only the second number's range
// leaves the first and third as they were.
void PedalViewState::merge(const PedalViewState& o) {
  if (o.pedalKind) pedalKind = o.pedalKind;
  for (int i = 0; i < kValues; ++i) {
    if (o.ranges[i]) ranges[i] = o.ranges[i];
    if (o.values[i]) values[i] = o.values[i];
  }
  if (o.value2Shown) value2Shown = o.value2Shown;
  if (o.value3Shown) value3Shown = o.value3Shown;
  if (o.singleValue) singleValue = o.singleValue;
  if (o.valueDisplay) valueDisplay = o.valueDisplay;
  for (size_t i = 0; i < clearSecondLine.size(); ++i) {
    clearSecondLine[i] = clearSecondLine[i] || o.clearSecondLine[i];
    if (o.secondLinePossible[i]) secondLinePossible[i] = o.secondLinePossible[i];
  }
}

// Each chooser's list request is kept separately: a later request for chooser 2 does not cancel a
// pending one for chooser 1. For the same chooser the later kind wins.
void InputPageRequests::merge(const InputPageRequests& o) {
  if (o.inputLayout) inputLayout = o.inputLayout;
  for (size_t i = 0; i < modeList.size(); ++i) {
    if (o.modeList[i]) modeList[i] = o.modeList[i];
  }
  if (o.modeButtonRefresh) modeButtonRefresh = o.modeButtonRefresh;
  redrawSoon = redrawSoon || o.redrawSoon;
  if (o.calibration) calibration = o.calibration;
}

std::array<int16_t, kInputControlCount> InputPageUpdate::makeIndex() {
  std::array<int16_t, kInputControlCount> index{};
  // -1 stands for no entry, because 0 is a valid position in controls.
  index.fill(-1);
  return index;
}

// The first write to Channel2 in an empty update stores position 0, a following write to Swap
// stores 1, and a second write to Channel2 finds position 0 again. The returned reference points
// into a vector, so a call that adds another control may invalidate it. Entries must not be
// removed or reordered directly in controls, since index_ would then point at the wrong ones.
ControlState& InputPageUpdate::at(InputControl control) {
  const int c = validControl(control) ? static_cast<int>(control) : 0;
  if (index_[c] < 0) {
    index_[c] = static_cast<int16_t>(controls.size());
    ControlState entry;
    entry.control = static_cast<InputControl>(c);
    controls.push_back(entry);
  }
  return controls[index_[c]];
}

// The pointer stays usable only until at or merge adds an entry.
const ControlState* InputPageUpdate::find(InputControl control) const {
  if (!validControl(control)) return nullptr;
  const int i = index_[static_cast<int>(control)];
  return i < 0 ? nullptr : &controls[i];
}

// An entry made by at counts even when no attribute was written to it.
bool InputPageUpdate::empty() const {
  return controls.empty() && pedal == PedalViewState{} && requests == InputPageRequests{};
}

void InputPageUpdate::merge(const InputPageUpdate& other) {
  // Entries are matched by control, not by position. Controls new to this update are appended in
  // the other's order, which keeps the list in order of first write.
  for (const ControlState& c : other.controls) at(c.control).merge(c);
  pedal.merge(other.pedal);
  requests.merge(other.requests);
}

}  // namespace zd
