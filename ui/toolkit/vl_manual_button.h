// The manual button of the settings strip: a "?" in a frame.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLManualButton : public VLButton {
 public:
  VLManualButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLManualButton(*this); }
  // The frame in the icon colour at 0.9, the "?" in white at 0.9.
  void drawContent(VSTGUI::CDrawContext* context) override;
};
