/*
 * Draws one input socket and runs its glow. A paint consumes a pending flashRequest and calls
 * startGlow, which arms the timer; its ticks reach notify, which lowers highlightLevel and marks
 * the jack dirty so that the next paint shows a fainter glow. The inset socket is kept as a bitmap
 * between paints, while the light and the controller are painted afresh. A press that does not
 * toggle the help goes on to the listener.
 */
#include "ui/inputs/zandrel_jack.h"

#include <cstdio>

#include "device/selection.h"
#include "ui/inputs/help_press.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {

const CColor kWhite(255, 255, 255, 255);
// Yellow blended 40 % toward red.
const CColor kGlow = VLDrawTools::blendColors({255, 255, 0, 255}, {255, 0, 0, 255}, 0.4);

}  // namespace

ZandrelJack::ZandrelJack(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                         VLTipMan* tipManager)
    : VLControl(rect, listener, tag, baseUnit), VLTipExt(this, tipManager, "Select") {}

ZandrelJack::~ZandrelJack() {
  // The timer was created with this jack as its target, so it has to go before the jack does.
  releaseTimer(repaintTimer);
  artwork = nullptr;
}

//------------------------------------------------------------------------------------------------
CMessageResult ZandrelJack::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, repaintTimer, message)) return kMessageUnknown;
  if (repaintTimer->getFireTime() != kFadeTickMs) repaintTimer->setFireTime(kFadeTickMs);
  // From 1 the level falls by 0.2 a tick: 0.8, 0.6, 0.4, 0.2, about 0. Repeated float subtraction
  // need not end exactly on 0, so the 0.05 limit catches the remainder: the sixth tick sets 0 and
  // stops the timer, about 225 ms after the glow began.
  if (highlightLevel > 0.05f) {
    highlightLevel -= fadeStep;
  } else {
    highlightLevel = 0.f;
    repaintTimer->stop();
  }
  setDirty(true);
  return kMessageNotified;
}

void ZandrelJack::startGlow() {
  highlightLevel = 1.f;
  if (!repaintTimer) repaintTimer = new CVSTGUITimer(this, kFlashHoldMs, false);
  // A flash during a fade finds the timer at 20 ms, so the full hold is set again before the
  // restart.
  repaintTimer->stop();
  repaintTimer->setFireTime(kFlashHoldMs);
  repaintTimer->start();
}

//------------------------------------------------------------------------------------------------
CMouseEventResult ZandrelJack::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (zd::inputs::toggleHelpOnRightPress(*this, where, buttons)) return kMouseEventHandled;
  if ((buttons.getModifierState() & (kShift | kAlt)) != 0) {
    rawTextOn = true;
    updateRawValueText();
  }
  if (listener_) listener_->valueChanged(this);
  return kMouseEventHandled;
}

CMouseEventResult ZandrelJack::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  setHovered(true);
  if (rawTextOn) showRawTip();
  return kMouseEventHandled;
}

CMouseEventResult ZandrelJack::onMouseExited(CPoint& where, const CButtonState& buttons) {
  setHovered(false);
  if (rawTextOn) onOwnerMouseExited(where);
  return kMouseEventHandled;
}

void ZandrelJack::updateRawValueText() {
  std::snprintf(title, sizeof title, "%d %d", int(rawReading1), int(rawReading2));
  // A bubble that shows the readings follows them.
  if (rawTextOn && isHovered()) showRawTip();
}

void ZandrelJack::showRawTip() {
  if (tipManager && !tipsDisabled) tipManager->showTip(title, "", anchorPoint(), below, this);
}

//------------------------------------------------------------------------------------------------
void ZandrelJack::invalidateCache() {
  VLExt::invalidateCache();
  releaseCachedBitmap();
}

// Kind 1 takes the default rectangle and narrows it once more, to 0.85 * 0.85 = 0.7225 of the
// fitted width, at unchanged height.
CRect ZandrelJack::pedalRect(const CRect& r, int kind) {
  switch (kind) {
    case 1:  // the sustain pedal is long and flat
      return scaleRect(scaleRect(fitAspectRect(scaleRect(r, 0.9, 0.9), 3.0), 0.85, 0.85), 0.85,
                       1.0);
    case 6: return scaleRect(fitAspectRect(r, 2.5), 0.75, 0.75, kAlignCenter, -0.04);
    case 7: return scaleRect(fitAspectRect(r, 2.5), 0.7, 0.7, kAlignCenter, -0.03);
    default: return scaleRect(fitAspectRect(scaleRect(r, 0.9, 0.9), 3.0), 0.85, 0.85);
  }
}

void ZandrelJack::renderSocket(const CRect& socket) {
  const CRect r = getViewSize();
  auto offscreen = COffscreenContext::create(getFrame(), r.getWidth(), r.getHeight(), 1.);
  if (!offscreen) return;
  offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  const float u = getScaledUnit();
  // The bevel grows half as fast as the zoom: 1 at a unit of 1, 1.5 at a unit of 2.
  const float bevel = (u - 1.f) * 0.5f + 1.f;
  drawInsetPanel(offscreen, CRect(0, 0, socket.getWidth(), socket.getHeight()), bevel, 2. * u,
                 withAlpha(kWhite, 0.2), isResizing());
  releaseCachedBitmap();
  cachedBitmap_ = offscreen->getBitmap();
  // The jack holds its own reference, so the bitmap outlasts the offscreen context.
  cachedBitmap_->remember();
}

void ZandrelJack::drawContent(CDrawContext* context) {
  if (deviceCount.load() <= 0) return;  // no box: a pending flash waits for one
  // Clearing the request makes one flash start one glow; startGlow sets the level to 1 at once, so
  // this same paint already shows it.
  if (flashRequest) {
    flashRequest = false;
    startGlow();
  }
  const CRect r = getViewSize();
  const float u = getScaledUnit();

  CGraphicsPath* shape = context->createRoundRectGraphicsPath(scaleRect(r, 0.89, 0.825), 1.8 * u);
  if (shape) {
    if (highlightLevel != 0.f && !isResizing()) {
      context->setFillColor(withAlpha(kGlow, highlightLevel * 0.2));
      context->drawGraphicsPath(shape, CDrawContext::kPathFilled);
    }
    // Hover and selection add up, to 0.25 when both apply.
    const double light = (isHovered() ? 0.1 : 0.) + (selected ? 0.15 : 0.);
    if (light > 0.) {
      context->setFillColor(withAlpha(kWhite, light));
      context->drawGraphicsPath(shape, CDrawContext::kPathFilled);
    }
    shape->forget();
  }

  const CRect socket = scaleRect(r, 0.97, 0.9);
  if (!cachedBitmap_) renderSocket(socket);
  if (cachedBitmap_) {
    context->drawBitmap(cachedBitmap_, socket);
    // While the window is resized every paint has another size: nothing is kept.
    if (isResizing()) releaseCachedBitmap();
  }

  if (pedalShown)
    drawPedal(context, pedalRect(r, pedalKind), pedalKind, values[0], values[1], values[2]);
}
