/*
 * Draws vector artworks inside three widgets and keeps their common settings in VLSVG_Common, a
 * second base class that reaches back to its widget through svgOwner. The shared setters compare
 * first and mark the widget dirty on a real change; the next paint then reads the fields afresh. A
 * paint works out a box, picks a colour, and draws either the whole artwork or the shapes with one
 * id. The button and the view leave building to others, so a paint that finds the artwork not
 * built marks the widget dirty again; the check box builds its own.
 */
#include "ui/artwork/vl_svg_button.h"

#include <cstring>

using namespace VSTGUI;

namespace {
// The artwork fills this much of its box at scale 1.
constexpr double kArtworkFill = 0.8;
// A hovered artwork grows by this much of its box.
constexpr double kHoverGrowth = 0.01;
// Fade of an artwork drawn while the button is dimmed or disabled.
constexpr float kInactiveFade = 0.8f;
// The same fade as an alpha factor, for the tagged shapes (as the artwork's own fade makes it).
constexpr float kInactiveAlpha = 1.f - kInactiveFade / 2.f;
// A left-aligned artwork sits at the left of its box.
constexpr int32_t kArtworkLeft = 4;
// Draws the whole artwork fitted into dest.
bool drawArtwork(VLPathContainer* artwork, CDrawContext* context, const CRect& dest,
                 int32_t alignment, const CColor& colour, int32_t tintMode, float fade) {
  zd::artwork::DrawOptions options;
  options.alignment = alignment;
  options.colour = colour;
  options.tintMode = tintMode;
  options.fade = fade;
  return artwork->draw(context, dest, options);
}
}  // namespace

// dest needs room for one byte even when size is 0, because it is emptied before the checks.
// strncpy adds no terminator when the id is too long, so the last byte is set by hand: with size
// 9, a ten-character id keeps its first eight characters.
void copyArtworkId(char* dest, int size, const char* id) {
  dest[0] = 0;
  if (!id || size <= 0) return;
  std::strncpy(dest, id, static_cast<size_t>(size) - 1);
  dest[size - 1] = 0;
}

//------------------------------------------------------------------------------------------------
void VLSVG_Common::ownerDirty() {
  if (svgOwner && svgOwner->getExtOwner()) svgOwner->getExtOwner()->setDirty(true);
}

void VLSVG_Common::setArtwork(VLPathContainer* container) {
  if (container == artwork) return;
  artwork = container;
  ownerDirty();
}

void VLSVG_Common::setElementId(const char* id) {
  char next[kIdSize];
  // The id is cut before the comparison, so two ids that differ only after the eighth character
  // count as the same and cause no redraw.
  copyArtworkId(next, kIdSize, id);
  if (std::strcmp(next, elementId) == 0) return;
  std::memcpy(elementId, next, sizeof elementId);
  ownerDirty();
}

void VLSVG_Common::setTintMode(int32_t mode) {
  if (mode == tintMode) return;
  tintMode = mode;
  ownerDirty();
}

void VLSVG_Common::setTintColor(const CColor& c) {
  if (c == tintColor) return;
  tintColor = c;
  ownerDirty();
}

void VLSVG_Common::setArtworkHoverColor(const CColor& c) {
  if (c == artworkHoverColor) return;
  artworkHoverColor = c;
  ownerDirty();
}

void VLSVG_Common::setArtworkScale(float scale) {
  if (scale == artworkScale) return;
  artworkScale = scale;
  ownerDirty();
}

void VLSVG_Common::setArtworkAlignment(int32_t alignment) {
  if (alignment == artworkAlignment) return;
  artworkAlignment = alignment;
  ownerDirty();
}

double VLSVG_Common::artworkRatio(CDrawContext* context) const {
  // Zero also stands for an artwork without height. Callers take 0 as no known shape and keep the
  // whole rect; a drawing 30 wide and 20 high gives 1.5.
  if (!artwork || !artwork->isReady()) return 0;
  const CRect b = artwork->getBounds(context);
  return b.getHeight() > 0 ? b.getWidth() / b.getHeight() : 0;
}

//------------------------------------------------------------------------------------------------
VLSVG_Button::VLSVG_Button(const CRect& rect, IControlListener* listener, int32_t tag,
                           VLPathContainer* container, const CColor& tintColour, float baseUnit,
                           VLTipMan* tipManager, const char* tipTitle, const char* onText,
                           const char* offText, float scale)
    : VLButton(rect, listener, tag, baseUnit, tipTitle, tipManager, onText, offText),
      VLSVG_Common(this) {
  artwork = container;
  artworkAlignment = 3;
  artworkScale = scale;
  tintColor = tintColour;
  onColor = offColor = fillColor = kNoColor;
  getFlash().holdTime = 20;
  getFlash().period = 20;
  flashOnPress = false;
  setGlowOffsets(0.7, 0.2, 0.2, 0);
  cornerFactor = 2.f;
}

