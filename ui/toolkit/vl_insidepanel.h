// The recessed rounded fill behind the meter and range composite: a unit smaller than its view,
// with a corner of a whole number of units. It lets every mouse event pass to the views beneath.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLInsidePanel : public VLView {
 public:
  VLInsidePanel(const VSTGUI::CRect& rect, float baseUnit, const VSTGUI::CColor& colour,
                int32_t cornerRadius)
      : VLView(rect, baseUnit), cornerRadius(cornerRadius), colour(colour) {}
  VLInsidePanel(const VLInsidePanel& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLInsidePanel(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  // Follows the frame's width only: the view rectangle becomes the design rectangle times frame
  // width / design frame width, in whole units. The scaled unit stays as built: the owner builds
  // a new panel when its own size changes.
  void checkRescale() override;

  int32_t cornerRadius;  // in base units
  VSTGUI::CColor colour;
};
