// One tile of the tile grid: the record's artwork at the left, its name and text beside it, on a
// background that lightens while hovered and when selected. A left press reports the tile's name
// label to the grid; an unsupported tile is greyed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/artwork/path_container.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_view.h"

class VLSelectorTile : public VLContainer {
 public:
  static constexpr size_t kTextSize = 128;  // name and text: at most 127 characters
  // Background: black blended this far toward white; a tile selected when the grid is built
  // starts at kSelectedLight, and hovering and leaving a selected tile add kSelectedExtra.
  static constexpr double kRestingLight = 0.35;
  static constexpr double kHoverLight = 0.5;
  static constexpr double kSelectedLight = 0.5;
  static constexpr double kSelectedExtra = 0.1;

  // Takes the record's texts, colour, value, tag, artwork, artwork mode and flag; the listener
  // (the grid) hears the name label of a pressed tile.
  VLSelectorTile(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit,
                 const TileRecord& record);
  // The copy keeps the settings and builds its own children when attached.
  VLSelectorTile(const VLSelectorTile& other);

  VSTGUI::CView* newCopy() const override { return new VLSelectorTile(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // The whole tile takes the press: a left press reports the name label and ends the gesture; a
  // right press opens the help when the tile has some.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;

  // The tile of the value the opener shows.
  void setSelected(bool on);
  // Greys the tile out: no hover look, and its artwork and labels disabled.
  void disable();

  bool isSelected() const { return selected; }
  bool isUnsupported() const { return unsupported; }
  int32_t getValue() const { return value; }
  const char* getName() const { return name; }
  VLTextLabel* getNameLabel() const { return nameLabel; }
  VLTextLabel* getTextLabel() const { return textLabel; }
  VLSVG_View* getArtworkView() const { return artworkView; }

  // Fraction of the tile width the artwork takes; set by the grid.
  float artworkWidth = 0.3f;
  float artworkHeight = 0.9f;
  float textHeight = 0.4f;

 private:
  void lighten(double amount);
  VSTGUI::CColor artworkColour() const;

  char name[kTextSize] = {};
  char text[kTextSize] = {};
  VLSVG_View* artworkView = nullptr;
  VLTextLabel* nameLabel = nullptr;
  VLTextLabel* textLabel = nullptr;
  VLPathContainer* artwork;
  VSTGUI::CColor colour;
  int32_t value;
  int32_t artworkMode;
  bool selected = false;
  bool unsupported;
  char flagCharacter;
  char tag[VLSVG_Common::kIdSize] = {};
};
