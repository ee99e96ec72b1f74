/*
 * Draws the loop toggle as a white picture whose opacity alone shows the state, full when on and
 * half when off; clicks and the value are left to the base button.
 */
#include "ui/midi/use_loop_back.h"

#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

namespace {
constexpr double kArtworkFill = 0.8;
constexpr double kOnAlpha = 1.0, kOffAlpha = 0.5;
}  // namespace

Use_LoopBack::Use_LoopBack(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit, const char* tipTitle, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, tipTitle, tipManager, nullptr, nullptr) {}

void Use_LoopBack::setArtwork(SVGPathView* catalogue) {
  // Setting the same catalogue again costs no repaint.
  if (catalogue == artwork_) return;
  artwork_ = catalogue;
  setDirty(true);
}

void Use_LoopBack::drawContent(CDrawContext* context) {
  // With no catalogue nothing is drawn and the control is not marked dirty, so it does not repaint
  // in vain.
  if (!artwork_ || !context) return;
  const double alpha = getValue() > 0.5f ? kOnAlpha : kOffAlpha;
  zd::artwork::DrawOptions options;
  options.alignment = kAlignCenter;
  options.colour = withAlpha(kWhiteCColor, alpha);
  // Not built yet: painted again at the next idle, until the catalogue has built it.
  if (!artwork_->svg_loop.draw(context, scaleRect(getViewSize(), kArtworkFill), options))
    setDirty(true);
}
