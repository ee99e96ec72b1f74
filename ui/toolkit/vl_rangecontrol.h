// A horizontal two-handle range over a track, with a red line at the live input value and its
// voltage read-out (the calibration range). The handle tips show the handle on a 5 V scale. The
// wheel steps the active handle (the high one when none is) by 1 / 2^bits when precision bits
// are set. A hidden range takes no mouse event.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_rangebase.h"

class VLRangeControl : public VLRangeBase, public VLFontExt {
 public:
  // The read-out shows the live value on a 3.3 V scale; the handle tips on a 5 V scale.
  static constexpr double kLiveVolts = 3.3;
  static constexpr float kHandleVolts = 5.f;

  VLRangeControl(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 float baseUnit, const VSTGUI::CColor& handleColour, VLTipMan* tipManager);
  VLRangeControl(const VLRangeControl& other);

  VSTGUI::CView* newCopy() const override { return new VLRangeControl(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  // One step of 1 / 2^bits of the active handle (the high one when none is active).
  void stepUp() override;
  void stepDown() override;
  // A handle outside 0..1 (set through the kit's min or max) draws the track only.
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onZoomChanged() override { updateFont(); }

  // Stored as given; the painter draws it clamped to 0..1 and keeps it so.
  void setLiveValue(float v);
  float getLiveValue() const { return live_; }

  VSTGUI::CColor handleColour;
  VSTGUI::CColor trackColour;

 private:
  // The mouse position as a fraction of the width.
  float fractionAt(const VSTGUI::CPoint& where) const;
  void step(int direction);

  float live_ = 0.f;
};
