// A vertical slider with a thin thumb. Dragging up raises the value by one full range per view
// height, Shift drags at a sixth of that speed; the drag re-anchors wherever Shift changes, so the
// value never jumps. A double-click sets the default value; a right-click released where it was
// pressed opens the help pop-up.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

class VLVertSlider : public VLControl, public VLTipExt, public VLFontExt {
 public:
  // Fine drags run at 1/6 of the normal speed.
  static constexpr double kFineDivisor = 6.;

  struct Setup {
    float thumbHeight = 2.f;    // pixels
    float initialValue = 0.5f;  // also the default value
    VLTipMan* tipManager = nullptr;
    const char* tipTitle = nullptr;
    float baseUnit = 1.f;
    // The help pop-up; without one the slider takes the frame's when it is attached.
    VLHelpHost* helpHost = nullptr;
  };

  VLVertSlider(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               const Setup& setup);
  VLVertSlider(const VLVertSlider& other);

  VSTGUI::CView* newCopy() const override { return new VLVertSlider(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseCancel() override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onZoomChanged() override { updateFont(); }

  bool isPressed() const { return pressed_; }
  bool isFineMode() const { return fineMode_; }
  const VSTGUI::CRect& getThumbRect() const { return thumbRect_; }

  float thumbHeight;  // pixels
  bool barShown = true;
  bool backgroundShown = true;
  VSTGUI::CColor backgroundColour{0, 0, 0, 255};

 private:
  // Takes the drag anchor at the point: the drag then runs from the current value.
  void anchorAt(const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);
  // True when the two values differ at the slider's precision (any difference without one).
  bool differsAtPrecision(float a, float b) const;
  void setPressed(bool pressed);
  void showDragTip();
  // Ends the press: the tip's hover, the edit and the pressed look.
  void endPress();

  bool pressed_ = false;
  bool fineMode_ = false;
  float lastDragValue_ = 0.f;
  float dragStartValue_ = 0.f;
  VSTGUI::CPoint dragAnchor_;
  VSTGUI::CRect thumbRect_;
  VSTGUI::CPoint pressPoint_;
};
