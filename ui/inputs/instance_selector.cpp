/*
 * Runs a button that cycles through three instances and draws the chosen one as a caption over
 * three dots. A click advances the selection, refreshes the tip text, stores the control value and
 * then notifies the listener, before any hover or flash work. Setting the selection from outside
 * takes a shorter path that leaves the control value alone, so the selection, not the value, is
 * the state to rely on.
 */
#include "ui/inputs/instance_selector.h"

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {

const char* const kCaptions[InstanceSelector::kInstances] = {"1st", "2nd", "3rd"};
const char* const kTipTexts[InstanceSelector::kInstances] = {"1st Instance", "2nd Instance",
                                                             "3rd Instance"};
constexpr const char* kTipTitle = "Transformer Instance";
// The control value is the selection over this.
constexpr float kValueScale = 255.f;
constexpr float kFunctionTypeScale = 127.f;
// The dots sit in the bottom strip of the view's centre band.
constexpr double kBandHeight = 0.8;
constexpr double kStripHeight = 0.15;
constexpr double kSelectedDotAlpha = 0.5;
constexpr double kOtherDotAlpha = 0.2;
constexpr double kTextAlpha = 0.7;

}  // namespace

InstanceSelector::InstanceSelector(const CRect& rect, IControlListener* listener, int32_t tag,
                                   float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, kTipTitle, tipManager, nullptr, nullptr),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()) {
  update();
}

InstanceSelector::InstanceSelector(const InstanceSelector& o)
    : VLButton(o), VLFontExt(o), selection_(o.selection_) {
  // Set again from this copy's own base, so that the font does not keep the unit source taken over
  // from the original.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
}

void InstanceSelector::setSelection(int instance) {
  if (instance < 0 || instance >= kInstances || instance == selection_) return;
  selection_ = instance;
  update();
  setDirty(true);
}

// Must follow each change of selection_, since the tip text is stored in the button and not looked
// up when the tip shows.
void InstanceSelector::update() {
  if (selection_ < 0 || selection_ >= kInstances) return;
  setTexts(kTipTitle, nullptr, kTipTexts[selection_]);
}

// Built from selection_, so it is also right after setSelection. Base type 22 with the 3rd
// instance gives (22 + 2) / 127, about 0.189.
float InstanceSelector::functionTypeValue(int baseType) const {
  return static_cast<float>(baseType + selection_) / kFunctionTypeScale;
}

CMouseEventResult InstanceSelector::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isShown() || !isEnabled()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (buttons.isRightButton() && toggleHelp(where, false)) return kMouseEventHandled;
  // The modulo wraps 2 back to 0. Selection, tip and value are all updated before the listener is
  // told, so it can read any of them.
  selection_ = (selection_ + 1) % kInstances;
  update();
  setValue(static_cast<float>(selection_) / kValueScale);
  setDirty(true);
  // The listener may close the page that holds this button: touch nothing after it says so.
  if (getListener() && notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  setHoverSuppressed(moveCount <= 1);
  resetMoveCount();
  setHovered(true);
  if (momentary && getValue() < 0.5f) startFlash(kPressPulsePeriodMs, kPressPulseStep);
  triggerFlash();
  // A press with another button has already stepped the selection by now; it just gets no tip and
  // is reported as not handled.
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  onHoverStart(getValue());
  return kMouseEventHandled;
}

CMouseEventResult InstanceSelector::onMouseEntered(CPoint& where, const CButtonState&) {
  if (tipManager && !tipsDisabled && title[0]) {
    hiddenOnce = false;
    if (!getViewSize().pointInside(where)) hideTipOnce();
  }
  return kMouseEventNotHandled;
}

CMouseEventResult InstanceSelector::onMouseExited(CPoint& where, const CButtonState&) {
  onOwnerMouseExited(where);
  return kMouseEventNotHandled;
}

CMouseEventResult InstanceSelector::onMouseMoved(CPoint&, const CButtonState&) {
  showValueTip(0.f, 0, true);
  return kMouseEventNotHandled;
}

void InstanceSelector::drawContent(CDrawContext* context) {
  updateFont();
  const CRect& r = getViewSize();
  if (selection_ >= 0 && selection_ < kInstances)
    drawHaloText(context, r, kCaptions[selection_], font, withAlpha(kWhiteCColor, kTextAlpha), 1, 0,
                 true);
  const CRect band = scaleRect(r, 1., kBandHeight, kAlignCenter);
  const CRect strip = scaleRect(band, 1., kStripHeight, kAlignBottomLeft);
  const double side = strip.getHeight();
  // An empty strip leaves here, before its width is used as a divisor below.
  if (strip.getWidth() <= 0 || side <= 0) return;
  const uint32_t places[kInstances] = {kAlignLeft, kAlignCenter, kAlignRightMiddle};
  for (int i = 0; i < kInstances; ++i) {
    // The width factor makes the dot as wide as the strip is high. In a view of 100 by 20 the band
    // is 16 high, the strip 2.4, and the factor 0.024 gives a dot of 2.4 by 2.4.
    const CRect dot = scaleRect(strip, side / strip.getWidth(), 1., places[i]);
    context->setFillColor(
        withAlpha(kWhiteCColor, i == selection_ ? kSelectedDotAlpha : kOtherDotAlpha));
    context->drawEllipse(dot, kDrawFilled);
  }
}
