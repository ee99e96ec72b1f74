/*
 * Draws a level as a filled bar on a centred background. The setters store the value or a part of
 * the look and mark the view dirty, and drawContent reads them at the next paint. The peak goes a
 * separate way: it is handed to the meter timer and is not painted here.
 */
#include "ui/toolkit/vl_basicmeter.h"

using namespace VSTGUI;

namespace {

constexpr double kDimmedAlpha = 0.3;
// The bar runs in the middle 94 % of the background's width.
constexpr double kBarSpan = 0.94;

}  // namespace

VLBasicMeter::VLBasicMeter(const CRect& rect, float baseUnit)
    : VLView(rect, baseUnit), VLMeterTimer(this) {}

VLBasicMeter::VLBasicMeter(const VLBasicMeter& o)
    : VLView(o),
      VLMeterTimer(this),
      barColour_(o.barColour_),
      backColour_(o.backColour_),
      value_(o.value_),
      peak_(o.peak_),
      style_(o.style_),
      dimmed_(o.dimmed_),
      barWidth_(o.barWidth_),
      barHeight_(o.barHeight_) {}

CMessageResult VLBasicMeter::notify(CBaseObject* sender, IdStringPtr message) {
  // Both bases have a notify of their own, so the timer's messages are picked out first and the
  // rest go to the view.
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLView::notify(sender, message);
}

void VLBasicMeter::setValue(float v) {
  if (v == value_) return;
  value_ = v;
  setDirty(true);
}

void VLBasicMeter::setPeak(float p) {
  // A 0 leaves the last peak stored. Unlike setValue there is no test for an equal value, because
  // a repeated peak must reach trigger again.
  if (p == 0.f) return;
  peak_ = p;
  setDirty(true);
  trigger(p, 0);  // only while shown
}

void VLBasicMeter::setBarColor(const CColor& c) {
  if (c == barColour_) return;
  barColour_ = c;
  setDirty(true);
}

void VLBasicMeter::setBackColor(const CColor& c) {
  if (c == backColour_) return;
  backColour_ = c;
  setDirty(true);
}

void VLBasicMeter::setStyle(int32_t style) {
  if (style == style_) return;
  style_ = style;
  setDirty(true);
}

void VLBasicMeter::setBarScale(float width, float height) {
  barWidth_ = width;
  barHeight_ = height;
  setDirty(true);
}

void VLBasicMeter::setDimmed(bool dimmed) {
  if (dimmed == dimmed_) return;
  dimmed_ = dimmed;
  setDirty(true);
}

CMouseEventResult VLBasicMeter::onMouseDown(CPoint&, const CButtonState&) {
  setPeak(kClickLevel);
  setValue(kClickLevel);
  return kMouseEventHandled;
}

void VLBasicMeter::drawContent(CDrawContext* context) {
  if (active) start();
  if (!context) return;
  const double alpha = dimmed_ ? kDimmedAlpha : 1.;
  const CRect back = scaleRect(getViewSize(), barWidth_, barHeight_, kAlignCenter);
  context->setFillColor(withAlpha(backColour_, alpha));
  context->drawRect(back, kDrawFilled);
  CRect bar = scaleRect(back, kBarSpan, 1., kAlignCenter);
  // The stored value is clamped only for drawing, so getValue can return more than 1. On a
  // background 200 wide the full span is 188, and a value of 0.5 gives a bar of 94.
  bar.setWidth(bar.getWidth() * clamp01(value_));
  context->setFillColor(withAlpha(barColour_, alpha));
  context->drawRect(bar, kDrawFilled);
}
