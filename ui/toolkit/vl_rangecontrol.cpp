/*
 * Draws a horizontal voltage range with two handles, a live marker and a read-out, and passes
 * mouse positions to the range base as fractions of the width. A press opens the edit, marks the
 * nearer handle through onMouseMoved and then starts the drag, which lasts until release or
 * cancel. stepUp and stepDown move the marked handle, or the high one when none is marked, by one
 * precision step.
 */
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

}  // namespace

VLRangeControl::VLRangeControl(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit, const CColor& handle, VLTipMan* tipManager)
    : VLRangeBase(rect, listener, tag, baseUnit, tipManager, "VOLTAGE MIN", "VOLTAGE MAX", "volts"),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      handleColour(handle),
      trackColour(withAlpha(kBlackCColor, kTrackAlpha)) {}

VLRangeControl::VLRangeControl(const VLRangeControl& o)
    : VLRangeBase(o),
      VLFontExt(o),
      handleColour(o.handleColour),
      trackColour(o.trackColour),
      live_(o.live_) {
  // The font must follow the scaled unit of this copy, not that of the source control.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
}

float VLRangeControl::fractionAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  // 50 pixels into a width of 200 gives 0.25. The result is not limited here, and a drag outside
  // the view gives less than 0 or more than 1; setClamped limits the handle.
  return r.getWidth() > 0 ? static_cast<float>((where.x - r.left) / r.getWidth()) : 0.f;
}

void VLRangeControl::setLiveValue(float v) {
  if (v == live_) return;
  live_ = v;
  setDirty(true);
}

CMouseEventResult VLRangeControl::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isShown()) return kMouseEventNotHandled;
  beginEdit();
  // Runs before beginDrag on purpose: while no drag is on, it picks the nearer handle, and
  // beginDrag then measures the grab offset to that handle.
  onMouseMoved(where, buttons);
  handles_.beginDrag(fractionAt(where));
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseMoved(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  return mouseAt(fractionAt(where), kHandleVolts);
}

CMouseEventResult VLRangeControl::onMouseUp(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  endDrag(where);
  return kMouseEventHandled;
}

CMouseEventResult VLRangeControl::onMouseExited(CPoint& where, const CButtonState&) {
  if (!isShown()) return kMouseEventNotHandled;
  mouseLeft(where);
  return kMouseEventHandled;
}

void VLRangeControl::step(int direction) {
  if (precisionBits <= 0) return;
  const auto handle = handles_.movingHandle();
  // Names the handle for the listener, 0 for low and 1 for high, before valueChanged is called.
  setValue(handle == VLRangeHandles::kLow ? 0.f : 1.f);
  float& value = handles_.valueOf(handle);
  // One step is 2^-precisionBits, so 7 bits give 1/128 = 0.0078125.
  if (VLRangeHandles::setClamped(value, value + direction * std::ldexp(1.f, -precisionBits)))
    setDirty(true);
  // Copied before the callback, so that the decision to return does not read the object after the
  // listener has run.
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
  // setMin and setMax store handles without clamping, so one can lie outside 0..1; then just the
  // panel is drawn, without live line or read-out.
  if (low < 0.f || low > 1.f || high < 0.f || high > 1.f) return;
  const double il = inner.left, iw = inner.getWidth();
  // The handles may have crossed, so the rectangle is built from the smaller and the larger value.
  CRect range(il + std::min(low, high) * iw, inner.top, il + std::max(low, high) * iw,
              inner.bottom);
  context->setFillColor(withAlpha(handleColour, kRangeAlpha));
  context->drawRect(range, kDrawFilled);

  // Half a line width at each side keeps the handle lines within the filled range.
  range.inset(u / 2., 0);
  context->setLineWidth(u);
  context->setFrameColor(handleColour);
  // Finds the edge that belongs to each handle: with low at 0.8 and high at 0.3 the low handle's
  // line is the right edge.
  const double lowX = low <= high ? range.left : range.right;
  const double highX = low <= high ? range.right : range.left;
  if (handles_.lowActive) context->drawLine(CPoint(lowX, range.top), CPoint(lowX, range.bottom));
  if (handles_.highActive) context->drawLine(CPoint(highX, range.top), CPoint(highX, range.bottom));

  // setLiveValue stores its argument as given, so it is limited here before it places the line and
  // fills the read-out.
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
