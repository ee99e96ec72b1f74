/*
 * Turns mouse, keyboard and timer events into value changes, listener calls and redraws. A press
 * can toggle the value, start the press pulse and trigger the flash; the listener hears of it at
 * once or, when deferred, from notify as the pulse or flash ends. The move count feeds
 * barelyMoved, which holds the hover glow back in drawGlow. The helpers that tell the listener
 * return true when the control stops, and their callers then leave without touching a member.
 */
#include "ui/toolkit/vl_button.h"

using namespace VSTGUI;

namespace {
// The glow and the flash colour lean this far toward white.
constexpr double kFlashWhitening = 0.1;
}  // namespace

// The flash object exists from construction to the destructor and is used without a null test. The
// press timer stays null until the first startFlash, so isPulsing tests for it.
VLButton::VLButton(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                   const char* tipTitle, VLTipMan* tipManager, const char* onText,
                   const char* offText)
    : VLControl(rect, listener, tag, baseUnit),
      VLTipExt(this, tipManager, tipTitle, onText, offText),
      flash(std::make_unique<VLFlashTimer>(this)) {}

VLButton::VLButton(const VLButton& o)
    : VLControl(o), VLTipExt(o), VLButtonFields(o), flash(std::make_unique<VLFlashTimer>(this)) {
  // The tip of the copy must belong to the copy, not to the button it was copied from.
  tipOwner = this;
  VLFlashTimer& f = *flash;
  const VLFlashTimer& g = *o.flash;
  // Only the flash's settings are carried over. Its level, triggered and finished keep the values
  // of a new timer, so a copy made during a flash does not flash along.
  f.steps = g.steps;
  f.fallStep = g.fallStep;
  f.riseStep = g.riseStep;
  f.holdTime = g.holdTime;
  f.linearMode = g.linearMode;
  f.period = g.period;
  f.quiet = g.quiet;
}

VLButton::~VLButton() {
  // The press timer first, then the flash (with its own timer); the tip's timer goes with
  // VLTipExt.
  releaseTimer(pressTimer);
  flash.reset();
}

//------------------------------------------------------------------------------------------------
void VLButton::setDirty(bool state) {
  // Only a true state drops the cache. Clearing the flag, as VLButtonAndText does at the end of
  // its draw, leaves the bitmap alone.
  if (state) invalidateCache();
  CControl::setDirty(state);
}

void VLButton::setValue(float value) {
  // Compared before the base call, because afterwards getValue would already give the new value
  // and the change would go unseen.
  if (value != getValue()) invalidateCache();
  VLControl::setValue(value);
}

void VLButton::setOffColor(const CColor& c) {
  if (c == offColor) return;
  offColor = c;
  setDirty(true);
}

void VLButton::setOnColor(const CColor& c) {
  // Worked out before the early return: setFlashColor may have put another colour here, and
  // setting the same on colour again brings the derived one back. A channel of 100 becomes about
  // 115, a tenth of the way to 255.
  flashColor = blendColors(c, kWhiteCColor, kFlashWhitening);
  if (c == onColor) return;
  onColor = c;
  setDirty(true);
}

void VLButton::setOnOffColors(const CColor& on, const CColor& off) {
  setOnColor(on);
  setOffColor(off);
}

void VLButton::setHoverColor(const CColor& c) {
  flashColor = blendColors(onColor, kWhiteCColor, kFlashWhitening);
  if (c == hoverColor) return;
  hoverColor = c;
  setDirty(true);
}

void VLButton::setFillColor(const CColor& c) {
  if (c == fillColor) return;
  fillColor = c;
  setDirty(true);
}

void VLButton::setIconColor(const CColor& c) {
  if (c == iconColor) return;
  iconColor = c;
  setDirty(true);
}

