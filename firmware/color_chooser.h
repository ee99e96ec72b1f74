// The enclosure colour chooser: six swatches in two rows of three, enclosure colour index 0 red,
// 1 blue, 2 green, 3 yellow, 4 white, 5 black. A click on a swatch selects it and tells the
// listener; the selected swatch carries a ring. -1 selects none. It lives in the firmware
// library's namespace: the editor has a device-colour chooser of the same class name.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_view.h"

namespace zd::firmware {

class ColorChooser : public VLControl {
 public:
  static constexpr int kSwatches = 6;
  static constexpr int kColumns = 3;

  ColorChooser(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit);

  VSTGUI::CView* newCopy() const override { return new ColorChooser(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  int selection() const { return selection_; }
  // Stores the index (values outside -1..5 select none) and redraws when it changed.
  void setSelection(int index);
  // The swatch of an index in the view's coordinates.
  VSTGUI::CRect swatchRect(int index) const;
  static VSTGUI::CColor swatchColour(int index);

 private:
  int selection_ = -1;
};

}  // namespace zd::firmware
