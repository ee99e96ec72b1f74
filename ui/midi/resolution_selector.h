// The "Max Resolution" selector of one input on the routing page: how many values per second the
// input sends (selection 0..3: 50, 125, 250 or 500). A press steps to the next rate, wrapping
// from the highest to the lowest, and reports the selection as selection / 255; the box's own
// report sets it without reporting. It shows the rate's word and four dots, the selected one
// brighter.
#pragma once
#include "ui/toolkit/vl_button.h"

class ResolutionSelector : public VLButton, public VLFontExt {
 public:
  static constexpr int kRates = 4;

  ResolutionSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                     float baseUnit, VLTipMan* tipManager);
  ResolutionSelector(const ResolutionSelector& other);

  VSTGUI::CView* newCopy() const override { return new ResolutionSelector(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Stores the selection as the box reports it (any value: one outside 0..3 shows no word and
  // no bright dot, and the next press goes to 0) and redraws; the value is not touched.
  void setSelection(int selection);
  int getSelection() const { return selection_; }
  // The tip's value text from the selection ("125 values / second"); a selection outside 0..3
  // leaves it as it was.
  void update();

 private:
  int selection_ = 1;
};