namespace {
// Stores the flag; true when it changed.
bool store(bool& field, bool value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void VLButton::setMomentary(bool on) {
  if (store(momentary, on)) setDirty(true);
}

void VLButton::setLatching(bool on) {
  if (store(latching, on)) setDirty(true);
}

void VLButton::setGlowWhenOn(bool on) {
  if (store(glowWhenOn, on)) setDirty(true);
}

// Presses and moves write the same flag, so this setting holds only until the next of them works
// it out again. With moveCount at 7, the next move sets it to false whatever was stored here.
void VLButton::setHoverSuppressed(bool on) {
  if (store(barelyMoved, on)) setDirty(true);
}

void VLButton::setGlowScale(float fx, float fy) {
  if (fx == glowScaleX && fy == glowScaleY) return;
  glowScaleX = fx;
  glowScaleY = fy;
  setDirty(true);
}

void VLButton::setGlowOffsets(double insetX, double insetY, double offsetX, double offsetY,
                              uint32_t alignment) {
  glowInsetX = insetX;
  glowInsetY = insetY;
  glowOffsetX = offsetX;
  glowOffsetY = offsetY;
  glowAlignment = alignment;
}

void VLButton::resetMoveCount() {
  // The old count is judged before it is cleared. After six moves the glow stays visible through
  // this press, but the first move after it brings moveCount to 1 and suppresses the glow until
  // the fifth.
  if (store(barelyMoved, moveCount < kHoverMoves)) setDirty(true);
  moveCount = 0;
}

//------------------------------------------------------------------------------------------------
void VLButton::startFlash(int32_t periodMs, float step) {
  // Set on every start because pulseTick leaves the step negative after a pulse. The level is not
  // reset, so a press during the fall makes the pulse rise again from where it stands.
  pulseStep = step == kDefaultStep ? defaultPulseStep : step;
  const uint32 period = static_cast<uint32>(periodMs > 0 ? periodMs : 1);
  if (!pressTimer) pressTimer = new CVSTGUITimer(this, period, false);
  // A reused timer still has the period of its last start, so the new one is set each time.
  pressTimer->setFireTime(period);
  pressTimer->start();
}

void VLButton::triggerFlash() {
  flash->trigger();
  setDirty(true);
}

bool VLButton::isPulsing() const { return pressTimer && pressTimer->isRunning(); }

void VLButton::serveFlashStart() {
  // The start waits for a paint, which the redraw asked for by triggerFlash brings about. Until
  // then triggered stands for the running flash in notifyOrDefer.
  if (flash->triggered) flash->start();
}

float VLButton::pulseGrowth() const {
  // At level 0.5 a button that is on, or not latching, grows by 0.5 / 20 = 0.025; a latching one
  // that is off grows by 0.5 / 80 = 0.00625.
  if (pulseLevel == 0.f) return 0.f;
  return pulseLevel / (getValue() > 0.f || !latching ? 20.f : 80.f);
}

// With a step of 0.25 the level reaches 1 on the fourth tick, holds for seven ticks and is back at
// 0 after four more: 15 ticks, or about 450 ms at 30 ms each. Hold ticks ask for no redraw, as the
// level stands still.
bool VLButton::pulseTick() {
  if (holdTicks > 0) {
    --holdTicks;
    return false;
  }
  pulseLevel += pulseStep;
  // Float sums of steps such as 0.1 need not land exactly on 1 or 0, so both ends are tested as
  // ranges and clamped.
  if (pulseLevel >= 1.f) {
    pulseLevel = 1.f;
    holdTicks = kPulseHoldTicks;
    pulseStep = -pulseStep;
  } else if (pulseLevel <= 0.f) {
    // Stopped before the listener is told, so that isPulsing is already false during that call.
    pressTimer->stop();
    pulseLevel = 0.f;
    if (barelyMoved) {
      // A press without moving: the hover look goes with the pulse.
      setHovered(false);
      moveCount = 0;
    }
    setDirty(true);
    // Delivery comes last: the listener may stop the control, and after that no member may be
    // touched.
    return notifyPending && deliverPending();
  }
  setDirty(true);
  return false;
}

// The press, flash and hover timers all report here and are told apart by the sender.
CMessageResult VLButton::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, pressTimer, message)) {
    if (pulseTick()) return kMessageNotified;
  } else if (flash->isFlashTimer(sender)) {
    flash->notify(sender, message);
    // Read after the flash has handled its tick, which may be the one that finishes it. When pulse
    // and flash both run, the first to end delivers and clears notifyPending, so the other finds
    // nothing left to tell.
    if (flash->finished && notifyPending && deliverPending()) return kMessageNotified;
  } else if (isTimerTick(sender, hoverTimer, message)) {
    // The hover time is over: the tip goes until the next hover starts the timer again.
    hoverTimer->stop();
    hideTipOnce();
  }
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
void VLButton::toggleValue() { setValue(getValue() == getMax() ? getMin() : getMax()); }

bool VLButton::toggleHelp(const CPoint& where, bool needsContent) {
  VLHelpHost* host = getHelpHost();
  if (!host || (needsContent && !hasHelp())) return false;
  clearHover();
  // localToFrame changes the point it is given, so a copy is converted and the caller's point
  // stays in local coordinates.
  CPoint anchor(where);
  localToFrame(anchor);
  host->toggleFor(this, anchor);
  return true;
}

