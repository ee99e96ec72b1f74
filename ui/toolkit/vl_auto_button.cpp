/*
 * Draws an "A" in a circle from fractions of one square, so the press pulse, applied to the square
 * before the path is built, scales the letter and the ring together.
 */
#include "ui/toolkit/vl_auto_button.h"

using namespace VSTGUI;

VLAutoButton::VLAutoButton(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "Auto Select", tipManager, "On", "Off") {
  glowWhenOn = false;
  momentary = true;
  latching = true;
}

void VLAutoButton::drawContent(CDrawContext* context) {
  CRect square = glyphSquare(0.55);
  if (pulseLevel != 0.f) square = scaleRect(square, pulseGrowth() + 1.);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->addEllipse(square);
  // The two legs form one open line with its tip at 0.26 of the height; the crossbar is added
  // separately.
  path->beginSubpath(relativePoint(square, 0.28, 0.7));
  path->addLine(relativePoint(square, 0.5, 0.26));
  path->addLine(relativePoint(square, 0.72, 0.7));
  addGlyphLine(path, square, 0.35, 0.52, 0.65, 0.52);
  const float value = getValue();
  CColor c = offColor;
  if (value > 0.7f)
    c = withAlpha(onColor, 0.8 + (isHovered() ? 0.2 : 0.));
  else if (value > 0.5f)
    c = withAlpha(onColor, 0.6);
  strokeGlyph(context, path, c);
}
