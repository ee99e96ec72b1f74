/*
 * Turns a horizontal mouse drag into a request for a new window size with the aspect ratio of the
 * press. onMouseDown records the frame size and the press point and tells the host that a resize
 * has begun; each move computes the size from those fixed values, and endDrag closes the resize.
 * Calls go to the host that was set or, without one, to a built-in host that sizes the frame.
 * VLZDResize keeps this drag logic but draws a hover corner and asks for a redraw before the drag
 * ends.
 */
#include "ui/toolkit/vl_resizer.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

namespace {

// Opacity of the grip lines while the last mouse point lies outside the grip square; inside it
// they are opaque.
constexpr double kGripAlpha = 0.7;
// The orange corner of the editor's grip: a fifth of the width, three tenths of the height.
constexpr double kCornerWidth = 0.2, kCornerHeight = 0.3;
// Inner edge of the corner's two arms, which leaves each arm 5 % of the rectangle thick.
constexpr double kCornerBand = 0.95;
const CColor kCornerClear(255, 255, 255, 0);
const CColor kCornerOrange(255, 102, 0, 85);

// A null frame gives a zero size, which sizeForDrag hands back without dividing by it.
CPoint frameSizeOf(const CFrame* frame) {
  return frame ? CPoint(frame->getWidth(), frame->getHeight()) : CPoint();
}

}  // namespace

//------------------------------------------------------------------------------------------------
void VLFrameResizeHost::setFrame(CFrame* frame, const CPoint& designSize) {
  frame_ = frame;
  design_ = designSize;
}

void VLFrameResizeHost::requestWindowSize(CCoord width, CCoord height) {
  if (frame_) frame_->setSize(width, height);
}

//------------------------------------------------------------------------------------------------
VLResizer::VLResizer(const CRect& rect, IControlListener* listener, int32_t tag, float grip,
                     float baseUnit)
    : VLControl(rect, listener, tag, baseUnit), gripSize(grip) {
  // For an 800 by 600 rectangle the mouse area is the 40 by 30 pixels at the bottom right.
  setMouseableArea(scaleRect(rect, kCornerFraction, kCornerFraction, kAlignBottomRight));
}

// The host pointer is shared with the original, but the drag state is not copied: a copy made
// during a drag starts at rest.
VLResizer::VLResizer(const VLResizer& o)
    : VLControl(o), gripSize(o.gripSize), lastPoint_(o.lastPoint_), host_(o.host_) {}

VLResizeHost* VLResizer::host() {
  if (host_) return host_;
  // Without a host the grip sizes its frame, with the frame's size at the grip's first draw as
  // the design size (in window pixels).
  CFrame* frame = getFrame();
  const double zoom = frame && frame->getZoom() > 0 ? frame->getZoom() : 1.;
  // The frame host is filled again on every call, so it follows the grip's current frame. The zoom
  // turns the first-draw size into window pixels: 400 units at zoom 2 become 800.
  frameHost_.setFrame(
      frame, CPoint(designFrameRect_.getWidth() * zoom, designFrameRect_.getHeight() * zoom));
  return &frameHost_;
}

// Example: pressed at 800 by 600 with the same design size and no screen bound, the width may run
// from 400 to 6400. A dx of 100.7 is cut to 100 and gives 900 by 675; a dx of -500 would give 300
// and is held at 400 by 300.
CPoint VLResizer::sizeForDrag(CCoord dx) const {
  const double w0 = frameAtPress_.getWidth(), h0 = frameAtPress_.getHeight();
  // The negated tests also catch NaN, and a zero width must not reach the divisions below.
  if (!(w0 > 0) || !(h0 > 0)) return CPoint(w0, h0);
  const VLResizeHost* h = host_ ? host_ : &frameHost_;
  CPoint design = h->designSize();
  if (!(design.x > 0)) design = CPoint(w0, h0);
  const double aspect = h0 / w0;
  const double minWidth = kMinScale * design.x;
  double maxWidth = kMaxScale * design.x;
  const CPoint screen = h->screenSize();
  if (screen.x > 0) maxWidth = std::min(maxWidth, screen.x);
  // The screen height limits the width through the aspect ratio: 1080 pixels at a ratio of 0.75
  // allow a width of 1440.
  if (screen.y > 0) maxWidth = std::min(maxWidth, screen.y / aspect);
  // std::clamp needs its lower bound not to exceed the upper one. On a screen smaller than half
  // the design size the minimum wins.
  maxWidth = std::max(maxWidth, minWidth);
  const double d = std::isfinite(dx) ? std::trunc(dx) : 0.;
  const double w = std::clamp(w0 + d, minWidth, maxWidth);
  // The height comes from the size at the press, so rounding does not build up over a long drag.
  return CPoint(w, w * h0 / w0);
}

CRect VLResizer::gripRect() const {
  const double side = gripSize * getScaledUnit();
  const CRect& r = getViewSize();
  return CRect(r.right - side, r.bottom - side, r.right, r.bottom);
}