bool VLButton::notifyOrDefer() {
  // A flash that is triggered but not yet painted has no running timer, so the request counts as
  // running too.
  const bool flashRuns =
      flash->triggered || (flash->getFlashTimer() && flash->getFlashTimer()->isRunning());
  // Deferred to the end of the pulse or the flash; with neither running nothing would ever
  // deliver it, so the listener hears of it at once.
  if (deferNotify && (isPulsing() || flashRuns)) {
    notifyPending = true;
    return false;
  }
  return notifyListenerMayStop();
}

bool VLButton::deliverPending() {
  // Cleared before the call, because nothing may be written once the listener has stopped the
  // control.
  notifyPending = false;
  return notifyListenerMayStop();
}

CMouseEventResult VLButton::onMouseDown(CPoint& where, const CButtonState& buttons) {
  downButtons = buttons;
  // A right click that opens or closes help ends here and never counts as a press. Without help it
  // goes on below as far as the left-button test.
  if (buttons.isRightButton() && toggleHelp(where, true)) return kMouseEventHandled;
  pressed = true;
  pressPoint = where;
  if (!isEnabled() || !isShown()) return kMouseEventHandled;
  // A radio button that is on stays on: pressing it again gives no toggle, pulse or listener call.
  if (radioMode && getValue() > 0.5f) return kMouseEventHandled;
  resetMoveCount();
  setHovered(true);
  if (momentary) startFlash(kPressPulsePeriodMs, kPressPulseStep);
  // Tested before toggleValue, so the flash marks turning on: value 0 flashes, value 1 does not
  // unless the button is momentary. Pulse and flash must also start before notifyOrDefer, which
  // asks whether they run.
  if (flashOnPress && (getValue() < 0.5f || momentary)) triggerFlash();
  // Other buttons have shown hover, pulse and flash by now, but they change no value and tell no
  // listener.
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  // A momentary button that is not latching keeps its value; the pulse alone shows the press.
  if (!momentary || latching) toggleValue();
  pressButtons = buttons;
  onHoverStart(getValue());
  if (!notifyOnRelease && getListener() && notifyOrDefer())
    return kMouseMoveEventHandledButDontNeedMoreEvents;
  CMouseEventResult result = onPress(where, buttons);
  // Set after onPress, so it also replaces the hook's own result. With notifyOnRelease the release
  // is still to come, and onMouseUp does this instead.
  if (finishAfterPress && !notifyOnRelease) result = kMouseMoveEventHandledButDontNeedMoreEvents;
  return result;
}

CMouseEventResult VLButton::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled() || !isShown()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (notifyOnRelease && getListener() && notifyOrDefer())
    return kMouseMoveEventHandledButDontNeedMoreEvents;
  setHighlighted(false);
  pressed = false;
  CMouseEventResult result = onReleaseHook(where, buttons);
  if (finishAfterPress && notifyOnRelease) result = kMouseMoveEventHandledButDontNeedMoreEvents;
  return result;
}

CMouseEventResult VLButton::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  const bool inside = getViewSize().pointInside(where);  // right and bottom edges outside
  if (isEnabled() && inside) {
    ++moveCount;
    // Four moves keep the glow suppressed and the fifth lets it show, since 5 < 5 is false. Moves
    // count with or without a button held.
    if (store(barelyMoved, moveCount < kHoverMoves)) setDirty(true);
    if (!isHovered()) setHovered(true);
  }
  if (inside) {
    if (tipManager) showValueTip(getValue(), 0, isEnabled());
    return onHoverHook(where, buttons);
  }
  // pressed stays set here. Dragging back inside brings the hover look back, but not the value.
  if (notifyOnRelease && pressed) takeBackPress();
  return kMouseEventNotHandled;
}

void VLButton::takeBackPress() {
  // Dragged out: the press is taken back. The release still tells the listener, with value 0.
  setValue(0.f);
  clearHover();
}

CMouseEventResult VLButton::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  if (isEnabled() && !isHovered()) setHovered(true);
  hiddenOnce = false;
  return onEnterHook(where, buttons);
}

