// The pop-up grid of tiles built from an opener's tile list, one column per tile group. A click on
// a tile shows that tile on the opener, flags the choice on the opener and on the grid, and
// reports the opener to the grid's listener (which usually removes the grid). The grid holds a
// reference to its opener, so it never writes to a dead one, even when the opener's container
// rebuilt its children while the grid was open; going, it releases the opener button.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gui/vstgui.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/toolkit/vl_view.h"

class VLTileSelector : public VLContainer, public VSTGUI::IControlListener {
 public:
  // Tiles keep this many base units between them: two with one group, one with more.
  static constexpr double kSingleGroupMargin = 2.;
  static constexpr double kGroupMargin = 1.;

  // Takes the opener's tag; a null opener makes an empty grid.
  VLTileSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit,
                 VLOpenTileSelector* opener);
  // The copy shows the same opener and builds its own tiles.
  VLTileSelector(const VLTileSelector& other);
  // Sets the opener's value to 0 and unlinks its records from the tiles.
  ~VLTileSelector() override;

  VSTGUI::CView* newCopy() const override { return new VLTileSelector(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // A tile's name label: that tile is chosen. Anything else is ignored.
  void valueChanged(VSTGUI::CControl* control) override;

  // Greys out the tile of the first record with the value; nothing when there is none.
  void disableTile(int32_t value);

  VLOpenTileSelector* getOpener() const { return opener.get(); }
  int32_t getTag() const { return tag; }
  int32_t getGroupCount() const { return groupCount; }
  bool wasChosen() const { return chosen; }
  // The tiles in building order (group by group).
  const std::vector<VLSelectorTile*>& getTileViews() const { return tiles; }

 private:
  bool isOwnTile(const VLSelectorTile* tile) const;
  // Records no longer point at this grid's tiles.
  void unlinkRecords();

  VSTGUI::SharedPointer<VLOpenTileSelector> opener;
  int32_t tag;
  int32_t groupCount = 1;
  bool chosen = false;
  std::vector<VLSelectorTile*> tiles;  // children
};
