/*
 * The lamp is a view and its own flash timer in one object. A flash stores the colour, arms the
 * timer and asks for a redraw; the draw then starts the timer, so the fade begins when the lamp is
 * painted. Each draw mixes white and the colour by the timer's current level.
 */
#include "ui/toolkit/vl_ledview.h"

using namespace VSTGUI;

namespace {

// Stepped: rises over seven 10 ms steps along x^0.1, falls over seven along x^2.
void setUpFlash(VLFlashTimer& t) {
  t.linearMode = 0;
  t.steps = 7.f;
  t.fallStep = t.riseStep = 0.1f;
  t.holdTime = 15.f;
  t.period = 10;
}

}  // namespace

LEDView::LEDView(const CRect& rect, const CColor& colour)
    : VLView(rect, 1.f), VLFlashTimer(this), colour_(colour) {
  setUpFlash(*this);
}

// The timer base is built afresh on this object instead of copied, so that its ticks come to the
// copy. The forward target is shared with the source.
LEDView::LEDView(const LEDView& o)
    : VLView(o), VLFlashTimer(this), forward_(o.forward_), colour_(o.colour_) {
  setUpFlash(*this);
}

CMessageResult LEDView::notify(CBaseObject* sender, IdStringPtr message) {
  // Both bases have a notify, so the sender decides which one gets the message.
  if (isFlashTimer(sender)) return VLFlashTimer::notify(sender, message);
  return VLView::notify(sender, message);
}

CMouseEventResult LEDView::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!forward_) return kMouseEventNotImplemented;
  // Keeps the target alive until its handler returns, even if the press leads to its removal.
  CBaseObjectGuard guard(forward_);
  return forward_->onMouseDown(where, buttons);
}

void LEDView::flash(const CColor& colour) {
  colour_ = colour;
  trigger();
  setDirty(true);
}

void LEDView::drawContent(CDrawContext* context) {
  if (triggered) start();
  if (!context) return;
  const CRect& r = getViewSize();
  // The ellipse is kept between draws and rebuilt only after a layout change or when the view
  // rectangle differs.
  if (!path_ || pathRect_ != r) {
    path_ = owned(context->createGraphicsPath());
    if (!path_) return;
    path_->addEllipse(r);
    pathRect_ = r;
  }
  context->setFillColor(blendColors(kWhiteCColor, colour_, level));
  context->drawGraphicsPath(path_, CDrawContext::kPathFilled);
}
