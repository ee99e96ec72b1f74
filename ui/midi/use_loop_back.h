// The "Loop USB MIDI" toggle of the routing page's one- and four-input families: a button that
// draws the loop artwork, bright while on and faded while off. Press handling, value and
// notification are the button's; its tag reaches the editor, which sends the loop command.
#pragma once
#include "ui/toolkit/vl_button.h"

class SVGPathView;

class Use_LoopBack : public VLButton {
 public:
  Use_LoopBack(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit, const char* tipTitle, VLTipMan* tipManager);

  VSTGUI::CView* newCopy() const override { return new Use_LoopBack(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Not owned; without one nothing is drawn.
  void setArtwork(SVGPathView* catalogue);

 private:
  SVGPathView* artwork_ = nullptr;
};
