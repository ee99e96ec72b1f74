// The transpose overlay: while the box asks for it (its transpose display report), a darkened
// panel with the transpose picture covers the lower part of the editor. It only draws and tells
// its listener of a click (the editor attaches no command to it); the transpose amount itself is
// shown by the routing page's "Transpose" field. TransposeOverlay keeps at most one of them.
#pragma once
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class Transpose : public VLControl, public VLLabel {
 public:
  Transpose(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float baseUnit);
  Transpose(const Transpose& other);

  VSTGUI::CView* newCopy() const override { return new Transpose(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  // Tells the listener; the click is taken.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;

  // Not owned; without one only the darkened panel is drawn.
  void setArtwork(SVGPathView* catalogue);

 private:
  SVGPathView* artwork_ = nullptr;
};
