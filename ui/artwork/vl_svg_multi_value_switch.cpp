/*
 * Paints the artwork of the selected entry over an optional rounded background. addEntry stores an
 * entry's artwork under the index that the base switch gives the entry, and paint looks it up by
 * the selected index. The box follows the button's rules for fit, glow, hover and pulse, but
 * measures the entry's artwork and not the shared artwork field.
 */
#include "ui/artwork/vl_svg_multi_value_switch.h"

#include <cstring>

using namespace VSTGUI;

namespace {
// The artwork fills this much of its box at scale 1, and grows by this much when hovered.
constexpr double kArtworkFill = 0.8;
constexpr double kHoverGrowth = 0.01;
// Fade of an artwork drawn while the switch is dimmed or disabled.
constexpr float kInactiveFade = 0.8f;
// A left-aligned artwork sits at the left of its box.
constexpr int32_t kArtworkLeft = 4;
}  // namespace

VLSVG_MutliValueSwitch::VLSVG_MutliValueSwitch(const CRect& rect, IControlListener* listener,
                                               int32_t tag, float baseUnit, const char* tipTitle,
                                               VLTipMan* tipManager)
    : VLMultiValueSwitch(rect, listener, tag, baseUnit, tipTitle, tipManager), VLSVG_Common(this) {
  fillColor = kNoColor;
}

VLSVG_MutliValueSwitch::VLSVG_MutliValueSwitch(const VLSVG_MutliValueSwitch& o)
    : VLMultiValueSwitch(o), VLSVG_Common(o) {
  svgOwner = this;
  // The pointers are copied, so both switches show the same artworks, which neither owns.
  std::memcpy(artworks, o.artworks, sizeof artworks);
}

bool VLSVG_MutliValueSwitch::addEntry(const char* name, const char* text,
                                      VLPathContainer* entryArtwork) {
  if (!appendEntry(name, text)) return false;
  // This must stay between the two calls, since it relies on count being the new entry's index
  // here. A refused entry has already returned and leaves the array alone.
  if (entryArtwork) artworks[count] = entryArtwork;
  entryAdded();
  return true;
}

VLPathContainer* VLSVG_MutliValueSwitch::getEntryArtwork(int32_t index) const {
  return index >= 0 && index < count ? artworks[index] : nullptr;
}

CRect VLSVG_MutliValueSwitch::artworkBox(CDrawContext* context, const CRect& rect,
                                         VLPathContainer* shown) const {
  CRect box(rect);
  if (artworkAlignment == kArtworkLeft && shown->isReady()) {
    const CRect b = shown->getBounds(context);
    if (b.getHeight() > 0 && b.getWidth() > 0)
      box = fitAspectRect(rect, b.getWidth() / b.getHeight(), kArtworkLeft);
  }
  box = scaleRect(box, glowScaleX, glowScaleY, kAlignCenter);
  box = scaleRect(box, artworkScale * kArtworkFill + (isHovered() ? kHoverGrowth : 0.));
  // At scale 1 a pulse level of 1 gives a factor of 1.05; at scale 0.5 it gives 1.1.
  if (pulseLevel != 0.f && artworkScale > 0.f)
    box = scaleRect(box, (pulseLevel / 20. + artworkScale) / artworkScale);
  return box;
}

void VLSVG_MutliValueSwitch::paint(CDrawContext* context, const CRect& rect) {
  const double active = isActiveLook() ? 1. : 0.;
  if (fillColor != kNoColor) {
    // A momentary switch that does not latch ignores the value: 1.0 active, 0.7 inactive.
    // Otherwise the opacity runs from 0.2 (off, inactive) to 1.0 (on, active).
    const double alpha = momentary && !latching
                             ? 0.3 * active + 0.7
                             : (getValue() > 0.5f ? 0.5 : 0.) + 0.3 * active + 0.2;
    auto path =
        owned(context->createRoundRectGraphicsPath(getViewSize(), cornerFactor * getScaledUnit()));
    context->setFillColor(withAlpha(fillColor, alpha));
    if (path) context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  }
  VLPathContainer* shown = getEntryArtwork(selected);
  // A selected index outside the entries also gives null here, and then the background stands
  // alone.
  if (!shown) return;
  const float flashLevel = getFlash().level;
  CColor c = tintColor != kNoColor ? tintColor : onColor;
  if (flashLevel > 0.1f) c = blendColors(c, flashColor, flashLevel);
  if (tintColor != kNoColor) c = withAlpha(c, 0.5 * active + 0.5);
  const bool drawn = shown->draw(
      context, artworkBox(context, rect, shown),
      {.colour = c, .tintMode = tintMode, .fade = isActiveLook() ? 0.f : kInactiveFade});
  // Not built yet: painted again until the catalogue has built it.
  if (!drawn) setDirty(true);
}
