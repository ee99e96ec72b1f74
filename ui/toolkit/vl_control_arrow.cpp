/*
 * Paints a triangle over the whole view rectangle, dimmed unless the look is active and lightened
 * by hover and flash, and relays wheel events to the target view.
 */
#include "ui/toolkit/vl_control_arrow.h"

using namespace VSTGUI;

VLControlArrow::VLControlArrow(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit, int32_t dir, const CColor& colour)
    : VLButton(rect, listener, tag, baseUnit, nullptr, nullptr, nullptr, nullptr), direction(dir) {
  onColor = offColor = colour;
  momentary = true;
  glowEnabled = false;
}

bool VLControlArrow::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                             const float& distance, const CButtonState& buttons) {
  return target && target->onWheel(where, axis, distance, buttons);
}

void VLControlArrow::drawContent(CDrawContext* context) {
  const CRect& r = getViewSize();
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  const bool left = direction < 0;
  // The tip lies halfway down one edge and the opposite edge is the base: in a 10 x 20 view at the
  // origin, a left arrow has its corners at (0, 10), (10, 20) and (10, 0).
  path->beginSubpath(relativePoint(r, left ? 0 : 1, 0.5));
  path->addLine(relativePoint(r, left ? 1 : 0, 1));
  path->addLine(relativePoint(r, left ? 1 : 0, 0));
  path->closeSubpath();
  // Outside the active look the colour keeps half of its own alpha, so 255 becomes 127.
  const CColor base = withAlpha(offColor, 0.5 + (isActiveLook() ? 0.5 : 0.));
  const double lift = (isHovered() ? 0.1 : 0.) + 0.3 * getFlash().level;
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  context->setFillColor(blendColors(base, kWhiteCColor, lift));
  context->setFrameColor(context->getFillColor());
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}
