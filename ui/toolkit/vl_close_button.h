// The close cross of pop-up panels. Only its close rect, a 1.2 : 1 box at the top-right of the
// view, takes the mouse: clicks elsewhere in the view reach the views beneath.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLCloseButton : public VLButton {
 public:
  static constexpr double kCloseRatio = 1.2;

  VLCloseButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLCloseButton(*this); }
  // Leaving the close rect hides the tip and the hover look; the press state stays.
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  // A red inset panel over the close rect while hovered.
  void drawGlow(VSTGUI::CDrawContext* context) override;
  void onAttached() override { onLayoutChanged(); }
  // The close rect becomes the mouseable area.
  void onLayoutChanged() override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  const VSTGUI::CRect& getCloseRect() const { return closeRect; }

 private:
  VSTGUI::CRect closeRect;
};
