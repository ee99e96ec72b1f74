// The input-mode chooser: a translucent panel that fades in, shows two to four titled columns
// ("Basic", "Advanced", "Transformer" and an untitled fourth) with one tile per offered mode and a
// row of extra tiles below, each tile with its icon from the catalogue's mode icon sheet and the
// mode's name. A click on a tile selects its function-type code and tells the listener; the
// editor's mode-list builder fills the items and opens and closes the panel.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/vl_view.h"

class SVGPathView;

// One tile of the chooser.
struct ModeItem {
  static constexpr size_t kNameSize = 128;
  static constexpr size_t kIconIdSize = 8;
  // The extra row under the columns.
  static constexpr int32_t kExtraRow = 4;

  char name[kNameSize] = {};
  uint32_t code = 0;              // the mode's function-type code
  char iconId[kIconIdSize] = {};  // id in the mode icon sheet; empty: no icon
  std::string extraText;
  VSTGUI::CRect cellRect;  // written by VLAnimatedView::layoutCells
  // 0..3: the column under that header; 4: the extra row. Any other column gets no cell.
  int32_t column = 1;
};

class VLAnimatedView : public VLControl {
 public:
  static constexpr uint32_t kFadePeriodMs = 20;
  // Ticks of a fade in; a fade out takes one more.
  static constexpr int32_t kFadeTicks = 15;
  // fadeOut is ignored on a view narrower than this; tiles are painted only on a wider one.
  static constexpr double kMinFadeWidth = 20.;
  static constexpr double kMinTileWidth = 10.;
  // Below this fade level every text is drawn fully transparent.
  static constexpr float kTextFadeLevel = 0.2f;

  // The four bytes of the current box's status word (configuration version, current input, model
  // index and unit, flags). The editor installs the device link's reader; without one the bytes
  // are 0.
  using DeviceStatusSource = std::array<uint8_t, 4> (*)();
  static void setDeviceStatusSource(DeviceStatusSource source);

  // Hidden until fadeIn.
  VLAnimatedView(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 float baseUnit);
  // The copy has the items and settings, no timer, no font.
  VLAnimatedView(const VLAnimatedView& other);
  ~VLAnimatedView() override;

  VSTGUI::CView* newCopy() const override { return new VLAnimatedView(*this); }
  // The fade timer's ticks.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  // A click on a tile selects its code and tells the listener, unless the view fades out (closed);
  // always handled.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  // Marks the tile under the pointer; always handled.
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override;
  void onAttached() override { onZoomChanged(); }
  void onLayoutChanged() override { layoutCells(); }

  // Shows the view and starts the fade up.
  void fadeIn();
  // Starts the fade down, at whose end the view hides; ignored on a view narrower than 20 pixels.
  void fadeOut();
  // Codes 22..42 select the first code of their group of three; others select themselves.
  void setAnimationMode(uint32_t code);
  void clearItems();
  // Appends a tile in display order.
  ModeItem* addItem(const char* name, uint32_t code, const char* iconId, int32_t column);
  // Header rects, the strip above the extra row and every item's cell.
  void layoutCells();
  // Columns shown for the items, the group and the current box: 2, 3 or 4.
  int32_t columnCount() const;

  const std::vector<std::unique_ptr<ModeItem>>& getItems() const { return items; }
  float getFadeLevel() const { return fadeLevel; }
  int32_t getFadeDirection() const { return fadeDirection; }
  int32_t getTickCount() const { return tickCount; }
  bool isOpen() const { return open; }
  uint8_t getSelectedCode() const { return selectedCode; }
  int32_t getHoveredCode() const { return hoveredCode; }
  const VSTGUI::CRect& getHeaderRect(int32_t column) const;
  const VSTGUI::CRect& getStripRect() const { return stripRect; }
  VSTGUI::CVSTGUITimer* getFadeTimer() const { return fadeTimer; }

  // The artwork catalogue whose mode icon sheet draws the icons (not owned); set by the editor.
  SVGPathView* catalogue = nullptr;
  // The pedal kind of the input whose modes are listed; decides the column count.
  uint8_t group = 0;

 private:
  // The code of the first tile whose cell holds the point, -1 for none.
  int32_t codeAt(const VSTGUI::CPoint& where) const;
  // Text colour at the present fade level.
  VSTGUI::CColor textColour() const;

  std::vector<std::unique_ptr<ModeItem>> items;
  float fadeLevel = 1.f;
  int32_t fadeDirection = 0;
  VSTGUI::CVSTGUITimer* fadeTimer = nullptr;  // one reference held
  VSTGUI::CFontDesc* font = nullptr;          // one reference held
  std::array<VSTGUI::CRect, 4> headerRects{};
  VSTGUI::CRect stripRect;
  bool startTimer = false;
  bool open = false;
  uint8_t selectedCode = 0;
  int32_t hoveredCode = -1;
  int32_t tickCount = 0;
};
