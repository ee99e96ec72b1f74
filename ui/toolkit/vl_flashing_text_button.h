// A latching text button that blinks its body every half second while it is on. It has no hover
// glow, pulse or flash of its own.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_text_button.h"

class VLFlashingTextButton : public VLTextButton {
 public:
  static constexpr uint32_t kBlinkMs = 500;

  // As a text button; tip texts and style are optional (no tips and style 0 by default).
  VLFlashingTextButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                       const char* caption, float baseUnit, const VSTGUI::CColor& captionColour,
                       const VSTGUI::CColor& offColour, const VSTGUI::CColor& onColour,
                       float fontSize, VLTipMan* tipManager, const char* tipTitle = nullptr,
                       const char* onText = nullptr, const char* offText = nullptr,
                       int32_t style = kStyleRoundFrame);
  // Takes every setting and the phase, but no blink timer.
  VLFlashingTextButton(const VLFlashingTextButton& other);
  ~VLFlashingTextButton() override;

  VSTGUI::CView* newCopy() const override { return new VLFlashingTextButton(*this); }
  // Left press toggles, tells the listener and starts or stops the blinking.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  // The blink timer flips the phase; other timers as a text button.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  double paintFace(VSTGUI::CDrawContext* context) override;

  // The body's strength: phase x 0.9 (x 1.0 hovered) while on; 0.3 hovered, else 0.1, while off.
  float blinkStrength() const;
  bool getBlinkPhase() const { return blinkPhase; }
  VSTGUI::CVSTGUITimer* getBlinkTimer() const { return blinkTimer; }

 private:
  VSTGUI::CVSTGUITimer* blinkTimer = nullptr;  // owned
  bool blinkPhase = false;
};