CMouseEventResult VLButton::onMouseExited(CPoint& where, const CButtonState& buttons) {
  const CRect& r = getViewSize();
  const bool outside = !pointInside(where.x, where.y, r.left, r.top, r.right, r.bottom);
  // The frame tells a pressed button that the pointer left before it hands on the move: the
  // press is taken back here, as the move would.
  if (notifyOnRelease && pressed && outside) takeBackPress();
  // Cleared only now, because the test above needs pressed. onMouseUp does not look at it, so a
  // later release still reaches the listener.
  setHighlighted(false);
  pressed = false;
  // An exit can arrive with the point still inside the rect. Hover then stays unless
  // clearHoverOnExit is set, and the move count stays in either case.
  if (outside || clearHoverOnExit) {
    if (tipManager) hideTipOnce();
    clearHover();
  }
  if (outside) moveCount = 0;
  onOwnerMouseExited(where);
  return onExitHook(where, buttons);
}

int32 VLButton::onKeyDown(VstKeyCode& key) {
  // A hidden or disabled button takes no input, from the keyboard either.
  if (key.virt != VKEY_RETURN || key.modifier != 0 || !isEnabled() || !isShown()) return -1;
  CBaseObjectGuard guard(this);  // the listener may remove the button
  toggleValue();
  invalid();
  // The change is bracketed as one edit for the host. Unlike a press, the key starts no pulse or
  // flash and is never deferred.
  beginEdit();
  valueChanged();
  endEdit();
  return 1;
}

CMouseEventResult VLButton::onHoverHook(CPoint&, const CButtonState&) { return kMouseEventHandled; }
CMouseEventResult VLButton::onEnterHook(CPoint&, const CButtonState&) { return kMouseEventHandled; }
CMouseEventResult VLButton::onExitHook(CPoint&, const CButtonState&) { return kMouseEventHandled; }
CMouseEventResult VLButton::onReleaseHook(CPoint&, const CButtonState&) {
  return kMouseEventHandled;
}
CMouseEventResult VLButton::onPress(CPoint&, const CButtonState&) { return kMouseEventHandled; }

//------------------------------------------------------------------------------------------------
void VLButton::draw(CDrawContext* context) {
  if (!context) return;
  if (isShown() && glowEnabled) drawGlow(context);
  serveFlashStart();
  drawView(context);
  if (bodyOnTop && isShown()) drawBody(context);
}

void VLButton::drawGlow(CDrawContext* context) {
  const float value = getValue();
  double strength = 0;
  // The two reasons add up: with glowAlpha 0.1, a latched button that is on and hovered gets 0.2.
  if (glowWhenOn && latching && value > 0.5f) strength += glowAlpha;
  if (isHovered() && !barelyMoved) strength += glowAlpha;
  if (strength <= 0) return;
  const double u = getScaledUnit();
  CRect r = scaleRect(getViewSize(), glowScaleX, glowScaleY, kAlignCenter);
  // Scaling goes first, about the centre; inset and offset follow in scaled units, so the glow
  // scale does not enlarge them.
  r = insetRect(r, glowInsetX * u, glowInsetY * u, glowAlignment);
  r.offset(glowOffsetX * u, glowOffsetY * u);
  auto path = owned(context->createRoundRectGraphicsPath(r, cornerFactor * u));
  if (!path) return;
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  // The value weights the opacity: a hovered button at value 0 with strength 0.1 gets 0.4 * 0.1 =
  // 0.04, at value 1 the full 0.1.
  context->setFillColor(withAlpha(hoverColor, (value * 0.6 + 0.4) * strength));
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

void VLButton::drawBody(CDrawContext* context) {
  drawRaisedPanel(context, getViewSize(), 1., cornerFactor * getScaledUnit(), kNoColor, 1.,
                  bodyGloss, false, isResizing());
}

//------------------------------------------------------------------------------------------------
CRect VLButton::glyphSquare(double fraction) const {
  return fitAspectRect(scaleRect(getViewSize(), fraction), 1., kAlignCenter);
}

void VLButton::addGlyphLine(CGraphicsPath* path, const CRect& r, double x0, double y0, double x1,
                            double y1) {
  // Each segment opens its own subpath, so several lines in one path are not joined. The path must
  // not be null here, while strokeGlyph accepts null and draws nothing.
  path->beginSubpath(relativePoint(r, x0, y0));
  path->addLine(relativePoint(r, x1, y1));
}

void VLButton::strokeGlyph(CDrawContext* context, CGraphicsPath* path, const CColor& c) const {
  if (!path) return;
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  context->setLineWidth(getScaledUnit());
  context->setFrameColor(c);
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}
