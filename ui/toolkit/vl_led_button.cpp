/*
 * Draws a light bulb as a half-circle dome joined to five straight lines, all in one path; the
 * value changes only the opacity of the stroke.
 */
#include "ui/toolkit/vl_led_button.h"

using namespace VSTGUI;

namespace {
// The bulb's glass sides, its base line and its two legs, as fractions of the glyph square.
constexpr double kLines[5][4] = {{0.25, 0.25, 0.25, 0.7},
                                 {0.75, 0.25, 0.75, 0.7},
                                 {0.15, 0.7, 0.85, 0.7},
                                 {0.37, 0.7, 0.37, 0.95},
                                 {0.63, 0.7, 0.63, 1.0}};
}  // namespace

VLLEDButton::VLLEDButton(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                         VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "LED", tipManager, "On", "Off") {}

void VLLEDButton::drawContent(CDrawContext* context) {
  const CRect square = glyphSquare(0.7);
  // The dome is half the square in each direction and sits at its top, so its middle is at height
  // 0.25. The glass sides in kLines start at that height; change the two together.
  const CRect dome = scaleRect(square, 0.5, 0.5, kAlignTop);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  // The half turn from 180 to 360 degrees is the upper one, as y grows downwards.
  path->addArc(dome, 180, 360, true);
  for (const auto& l : kLines) addGlyphLine(path, square, l[0], l[1], l[2], l[3]);
  strokeGlyph(context, path, withAlpha(kWhiteCColor, getValue() > 0.5f ? 0.9 : 0.4));
}
