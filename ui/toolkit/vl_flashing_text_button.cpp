/*
 * A left press flips the value and starts or stops a timer. Each tick of that timer inverts one
 * phase flag and marks the view dirty, and the next paint turns value, phase and hover into the
 * opacity of the body. The value decides whether blinking applies at all, the phase only which
 * half of a blink is showing.
 */
#include "ui/toolkit/vl_flashing_text_button.h"

using namespace VSTGUI;

VLFlashingTextButton::VLFlashingTextButton(const CRect& rect, IControlListener* listener,
                                           int32_t tag, const char* caption, float baseUnit,
                                           const CColor& captionColour, const CColor& offColour,
                                           const CColor& onColour, float fontSize,
                                           VLTipMan* tipManager, const char* tipTitle,
                                           const char* onText, const char* offText,
                                           int32_t bodyStyle)
    : VLTextButton(rect, listener, tag, caption, baseUnit, captionColour, offColour, onColour,
                   fontSize, tipManager, tipTitle, onText, offText, bodyStyle) {}

// The timer pointer keeps its null default, so two buttons never hold the same timer; the copy
// makes its own on its first left press.
VLFlashingTextButton::VLFlashingTextButton(const VLFlashingTextButton& o)
    : VLTextButton(o), blinkPhase(o.blinkPhase) {}

VLFlashingTextButton::~VLFlashingTextButton() { releaseTimer(blinkTimer); }

CMouseEventResult VLFlashingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled() || !isShown()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (buttons.isRightButton()) toggleHelp(where, true);
  // A right press also gets here after asking for the help, and is reported as not handled.
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  toggleValue();
  // Created without running, because the new value tested below decides whether it starts.
  if (!blinkTimer) blinkTimer = new CVSTGUITimer(this, kBlinkMs, false);
  if (getValue() > 0.5f) {
    blinkTimer->start();
  } else {
    blinkTimer->stop();
    // With the phase cleared, the next switch-on begins in the dark half, and the first tick 500
    // ms later lights the body.
    blinkPhase = false;
  }
  invalid();
  CBaseObjectGuard guard(this);  // the listener may remove the button
  beginEdit();
  valueChanged();
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMessageResult VLFlashingTextButton::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, blinkTimer, message)) {
    blinkPhase = !blinkPhase;
    setDirty(true);
    return kMessageNotified;
  }
  return VLTextButton::notify(sender, message);
}

float VLFlashingTextButton::blinkStrength() const {
  // Lit and not hovered gives 1 x 0.9 = 0.9; the dark half gives 0 with or without hover, which is
  // fainter than a button that is off (0.1).
  if (getValue() > 0.5f) return (blinkPhase ? 1.f : 0.f) * (isHovered() ? 1.f : 0.9f);
  return isHovered() ? 0.3f : 0.1f;
}

double VLFlashingTextButton::paintFace(CDrawContext* context) {
  const double u = getScaledUnit();
  // The on colour serves both states, so on and off differ here only by opacity.
  const CColor c = withAlpha(bodyOnColor, blinkStrength());
  // A style other than these two gets no body from this method.
  if (style == kStyleRoundFrame)
    drawInsetPanel(context, getViewSize(), 0.7 * u, u, c, false);
  else if (style == kStyleRaised)
    drawRaisedPanel(context, getViewSize(), 0.7 * u, u, c, 1., 0.f, false, false);
  return 0;
}
