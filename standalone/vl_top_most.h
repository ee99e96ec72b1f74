// The "On Top" toggle of the standalone program's settings: four lines, drawn in the on colour
// while the window is kept above the others. A press toggles the value and flashes; the listener
// turns the value into the window's on-top state.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLTopMost : public VLButton {
 public:
  VLTopMost(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLTopMost(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
};
