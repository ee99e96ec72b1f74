// The vertical two-handle range of the hi-hat meter ("Threshold" and "Peek"): the bottom handle
// region and the top handle region are shaded, the handle under the mouse is marked and dragged.
// Positions run from 0 at the bottom to 1 at the top. As with the horizontal range, the kit value
// tells the listener which handle moved (0 low, 1 high).
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_rangehandles.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

class VLVertRangeControl : public VLControl, public VLTipExt {
 public:
  VLVertRangeControl(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                     float baseUnit, VLTipMan* tipManager);
  VLVertRangeControl(const VLVertRangeControl& other);

  VSTGUI::CView* newCopy() const override { return new VLVertRangeControl(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseCancel() override;
  // The kit's min and max set the handles as given.
  void setMin(float value) override;
  void setMax(float value) override;
  // Above (or, with the below flag, under) the control's centre by half its height, in whole
  // pixels.
  VSTGUI::CPoint anchorPoint() override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Clamped to 0..1.
  void setLowValue(float v);
  void setHighValue(float v);
  float getLowValue() const { return handles_.low; }
  float getHighValue() const { return handles_.high; }
  const VLRangeHandles& getHandles() const { return handles_; }

  VSTGUI::CColor lowFillColour{255, 255, 255, 255};
  VSTGUI::CColor highFillColour{255, 255, 255, 255};
  VSTGUI::CColor lowLineColour{255, 255, 255, 255};
  VSTGUI::CColor lineColour{255, 255, 255, 255};

 private:
  // The mouse position as a fraction of the height from the bottom.
  float fractionAt(const VSTGUI::CPoint& where) const;

  VLRangeHandles handles_;
};
