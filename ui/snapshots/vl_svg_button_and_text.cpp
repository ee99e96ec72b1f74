/*
 * Paints the button's face, first the body and then the artwork, and returns the offset at which
 * the caption starts. artworkBox works out the artwork's place from the current press pulse, so
 * the caption shifts with it. Until the artwork is ready, the button asks for it and marks itself
 * dirty, which brings it back for another paint.
 */
#include "ui/snapshots/vl_svg_button_and_text.h"

using namespace VSTGUI;

namespace {
constexpr double kArtworkFill = 0.8;  // of the artwork's box at scale 1
constexpr float kArtworkAlpha = 0.8f;
constexpr int32_t kCaptionFont = 12;
}  // namespace

VLSVG_ButtonAndText::VLSVG_ButtonAndText(const CRect& rect, IControlListener* listener, int32_t tag,
                                         const char* caption, VLPathContainer* art,
                                         const CColor& tintColour, float baseUnit,
                                         VLTipMan* tipManager, const char* tipTitle,
                                         const char* onText, const char* offText, float scale)
    : VLButtonAndText(rect, listener, tag, caption, baseUnit, kWhiteCColor, kCaptionFont, 0,
                      tipManager, tipTitle, onText, offText),
      VLSVG_Common(this) {
  artwork = art;
  tintColor = tintColour;
  artworkAlignment = kAlignLeftMiddle;
  artworkScale = scale;
}

VLSVG_ButtonAndText::VLSVG_ButtonAndText(const VLSVG_ButtonAndText& o)
    : VLButtonAndText(o), VLSVG_Common(o), hasBody(o.hasBody) {
  // The copied VLSVG_Common still holds the original as its owner.
  svgOwner = this;
}

CRect VLSVG_ButtonAndText::artworkBox(CDrawContext* context) const {
  const double ratio = artworkRatio(context);
  if (artwork == nullptr || ratio <= 0) return {};
  const CRect fitted = fitAspectRect(getViewSize(), ratio, uint32_t(artworkAlignment));
  // At scale 1 and a pulse growth of 0.1 the factor is 0.8 * 1 * 1.1 = 0.88.
  return scaleRect(fitted, kArtworkFill * artworkScale * (1.0 + pulseGrowth()), -1, kAlignCenter);
}

double VLSVG_ButtonAndText::paintFace(CDrawContext* context) {
  const double u = getScaledUnit();
  if (hasBody) drawBody(context);
  if (artwork == nullptr) return 2 * u;
  if (!artwork->isReady()) {
    // Asks the catalogue for it; the button is painted again once it is built.
    artwork->draw(context, getViewSize(), {});
    setDirty(true);
    return 2 * u;
  }
  const CRect box = artworkBox(context);
  zd::artwork::DrawOptions options;
  options.colour = artworkHoverColor != kNoColor ? artworkHoverColor : tintColor;
  options.tintMode = options.colour != kNoColor ? tintMode : kTintNone;
  // The fade that leaves the artwork at 0.8 of its alpha.
  options.fade = isPressed() ? 0.f : 2.f * (1.f - kArtworkAlpha);
  artwork->draw(context, box, options);
  // The caption starts one unit past the artwork's right edge; as the box grows about its centre,
  // the pulse moves the caption by half the growth in width.
  return box.right - getViewSize().left + u;
}
