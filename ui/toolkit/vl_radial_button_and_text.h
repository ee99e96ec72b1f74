// A captioned radio button: a ring in front of the caption, filled while selected. A click
// selects it; only its owner sets it back to 0. It has no glow.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button_and_text.h"

class VLRadialButtonAndText : public VLButtonAndText {
 public:
  // Circle size, font size and indent in base units; no tip texts.
  VLRadialButtonAndText(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                        const char* caption, float baseUnit, VLTipMan* tipManager,
                        const VSTGUI::CColor& captionColour, int32_t circleSize, int32_t fontSize,
                        int32_t indent);

  VSTGUI::CView* newCopy() const override { return new VLRadialButtonAndText(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawGlow(VSTGUI::CDrawContext* context) override {}
  // The ring and its fill; sets the caption's indent to clear the circle.
  double paintFace(VSTGUI::CDrawContext* context) override;

  // The ring in the view's coordinates for the current scaled unit.
  VSTGUI::CRect circleRect() const;

  int32_t circleSize;
};
