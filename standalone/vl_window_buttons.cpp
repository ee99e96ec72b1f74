#include "standalone/vl_window_buttons.h"

using namespace VSTGUI;

namespace {
// The glyphs' size as a fraction of the glyph box, and the hover recess's white.
constexpr double kMaximizeFraction = 0.45;
constexpr double kMinimizeFraction = 0.5;
constexpr double kHoverAlpha = 0.1;

// The centred rectangle of that fraction of the box, made square on its smaller side.
CRect glyphIn(const CRect& box, double fraction) {
  return VLDrawTools::fitAspectRect(VLDrawTools::scaleRect(box, fraction), 1., kAlignCenter);
}
}  // namespace

VLWindowButton::VLWindowButton(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit, VLTipMan* tipManager, const char* tip)
    : VLCloseButton(rect, listener, tag, baseUnit, tipManager) {
  // The tip is its title alone, on one line.
  setTexts(tip, "---", "---");
}

void VLWindowButton::drawGlow(CDrawContext* context) {
  if (!isHovered()) return;
  drawInsetPanel(context, getCloseRect(), getScaledUnit(), -1, withAlpha(kWhiteCColor, kHoverAlpha),
                 false);
}

VLMaximizeButton::VLMaximizeButton(const CRect& rect, IControlListener* listener, int32_t tag,
                                   float baseUnit, VLTipMan* tipManager)
    : VLWindowButton(rect, listener, tag, baseUnit, tipManager, "Maximize") {}

void VLMaximizeButton::drawContent(CDrawContext* context) {
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->addRect(glyphIn(getCloseRect(), kMaximizeFraction));
  strokeGlyph(context, path, iconColor);
}

VLMinimizeButton::VLMinimizeButton(const CRect& rect, IControlListener* listener, int32_t tag,
                                   float baseUnit, VLTipMan* tipManager)
    : VLWindowButton(rect, listener, tag, baseUnit, tipManager, "Minimize") {}

void VLMinimizeButton::drawContent(CDrawContext* context) {
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  addGlyphLine(path, glyphIn(getCloseRect(), kMinimizeFraction), 0, 1, 1, 1);
  strokeGlyph(context, path, iconColor);
}
