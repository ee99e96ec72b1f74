#include "ui/toolkit/vl_vertslider.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr double kFontSize = 9.;
// The bar behind the thumb: a fifth of the width, shorter than the view by 0.6 thumb heights.
constexpr double kBarWidth = 0.2;
constexpr double kBarThumbShare = 0.6;
constexpr double kThumbWidth = 0.75;
const CColor kThumbGrey(127, 127, 127, 255);
constexpr double kThumbAlpha = 0.6, kThumbAlphaPressed = 0.3;
constexpr double kThumbLineAlpha = 0.3, kThumbLineAlphaPressed = 0.6;

// The value in steps of the precision: v x (2^bits - 1) + 0.5, truncated.
int64_t quantised(float v, int32_t bits) {
  return static_cast<int64_t>(v * (std::ldexp(1., bits) - 1.) + 0.5);
}

}  // namespace

VLVertSlider::VLVertSlider(const CRect& rect, IControlListener* listener, int32_t tag,
                           const Setup& s)
    : VLControl(rect, listener, tag, s.baseUnit),
      VLTipExt(this, s.tipManager, s.tipTitle),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      thumbHeight(s.thumbHeight) {
  valueMode = true;
  CControl::setValue(s.initialValue);
  setDefaultValue(s.initialValue);
  lastDragValue_ = dragStartValue_ = getValue();
  if (s.helpHost) setHelpHost(s.helpHost);
}

VLVertSlider::VLVertSlider(const VLVertSlider& o)
    : VLControl(o),
      VLTipExt(o),
      VLFontExt(o),
      thumbHeight(o.thumbHeight),
      barShown(o.barShown),
      backgroundShown(o.backgroundShown),
      backgroundColour(o.backgroundColour),
      pressed_(o.pressed_),
      fineMode_(o.fineMode_),
      lastDragValue_(o.lastDragValue_),
      dragStartValue_(o.dragStartValue_),
      dragAnchor_(o.dragAnchor_),
      thumbRect_(o.thumbRect_),
      pressPoint_(o.pressPoint_) {
  tipOwner = this;
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
}

void VLVertSlider::anchorAt(const CPoint& where, const CButtonState& buttons) {
  dragStartValue_ = lastDragValue_ = getValue();
  fineMode_ = (buttons & kShift) != 0;
  dragAnchor_ = where;
}

bool VLVertSlider::differsAtPrecision(float a, float b) const {
  // Without precision bits every change counts: the quantised values would both be 0.
  if (precisionBits <= 0) return a != b;
  return quantised(a, precisionBits) != quantised(b, precisionBits);
}

void VLVertSlider::setPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  setDirty(true);
}

void VLVertSlider::showDragTip() {
  if (isShown()) showValueTip(getMin() + getValue() * (getMax() - getMin()), 0, true);
}

CMouseEventResult VLVertSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
  pressPoint_ = where;
  beginEdit();
  // A press always anchors the drag at its own point and the current value, so that neither a
  // value set from outside since the last hover move nor the previous drag's last value makes
  // the first drag step (or a first Shift change) jump.
  anchorAt(where, buttons);
  showDragTip();
  if (buttons.isDoubleClick()) {
    setValue(getDefaultValue());
    // The drag that may follow the double-click runs from the default value.
    dragStartValue_ = lastDragValue_ = getValue();
    invalidateCache();
    if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  }
  setPressed(true);
  if (isShown()) onHoverStart(getValue());
  return kMouseEventHandled;
}

CMouseEventResult VLVertSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  const bool shift = (buttons & kShift) != 0;
  if (!pressed_) {
    if (where != dragAnchor_) {
      dragStartValue_ = getValue();
      fineMode_ = shift;
    }
    dragAnchor_ = where;
  } else if (shift != fineMode_) {
    // The speed changes: the drag goes on from here, from the value it has reached.
    fineMode_ = shift;
    dragAnchor_ = where;
    dragStartValue_ = lastDragValue_;
    setValue(lastDragValue_);
    if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  } else if (getHeight() > 0) {
    const double dy = where.y - dragAnchor_.y;
    const double perHeight = fineMode_ ? dy / kFineDivisor / getHeight() : dy / getHeight();
    const float v = clamp01(dragStartValue_ - perHeight);
    const bool changed = differsAtPrecision(v, lastDragValue_);
    lastDragValue_ = v;
    if (changed) {
      setValue(v);
      invalidateCache();
      setDirty(true);
      if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
  }
  showDragTip();
  return kMouseEventHandled;
}

void VLVertSlider::endPress() {
  onHoverEnd();
  if (isEditing()) endEdit();
  setPressed(false);
}

CMouseEventResult VLVertSlider::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (VLHelpHost* help = getHelpHost(); help && buttons.isRightButton() && where == pressPoint_) {
    CPoint anchor(where);
    help->toggleFor(this, localToFrame(anchor));
  }
  // The press ends in any case, also after a right-click that opened the help: a slider left
  // pressed would drag with every later hover move.
  endPress();
  return kMouseEventHandled;
}

CMouseEventResult VLVertSlider::onMouseCancel() {
  endPress();
  return kMouseEventHandled;
}

CMouseEventResult VLVertSlider::onMouseEntered(CPoint&, const CButtonState&) {
  setHovered(true);
  return kMouseEventHandled;
}

CMouseEventResult VLVertSlider::onMouseExited(CPoint& where, const CButtonState&) {
  setHovered(false);
  if (isShown()) onOwnerMouseExited(where);
  return kMouseEventHandled;
}

void VLVertSlider::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect r = getViewSize();
  const double h = r.getHeight();
  if (barShown && h > 0) {
    context->setFillColor(kBlackCColor);
    context->drawRect(scaleRect(r, kBarWidth, 1. - thumbHeight / h * kBarThumbShare, kAlignCenter),
                      kDrawFilled);
  }
  if (backgroundShown) {
    context->setFillColor(backgroundColour);
    context->drawRect(r, kDrawFilled);
  }
  const double top = r.top + (1. - getValue()) * (h - thumbHeight);
  thumbRect_ =
      scaleRect(CRect(r.left, top, r.right, top + thumbHeight), kThumbWidth, 1., kAlignCenter);
  context->setFillColor(withAlpha(kThumbGrey, pressed_ ? kThumbAlphaPressed : kThumbAlpha));
  context->drawRect(thumbRect_, kDrawFilled);
  const double mid = thumbRect_.top + thumbRect_.getHeight() / 2.;
  context->setLineWidth(getScaledUnit());
  context->setFrameColor(
      withAlpha(kBlackCColor, pressed_ ? kThumbLineAlphaPressed : kThumbLineAlpha));
  context->drawLine(CPoint(thumbRect_.left, mid), CPoint(thumbRect_.right, mid));
}
