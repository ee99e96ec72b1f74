/*
 * Maps the mouse to a height fraction and hands it to the shared range logic, then paints the two
 * handles from the state kept in handles_. Press, move, release and exit all pass through the base
 * class, so this code adds only the vertical geometry, the tip anchor and the drawing.
 */
#include "ui/toolkit/vl_vertrange.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr double kRegionAlpha = 0.2, kRegionAlphaActive = 0.4;
constexpr double kLineAlpha = 0.25, kActiveLineAlpha = 0.33;
}  // namespace

VLVertRangeControl::VLVertRangeControl(const CRect& rect, IControlListener* listener, int32_t tag,
                                       float baseUnit, VLTipMan* tipManager)
    : VLRangeBase(rect, listener, tag, baseUnit, tipManager, "Threshold", "Peek", nullptr) {}

float VLVertRangeControl::fractionAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  // With top 10 and height 200, y 60 gives 1 - 50/200 = 0.75. The result is not clamped, so a drag
  // beyond the view gives values below 0 or above 1; a view without height gives 0.
  return r.getHeight() > 0 ? static_cast<float>(1. - (where.y - r.top) / r.getHeight()) : 0.f;
}

CMouseEventResult VLVertRangeControl::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // The move runs first so that the range logic has seen the press position before the drag begins
  // there.
  onMouseMoved(where, buttons);
  handles_.beginDrag(fractionAt(where));
  return kMouseEventHandled;
}

CMouseEventResult VLVertRangeControl::onMouseMoved(CPoint& where, const CButtonState&) {
  return mouseAt(fractionAt(where), 1.f);
}

CMouseEventResult VLVertRangeControl::onMouseUp(CPoint& where, const CButtonState&) {
  endDrag(where);
  return kMouseEventHandled;
}

CMouseEventResult VLVertRangeControl::onMouseExited(CPoint& where, const CButtonState&) {
  mouseLeft(where);
  return kMouseEventHandled;
}

CPoint VLVertRangeControl::anchorPoint() {
  CPoint p = getViewSize().getCenter();
  localToFrame(p);
  const double half = getHeight() * 0.5;
  // The half height is applied after the conversion to frame coordinates. With centre y 100 and
  // height 41 the anchor is 79 above or 120 below.
  p.y = std::trunc(below ? p.y + half : p.y - half);
  return p;
}

void VLVertRangeControl::drawContent(CDrawContext* context) {
  if (!context) return;
  const double u = getScaledUnit();
  const CRect r = getViewSize();
  const double h = r.getHeight();
  // Clamping keeps both regions inside the view: with top 0 and height 200, low 0.25 puts this
  // edge at 150 and high 0.9 puts the other at 20.
  const double lowTop = r.bottom - clamp01(handles_.low) * h;
  const double highBottom = r.top + clamp01(1. - handles_.high) * h;
  const CRect lowRegion(r.left, lowTop, r.right, r.bottom);
  const CRect highRegion(r.left, r.top, r.right, highBottom);
  context->setFillColor(
      withAlpha(lowFillColour, handles_.lowActive ? kRegionAlphaActive : kRegionAlpha));
  context->drawRect(lowRegion, kDrawFilled);
  context->setFillColor(
      withAlpha(highFillColour, handles_.highActive ? kRegionAlphaActive : kRegionAlpha));
  context->drawRect(highRegion, kDrawFilled);

  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  // Each line is its own subpath; a single one would join the two handles with a stroke across the
  // view.
  path->beginSubpath(CPoint(r.left, lowTop));
  path->addLine(CPoint(r.right, lowTop));
  path->beginSubpath(CPoint(r.left, highBottom));
  path->addLine(CPoint(r.right, highBottom));
  context->setLineWidth(u);
  context->setFrameColor(withAlpha(lineColour, kLineAlpha));
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);

  const auto active = handles_.activeHandle();
  if (active == VLRangeHandles::kNone) return;
  // The marked handle gets a second, double-width line over its thin one.
  const double y = active == VLRangeHandles::kLow ? lowTop : highBottom;
  context->setLineWidth(2. * u);
  context->setFrameColor(
      withAlpha(active == VLRangeHandles::kLow ? lowLineColour : lineColour, kActiveLineAlpha));
  context->drawLine(CPoint(r.left, y), CPoint(r.right, y));
}
