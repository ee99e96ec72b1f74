// A text button with a shaded body: a drop shadow, a body in the on or off colour and bevel edges,
// with the caption on it, all painted over the content.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_new_text_button.h"

class VLBeautyButton : public VLNewTextButton {
 public:
  VLBeautyButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 const char* caption, float baseUnit, VLTipMan* tipManager, float fontSize);
  // Without a tool tip.
  VLBeautyButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 const char* caption, float baseUnit, float fontSize);

  VSTGUI::CView* newCopy() const override { return new VLBeautyButton(*this); }
  // Only serves the flash's start: the body and the caption come from drawBody.
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void drawBody(VSTGUI::CDrawContext* context) override;

  // The body colour of the current state.
  VSTGUI::CColor bodyColour() const;
  // The caption colour of the current state: it turns away from the flash colour while the body
  // flashes.
  VSTGUI::CColor captionColour() const;

  // Style factors; the last three shape the edges.
  float styleA = 0.2f;
  float styleB = 0.07f;
  float darkEdgeAlpha = 0.25f;
  float lightEdgeAlpha = 0.1f;
  float edgeScale = 1.f;
};
