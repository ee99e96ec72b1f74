// The button that stands for a choice among many pictured options (the input-type chooser behind
// "MORE", the transformer's choosers). It owns the list of tile records, shows the chosen one as
// its face (artwork, name, tag) and is what the pop-up tile grid is built from; it opens nothing
// itself: its owner creates the grid when the button reports its press.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/artwork/path_container.h"
#include "ui/artwork/vl_svg_button.h"

class VLSelectorTile;

// One entry of an opener's list. Records live as long as their opener.
struct TileRecord {
  static constexpr size_t kNameSize = 64;   // at most 63 characters
  static constexpr size_t kTextSize = 128;  // at most 127 characters
  // Groups counted by VLOpenTileSelector::maxTilesPerGroup.
  static constexpr int32_t kGroupLimit = 10;

  char name[kNameSize] = {};
  char text[kTextSize] = {};
  // The value the tile stands for; the opener's shown value once the tile is shown.
  int32_t value = 0;
  void* data = nullptr;  // the owner's, handed on, not owned
  // The grid's column, 0..9.
  int32_t group = 0;
  // Only the artwork's shapes with this id are drawn for the tile.
  char tag[VLSVG_Common::kIdSize] = {};
  // A flagged tile is not supported: the grid greys it and shows the flag character (when not
  // 0) on it, and it is never shown on the opener.
  bool flagged = false;
  char flagCharacter = 0;
  VSTGUI::CColor colour{255, 255, 255, 255};  // the artwork's tint in the grid
  int32_t artworkMode = 0;
  // The grid's tile for this record while that grid is open; set and cleared by the grid.
  VLSelectorTile* tileView = nullptr;
  VLPathContainer* artwork = nullptr;  // not owned
};

// The arguments of VLOpenTileSelector::addTile.
struct TileSpec {
  const char* name = nullptr;  // null: empty
  const char* text = nullptr;  // null: empty
  VLPathContainer* artwork = nullptr;
  int32_t value = 0;
  VSTGUI::CColor colour{255, 255, 255, 255};
  void* data = nullptr;
  const char* tag = nullptr;
  int32_t group = 0;
  // Non-null flags the tile (see TileRecord::flagged); its first character is shown.
  const char* flagText = nullptr;
  int32_t artworkMode = 0;
};

class VLOpenTileSelector : public VLSVG_Button, public VLFontExt {
 public:
  // Momentary and latching: a press toggles the value and tells the listener. No hover tip.
  VLOpenTileSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                     float baseUnit, VLTipMan* tipManager, const char* tipTitle);
  // The copy has its own copies of the records, linked to no grid.
  VLOpenTileSelector(const VLOpenTileSelector& other);

  VSTGUI::CView* newCopy() const override { return new VLOpenTileSelector(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override { updateFont(); }
  void drawOverlay(VSTGUI::CDrawContext*) override {}

  // Appends a record at the end of the list.
  TileRecord* addTile(const TileSpec& spec);
  // The shown value becomes the record's; unless keepFace is set or the record is flagged, its
  // artwork, name and tag also become the face. Null changes nothing.
  void showTile(const TileRecord* record);
  // A pending artwork that differs from the one shown becomes the shown one.
  void syncShownTile();
  // The most records of one group (groups 0..9); with one group, all of them.
  int32_t maxTilesPerGroup() const;

  int32_t getTileCount() const { return static_cast<int32_t>(tiles.size()); }
  const std::vector<std::unique_ptr<TileRecord>>& getTiles() const { return tiles; }
  // The first record with the value; null when none has it.
  TileRecord* findTile(int32_t value) const;
  int32_t getShownValue() const { return shownValue; }
  const char* getShownName() const { return name; }

  // Artwork the owner wants shown next (see syncShownTile); not owned.
  VLPathContainer* pendingArtwork = nullptr;
  // Set to 1 by the grid when the user picked a tile; the owner tests it and sets it back to 0.
  int32_t tileChosen = 0;
  // showTile changes only the shown value, not the face.
  bool keepFace = false;
  // The face shows a small artwork at the left and the name beside it.
  bool named = false;
  // A red bar while a pending artwork waits.
  bool showPending = true;
  // Columns of the grid.
  int32_t groups = 1;
  // Width of a tile's artwork area in tile heights, read by the grid.
  float tileArtworkAspect = 1.2f;

 protected:
  int32_t shownValue = 0;
  char name[TileRecord::kNameSize] = {};
  std::vector<std::unique_ptr<TileRecord>> tiles;
};
