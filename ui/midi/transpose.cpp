/*
 * Dims its area with black at 80 percent opacity, centres the transpose picture on it, and reports
 * a mouse press to its listener without changing its own value.
 */
#include "ui/midi/transpose.h"

#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

Transpose::Transpose(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit), VLLabel(this) {}

// The copy points at the same catalogue, which neither control owns, so the catalogue must outlive
// both.
Transpose::Transpose(const Transpose& other)
    : VLControl(other), VLLabel(other), artwork_(other.artwork_) {}

void Transpose::setArtwork(SVGPathView* catalogue) {
  if (catalogue == artwork_) return;
  artwork_ = catalogue;
  setDirty(true);
}

void Transpose::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect v = getViewSize();
  context->setFillColor(VLDrawTools::withAlpha(kBlackCColor, 0.8));
  context->drawRect(v, kDrawFilled);
  // The dark panel is already painted here, and no repaint is requested: setArtwork asks for one
  // when a catalogue arrives.
  if (!artwork_) return;
  zd::artwork::DrawOptions options;
  options.alignment = kAlignCenter;
  // Not built yet: painted again at the next idle, until the catalogue has built it.
  if (!artwork_->svg_transpose.draw(context, v, options)) setDirty(true);
}

CMouseEventResult Transpose::onMouseDown(CPoint&, const CButtonState&) {
  if (IControlListener* l = getListener()) l->valueChanged(this);
  return kMouseEventHandled;
}
