// The general text button: a captioned button with a painted body in one of several styles, a
// centred or indented caption, and a decaying activity highlight (VLMeterTimer) that owners
// trigger. Style 4 is the tab look of page bars and selectors: no body, an underline.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button_and_text.h"

class VLTextButton : public VLButtonAndText, public VLMeterTimer {
 public:
  // Body styles.
  enum Style : int32_t {
    kStyleRoundFrame = 0,   // bevel ring
    kStyleRaised = 1,       // raised frame filled with the body colour
    kStyleInset = 2,        // recessed frame
    kStyleNoFrame = 3,      // the body alone
    kStyleTab = 4,          // an underline, no body
    kStyleRaisedGloss = 5,  // raised edges with gloss
  };
  // Caption places.
  enum CaptionAlignment : int32_t { kCaptionIndented = 0, kCaptionCentred = 1 };
  // The activity highlight restarts its timer this long after a trigger.
  static constexpr uint32_t kMeterStartMs = 200;

  // The font size is truncated to whole units; on and off colour are the body's colours at full
  // and zero strength (kNoColor as off colour paints nothing while off).
  VLTextButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               const char* caption, float baseUnit, const VSTGUI::CColor& captionColour,
               const VSTGUI::CColor& offColour, const VSTGUI::CColor& onColour, float fontSize,
               VLTipMan* tipManager, const char* tipTitle, const char* onText, const char* offText,
               int32_t style);
  // Takes every setting; the copy makes its own timers on first use.
  VLTextButton(const VLTextButton& other);

  VSTGUI::CView* newCopy() const override { return new VLTextButton(*this); }
  // The meter's ticks decay the highlight; everything else as a button.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  // Passed on only when the state changes.
  void setMouseEnabled(bool state) override;
  // The gloss of an inset frame.
  void drawGlow(VSTGUI::CDrawContext* context) override;
  void drawCaption(VSTGUI::CDrawContext* context, double shift) override;
  // The body by style.
  double paintFace(VSTGUI::CDrawContext* context) override;

  void setStyle(int32_t style);
  void setBodyHidden(bool hidden);
  void setInsetFrame(bool on);
  void setTextAlignment(int32_t alignment);
  void setTextOffsetX(float offset);
  void setRadioMode(bool on) { radioMode = on; }

  // The body colour and strength of the current state, as the body painter uses them.
  VSTGUI::CColor bodyColour(double* strength = nullptr) const;

  VSTGUI::CColor bodyOnColor;
  VSTGUI::CColor bodyOffColor;
  bool bodyHidden = false;
  bool insetFrame = false;
  int32_t style;
  int32_t captionAlignment = kCaptionCentred;
  float textOffset = 0.f;
  bool descenderLift = true;

 private:
  void paintTab(VSTGUI::CDrawContext* context, const VSTGUI::CRect& inner, double strength);
  // Restarts the meter's timer after a trigger.
  void serveMeterStart();
};
