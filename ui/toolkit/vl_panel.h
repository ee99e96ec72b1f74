// A rectangle filled in one colour. It has no value and lets every mouse event pass to the views
// beneath it.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLPanel : public VLView {
 public:
  VLPanel(const VSTGUI::CRect& rect, const VSTGUI::CColor& colour, float baseUnit)
      : VLView(rect, baseUnit), colour(colour) {}
  VLPanel(const VLPanel& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLPanel(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  VSTGUI::CColor colour;
};
