// The auto-select button of the settings strip: an "A" in a circle, a latching push button that
// grows with its press pulse.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLAutoButton : public VLButton {
 public:
  VLAutoButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLAutoButton(*this); }
  // Above 0.7 the on colour at 0.8 (1.0 hovered), above 0.5 at 0.6, else the off colour.
  void drawContent(VSTGUI::CDrawContext* context) override;
};
