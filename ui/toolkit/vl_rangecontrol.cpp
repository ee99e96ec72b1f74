#include "ui/toolkit/vl_rangecontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace VSTGUI;

namespace {

constexpr double kFontSize = 12.;
constexpr double kTrackAlpha = 0.2;
constexpr double kRangeAlpha = 0.6;
const CColor kLiveRed(255, 0, 0, 255);
// The read-out sits in the middle tenth of the width.
constexpr double kReadoutWidth = 0.1;
constexpr const char* kLowTitle = "VOLTAGE MIN";
constexpr const char* kHighTitle = "VOLTAGE MAX";

}  // namespace

// The tip is titled with the handle's own text; the title only lets the tips show at all.
VLRangeControl::VLRangeControl(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit, const CColor& handle, VLTipMan* tipManager)
    : VLControl(rect, listener, tag, baseUnit),
      VLTipExt(this, tipManager, kLowTitle, kLowTitle, kHighTitle, "volts"),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      handleColour(handle),
      trackColour(withAlpha(kBlackCColor, kTrackAlpha)) {
  valueMode = true;
}

VLRangeControl::VLRangeControl(const VLRangeControl& o)
    : VLControl(o),
      VLTipExt(o),
      VLFontExt(o),
      handleColour(o.handleColour),
      trackColour(o.trackColour),
      handles_(o.handles_),
      live_(o.live_) {
  tipOwner = this;
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  handles_.dragging = false;
}

float VLRangeControl::fractionAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  return r.getWidth() > 0 ? static_cast<float>((where.x - r.left) / r.getWidth()) : 0.f;
}

bool VLRangeControl::reportHandle(VLRangeHandles::Handle handle) {
  setValue(handle == VLRangeHandles::kLow ? 0.f : 1.f);
  return notifyListenerMayStop();
}

void VLRangeControl::setLowValue(float v) {
  if (VLRangeHandles::setClamped(handles_.low, v)) setDirty(true);
}

void VLRangeControl::setHighValue(float v) {
  if (VLRangeHandles::setClamped(handles_.high, v)) setDirty(true);
}

void VLRangeControl::setMin(float v) {
  if (v == handles_.low) return;
  handles_.low = v;
  setDirty(true);
}

void VLRangeControl::setMax(float v) {
  if (v == handles_.high) return;
  handles_.high = v;
  setDirty(true);
}

void VLRangeControl::setLiveValue(float v) {
  if (v == live_) return;
  live_ = v;
  setDirty(true);
}

CMouseEventResult VLRangeControl::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isShown()) return kMouseEventNotHandled;
  beginEdit();
  onMouseMoved(where, buttons);
  handles_.beginDrag(fractionAt(where));
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseMoved(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  const float x = fractionAt(where);
  if (handles_.dragging) {
    if (handles_.dragTo(x)) setDirty(true);
    if (reportHandle(handles_.movingHandle())) return kMouseMoveEventHandledButDontNeedMoreEvents;
  } else if (handles_.pickNearest(x)) {
    setDirty(true);
  }
  const auto active = handles_.activeHandle();
  if (active != VLRangeHandles::kNone)
    showValueTip(static_cast<float>(handles_.valueOf(active) * kHandleVolts), active + 1, true);
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseUp(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  if (isEditing()) endEdit();
  handles_.dragging = false;
  // Released away from the control: no handle stays marked under a mouse that is not there.
  if (!getViewSize().pointInside(where) && handles_.clearActive()) setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseCancel() {
  if (isEditing()) endEdit();
  handles_.dragging = false;
  if (handles_.clearActive()) setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseExited(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  // During a drag the dragged handle stays the active one: the mouse may leave the control while
  // it drags, and clearing the flag would hand the drag to the other handle.
  if (!handles_.dragging && handles_.clearActive()) setDirty(true);
  onOwnerMouseExited(where);
  return kMouseEventHandled;
}

void VLRangeControl::step(int direction) {
  if (precisionBits <= 0) return;
  const auto handle = handles_.movingHandle();
  setValue(handle == VLRangeHandles::kLow ? 0.f : 1.f);
  float& value = handles_.valueOf(handle);
  if (VLRangeHandles::setClamped(value, value + direction * std::ldexp(1.f, -precisionBits)))
    setDirty(true);
  const bool stop = stopAfterNotify;
  valueChanged();
  if (stop) return;
  invalid();
}

void VLRangeControl::stepUp() { step(1); }
void VLRangeControl::stepDown() { step(-1); }

void VLRangeControl::drawContent(CDrawContext* context) {
  if (!context) return;
  const double u = getScaledUnit();
  const CRect view = getViewSize();
  const CRect inner = drawRaisedPanel(context, view, u, u, trackColour, 1., 0.f, false, false);
  const float low = handles_.low, high = handles_.high;
  if (low < 0.f || low > 1.f || high < 0.f || high > 1.f) return;
  const double il = inner.left, iw = inner.getWidth();
  CRect range(il + std::min(low, high) * iw, inner.top, il + std::max(low, high) * iw,
              inner.bottom);
  context->setFillColor(withAlpha(handleColour, kRangeAlpha));
  context->drawRect(range, kDrawFilled);

  range.inset(u / 2., 0);
  context->setLineWidth(u);
  context->setFrameColor(handleColour);
  const double lowX = low <= high ? range.left : range.right;
  const double highX = low <= high ? range.right : range.left;
  if (handles_.lowActive) context->drawLine(CPoint(lowX, range.top), CPoint(lowX, range.bottom));
  if (handles_.highActive) context->drawLine(CPoint(highX, range.top), CPoint(highX, range.bottom));

  live_ = clamp01(live_);
  const double liveX = il + live_ * iw;
  context->setFrameColor(kLiveRed);
  context->drawLine(CPoint(liveX, inner.top), CPoint(liveX, inner.bottom));

  char text[32];
  std::snprintf(text, sizeof text, "%.2fV", live_ * kLiveVolts);
  updateFont();
  context->setFont(font);
  context->setFontColor(kWhiteCColor);
  context->drawString(text, scaleRect(view, kReadoutWidth, 1., kAlignCenter), kCenterText);
}
