/*
 * Adds an option switch in the strip between the check box and the field. The entries are kept in
 * options, so createChildren can fill a new switch at every build. Checking, enabling and dimming
 * run through the base class first or last and are extended here to the switch.
 */
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"

using namespace VSTGUI;

namespace {
// The check box takes the left 35 %, the option switch the next 15 % less 2 units.
constexpr double kCheckWidth = 0.35;
constexpr double kOptionWidth = 0.15;
constexpr double kOptionInsetUnits = 2.;
constexpr float kOptionBodyGloss = 0.1f;
}  // namespace

void VLCheckBoxNumericTextEditWithOption::childrenRemoved() {
  VLCheckBoxNumericTextEdit::childrenRemoved();
  optionSwitch = nullptr;
}

void VLCheckBoxNumericTextEditWithOption::createChildren() {
  const CRect view(0, 0, getWidth(), getHeight());
  const double u = getScaledUnit();
  CRect optionRect = scaleRect(view, kOptionWidth, 1., kAlignTopLeft);
  // At a width of 200 the check box takes 0 to 70 and the switch's strip 70 to 100. The two shares
  // must add up to one half, because buildChildren starts the field there.
  optionRect.offset(kCheckWidth * view.getWidth(), 0);
  optionSwitch =
      new VLMultiValueSwitch(insetRect(optionRect, kOptionInsetUnits * u, 0., kAlignCenter), this,
                             tag, static_cast<float>(u), "Operation", getTipManager());
  optionSwitch->bodyOnTop = true;
  optionSwitch->bodyGloss = kOptionBodyGloss;
  for (const Option& option : options)
    optionSwitch->addEntry(option.name.c_str(), option.text.c_str(), option.value);
  optionSwitch->setDimmed(true);
  optionSwitch->setEnabled(false);
  buildChildren(scaleRect(view, kCheckWidth, 1., kAlignTopLeft), optionSwitch);
}

bool VLCheckBoxNumericTextEditWithOption::addOption(const char* name, const char* text,
                                                    uint8_t value) {
  // A refused entry is not stored either, so a later build never offers the switch more than it
  // takes.
  if (static_cast<int32_t>(options.size()) >= VLMultiValueSwitch::kMaxEntries) return false;
  options.push_back({name ? name : "", text ? text : "", value});
  if (optionSwitch) optionSwitch->addEntry(name, text, value);
  return true;
}

void VLCheckBoxNumericTextEditWithOption::valueChanged(CControl* control) {
  if (!control) return;
  if (control == captionButton) {
    VLCheckBoxNumericTextEdit::valueChanged(control);
    return;
  }
  // routeChild drops the switch, so the next line is its only report. For an arrow the field's
  // reports come first, during the step, and then the arrow itself is reported.
  routeWithCheckBox(control);
  if (owner()) owner()->valueChanged(control);
}

void VLCheckBoxNumericTextEditWithOption::setDimmed(bool dimmed) {
  if (optionSwitch) optionSwitch->setDimmed(dimmed);
  VLCheckBoxNumericTextEdit::setDimmed(dimmed);
}

void VLCheckBoxNumericTextEditWithOption::setChecked(bool on) {
  VLCheckBoxNumericTextEdit::setChecked(on);
  if (optionSwitch) optionSwitch->setEnabled(on);
}

void VLCheckBoxNumericTextEditWithOption::setEnabled(bool on) {
  VLCheckBoxNumericTextEdit::setEnabled(on);
  if (optionSwitch) optionSwitch->setEnabled(on);
}
