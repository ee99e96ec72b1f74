#include "standalone/vl_top_most.h"

using namespace VSTGUI;

namespace {
// The glyph: half the view, fitted to a 1.2 : 1 box; the middle lines span 0.2 to 0.8 of it.
constexpr double kGlyphFraction = 0.5;
constexpr double kGlyphRatio = 1.2;
constexpr double kInnerStart = 0.2;
constexpr double kInnerEnd = 0.8;
constexpr double kThirds[2] = {0.33, 0.67};
}  // namespace

VLTopMost::VLTopMost(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                     VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "On Top", tipManager, "On", "Off") {
  momentary = true;
  latching = true;
  glowWhenOn = false;
}

void VLTopMost::drawContent(CDrawContext* context) {
  CRect glyph = fitAspectRect(scaleRect(getViewSize(), kGlyphFraction), kGlyphRatio, kAlignCenter);
  // The press animation swells the glyph about its centre.
  glyph = scaleRect(glyph, 1. + pulseLevel / 20., -1, kAlignCenter);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  addGlyphLine(path, glyph, 0, 0, 1, 0);
  for (double y : kThirds) addGlyphLine(path, glyph, kInnerStart, y, kInnerEnd, y);
  addGlyphLine(path, glyph, kInnerStart, 1, kInnerEnd, 1);
  const float value = getValue();
  strokeGlyph(context, path, value > 0.5f ? withAlpha(onColor, value) : offColor);
}
