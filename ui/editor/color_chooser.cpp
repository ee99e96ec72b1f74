/*
 * Shows colour swatches, small while closed and filling the view while open, and reports the
 * picked one as a value. Moving over the control opens it, a press picks, and leaving closes it.
 * layoutSwatches fills the rects that drawing and swatchAt share, so it has to run whenever the
 * open state changes; setOpen does both. justPicked keeps the control closed after a pick until
 * the mouse leaves or presses again.
 */
#include "ui/editor/color_chooser.h"

using namespace VSTGUI;

namespace {
const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);
// Three columns by two rows; swatch i sits in column i / 2, row i % 2.
constexpr int kColumns = 3;
constexpr int kRows = 2;
}  // namespace

ColorChooser::ColorChooser(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

CColor ColorChooser::paletteColour(int index) {
  switch (index) {
    case 1: return blendColors(makeColor(0x0075FFFF), kBlack, 0.1);
    case 2: return makeColor(0x00FF00FF);
    case 3: return makeColor(0xFFFF00FF);
    case 4: return blendColors(kWhite, kBlack, 0.1);
    case 5: return blendColors(kBlack, kWhite, 0.1);
    default: return blendColors(CColor(255, 0, 0, 255), kBlack, 0.2);
  }
}

CColor ColorChooser::deviceShadeColour(int index) { return paletteColour(index); }

void ColorChooser::setSelection(int index) {
  // An index out of range leaves the selection alone. The control's value is not changed here and
  // the listener is not told.
  if (index < 0 || index >= kColours || index == selection) return;
  selection = index;
  invalidateCache();
  invalid();
}

void ColorChooser::layoutSwatches(bool open) {
  const CRect v = getViewSize();
  for (int i = 0; i < kColours; ++i) {
    // In a view of 120 by 40 an open swatch is 40 by 20. Closed, it is 20 by 10 and the block
    // starts at 30, 10, so it fills the middle half. Swatch 3 is in column 1, row 1, and sits at
    // 50, 20 when closed.
    const int column = i / kRows, row = i % kRows;
    CRect cell = open ? scaleRect(v, 1. / kColumns, 1. / kRows, kAlignTopLeft)
                      : scaleRect(v, 1. / 6, 0.25, kAlignTopLeft);
    if (!open) cell.offset(0.25 * v.getWidth(), 0.25 * v.getHeight());
    cell.offset(column * cell.getWidth(), row * cell.getHeight());
    swatches[size_t(i)] = cell;
  }
}

void ColorChooser::drawContent(CDrawContext* context) {
  if (!context) return;
  const double u = getScaledUnit();
  const bool open = isOpen();
  layoutSwatches(open);
  if (!open) {
    drawInsetPanel(context, getViewSize(), u, -1, withAlpha(deviceShadeColour(selection), 0.6),
                   false);
    for (int i = 0; i < kColours; ++i) {
      const CColor c = blendColors(paletteColour(i), kBlack, swatchHovered[size_t(i)] ? 0.4 : 0.2);
      drawInsetPanel(context, swatches[size_t(i)], 0.5 * u, -1, c, false);
    }
    return;
  }
  for (int i = 0; i < kColours; ++i) {
    const CColor c = withAlpha(paletteColour(i), swatchHovered[size_t(i)] ? 0.6 : 0.4);
    drawInsetPanel(context, swatches[size_t(i)], u, -1, c, false);
  }
}

int ColorChooser::swatchAt(const CPoint& where) const {
  for (int i = 0; i < kColours; ++i) {
    const CRect& r = swatches[size_t(i)];
    // Right and bottom edges are excluded, so a point on a shared edge belongs to one swatch.
    if (where.x >= r.left && where.x < r.right && where.y >= r.top && where.y < r.bottom) return i;
  }
  return -1;
}

void ColorChooser::setOpen(bool open) {
  setHovered(open);
  // Laid out now and not at the next paint, because onMouseMoved tests the swatches right after
  // opening.
  layoutSwatches(open);
  invalidateCache();
  invalid();
}

CMouseEventResult ColorChooser::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (buttons.isRightButton()) {
    // Without a help host a right press goes on as an ordinary one.
    if (VLHelpHost* host = getHelpHost()) {
      setOpen(false);
      CPoint anchor(where);
      localToFrame(anchor);
      host->toggleFor(this, anchor);
      return kMouseEventHandled;
    }
  }
  if (isOpen()) {
    // A press beside the swatches keeps the selection but is still reported.
    if (const int picked = swatchAt(where); picked >= 0) selection = picked;
    setValue(float(selection) / kValueScale);
    valueChanged();
    setOpen(false);
    justPicked = true;
  } else {
    setOpen(true);
    justPicked = false;
  }
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseMoved(CPoint& where, const CButtonState&) {
  if (justPicked) return kMouseEventHandled;
  if (!isOpen()) setOpen(true);
  for (int i = 0; i < kColours; ++i) {
    const bool over = swatchAt(where) == i;
    if (over != swatchHovered[size_t(i)]) {
      swatchHovered[size_t(i)] = over;
      invalidateCache();
      invalid();
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseExited(CPoint&, const CButtonState&) {
  setOpen(false);
  justPicked = false;
  return kMouseEventHandled;
}
