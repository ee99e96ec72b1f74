/*
 * Keeps an ordered list of tile records and mirrors one of them on a button's face. showTile
 * copies the record's artwork pointer, name and tag into the button, so painting reads the
 * button's own fields and not the list. An artwork set from outside as pending becomes the face
 * only when syncShownTile runs.
 */
#include "ui/artwork/vl_open_tile_selector.h"

#include <algorithm>
#include <cstring>
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
constexpr double kFontSize = 9.;
// The named face: the artwork in the left fifth, the name in the right 78 %.
constexpr double kNamedArtworkWidth = 0.2;
constexpr double kNamedTextWidth = 0.78;
// The pending bar: half the width, at the bottom of the lowest 15 %, one unit high.
constexpr double kPendingBarWidth = 0.5;
constexpr double kPendingBarBand = 0.15;

}  // namespace

VLOpenTileSelector::VLOpenTileSelector(const CRect& rect, IControlListener* listener, int32_t tag,
                                       float baseUnit, VLTipMan* tipManager, const char* tipTitle)
    : VLSVG_Button(rect, listener, tag, nullptr, kNoColor, baseUnit, tipManager, tipTitle, "---",
                   "---", 1.f),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()) {
  momentary = true;
  glowEnabled = true;
  glowAlpha = 0.3f;
  latching = true;
}

VLOpenTileSelector::VLOpenTileSelector(const VLOpenTileSelector& o)
    : VLSVG_Button(o),
      VLFontExt(o),
      pendingArtwork(o.pendingArtwork),
      tileChosen(o.tileChosen),
      keepFace(o.keepFace),
      named(o.named),
      showPending(o.showPending),
      groups(o.groups),
      tileArtworkAspect(o.tileArtworkAspect),
      shownValue(o.shownValue) {
  // Taken from this object's own base, replacing the source that the font base copied from the
  // other selector.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  std::memcpy(name, o.name, sizeof name);
  tiles.reserve(o.tiles.size());
  for (const auto& record : o.tiles) {
    tiles.push_back(std::make_unique<TileRecord>(*record));
    // The grid's tile belongs to the original's record, and nothing would clear this second
    // pointer when that grid closes.
    tiles.back()->tileView = nullptr;
  }
}

TileRecord* VLOpenTileSelector::addTile(const TileSpec& spec) {
  auto record = std::make_unique<TileRecord>();
  zd::copyUtf8Bounded(record->name, sizeof record->name, spec.name);
  zd::copyUtf8Bounded(record->text, sizeof record->text, spec.text);
  record->artwork = spec.artwork;
  record->value = spec.value;
  record->colour = spec.colour;
  record->data = spec.data;
  copyArtworkId(record->tag, sizeof record->tag, spec.tag);
  record->group = spec.group;
  // Null and an empty text differ here: an empty one still flags the tile, but with character 0,
  // so it is greyed without a character.
  record->flagged = spec.flagText != nullptr;
  record->flagCharacter = spec.flagText ? spec.flagText[0] : 0;
  record->artworkMode = spec.artworkMode;
  tiles.push_back(std::move(record));
  // Each record has its own heap allocation, so the returned pointer stays valid when the vector
  // grows.
  return tiles.back().get();
}

TileRecord* VLOpenTileSelector::findTile(int32_t value) const {
  for (const auto& record : tiles)
    if (record->value == value) return record.get();
  return nullptr;
}

void VLOpenTileSelector::showTile(const TileRecord* record) {
  if (!record) return;
  // Set before the test below: with keepFace or a flagged record the value still moves while the
  // face stays.
  shownValue = record->value;
  if (keepFace || record->flagged) return;
  artwork = record->artwork;
  std::memcpy(name, record->name, sizeof name);
  setTileTag(record->tag);
  setDirty(true);
}

void VLOpenTileSelector::syncShownTile() {
  if (!pendingArtwork || pendingArtwork == artwork) return;
  artwork = pendingArtwork;
  setDirty(true);
}

// Records in groups 0, 0 and 2 give 2. A group outside 0..9 is skipped, which also keeps the array
// index in range.
int32_t VLOpenTileSelector::maxTilesPerGroup() const {
  if (groups <= 1) return getTileCount();
  int32_t perGroup[TileRecord::kGroupLimit] = {};
  for (const auto& record : tiles)
    if (record->group >= 0 && record->group < TileRecord::kGroupLimit) ++perGroup[record->group];
  return *std::max_element(std::begin(perGroup), std::end(perGroup));
}

void VLOpenTileSelector::paint(CDrawContext* context, const CRect& rect) {
  if (!named) {
    VLSVG_Button::paint(context, rect);
  } else {
    VLSVG_Button::paint(context, scaleRect(rect, kNamedArtworkWidth, 1., kAlignTopLeft));
    // Opacity is 0.3 + 0.7 = 1 with the active look and 0.7 without it.
    const CColor c = withAlpha(blendColors(kWhiteCColor, kBlackCColor, 0.1),
                               0.3 * (isActiveLook() ? 1. : 0.) + 0.7);
    updateFont();
    if (artwork)
      drawHaloText(context, scaleRect(rect, kNamedTextWidth, 1., kAlignTopRight), name, font, c, 0,
                   0, true);
    else
      drawHaloText(context, rect, name, font, c, 1, 0, true);
  }
  if (artwork && pendingArtwork != artwork && !keepFace && showPending) {
    // Measured on the whole view, not on the rect passed in. In a view 40 high the band is the
    // lowest 6, and the bar fills its top unit, starting at 34.
    const CRect band =
        scaleRect(getViewSize(), kPendingBarWidth, kPendingBarBand, kAlignBottomCenter);
    context->setFillColor(CColor(255, 0, 0, 255));
    context->drawRect(CRect(band.left, band.top, band.right, band.top + getScaledUnit()),
                      kDrawFilled);
  }
}
