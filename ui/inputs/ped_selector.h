// The pedal kind picker at the top of the input page: four small pictures (continuous rocker
// pedal, sustain pedal, hi-hat pedal, footswitch) of which the user picks what is plugged into the
// current input. The chosen cell and the one under the pointer are underlined in red. A click sets
// the value to the cell's kind / 127 and tells the listener, which sends the kind to the box. The
// rarer kinds 4..8 are chosen elsewhere; while one of them is set no cell is underlined.
#pragma once
#include <array>
#include <cstdint>

#include "ui/inputs/draw_pedals.h"
#include "ui/inputs/input_tags.h"
#include "ui/toolkit/vl_view.h"

class PedSelector : public VLControl, public DrawPedals {
 public:
  static constexpr int kCells = 4;
  static constexpr VSTGUI::CColor kBody{204, 204, 204, 255};  // white blended 20 % toward black

  PedSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
              int32_t tag = zd::inputs::kPedalKindTag, float baseUnit = 1.f);
  PedSelector(const PedSelector& other);
  PedSelector& operator=(const PedSelector&) = delete;
  ~PedSelector() override;

  VSTGUI::CView* newCopy() const override { return new PedSelector(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // The kind the value names: int(value x 127 + 0.5).
  int chosenKind() const;
  int getHoverIndex() const { return hoverIndex; }
  // The cells as the last paint placed them; empty before the first paint.
  const VSTGUI::CRect& hitRect(int cell) const { return hitRects[size_t(cell)]; }

 private:
  // The cell containing the point, the higher one on a shared edge; -1 for none.
  int cellAt(const VSTGUI::CPoint& where) const;

  std::array<VSTGUI::CRect, kCells> hitRects{};
  int hoverIndex = -1;
};
