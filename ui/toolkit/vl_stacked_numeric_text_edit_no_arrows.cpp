/*
 * Lays a numeric field over its whole area with a title above the number and a meter below it, and
 * keeps the three in step. createChildren builds the views and points the router at the field. A
 * change in the field then arrives in valueChanged, which updates the meter and tells the owner,
 * while setValue carries a value from outside to meter and field. The child pointers are null
 * before the children are built and after childrenRemoved, so the updating methods test each one
 * first.
 */
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"

#include <cstring>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
// The meter: 80 % x 5 % at the bottom; the title: the top 35 % at 0.9 of the font size.
constexpr double kMeterWidth = 0.8;
constexpr double kMeterHeight = 0.05;
constexpr double kTitleHeight = 0.35;
constexpr float kTitleFontScale = 0.9f;
const CColor kTitleColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.3);
}  // namespace

VLStackedNumericTextEditNoArrows::VLStackedNumericTextEditNoArrows(
    const CRect& rect, IControlListener* listener, int32_t controlTag, float minimum, float maximum,
    int32_t decimals, const char* titleText, float baseUnit, float size, VLTipMan* tipManager,
    VLHelpHost* help)
    : VLContainer(rect, baseUnit, listener, tipManager),
      min(minimum),
      max(maximum),
      precision(decimals),
      tag(controlTag),
      fontSize(size),
      helpView(help) {
  // Kept as a copy because createChildren reads the title later, when the caller's string may be
  // gone.
  zd::copyUtf8Bounded(title, kTitleSize, titleText);
  setBackgroundColor(kNoColor);
}

// The child pointers are not in the list, so they start null and never refer to the original's
// children.
VLStackedNumericTextEditNoArrows::VLStackedNumericTextEditNoArrows(
    const VLStackedNumericTextEditNoArrows& o)
    : VLContainer(o),
      IControlListener(o),
      min(o.min),
      max(o.max),
      precision(o.precision),
      tag(o.tag),
      fontSize(o.fontSize),
      helpView(o.helpView) {
  std::memcpy(title, o.title, sizeof title);
  // The kit copied the children, which still report to the original: the copy builds its own.
  removeAll(true);
  built_ = false;
}

void VLStackedNumericTextEditNoArrows::childrenRemoved() {
  field = nullptr;
  meter = nullptr;
  titleLabel = nullptr;
  router = nullptr;
}

void VLStackedNumericTextEditNoArrows::createChildren() {
  const float u = getScaledUnit();
  const CRect view(0, 0, getWidth(), getHeight());
  // In a view 100 wide and 60 high the meter is 80 by 3 at the bottom and the title takes the top
  // 21.
  meter = new VLBasicMeter(scaleRect(view, kMeterWidth, kMeterHeight, kAlignBottomCenter), u);
  addView(meter);
  titleLabel = new VLTextLabel(scaleRect(view, 1., kTitleHeight, kAlignTopLeft), title,
                               kTitleFontScale * fontSize, u, false, kTitleColour);
  titleLabel->setHoriAlign(kCenterText);
  titleLabel->setMouseEnabled(false);
  addView(titleLabel);
  router = new VLMouseEventRouter(view, u);
  router->setMouseEnabled(true);
  addView(router);
  // The field takes the whole view: its number sits between the title and the meter, and the
  // whole view takes its mouse.
  field = new VLBasicNumbericTextEdit(view, this, tag, min, max, precision, title, u, fontSize,
                                      kFieldBoxWidth, kBlackCColor, withAlpha(kWhiteCColor, 0.8),
                                      getTipManager(), helpView);
  field->focusFirst = false;
  field->alignment = 1;
  field->setHoriAlign(kCenterText);
  addView(field);
  // The router was added before the field existed, so it gets its target only now.
  router->setTarget(field);
  // A view hidden before its children existed passes that state on to them here.
  if (!isShown()) setShown(false);
}

//------------------------------------------------------------------------------------------------
void VLStackedNumericTextEditNoArrows::showOff(bool off) {
  if (titleLabel) titleLabel->setEnabled(!off);
  if (meter) meter->setDimmed(off);
}

void VLStackedNumericTextEditNoArrows::valueChanged(CControl* control) {
  if (!control) return;
  // An arrow only steps the field; its own value reaches neither the meter nor the owner.
  if (control->getTag() == zd::kLeftArrowTag || control->getTag() == zd::kRightArrowTag) {
    if (field) {
      if (control->getTag() == zd::kLeftArrowTag)
        field->stepDown();
      else
        field->stepUp();
    }
    return;
  }
  const float value = control->getValue();
  // With the off option, exactly 0 means off; any other value, even 0.01, ends the dimming.
  if (field && field->offOption) {
    if (titleLabel) titleLabel->setDimmed(value == 0.f);
    if (meter) meter->setDimmed(value == 0.f);
    if (router) router->setDirty(true);
  }
  if (meter) meter->setValue(value);
  if (owner()) owner()->valueChanged(control);
}

void VLStackedNumericTextEditNoArrows::setValue(float value) {
  if (meter) meter->setValue(value);
  if (field) field->setValue(value);
  showOff(field && field->offOption && value == 0.f);
}

void VLStackedNumericTextEditNoArrows::setEnabled(bool on) {
  VLExt::setEnabled(on);
  if (field) field->setEnabled(on ? 1.f : 0.f);
  // The active look needs all three: on, a built field and a value other than 0.
  showOff(!(on && field && field->getValue() != 0.f));
  if (router) router->setDirty(true);
}

void VLStackedNumericTextEditNoArrows::setShown(bool shown) {
  if (field) field->setShown(shown);
  if (meter) meter->setShown(shown);
  if (titleLabel) titleLabel->setShown(shown);
  VLContainer::setShown(shown);
}
