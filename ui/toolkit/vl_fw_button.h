// The firmware-update button of the settings strip: a chip with four pins a side.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLFWButton : public VLButton {
 public:
  VLFWButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
             float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLFWButton(*this); }
  // White at 0.9, whatever the value.
  void drawContent(VSTGUI::CDrawContext* context) override;
};
