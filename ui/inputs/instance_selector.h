// The Transformer instance button of the input page: the box runs three Transformer instances,
// and the function types that act on the Transformer exist once per instance (22..24, 25..27,
// 28..30, 31..33, 40..42). The page shows the group's base type and this button; each click steps
// the selection 1st, 2nd, 3rd, 1st ... and tells the listener, which sends the base type plus
// the selection. The button shows "1st", "2nd" or "3rd" over three dots, and its tool tip
// "Transformer Instance" names the instance.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_control_tags.h"

class VLTipMan;

namespace zd::inputs {

// The three selectors of the input page, one per sub-input panel.
inline constexpr int32_t kInstanceTag1 = charTag("tf1");
inline constexpr int32_t kInstanceTag2 = charTag("tf2");
inline constexpr int32_t kInstanceTag3 = charTag("tf3");

// The sub-input 0..2 a selector's tag names, -1 for any other tag.
constexpr int subInputOfInstanceTag(int32_t tag) {
  return tag == kInstanceTag1 ? 0 : tag == kInstanceTag2 ? 1 : tag == kInstanceTag3 ? 2 : -1;
}

}  // namespace zd::inputs

class InstanceSelector : public VLButton, public VLFontExt {
 public:
  static constexpr int kInstances = 3;
  static constexpr double kFontSize = 9.;

  // Selection 0 (1st); the control value is selection / 255.
  InstanceSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                   float baseUnit, VLTipMan* tipManager);
  InstanceSelector(const InstanceSelector& other);

  VSTGUI::CView* newCopy() const override { return new InstanceSelector(*this); }

  // 0..2.
  int selection() const { return selection_; }
  // Shows instance 0..2 without changing the control value and without telling the listener;
  // redraws only on a change. Any other number is ignored.
  void setSelection(int instance);
  // The tip's off-text names the selected instance ("1st Instance" ...).
  void update();
  // The value the listener sends for a group's base function type: (base + selection) / 127.
  float functionTypeValue(int baseType) const;

  // A click steps the selection and tells the listener. Hidden or disabled: nothing. A right
  // press opens the help when the frame has one; without it, it steps like a left press but
  // shows no tip and reports the event not handled.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

 private:
  int selection_ = 0;
};
