/*
 * Paints a rounded panel in one of two ways: a single flat fill, or a framed body followed by an
 * alert bar and a gloss. The setters store a new look and go through changed(), which makes the
 * view paint again; paint then reads the stored colours, sizes and flags. Lengths are held in base
 * units and scaled while painting.
 */
#include "ui/toolkit/vl_roundpanel.h"

using namespace VSTGUI;

namespace {

// The body of a shaded flat panel keeps a fifth of its alpha.
constexpr double kShadedFlatAlpha = 0.2;
constexpr double kGlossAlpha = 0.05;
// The alert bar: 80 % of the width, 3 % of the height, on the bottom edge.
constexpr double kAlertWidth = 0.8;
constexpr double kAlertHeight = 0.03;
const CColor kAlertRed(255, 0, 0, 255);

}  // namespace

VLRoundPanel::VLRoundPanel(const CRect& rect, const CColor& frameColor, const CColor& bodyColor,
                           float borderWidth, float cornerFactor, float baseUnit)
    : VLView(rect, baseUnit),
      VLGlass(this),
      frameColor_(frameColor),
      bodyColor_(bodyColor),
      borderWidth_(borderWidth),
      cornerFactor_(cornerFactor) {}

VLRoundPanel::VLRoundPanel(const VLRoundPanel& o)
    : VLView(o),
      VLGlass(this),
      alert(o.alert),
      frameColor_(o.frameColor_),
      bodyColor_(o.bodyColor_),
      borderWidth_(o.borderWidth_),
      cornerFactor_(o.cornerFactor_),
      shaded_(o.shaded_),
      style_(o.style_) {
  // The glass base is built anew with this panel as its owner, since copying it would leave the
  // pointer on the original; its flag therefore has to be carried over by hand.
  glass = o.glass;
}

void VLRoundPanel::changed() {
  invalidateCache();
  setDirty(true);
}

void VLRoundPanel::setBodyColor(const CColor& colour) {
  bodyColor_ = colour;
  changed();
}

void VLRoundPanel::setShaded(bool shaded) {
  if (shaded == shaded_) return;
  shaded_ = shaded;
  changed();
}

void VLRoundPanel::setStyle(int style) {
  if (style == style_) return;
  style_ = style;
  changed();
}

void VLRoundPanel::paint(CDrawContext* context, const CRect& rect) {
  if (!context) return;
  const double u = getScaledUnit();
  if (style_ == kStyleFlat) {
    // Here the corner factor alone gives the radius, while the gloss below is passed border width
    // times corner factor: with 2, 3 and a unit of 1.5 that is 4.5 against 9.
    auto path = owned(context->createRoundRectGraphicsPath(rect, cornerFactor_ * u));
    if (!path) return;
    context->setFillColor(withAlpha(bodyColor_, shaded_ ? kShadedFlatAlpha : 1.));
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    return;
  }
  drawRoundPanel(context, rect, borderWidth_, cornerFactor_, u, frameColor_, bodyColor_,
                 isResizing(), shaded_ ? 1 : 0);
  drawAlertBar(context, rect);
  if (glass && !isResizing())
    drawGloss(context, rect, borderWidth_ * cornerFactor_ * u, kGlossAlpha, kGlossAlpha, false);
}

void VLRoundPanel::drawAlertBar(CDrawContext* context, const CRect& rect) {
  if (!alert || !context) return;
  context->setFillColor(kAlertRed);
  // On a 200 by 100 panel the bar is 160 wide and 3 high.
  context->drawRect(scaleRect(rect, kAlertWidth, kAlertHeight, kAlignBottomCenter), kDrawFilled);
}