VLSVG_Button::VLSVG_Button(const VLSVG_Button& o) : VLButton(o), VLSVG_Common(o) {
  // The copied base still points at the original button; without this line the setters would
  // redraw that one instead of the copy.
  svgOwner = this;
  std::memcpy(tileTag, o.tileTag, sizeof tileTag);
}

void VLSVG_Button::setTileTag(const char* tag) {
  copyArtworkId(tileTag, kIdSize, tag);
  setDirty(true);
}

// The steps build on each other: the aspect fit for a left-aligned artwork comes first, then the
// glow scale, the artwork scale and the pulse. At artwork scale 1 the result is 0.8 of the fitted
// rect, or 0.81 under the mouse, with glow and pulse left out.
CRect VLSVG_Button::artworkBox(CDrawContext* context, const CRect& rect) const {
  CRect box(rect);
  if (artworkAlignment == kArtworkLeft) {
    const double ratio = artworkRatio(context);
    if (ratio > 0) box = fitAspectRect(rect, ratio, kArtworkLeft);
  }
  box = scaleRect(box, glowScaleX, glowScaleY, kAlignCenter);
  box = scaleRect(box, artworkScale * kArtworkFill + (isHovered() ? kHoverGrowth : 0.));
  // Dividing by the scale makes the pulse add to the scale itself: at scale 0.5 a growth of 0.05
  // gives a factor of 1.1, so 0.4 of the box becomes 0.44, which is 0.8 x 0.55. The check on the
  // scale also prevents a division by zero.
  if (pulseLevel != 0.f && artworkScale > 0.f)
    box = scaleRect(box, 1. + pulseGrowth() / artworkScale);
  return box;
}

void VLSVG_Button::paint(CDrawContext* context, const CRect& rect) {
  const float value = getValue();
  const double active = isActiveLook() ? 1. : 0.;
  if (fillColor != kNoColor) {
    // The opacity runs from 0.2 (off, inactive) through 0.5 (off, active) and 0.7 (on, inactive)
    // to 1.0 (on, active).
    context->setFillColor(withAlpha(fillColor, (value > 0.5f ? 0.5 : 0.) + 0.3 * active + 0.2));
    context->drawRect(rect, kDrawFilled);
  }
  if (!artwork) return;
  const CRect box = artworkBox(context, rect);
  const float flashLevel = getFlash().level;
  const float inactiveFade = isActiveLook() ? 0.f : kInactiveFade;
  bool drawn = true;
  if (artworkHoverColor != kNoColor) {
    drawn = drawArtwork(artwork, context, box, 3, artworkHoverColor, tintMode, inactiveFade);
  } else if (tintColor != kNoColor) {
    CColor c = tintColor;
    int32_t mode = kTintHover;
    if (flashLevel > 0.1f) {
      c = blendColors(tintColor, flashColor, flashLevel);
      mode = kTintNone;
    }
    // Dimmed or disabled, the tagged shapes fade as the rest of the face does.
    const float tagAlpha = isActiveLook() ? 1.f : kInactiveAlpha;
    if (tileTag[0]) {
      artwork->drawElementsWithId(context, box, tileTag, 3, tintColor, tagAlpha);
      drawn = artwork->isReady();
    } else {
      // An inactive look halves the opacity to 0.5, and a disabled button gets a fade of 1 as
      // well. A value of 0.5 or more takes the artwork out of the hover tint.
      drawn = drawArtwork(artwork, context, box, 3, withAlpha(c, 0.5 * active + 0.5),
                          value < 0.5f ? mode : kTintNone, isEnabled() ? 0.f : 1.f);
    }
  } else {
    CColor c = value >= 0.5f ? onColor : offColor;
    if (flashLevel > 0.1f) c = blendColors(c, flashColor, flashLevel);
    if (tileTag[0]) {
      artwork->drawElementsWithId(context, box, tileTag, 3, kNoColor,
                                  isActiveLook() ? 1.f : kInactiveAlpha);
      drawn = artwork->isReady();
    } else {
      drawn = drawArtwork(artwork, context, box, 3, c, tintMode, inactiveFade);
    }
  }
  // The overlay comes after the artwork so that a subclass can draw on top, and it runs even when
  // the artwork was not ready.
  drawOverlay(context);
  // Not built yet: painted again at the next idle, until the catalogue has built it.
  if (!drawn) setDirty(true);
}

