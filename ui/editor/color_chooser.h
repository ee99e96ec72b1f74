// The device-colour chooser of the firmware page. Closed it shows the chosen enclosure colour with
// a small palette in its middle; while the mouse is over it (or after a press) it opens into six
// swatches over its whole rectangle. A press on a swatch picks that colour, reports it to the
// listener as index / 65535 and closes the chooser, which then stays closed under the mouse until
// the mouse has left it once. It draws itself and has no children.
#pragma once
#include <array>
#include <cstdint>

#include "ui/toolkit/vl_view.h"

class ColorChooser : public VLControl {
 public:
  static constexpr int kColours = 6;
  // The value reported for colour index i is i / kValueScale.
  static constexpr float kValueScale = 65535.f;

  ColorChooser(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit);

  // The enclosure colours by index: red, blue, green, yellow, white, black.
  static VSTGUI::CColor paletteColour(int index);
  // The shade a box of that colour is painted in (an index outside 0..5 gives the first).
  static VSTGUI::CColor deviceShadeColour(int index);

  void drawContent(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;

  // The colour shown; an index outside 0..5 is ignored.
  void setSelection(int index);
  int getSelection() const { return selection; }
  bool isOpen() const { return isHovered(); }
  // The swatch under the point in the last paint's rectangles (left and top edges included,
  // right and bottom excluded), -1 none.
  int swatchAt(const VSTGUI::CPoint& where) const;
  const VSTGUI::CRect& swatchRect(int index) const { return swatches[size_t(index)]; }

  int selection = 0;
  std::array<VSTGUI::CRect, kColours> swatches{};
  std::array<bool, kColours> swatchHovered{};
  bool justPicked = false;

 private:
  void setOpen(bool open);
  // Fills the swatch rectangles for the open or closed look.
  void layoutSwatches(bool open);
};
