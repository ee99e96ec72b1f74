/*
 * Paints a box, its edges and, above value 0.5, a tick, then hands the box's right edge to the
 * caption as its shift. boxRect works the box out afresh for each paint from the view rect and the
 * scaled unit, so no geometry is stored. Presses run through VLButton, followed by another hover
 * start unless the control has stopped.
 */
#include "ui/toolkit/vl_check_box_and_text.h"

using namespace VSTGUI;

namespace {
// The tick through three points of the box, as fractions of its side.
constexpr double kTick[3][2] = {{0.23, 0.5}, {0.383, 0.745}, {0.802, 0.177}};
// A disabled tick leans this far toward the box colour.
constexpr double kDisabledTick = 0.4;
}  // namespace

VLCheckBoxAndText::VLCheckBoxAndText(const CRect& rect, IControlListener* listener, int32_t tag,
                                     const char* caption, float baseUnit,
                                     const CColor& captionColour, const CColor& boxColour,
                                     float size, float fontSize, float offset, int32_t indent,
                                     VLTipMan* tipManager, const char* tipTitle, const char* onText,
                                     const char* offText)
    : VLButtonAndText(rect, listener, tag, caption, baseUnit, captionColour,
                      static_cast<int32_t>(fontSize), indent, tipManager, tipTitle, onText,
                      offText),
      boxSize(static_cast<int32_t>(size)),
      boxOffset(offset),
      boxColor(boxColour) {
  // Turning the box on triggers no flash. paintFace still shows one that other code triggers.
  flashOnPress = false;
}

CMouseEventResult VLCheckBoxAndText::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Read before the call, since the button may be gone after it. The result alone would not do:
  // finishAfterPress gives the same code on a button that is still alive.
  const bool mayStop = stopAfterNotify;
  const CMouseEventResult result = VLButton::onMouseDown(where, buttons);
  // Told its listener and asked to stop: the button may be gone.
  if (mayStop && result == kMouseMoveEventHandledButDontNeedMoreEvents) return result;
  // Also reached by presses that VLButton leaves early, such as a right click.
  if (isEnabled()) onHoverStart(getValue());
  return result;
}

CRect VLCheckBoxAndText::boxRect() const {
  const double u = getScaledUnit();
  const CRect& v = getViewSize();
  // Side and top gap are cut to whole pixels, the left edge is not. A boxSize of 13 at unit 1.5
  // gives 19.5, cut to 19; in a view 30 high the gap is 5.5, cut to 5.
  const double side = static_cast<int>(boxSize * u);
  const double left = v.left + boxOffset * u;
  const double top = v.top + static_cast<int>((v.getHeight() - side) * 0.5);
  return CRect(left, top, left + side, top + side);
}

double VLCheckBoxAndText::paintFace(CDrawContext* context) {
  const double u = getScaledUnit();
  const VLFlashTimer& f = getFlash();
  // The flash fills the whole view before the box is painted, so box and caption stay readable on
  // top of it.
  if (f.level != 0.f) {
    context->setFillColor(withAlpha(flashColor, f.level));
    context->drawRect(getViewSize(), kDrawFilled);
  }
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  const CRect box = boxRect();
  const double side = box.getWidth();
  const double lineWidth = getZoom();
  context->setLineWidth(lineWidth);
  auto upper =
      owned(upperLeftEdgePath(context, box.left, box.top, box.right, box.bottom, 1., lineWidth));
  auto lower =
      owned(lowerRightEdgePath(context, box.left, box.top, box.right, box.bottom, 1., lineWidth));
  // A dark upper left edge and a light lower right one make the box look sunken.
  if (upper) {
    context->setFrameColor(CColor(0, 0, 0, 56));
    context->drawGraphicsPath(upper, CDrawContext::kPathStroked);
  }
  if (lower) {
    context->setFrameColor(CColor(255, 255, 255, 48));
    context->drawGraphicsPath(lower, CDrawContext::kPathStroked);
  }
  CRect inner(box);
  inner.inset(1, 1);
  inner = insetRect(inner, 1, 1, kAlignCenter);
  if (auto body = owned(context->createRoundRectGraphicsPath(inner, 1.))) {
    context->setFillColor(boxColor);
    context->drawGraphicsPath(body, CDrawContext::kPathFilled);
  }
  if (getValue() > 0.5f) {
    auto tick = owned(context->createGraphicsPath());
    if (tick) {
      // With the box at left 100, top 0 and side 20, the tick runs from (104.6, 10) down to
      // (107.66, 14.9) and up to (116.04, 3.54). It uses the line width set for the edges.
      tick->beginSubpath(CPoint(box.left + kTick[0][0] * side, box.top + kTick[0][1] * side));
      for (int i = 1; i < 3; ++i)
        tick->addLine(CPoint(box.left + kTick[i][0] * side, box.top + kTick[i][1] * side));
      context->setFrameColor(isActiveLook() ? tickColor
                                            : blendColors(tickColor, boxColor, kDisabledTick));
      context->drawGraphicsPath(tick, CDrawContext::kPathStroked);
    }
  }
  // Measured from the view's left edge: offset 2 at unit 1.5 plus side 19 gives 22, and the
  // caption's indent is added to that.
  return boxOffset * u + side;
}
