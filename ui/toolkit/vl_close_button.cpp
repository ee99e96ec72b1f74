/*
 * Draws a cross at the top right of its view and limits the mouse to the box around it.
 * onLayoutChanged works out that box, closeRect, which the exit test and all drawing then use, so
 * it must run before them.
 */
#include "ui/toolkit/vl_close_button.h"

using namespace VSTGUI;

VLCloseButton::VLCloseButton(const CRect& rect, IControlListener* listener, int32_t tag,
                             float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, nullptr, tipManager, "Close", "Close") {
  momentary = true;
  clearHoverOnExit = true;
}

void VLCloseButton::onLayoutChanged() {
  // A view 100 wide and 20 high gives a box of 24 x 20, at 76 to 100 from the view's left edge.
  closeRect = fitAspectRect(getViewSize(), kCloseRatio, kAlignTopRight);
  setMouseableArea(closeRect);
}

CMouseEventResult VLCloseButton::onMouseExited(CPoint& where, const CButtonState&) {
  if (!closeRect.pointInside(where)) {
    if (tipManager) hideTipOnce();
    clearHover();
  }
  onOwnerMouseExited(where);
  return kMouseEventHandled;
}

void VLCloseButton::drawGlow(CDrawContext* context) {
  if (!isHovered()) return;
  drawInsetPanel(context, closeRect, getScaledUnit(), -1, withAlpha(kRedCColor, 0.4), false);
}

void VLCloseButton::drawContent(CDrawContext* context) {
  const double u = getScaledUnit();
  const CRect cross = fitAspectRect(scaleRect(closeRect, 0.5), 1., kAlignCenter);
  if (bodyOnTop) drawRaisedPanel(context, closeRect, 1., u, kNoColor, 1., 1.f, false, false);
  // The resting colour gives way while hovered, when drawGlow paints the red panel over the same
  // box.
  if (offColor != kNoColor && !isHovered())
    drawInsetPanel(context, closeRect, u, -1, offColor, false);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  addGlyphLine(path, cross, 0, 0, 1, 1);
  addGlyphLine(path, cross, 0, 1, 1, 0);
  strokeGlyph(context, path, kWhiteCColor);
}