CMouseEventResult VLResizer::onMouseDown(CPoint& where, const CButtonState&) {
  VLResizeHost* h = host();
  CFrame* frame = getFrame();
  const CPoint size = frameSizeOf(frame);
  frameAtPress_ = CRect(0, 0, size.x, size.y);
  pressPoint_ = where;
  // The press is kept in frame coordinates because the grip moves with the window's corner during
  // the drag, which would shift a point measured locally.
  localToFrame(pressPoint_);
  dragging_ = true;
  h->setInResize(true);
  return kMouseEventHandled;
}

CMouseEventResult VLResizer::onMouseMoved(CPoint& where, const CButtonState&) {
  // Stored without a drag too, since drawContent uses it to choose the opacity of the lines.
  lastPoint_ = where;
  if (!dragging_) return kMouseEventHandled;
  CPoint p(where);
  localToFrame(p);
  const CFrame* frame = getFrame();
  const double zoom = frame && frame->getZoom() > 0 ? frame->getZoom() : 1.;
  const CPoint size = sizeForDrag((p.x - pressPoint_.x) * zoom);
  // Once the size has reached a bound, further moves give the same size and send no new request.
  if (size != frameSizeOf(frame)) host()->requestWindowSize(size.x, size.y);
  if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  return kMouseEventHandled;
}

// The flag makes this harmless on a release without a press, and pairs each setInResize(true) of a
// drag with one false.
void VLResizer::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  host()->setInResize(false);
}

CMouseEventResult VLResizer::onMouseUp(CPoint&, const CButtonState&) {
  endDrag();
  return kMouseEventHandled;
}

CMouseEventResult VLResizer::onMouseCancel() {
  endDrag();
  return kMouseEventHandled;
}

CMouseEventResult VLResizer::onMouseEntered(CPoint&, const CButtonState&) {
  setHovered(true);
  return kMouseEventHandled;
}

CMouseEventResult VLResizer::onMouseExited(CPoint&, const CButtonState&) {
  setHovered(false);
  return kMouseEventHandled;
}

void VLResizer::onLayoutChanged() {
  // The listener stores the scaled unit as the UI scale: never one of 0 or less.
  if (listener_ && getScaledUnit() > 0) valueChanged();
  // The mouse area is an absolute rectangle, so it has to be worked out again whenever the view's
  // rectangle changes.
  setMouseableArea(scaleRect(getViewSize(), kCornerFraction, kCornerFraction, kAlignBottomRight));
}

void VLResizer::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect g = gripRect();
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  auto at = [&](double fx, double fy) { return relativePoint(g, fx, fy); };
  // Three parallel diagonals: the first joins two opposite corners of the square, and the next two
  // get shorter towards its bottom right.
  path->beginSubpath(at(0, 1));
  path->addLine(at(1, 0));
  path->beginSubpath(at(0.33, 1));
  path->addLine(at(1, 0.33));
  path->beginSubpath(at(0.66, 1));
  path->addLine(at(1, 0.66));
  context->setLineWidth(getScaledUnit());
  context->setFrameColor(withAlpha(kBlackCColor, g.pointInside(lastPoint_) ? 1. : kGripAlpha));
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

//------------------------------------------------------------------------------------------------
CMouseEventResult VLZDResize::onMouseUp(CPoint&, const CButtonState&) {
  // The drag ends wherever the mouse is released: a release off the grip must not leave the
  // window resizing with every later move.
  if (dragging_) host()->redrawAfterResize();
  // Must follow the test above, because it clears the flag that the test reads; the host therefore
  // gets the redraw request while still in its resize.
  endDrag();
  return kMouseEventHandled;
}

CMouseEventResult VLZDResize::onMouseCancel() {
  if (dragging_) host()->redrawAfterResize();
  endDrag();
  return kMouseEventHandled;
}

void VLZDResize::drawContent(CDrawContext* context) {
  if (!context || !isHovered()) return;
  const double u = getScaledUnit();
  CRect r = scaleRect(getViewSize(), kCornerWidth, kCornerHeight, kAlignBottomRight);
  r.offset(-u, -u);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  auto at = [&](double fx, double fy) { return relativePoint(r, fx, fy); };
  // The outline is an L lying on its side: one arm runs down the right edge, the other along the
  // bottom.
  path->beginSubpath(at(1, 1));
  path->addLine(at(1, 0));
  path->addLine(at(kCornerBand, 0));
  path->addLine(at(kCornerBand, kCornerBand));
  path->addLine(at(0, kCornerBand));
  path->addLine(at(0, 1));
  path->closeSubpath();
  auto gradient = owned(CGradient::create(0., 1., kCornerClear, kCornerOrange));
  // The gradient runs from the centre, where it is clear, to the bottom right, so the arms fade
  // away from the corner.
  context->fillLinearGradient(path, *gradient, r.getCenter(), r.getBottomRight());
}
