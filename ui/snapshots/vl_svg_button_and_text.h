// A captioned button with an artwork in front of its caption (the snapshot page's "New"
// button): an optional raised body, the artwork fitted at the left and grown a little by the
// press pulse, in its own colours unless a hover or tint colour is set, then the caption to the
// right of the artwork.
#pragma once
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_button_and_text.h"

class VLSVG_ButtonAndText : public VLButtonAndText, public VLSVG_Common {
 public:
  // Caption font 12; artwork scale `scale`; tint colour kNoColor for none.
  VLSVG_ButtonAndText(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                      const char* caption, VLPathContainer* artwork,
                      const VSTGUI::CColor& tintColour, float baseUnit, VLTipMan* tipManager,
                      const char* tipTitle, const char* onText, const char* offText, float scale);
  VLSVG_ButtonAndText(const VLSVG_ButtonAndText& other);

  VSTGUI::CView* newCopy() const override { return new VLSVG_ButtonAndText(*this); }
  // The body and the artwork; returns how far the caption moves right.
  double paintFace(VSTGUI::CDrawContext* context) override;

  // The rect the artwork is drawn into for the current state (empty without an artwork).
  VSTGUI::CRect artworkBox(VSTGUI::CDrawContext* context) const;

  bool hasBody = true;
};