//------------------------------------------------------------------------------------------------
VLSVG_OptionCheckBox::VLSVG_OptionCheckBox(const CRect& rect, IControlListener* listener,
                                           int32_t tag, const char* caption,
                                           VLPathContainer* container, float baseUnit,
                                           VLTipMan* tipManager, const char* tipTitle,
                                           const char* onText, const char* offText, float scale)
    : VLButtonAndText(rect, listener, tag, caption, baseUnit, kWhiteCColor, 12, 4, tipManager,
                      tipTitle, onText, offText),
      VLSVG_Common(this) {
  artwork = container;
  tintMode = kTintFlat;
  artworkAlignment = kArtworkLeft;
  artworkScale = scale;
  onColor = kGreenCColor;
  offColor = kGreyCColor;
}

VLSVG_OptionCheckBox::VLSVG_OptionCheckBox(const CRect& rect, IControlListener* listener,
                                           int32_t tag, const char* caption,
                                           VLPathContainer* container, float baseUnit,
                                           VLTipMan* tipManager, float scale)
    : VLSVG_OptionCheckBox(rect, listener, tag, caption, container, baseUnit, tipManager, nullptr,
                           nullptr, nullptr, scale) {}

VLSVG_OptionCheckBox::VLSVG_OptionCheckBox(const VLSVG_OptionCheckBox& o)
    : VLButtonAndText(o), VLSVG_Common(o) {
  svgOwner = this;
}

// Draws the icon and also sets indent, which places the caption after it. The indent is updated
// even while resizing, when the icon itself is skipped.
double VLSVG_OptionCheckBox::paintFace(CDrawContext* context) {
  const double u = getScaledUnit();
  const CRect& view = getViewSize();
  if (bodyOnTop)
    drawRaisedPanel(context, view, 1., cornerFactor * u, kNoColor, 1., bodyGloss, false,
                    isResizing());
  if (!artwork) {
    indent = static_cast<int32_t>(2 * u);
    return 0;
  }
  // The icon is the check box: it is built at once rather than waiting for the catalogue.
  if (!artwork->isReady()) artwork->ensureBuilt(context, false);
  const double ratio = artworkRatio(context);
  const CRect box = ratio > 0 ? fitAspectRect(view, ratio, artworkAlignment) : view;
  const CRect inner = scaleRect(box, artworkScale * kArtworkFill * (pulseGrowth() + 1.));
  if (!isResizing()) {
    CColor c = getValue() > 0.5f ? onColor : offColor;
    if (getFlash().level > 0.f) c = kWhiteCColor;
    if (elementId[0])
      artwork->drawElementsWithId(context, inner, elementId, 3, c, 1.f);
    else
      drawArtwork(artwork, context, inner, 3, c, tintMode, isEnabled() ? 0.f : kInactiveFade);
  }
  // The width is taken from box and not from inner, so neither the artwork scale nor the pulse
  // moves the caption. A unit of 0 gives an indent of 0 instead of a division by zero.
  indent = static_cast<int32_t>(u > 0 ? box.getWidth() / u + u : 0);
  return 0;
}

//------------------------------------------------------------------------------------------------
VLSVG_View::VLSVG_View(const CRect& rect, float baseUnit, VLPathContainer* container)
    : VLView(rect, baseUnit), VLSVG_Common(this) {
  artwork = container;
}

VLSVG_View::VLSVG_View(const VLSVG_View& o)
    : VLView(o), VLSVG_Common(o), backgroundColor(o.backgroundColor) {
  svgOwner = this;
}

void VLSVG_View::setBackgroundColor(const CColor& c) {
  if (c == backgroundColor) return;
  backgroundColor = c;
  setDirty(true);
}

void VLSVG_View::drawContent(CDrawContext* context) {
  const CRect& view = getViewSize();
  // Painted before the artwork check, so a view without an artwork still works as a plain coloured
  // panel.
  if (backgroundColor != kNoColor) {
    context->setFillColor(backgroundColor);
    context->drawRect(view, kDrawFilled);
  }
  if (!artwork) return;
  const CColor c = artworkHoverColor != kNoColor ? artworkHoverColor : tintColor;
  if (!elementId[0]) {
    if (!drawArtwork(artwork, context, view, artworkAlignment, c, tintMode, 0.f)) setDirty(true);
    return;
  }
  // A disabled or dimmed view (a tile that cannot be chosen) shows its shapes faded, as its
  // texts are.
  artwork->drawElementsWithId(context, view, elementId, artworkAlignment, c,
                              isActiveLook() ? 1.f : kInactiveAlpha);
  // Only while the drawing is not built: a tile that repainted after every paint would keep
  // every idle busy.
  if (!artwork->isReady()) setDirty(true);
}
