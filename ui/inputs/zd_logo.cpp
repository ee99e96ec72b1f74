/*
 * Paints the two-colour lettering from path data and turns mouse input into either a click or a
 * window drag. Painting and letteringRect both read the paths through readLettering and fit the
 * same design frame into the view, so they agree on where the letters lie. The mouse methods share
 * pressed_, dragging_ and pressPoint_: a press arms the logo, a move may turn it into a drag, and
 * the release ends one or the other.
 */
#include "ui/inputs/zd_logo.h"

#include <algorithm>

#include "ui/artwork/generated/logo_paths.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;

namespace {

// Red is the top byte and alpha the lowest: 0xFFB380FF gives 255, 179, 128, 255.
CColor colourOf(uint32_t rgba) {
  return MakeCColor(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
}

// Reads the two lines of lettering into their paths; returns their design frame, the union of
// the two paths' bounds.
CRect readLettering(CGraphicsPath* orange, CGraphicsPath* white) {
  for (const char* text : zd::artwork::kLogoOrangePaths) SVGSupport::parsePathData(orange, text);
  for (const char* text : zd::artwork::kLogoWhitePaths) SVGSupport::parsePathData(white, text);
  const CRect a = orange->getBoundingBox();
  const CRect b = white->getBoundingBox();
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

}  // namespace

ZD_Logo::ZD_Logo(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

void ZD_Logo::drawContent(CDrawContext* context) {
  auto orange = owned(context->createGraphicsPath());
  auto white = owned(context->createGraphicsPath());
  if (!orange || !white) return;
  const CRect frame = readLettering(orange, white);
  CGraphicsTransform fit;
  // A scale of 0 or less leaves nothing to paint; letteringRect answers the same case with an
  // empty rectangle.
  if (fitTransformCentered(fit, frame, getViewSize(), 0, 0) <= 0) return;
  context->setLineWidth(kLineWidth);
  context->setLineStyle(kLineSolid);
  const struct {
    CGraphicsPath* path;
    CColor colour;
  } layers[] = {{orange, colourOf(kOrange)}, {white, CColor(255, 255, 255, 255)}};
  for (const auto& layer : layers) {
    context->setFillColor(layer.colour);
    context->setFrameColor(layer.colour);
    context->drawGraphicsPath(layer.path, CDrawContext::kPathFilled, &fit);
    context->drawGraphicsPath(layer.path, CDrawContext::kPathStroked, &fit);
  }
}

CRect ZD_Logo::letteringRect() const {
  auto orange = owned(new CGraphicsPath());
  auto white = owned(new CGraphicsPath());
  CRect frame = readLettering(orange, white);
  CGraphicsTransform fit;
  if (fitTransformCentered(fit, frame, getViewSize(), 0, 0) <= 0) return CRect();
  return fit.transform(frame);
}

CMouseEventResult ZD_Logo::onMouseDown(CPoint& where, const CButtonState&) {
  dragging_ = false;
  pressed_ = true;
  pressPoint_ = where;
  return kMouseEventHandled;
}

// There is no tolerance: a press at (10, 10) moved to (11, 10) sends kPress, and later moves send
// kMove, even back at the press point. Moves without a press do nothing.
CMouseEventResult ZD_Logo::onMouseMoved(CPoint& where, const CButtonState&) {
  if (dragging_) {
    dragWindowCallback(WindowDragPhase::kMove);
  } else if (pressed_ && where != pressPoint_) {
    // The press becomes a drag of the window once the pointer leaves the press point.
    dragging_ = true;
    dragWindowCallback(WindowDragPhase::kPress);
  }
  return kMouseEventHandled;
}

CMouseEventResult ZD_Logo::onMouseUp(CPoint&, const CButtonState&) {
  if (dragging_) {
    // The flags are cleared before the callback, here and in the click branch, so code called from
    // it finds the logo at rest.
    dragging_ = false;
    pressed_ = false;
    dragWindowCallback(WindowDragPhase::kRelease);
  } else if (pressed_) {
    pressed_ = false;
    // The listener may remove views: the logo stays alive through the call.
    SharedPointer<ZD_Logo> self(this);
    if (IControlListener* listener = getListener()) listener->valueChanged(this);
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
