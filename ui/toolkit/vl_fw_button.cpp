/*
 * Strokes a square chip outline and sixteen pins as one path, the same picture whatever the
 * button's value.
 */
#include "ui/toolkit/vl_fw_button.h"

using namespace VSTGUI;

namespace {
// Where the pins stand along each edge, and how far they reach out.
constexpr double kPins[4] = {0.05, 0.34, 0.66, 0.95};
// A fraction of the chip's side: on a chip 20 units wide each pin sticks out 5.
constexpr double kPinLength = 0.25;
}  // namespace

VLFWButton::VLFWButton(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                       VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "Update Firmware", tipManager, "---", "---") {
  momentary = true;
}

void VLFWButton::drawContent(CDrawContext* context) {
  const CRect chip = glyphSquare(0.4);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->addRect(chip);
  // Coordinates are fractions of the chip, with 0 and 1 on its edges, so ends at -0.25 and 1.25
  // lie outside it. Each position yields one pin on each of the four sides.
  for (double p : kPins) {
    addGlyphLine(path, chip, p, 0, p, -kPinLength);
    addGlyphLine(path, chip, p, 1, p, 1 + kPinLength);
    addGlyphLine(path, chip, 0, p, -kPinLength, p);
    addGlyphLine(path, chip, 1, p, 1 + kPinLength, p);
  }
  strokeGlyph(context, path, withAlpha(kWhiteCColor, 0.9));
}
