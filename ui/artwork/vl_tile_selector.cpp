/*
 * Builds a grid of tiles from the opener's records and turns a click on a tile into a choice on
 * the opener. createChildren links records to their tiles through tileView, and valueChanged and
 * disableTile follow that link back. The records belong to the opener and can outlive the tiles,
 * so the links are cut when the tiles or the grid go.
 */
#include "ui/artwork/vl_tile_selector.h"

#include <algorithm>

using namespace VSTGUI;

VLTileSelector::VLTileSelector(const CRect& rect, IControlListener* listener, float baseUnit,
                               VLOpenTileSelector* source)
    : VLContainer(rect, baseUnit, listener, nullptr),
      opener(source),
      tag(source ? source->getTag() : 0) {
  setBackgroundColor(blendColors(kBlackCColor, kWhiteCColor, 0.3));
}

VLTileSelector::VLTileSelector(const VLTileSelector& o)
    : VLContainer(o), IControlListener(o), opener(o.opener), tag(o.tag) {
  // The kit copied the tiles, which report to the original: the copy builds its own.
  removeAll(true);
  built_ = false;
}

VLTileSelector::~VLTileSelector() {
  unlinkRecords();
  if (opener) {
    opener->setValue(0.f);
    opener->setDirty(true);
  }
}

bool VLTileSelector::isOwnTile(const VLSelectorTile* tile) const {
  // Compares addresses without following the pointer. A record may meanwhile be linked to a tile
  // of another grid on the same opener, which this one must leave alone.
  return tile && std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

void VLTileSelector::unlinkRecords() {
  if (opener)
    for (const auto& record : opener->getTiles())
      if (isOwnTile(record->tileView)) record->tileView = nullptr;
}

void VLTileSelector::childrenRemoved() {
  // The links go first, because isOwnTile needs the list that the next line empties.
  unlinkRecords();
  tiles.clear();
}

void VLTileSelector::createChildren() {
  if (!opener) return;
  groupCount = std::max(1, opener->groups);
  const int32_t rows = opener->maxTilesPerGroup();
  if (rows <= 0) return;
  const float u = getScaledUnit();
  const CRect view(0, 0, getWidth(), getHeight());
  const CRect column = scaleRect(view, 1. / groupCount, 1., kAlignTopLeft);
  const CRect cell = scaleRect(column, 1., 1. / rows, kAlignTopLeft);
  const double margin = (groupCount == 1 ? kSingleGroupMargin : kGroupMargin) * u;
  // The artwork's share of the cell width: a cell 100 wide and 50 high with an aspect of 1 gives
  // 0.5.
  const float artworkWidth = static_cast<float>(
      cell.getWidth() > 0 ? cell.getHeight() / cell.getWidth() * opener->tileArtworkAspect : 0.);
  const int32_t shownValue = opener->getShownValue();
  for (int32_t g = 0; g < groupCount; ++g) {
    int32_t row = 0;
    for (const auto& record : opener->getTiles()) {
      // With a single group the record's group number is not looked at.
      if (groupCount > 1 && record->group != g) continue;
      if (row >= rows) break;
      CRect r(cell);
      r.offset(g * column.getWidth(), row * cell.getHeight());
      ++row;
      auto* tile = new VLSelectorTile(insetRect(r, margin, margin, kAlignCenter), this, u, *record);
      tile->artworkWidth = artworkWidth;
      if (!record->flagged && record->value == shownValue) tile->setSelected(true);
      record->tileView = tile;
      tiles.push_back(tile);
      addView(tile);
    }
  }
}

void VLTileSelector::valueChanged(CControl* control) {
  if (!control || !opener) return;
  for (const auto& record : opener->getTiles()) {
    if (!isOwnTile(record->tileView) || record->tileView->getNameLabel() != control) continue;
    opener->showTile(record.get());
    opener->tileChosen = 1;
    // Set before the listener is called, since the grid may be gone when that call returns; for
    // the same reason the loop is left at once afterwards.
    chosen = true;
    // The listener may remove and destroy this grid: the opener is held here for it.
    SharedPointer<VLOpenTileSelector> shown(opener);
    if (IControlListener* listener = getChildListener()) listener->valueChanged(shown.get());
    return;
  }
}

void VLTileSelector::disableTile(int32_t value) {
  if (!opener) return;
  TileRecord* record = opener->findTile(value);
  if (record && isOwnTile(record->tileView)) record->tileView->disable();
}
