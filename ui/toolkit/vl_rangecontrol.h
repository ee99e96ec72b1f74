// A horizontal two-handle range over a track, with a red line at the live input value and its
// voltage read-out. The handle nearer the mouse is the active one; a drag moves it, keeping the
// offset at which it was grabbed. Low and high are each kept in 0..1 and never reordered: the
// low handle may be dragged past the high one.
//
// The kit value tells the listener which handle moved: 0 the low handle, 1 the high one; the
// listener reads the handle with getLowValue / getHighValue. The wheel steps the active handle
// (the high one when none is) by 1 / 2^bits when precision bits are set.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_rangehandles.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

class VLRangeControl : public VLControl, public VLTipExt, public VLFontExt {
 public:
  // The read-out shows the live value on a 3.3 V scale; the handle tips on a 5 V scale.
  static constexpr double kLiveVolts = 3.3;
  static constexpr double kHandleVolts = 5.;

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
  VSTGUI::CMouseEventResult onMouseCancel() override;
  // The kit's min and max set the handles as given (a handle outside 0..1 draws the track only).
  void setMin(float value) override;
  void setMax(float value) override;
  // One step of 1 / 2^bits of the active handle (the high one when none is active).
  void stepUp() override;
  void stepDown() override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onZoomChanged() override { updateFont(); }

  // Clamped to 0..1.
  void setLowValue(float v);
  void setHighValue(float v);
  float getLowValue() const { return handles_.low; }
  float getHighValue() const { return handles_.high; }
  // Stored as given; the painter draws it clamped to 0..1 and keeps it so.
  void setLiveValue(float v);
  float getLiveValue() const { return live_; }
  const VLRangeHandles& getHandles() const { return handles_; }

  VSTGUI::CColor handleColour;
  VSTGUI::CColor trackColour;

 private:
  // The mouse position as a fraction of the width.
  float fractionAt(const VSTGUI::CPoint& where) const;
  // Tells the listener that the handle moved (kit value 0 low, 1 high); true when the control
  // must stop at once (see VLControl::notifyListenerMayStop).
  bool reportHandle(VLRangeHandles::Handle handle);
  void step(int direction);

  VLRangeHandles handles_;
  float live_ = 0.f;
};
