/*
 * Puts the numeric field behind a check box, which is the container's own caption button. The
 * field and the off-label share the right half, and setChecked and setShown decide which of the
 * two is seen. In valueChanged a report of the check box only dims the container and is passed on;
 * the swap of field and label waits for setChecked. Reports of the other children go through
 * routeWithCheckBox.
 */
#include "ui/toolkit/vl_check_box_numeric_text_edit.h"

#include <cstring>
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
constexpr float kOffLabelFontSize = 10.f;
// The arrows: 20 % x 60 % of the right half, moved 5 % of the width toward its middle.
constexpr double kArrowWidth = 0.2;
constexpr double kArrowHeight = 0.6;
constexpr double kArrowShift = 0.05;
const CColor kCaptionColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.25);
const CColor kCheckedColour = VLDrawTools::withAlpha(kGreenCColor, 0.3);
const CColor kOffLabelColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.3);
}  // namespace

VLCheckBoxNumericTextEdit::VLCheckBoxNumericTextEdit(const CRect& rect, IControlListener* listener,
                                                     int32_t tag, float min, float max,
                                                     int32_t precision, const char* caption,
                                                     float baseUnit, float fontSize,
                                                     VLTipMan* tipManager)
    : VLCombinationTextEdit(rect, listener, tag, min, max, precision, caption, baseUnit, fontSize,
                            tipManager) {
  // Without this the base's setShown(true) would turn off the caption button's mouse, and the
  // check box could not be clicked.
  captionClickable = true;
}

VLCheckBoxNumericTextEdit::VLCheckBoxNumericTextEdit(const VLCheckBoxNumericTextEdit& o)
    : VLCombinationTextEdit(o), dimWhenUnchecked(o.dimWhenUnchecked) {
  std::memcpy(offText, o.offText, sizeof offText);
}

void VLCheckBoxNumericTextEdit::childrenRemoved() {
  VLCombinationTextEdit::childrenRemoved();
  offLabel = nullptr;
}

void VLCheckBoxNumericTextEdit::createChildren() {
  buildChildren(scaleRect(CRect(0, 0, getWidth(), getHeight()), 0.5, 1., kAlignTopLeft));
}

void VLCheckBoxNumericTextEdit::buildChildren(const CRect& checkRect, CView* between) {
  const double u = getScaledUnit();
  const double width = getWidth();
  const CRect view(0, 0, width, getHeight());
  addView(makePanel(view, colour));

  captionButton =
      new VLTextButton(checkRect, this, tag, caption, static_cast<float>(u), kCaptionColour,
                       kNoColor, kCheckedColour, fontSize, getTipManager(), nullptr, nullptr,
                       nullptr, VLTextButton::kStyleRoundFrame);
  captionButton->setMouseEnabled(true);
  addView(captionButton);
  if (between) addView(between);

  CRect right = scaleRect(view, 0.5, 1., kAlignTopLeft);
  right.offset(right.getWidth(), 0);
  addView(makeField(right));
  offLabel = new VLTextLabel(right, offText, kOffLabelFontSize, static_cast<float>(u), false,
                             kOffLabelColour);
  offLabel->setShown(false);
  addView(offLabel);

  // At a width of 200 the right half is 100 wide and an arrow 0.2 * 100 = 20. The shift is taken
  // from the full width, 0.05 * 200 = 10, so the arrows stand at 110 to 130 and 170 to 190.
  CRect left = scaleRect(right, kArrowWidth, kArrowHeight, kAlignLeft);
  left.offset(kArrowShift * width, 0);
  CRect rightArrowRect = scaleRect(right, kArrowWidth, kArrowHeight, kAlignRightMiddle);
  rightArrowRect.offset(-kArrowShift * width, 0);
  addView(makeArrow(left, VLControlArrow::kLeft));
  addView(makeArrow(rightArrowRect, VLControlArrow::kRight));

  // Each build, also one after a resize, starts with these disabled until setChecked(true) or
  // setEnabled(true) is called.
  field->setEnabled(0.f);
  leftArrow->setEnabled(false);
  rightArrow->setEnabled(false);
  finishChildren();
}

//------------------------------------------------------------------------------------------------
void VLCheckBoxNumericTextEdit::routeWithCheckBox(CControl* control) {
  // The value is set before the report, so isChecked is already true when the listener hears of
  // it. An arrow's step comes back here as the field's own report, finds the value at 1 and does
  // not report the check box again.
  if (captionButton && captionButton->getValue() < 0.5f) {
    captionButton->setValue(1.f);
    captionButton->setDirty(true);
    if (dimWhenUnchecked) setDimmed(false);
    if (owner()) owner()->valueChanged(captionButton);
  }
  routeChild(control);
}

void VLCheckBoxNumericTextEdit::valueChanged(CControl* control) {
  if (!control) return;
  if (control != captionButton) {
    routeWithCheckBox(control);
    return;
  }
  // routeChild would dim on every switch-off; here dimWhenUnchecked decides, so the check box
  // never goes through routeChild.
  if (dimWhenUnchecked) setDimmed(control->getValue() < 0.5f);
  if (owner()) owner()->valueChanged(control);
}

bool VLCheckBoxNumericTextEdit::isChecked() const {
  return captionButton && captionButton->getValue() >= 0.5f;
}

void VLCheckBoxNumericTextEdit::setChecked(bool on) {
  if (captionButton) {
    captionButton->setValue(on ? 1.f : 0.f);
    captionButton->setDirty(true);
  }
  // Switching off leaves the enabled states as they were and only swaps the field for the
  // off-label.
  if (on) {
    if (field) field->setEnabled(1.f);
    if (leftArrow) leftArrow->setEnabled(true);
    if (rightArrow) rightArrow->setEnabled(true);
  }
  if (offLabel) offLabel->setShown(!on && isShown());
  if (field) field->setShown(on && isShown());
}

void VLCheckBoxNumericTextEdit::setEnabled(bool on) {
  VLExt::setEnabled(on);
  if (captionButton) captionButton->setEnabled(on);
  if (field) field->setEnabled(on ? 1.f : 0.f);
  if (leftArrow) leftArrow->setEnabled(on);
  if (rightArrow) rightArrow->setEnabled(on);
  if (on && dimWhenUnchecked) setDimmed(!isChecked());
}

void VLCheckBoxNumericTextEdit::setShown(bool shown) {
  VLCombinationTextEdit::setShown(shown);
  // Has to follow the base call, which gives the field the container's state alone: while
  // unchecked the field would otherwise show together with the off-label.
  const bool checked = isChecked();
  if (field) field->setShown(shown && checked);
  if (offLabel) offLabel->setShown(shown && !checked);
}

void VLCheckBoxNumericTextEdit::setOffText(const char* text) {
  zd::copyUtf8Bounded(offText, kOffTextSize, text);
  if (offLabel) offLabel->setText(offText, true);
}
