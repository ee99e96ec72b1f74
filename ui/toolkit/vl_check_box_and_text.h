// A captioned check box: a small recessed box with a tick in front of the caption. It has no
// glow; it flashes its whole rect instead when the flash runs.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button_and_text.h"

class VLCheckBoxAndText : public VLButtonAndText {
 public:
  // Box size, font size and box offset are in base units; the box size and the font size are
  // truncated to whole units.
  VLCheckBoxAndText(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                    const char* caption, float baseUnit, const VSTGUI::CColor& captionColour,
                    const VSTGUI::CColor& boxColour, float boxSize, float fontSize, float boxOffset,
                    int32_t indent, VLTipMan* tipManager, const char* tipTitle, const char* onText,
                    const char* offText);

  VSTGUI::CView* newCopy() const override { return new VLCheckBoxAndText(*this); }
  // The button's press; the tip then shows the new state.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawGlow(VSTGUI::CDrawContext* context) override {}
  // The box, and the tick while on; the caption starts after the box.
  double paintFace(VSTGUI::CDrawContext* context) override;

  // The box in the view's coordinates for the current scaled unit.
  VSTGUI::CRect boxRect() const;

  int32_t boxSize;
  float boxOffset;
  VSTGUI::CColor boxColor;
  VSTGUI::CColor tickColor{212, 176, 92, 255};
};
