/*
 * Turns mouse input on the bars into drag phases for one shared pair of window hooks, and paints
 * two of the backgrounds. A press sets the bar's pressed flag and reports kPress, moves are passed
 * on while the flag is set, and the release clears it. The hooks are shared by all bars, so
 * setting them again redirects every bar at once.
 */
#include "ui/toolkit/vl_tilebar.h"

#include <utility>

using namespace VSTGUI;

namespace {

// The function-local static is built at the first call, so the hooks are usable whatever the order
// in which other static objects are initialised.
WindowDragHooks& hooks() {
  static WindowDragHooks h;
  return h;
}

// The smoothing background's lines: 90 % of the width, black at 70 %, half a unit wide.
constexpr double kLineWidthFraction = 0.9;
constexpr double kLineAlpha = 0.7;
constexpr double kLineWidthUnits = 0.5;
// The option-button background: white blended 40 % toward black.
constexpr double kOptionGrey = 0.4;

}  // namespace

void setWindowDragHooks(WindowDragHooks h) { hooks() = std::move(h); }

void dragWindowCallback(WindowDragPhase phase) {
  // Calling an empty std::function throws, so an unset hook has to be tested first.
  if (hooks().drag) hooks().drag(phase);
}

void toggleMaximized() {
  if (hooks().toggleMaximized) hooks().toggleMaximized();
}

//------------------------------------------------------------------------------------------------
CMouseEventResult VLTileBar::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (buttons.isDoubleClick()) {
    // The flag is cleared before the window changes size, so moves with the button still down do
    // not drag it, and the host hears the end of the drag before the toggle. The mouse-up that
    // follows reports kRelease a second time.
    pressed = false;
    dragWindowCallback(WindowDragPhase::kRelease);
    toggleMaximized();
  } else {
    pressed = true;
    dragWindowCallback(WindowDragPhase::kPress);
  }
  return kMouseEventHandled;
}

CMouseEventResult VLTileBar::onMouseUp(CPoint&, const CButtonState&) {
  pressed = false;
  dragWindowCallback(WindowDragPhase::kRelease);
  return kMouseEventHandled;
}

CMouseEventResult VLTileBar::onMouseMoved(CPoint&, const CButtonState&) {
  if (pressed) dragWindowCallback(WindowDragPhase::kMove);
  return kMouseEventHandled;
}

//------------------------------------------------------------------------------------------------
CMouseEventResult VLMovablePanel::onMouseDown(CPoint&, const CButtonState&) {
  pressed = true;
  dragWindowCallback(WindowDragPhase::kPress);
  return kMouseEventHandled;
}

CMouseEventResult VLMovablePanel::onMouseUp(CPoint&, const CButtonState&) {
  // A release without a press on this panel is not reported, unlike in the tile bar.
  if (pressed) {
    dragWindowCallback(WindowDragPhase::kRelease);
    pressed = false;
  }
  return kMouseEventHandled;
}

CMouseEventResult VLMovablePanel::onMouseMoved(CPoint&, const CButtonState&) {
  if (pressed) dragWindowCallback(WindowDragPhase::kMove);
  return kMouseEventHandled;
}

//------------------------------------------------------------------------------------------------
void VLSmoothingBackPanel::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect r = getViewSize();
  // owned takes over the reference that the create call returns, so the path is released when this
  // function ends.
  auto body = owned(context->createRoundRectGraphicsPath(r, kCornerPixels));
  if (!body) return;
  context->setFillColor(fillColor);
  context->drawGraphicsPath(body, CDrawContext::kPathFilled);
  if (!lines) return;
  const CRect l = scaleRect(r, kLineWidthFraction, 1., kAlignCenter);
  auto path = owned(context->createGraphicsPath());
  for (int quarter = 1; quarter <= 3; ++quarter) {
    // A panel 400 high with its top at 0 gets lines at 100, 200 and 300.
    const double y = r.top + r.getHeight() * quarter / 4.;
    // Each line begins its own subpath; otherwise the lines would be joined into one zigzag.
    path->beginSubpath(CPoint(l.left, y));
    path->addLine(CPoint(l.right, y));
  }
  context->setLineWidth(kLineWidthUnits * getScaledUnit());
  context->setFrameColor(withAlpha(kBlackCColor, kLineAlpha));
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void VLOpttionButtons::drawContent(CDrawContext* context) {
  if (!context) return;
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->addRect(getViewSize());
  context->setFillColor(blendColors(kWhiteCColor, kBlackCColor, kOptionGrey));
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}
