// A button with its own font and a caption of up to 127 characters centred on a rounded face.
// It paints through the VLExt painter slot, so with the cache on its face and caption are drawn
// once into the offscreen bitmap and copied until its state changes.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLNewTextButton : public VLButton, public VLLabel, public VLFontExt, public VLMeterTimer {
 public:
  static constexpr int kCaptionSize = 128;  // at most 127 characters

  // The caption is also the tip title; the font is "Arial" at the font size x scaled unit.
  VLNewTextButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                  const char* caption, float baseUnit, VLTipMan* tipManager, float fontSize);
  // Takes every setting; the copy makes its own font and timers on first use.
  VLNewTextButton(const VLNewTextButton& other);

  VSTGUI::CView* newCopy() const override { return new VLNewTextButton(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  // The face, then the caption.
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override { updateFont(); }

  // The rounded face; painted only with an off colour, a flash, or a glow while on.
  virtual void drawFace(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect);

  // At most 127 characters; null empties it.
  void setCaption(const char* text);
  const char* getCaption() const { return caption; }

  int32_t textMode = 1;  // drawHaloText mode: centred
  float textMargin = 0.f;
  VSTGUI::CColor captionColor{255, 255, 255, 255};
  char caption[kCaptionSize] = {};

 protected:
  // Paints the caption centred in rect (less the margin) with the colour.
  void drawCaptionIn(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                     const VSTGUI::CColor& colour);
};
