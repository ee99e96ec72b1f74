/*
 * Draws a ring and dot in front of a caption and handles the press that selects the button. A
 * press is swallowed while the value is above 0.5, so clicking a selected button does not clear
 * it. circleRect places the ring from circleSize, and paintFace uses the same size to move the
 * caption clear of it.
 */
#include "ui/toolkit/vl_radial_button_and_text.h"

using namespace VSTGUI;

namespace {
// Room between the circle and the caption, in base units.
constexpr int32_t kCaptionGap = 6;
// The filled dot within the ring.
constexpr double kDot = 0.7;
}  // namespace

VLRadialButtonAndText::VLRadialButtonAndText(const CRect& rect, IControlListener* listener,
                                             int32_t tag, const char* caption, float baseUnit,
                                             VLTipMan* tipManager, const CColor& captionColour,
                                             int32_t size, int32_t fontSize, int32_t indent)
    : VLButtonAndText(rect, listener, tag, caption, baseUnit, captionColour, fontSize, indent,
                      tipManager, nullptr, nullptr, nullptr),
      circleSize(size) {}

CMouseEventResult VLRadialButtonAndText::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Help opens only for a button that has some; without, the right click goes on as a press.
  if (buttons.isRightButton() && toggleHelp(where, true)) return kMouseEventHandled;
  if (!isEnabled() || !isShown()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (getValue() > 0.5f) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  resetMoveCount();
  setHovered(true);
  if (momentary) startFlash(kPressPulsePeriodMs, kPressPulseStep);
  // Other buttons get this far too: they have set the hover state and started a momentary button's
  // flash, but they change no value and notify nobody.
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  // A momentary button that does not latch notifies its listener without changing its value.
  if (!momentary || latching) toggleValue();
  // When the listener's reaction means stop, the method returns without touching the object again.
  if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  onHoverStart(getValue());
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CRect VLRadialButtonAndText::circleRect() const {
  const double u = getScaledUnit();
  const CRect square = fitAspectRect(getViewSize(), 1., kAlignTopLeft);
  // The factor that brings the square to the wanted size: circleSize 20 at unit 2 in a square 50
  // high gives 40 / 50 = 0.8. An empty view gives 0 instead of a division by zero.
  const double f = square.getHeight() > 0 ? circleSize * u / square.getHeight() : 0.;
  CRect circle = scaleRect(square, f, f, kAlignLeft);
  // Half the ring's line width, so that the left edge of the stroke is not cut off by the view.
  circle.offset(0.5 * u, 0);
  return circle;
}

double VLRadialButtonAndText::paintFace(CDrawContext* context) {
  const double u = getScaledUnit();
  // Set again at every paint, replacing the indent given to the constructor; a circle of 20 puts
  // the caption at 26.
  indent = circleSize + kCaptionGap;
  const CRect circle = circleRect();
  const CColor colour = isEnabled() ? kWhiteCColor : kGreyCaption;
  context->setLineWidth(u);
  context->setFrameColor(colour);
  // The dot's opacity is 0.2 under the mouse, 0.8 when selected and 1 for both.
  context->setFillColor(withAlpha(colour, (isHovered() ? 0.2 : 0.) + getValue() * 0.8));
  context->drawEllipse(circle, kDrawStroked);
  context->drawEllipse(scaleRect(circle, kDot), kDrawFilled);
  return 0;
}
