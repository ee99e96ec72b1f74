/*
 * Shows a message and fades it out in two halves: showMessage leaves the text and a start flag
 * behind, and draw takes both over at the next paint and starts the timer. The hold therefore
 * counts from the paint, not from the call.
 */
#include "ui/snapshots/vl_notification.h"

using namespace VSTGUI;

VLNotification::VLNotification(const CRect& rect, float baseUnit)
    : VLTextLabel(rect, "Notification", 9.f, baseUnit, true, kBlackCColor) {
  setBackColor(kNoColor);
  setMouseEnabled(false);
  mode = kDecay;
  decay = kFadePerTick;
  period = kHoldMs;
  decayPeriod = kTickMs;
  level = 0.;
}

void VLNotification::showMessage(const char* text) {
  setText(text, false);
  if (!isShown()) return;
  level = 1.;
  startPending_ = true;
  setDirty(true);
}

void VLNotification::draw(CDrawContext* context) {
  // Takes over a pending text.
  const char* pending = getPendingText();
  if (pending[0]) CTextLabel::setText(pending);
  // Emptied so that a later paint does not take the same text over again.
  setText("", false);
  if (isGeometryCaptured())
    checkRescale();
  else
    captureDesignGeometry();
  if (startPending_) {
    startPending_ = false;
    start();
  }
  if (isShown() && level > kVisibleLevel) {
    onZoomChanged();
    const CRect& box = getViewSize();
    // The band's alpha is rounded to a step of 1/255: level 0.5 gives 128 / 255.
    context->setFillColor(withAlpha(kBand, int(level * 255 + 0.5) / 255.0));
    context->drawRect(box, kDrawFilled);
    // The text fades by half while disabled and by three tenths while dimmed.
    const int tenths = 10 - (isEnabled() ? 0 : 5) - (isDimmed() ? 3 : 0);
    fontColor_ = withAlpha(labelColour, tenths / 10.0);
    context->setFontColor(fontColor_);
    if (!truncateValid_) calculateTruncatedText(context);
    drawPlatformText(context, truncatedText_.empty() ? text_.c_str() : truncatedText_.c_str());
  }
  setDirty(false);
}
