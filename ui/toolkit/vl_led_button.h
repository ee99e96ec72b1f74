// The LED button of the settings strip: a bulb, bright while on.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLLEDButton : public VLButton {
 public:
  VLLEDButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
              float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLLEDButton(*this); }
  // White at 0.9 above 0.5, else at 0.4.
  void drawContent(VSTGUI::CDrawContext* context) override;
};
