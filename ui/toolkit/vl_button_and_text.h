// A button that paints a one-line caption with the halo text painter; the base of the check box,
// the radio button, the text buttons and the artwork check box. Its draw does not use the
// offscreen cache: it paints a face (nothing here), then the caption after it, then the glow.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLButtonAndText : public VLButton, public VLLabel {
 public:
  static constexpr int kCaptionSize = 50;  // at most 49 characters
  // Caption colour of a disabled or dimmed caption.
  static constexpr VSTGUI::CColor kGreyCaption{127, 127, 127, 255};

  // The caption is copied up to 49 characters (null leaves it empty); both caption colours take
  // the one colour; indent and font size in base units.
  VLButtonAndText(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                  const char* caption, float baseUnit, const VSTGUI::CColor& captionColour,
                  int32_t fontSize, int32_t indent, VLTipMan* tipManager, const char* tipTitle,
                  const char* onText, const char* offText);
  VLButtonAndText(const VLButtonAndText& other);

  VSTGUI::CView* newCopy() const override { return new VLButtonAndText(*this); }
  void draw(VSTGUI::CDrawContext* context) override;
  void drawContent(VSTGUI::CDrawContext* context) override { paintFace(context); }
  // Creates the caption font on first use and sizes it to the font size x scaled unit.
  void onZoomChanged() override;

  // Painters, called by draw in this order: the face (its result moves the caption right), the
  // hook before the caption, the caption, the hook after it.
  virtual double paintFace(VSTGUI::CDrawContext* context) { return 0; }
  virtual void drawBeforeCaption(VSTGUI::CDrawContext* context) {}
  virtual void drawCaption(VSTGUI::CDrawContext* context, double shift);
  virtual void drawAfterCaption(VSTGUI::CDrawContext* context) {}

  // Ignored for null or for 50 characters or more. The first min(length, compareLimit)
  // characters (-1: 50) are compared with the caption: when they match and both have the same
  // length nothing happens; otherwise the caption is replaced and redrawn.
  void setText(const char* text, int32_t compareLimit = -1);
  const char* getText() const { return caption; }
  // The font follows at the next zoom change or attach.
  void setFontSize(float size);
  void setFontColor(const VSTGUI::CColor& colour);

  // The caption colour of the current state: the on colour when on or single-coloured, grey when
  // the active look is off.
  VSTGUI::CColor captionColour() const;

  char caption[kCaptionSize] = {};
  int32_t indent;
  bool twoColourCaption = true;
  float fontSize;
  VSTGUI::CColor onCaptionColor;
  VSTGUI::CColor offCaptionColor;
};
