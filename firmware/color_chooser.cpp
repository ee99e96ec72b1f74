/*
 * Draws the swatches as a grid of circles and turns a left click into a selection. Drawing and hit
 * testing both take their geometry from swatchRect, so what is seen and what is clicked stay
 * together when the view is resized. The selected index is the only state kept here, and -1 stands
 * for none.
 */
#include "firmware/color_chooser.h"

#include <algorithm>

using namespace VSTGUI;

namespace zd::firmware {
namespace {
constexpr int kRows = ColorChooser::kSwatches / ColorChooser::kColumns;
constexpr double kGapFraction = 0.15;  // of a cell, around each swatch
}  // namespace

ColorChooser::ColorChooser(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

CColor ColorChooser::swatchColour(int index) {
  switch (index) {
    case 0: return {220, 30, 30, 255};
    case 1: return {40, 90, 220, 255};
    case 2: return {40, 170, 60, 255};
    case 3: return {240, 210, 40, 255};
    case 4: return {240, 240, 240, 255};
    case 5: return {20, 20, 20, 255};
    default: return {0, 0, 0, 0};
  }
}

void ColorChooser::setSelection(int index) {
  if (index < -1 || index >= kSwatches) index = -1;
  if (index == selection_) return;
  selection_ = index;
  setDirty();
}

// Centres a square in the index's cell, its side 0.7 of the shorter cell side. In a 90 by 60 view
// at the origin, cells are 30 by 30 and the side is 21, so index 4 (column 1, row 1) starts at
// 34.5, 34.5.
CRect ColorChooser::swatchRect(int index) const {
  const CRect& r = getViewSize();
  const double w = r.getWidth() / kColumns, h = r.getHeight() / kRows;
  const double side = std::min(w, h) * (1 - 2 * kGapFraction);
  const int column = index % kColumns, row = index / kColumns;
  const double x = r.left + column * w + (w - side) / 2, y = r.top + row * h + (h - side) / 2;
  return CRect(x, y, x + side, y + side);
}

CMouseEventResult ColorChooser::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  for (int i = 0; i < kSwatches; ++i) {
    if (!swatchRect(i).pointInside(where)) continue;
    // A click on the swatch already selected changes nothing here, but the listener is still told.
    setSelection(i);
    if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
    break;
  }
  // A click in the gaps ends here too: handled, with the selection unchanged.
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void ColorChooser::drawContent(CDrawContext* context) {
  // Disabled (while a firmware update runs) the choice is drawn faded.
  const float alpha = context->getGlobalAlpha();
  if (!isEnabled()) context->setGlobalAlpha(alpha * 0.4f);
  const double u = getScaledUnit();
  for (int i = 0; i < kSwatches; ++i) {
    const CRect s = swatchRect(i);
    context->setFillColor(swatchColour(i));
    context->drawEllipse(s, kDrawFilled);
    context->setLineWidth(std::max(1.0, 0.5 * u));
    context->setFrameColor(CColor(127, 127, 127, 255));
    context->drawEllipse(s, kDrawStroked);
    if (i == selection_) {
      CRect ring = s;
      ring.extend(3 * u, 3 * u);
      context->setLineWidth(std::max(1.0, 1.5 * u));
      context->setFrameColor(CColor(255, 255, 255, 255));
      context->drawEllipse(ring, kDrawStroked);
    }
  }
  // Put back so that the fading does not carry over to later drawing in this context.
  context->setGlobalAlpha(alpha);
}

}  // namespace zd::firmware
