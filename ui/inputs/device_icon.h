// One icon of the device chooser: the picture of a connected box's model family in the box's
// enclosure colour, underlined while it is the chosen box or under the pointer. A click is
// reported to the chooser, which makes the box current.
#pragma once
#include <cstdint>

#include "ui/inputs/input_views.h"
#include "ui/inputs/zd_colors.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLPathContainer;

// The mouse-down of views that only report a click (the device icons, the about panel): tells the
// control's listener without changing the control's value; the press is handled.
VSTGUI::CMouseEventResult reportClickToListener(VSTGUI::CControl* control);

class DeviceIcon : public VLControl, public ZDColors, public DeviceIconView {
 public:
  DeviceIcon(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
             float baseUnit);
  DeviceIcon(const DeviceIcon&) = delete;
  DeviceIcon& operator=(const DeviceIcon&) = delete;
  ~DeviceIcon() override;

  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // DeviceIconView: byte 2 of the box's status word, model index and colour index.
  uint8_t colour() const override { return modelByte; }
  void setColour(uint8_t modelAndColour) override;
  void redraw() override { setDirty(true); }

  // The box's configuration version: below 10 its white and black are numbered the other way
  // round, as the device picture corrects them too.
  void setConfigVersion(uint8_t version);
  // True when the flag changed (the icon is then dirty).
  bool setChosen(bool chosen);
  bool isChosen() const { return chosen; }
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  // The enclosure colour index the icon paints with.
  int shownColourIndex() const;
  // The picture of the box's family; null for a model of no known family.
  VLPathContainer* picture() const;

 private:
  SVGPathView* artwork = nullptr;
  uint8_t modelByte = 0;
  uint8_t configVersion = ZDColors::kColourOrderVersion;  // until the box tells
  bool chosen = false;
};
