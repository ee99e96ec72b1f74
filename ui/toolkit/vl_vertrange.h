// The vertical two-handle range of the hi-hat meter ("Threshold" and "Peek"): the bottom handle
// region and the top handle region are shaded, the handle under the mouse is marked and dragged.
// Positions run from 0 at the bottom to 1 at the top; the tips show the handle value itself.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_rangebase.h"

class VLVertRangeControl : public VLRangeBase {
 public:
  VLVertRangeControl(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                     float baseUnit, VLTipMan* tipManager);
  VLVertRangeControl(const VLVertRangeControl& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLVertRangeControl(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  // Above (or, with the below flag, under) the control's centre by half its height, in whole
  // pixels.
  VSTGUI::CPoint anchorPoint() override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  VSTGUI::CColor lowFillColour{255, 255, 255, 255};
  VSTGUI::CColor highFillColour{255, 255, 255, 255};
  VSTGUI::CColor lowLineColour{255, 255, 255, 255};
  VSTGUI::CColor lineColour{255, 255, 255, 255};

 private:
  // The mouse position as a fraction of the height from the bottom.
  float fractionAt(const VSTGUI::CPoint& where) const;
};
