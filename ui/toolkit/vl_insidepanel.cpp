#include "ui/toolkit/vl_insidepanel.h"

#include <cmath>

using namespace VSTGUI;

void VLInsidePanel::drawContent(CDrawContext* context) {
  if (!context) return;
  const double u = getScaledUnit();
  const CRect fill = insetRect(getViewSize(), u, u, kAlignCenter);
  if (auto path = owned(context->createRoundRectGraphicsPath(fill, cornerRadius * u))) {
    context->setFillColor(colour);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  }
  setDirty(false);
}

void VLInsidePanel::checkRescale() {
  // The frame's size in the units its views are laid out in, so that a frame zoom does not
  // scale the panel a second time.
  const CRect f = layoutFrameRect();
  const CRect& d = designFrameRect_;
  if (f.getWidth() == d.getWidth() && f.getHeight() == d.getHeight()) return;
  if (!(d.getWidth() > 0)) return;
  const double zoom = f.getWidth() / d.getWidth();
  const CRect r(std::trunc(designViewRect_.left * zoom), std::trunc(designViewRect_.top * zoom),
                std::trunc(designViewRect_.right * zoom),
                std::trunc(designViewRect_.bottom * zoom));
  setViewRect(r, true, false);
  setMouseableArea(r);
}
