// The small arrow beside a numeric field: a momentary button drawn as a triangle, whose wheel
// events go to the field it steps.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLControlArrow : public VLButton {
 public:
  enum Direction : int32_t { kLeft = -1, kRight = 1 };

  // On and off colour are the colour; no tip, no glow.
  VLControlArrow(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 float baseUnit, int32_t direction, const VSTGUI::CColor& colour);
  VSTGUI::CView* newCopy() const override { return new VLControlArrow(*this); }
  // Forwarded unchanged to the target; not handled without one.
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // The view the wheel goes to (not owned; its owner keeps it as long as the arrow).
  void setTarget(VSTGUI::CView* view) { target = view; }
  VSTGUI::CView* getTarget() const { return target; }
  int32_t getDirection() const { return direction; }

 private:
  VSTGUI::CView* target = nullptr;
  int32_t direction;
};
