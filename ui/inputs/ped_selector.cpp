/*
 * Draws a strip of pedal pictures on a rounded panel and lets the user choose one with the mouse.
 * The choice lives in the control's value as cell index / 127, and the cell index doubles as the
 * pedal kind. Drawing stores each cell's rectangle in hitRects, and the mouse handlers test
 * against those, so they follow the layout of the last draw. Hovering changes only hoverIndex and
 * the underline, not the value.
 */
#include "ui/inputs/ped_selector.h"

#include "ui/inputs/help_press.h"

using namespace VSTGUI;

namespace {

struct Cell {
  double width, height;  // the picture's box inside the cell, as fractions of the cell
};
// In the order of the switch in drawContent; an entry left out would be zero and give its picture
// an empty box.
constexpr Cell kCellPictures[PedSelector::kCells] = {
    {0.55, 0.6}, {0.5, 0.6}, {0.75, 0.6}, {0.5, 0.6}};

// Uses the line width and frame colour already set on the context. The path is created with a
// reference that must be given back.
void strokeLine(CDrawContext* context, const CPoint& from, const CPoint& to) {
  CGraphicsPath* path = context->createGraphicsPath();
  if (!path) return;
  path->beginSubpath(from);
  path->addLine(to);
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
  path->forget();
}

}  // namespace

PedSelector::PedSelector(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

PedSelector::PedSelector(const PedSelector& o)
    : VLControl(o), DrawPedals(o), hitRects(o.hitRects), hoverIndex(o.hoverIndex) {}

PedSelector::~PedSelector() { artwork = nullptr; }

// Adding 0.5 before truncating absorbs float error: cell 2 is stored as 2 / 127, and a product
// just under 2 still gives 2.
int PedSelector::chosenKind() const { return static_cast<int>(getValue() * 127.f + 0.5f); }

// Returns -1 when no cell is hit; where rectangles overlap, the last one wins.
int PedSelector::cellAt(const CPoint& where) const {
  int hit = -1;
  for (int i = 0; i < kCells; ++i) {
    const CRect& r = hitRects[size_t(i)];
    if (pointInside(where.x, where.y, r.left, r.top, r.right, r.bottom)) hit = i;
  }
  return hit;
}

//------------------------------------------------------------------------------------------------
CMouseEventResult PedSelector::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventHandled;
  if (zd::inputs::toggleHelpOnRightPress(*this, where, buttons)) return kMouseEventHandled;
  if (const int cell = cellAt(where); cell >= 0) setValue(static_cast<float>(cell) / 127.f);
  // Also a click beside the cells tells the listener, with the value unchanged.
  if (listener_) listener_->valueChanged(this);
  return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventHandled;
  // Beside the cells the last hover stays until the mouse leaves the view.
  if (const int cell = cellAt(where); cell >= 0) {
    hoverIndex = cell;
    setDirty(true);
  }
  return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseExited(CPoint& where, const CButtonState& buttons) {
  if (hoverIndex >= 0) {
    hoverIndex = -1;
    setDirty(true);
  }
  return kMouseEventHandled;
}

//------------------------------------------------------------------------------------------------
void PedSelector::drawContent(CDrawContext* context) {
  const CRect view = getViewSize();
  const double u = getScaledUnit();
  const int chosen = chosenKind();
  drawRoundPanel(context, view, 0, 2, u, kNoColor, kBody, false, 0);

  // A strip 258 wide gives four cells of 64.5.
  const CRect strip = insetRect(scaleRect(view, 0.65, 1.0, kAlignTop), u, u);
  CRect cell(strip.left, strip.top, strip.left + strip.getWidth() / kCells, strip.bottom);
  if (!artwork) return;

  context->setLineWidth(u);
  const CColor red(255, 0, 0, 255);
  for (int i = 0; i < kCells; ++i) {
    const CRect edge = scaleRect(cell, 1.0, 0.5);
    context->setFrameColor(withAlpha(CColor(0, 0, 0, 255), 0.1));
    strokeLine(context, edge.getTopLeft(), edge.getBottomLeft());
    // Neighbours share an edge, so only the last cell adds a right one; drawing both would darken
    // the translucent line.
    if (i == kCells - 1) strokeLine(context, edge.getTopRight(), edge.getBottomRight());

    CColor underline = kNoColor;
    if (i == chosen) underline = withAlpha(red, 0.6);
    // Blended over the chosen cell's underline, so hovering that cell still shows.
    if (i == hoverIndex) underline = blendColors(underline, red, 0.8);
    if (i == chosen || i == hoverIndex) {
      const CRect line = scaleRect(cell, 0.5, 0.8);
      context->setFrameColor(underline);
      strokeLine(context, line.getBottomLeft(), line.getBottomRight());
    }

    hitRects[size_t(i)] = cell;
    const CRect box = scaleRect(cell, kCellPictures[i].width, kCellPictures[i].height);
    switch (i) {
      case 0: drawContinuousPedal(context, box, 0.f); break;
      case 1: drawSustainPedal(context, box, 0.f); break;
      case 2: drawHiHatPedal(context, box, 0.f); break;
      default: drawFootswitch(context, box, 0.f, 0.f); break;
    }
    cell.offset(cell.getWidth(), 0);
  }
}
