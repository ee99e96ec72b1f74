// The "Switch Type" button of a switch sub-input: a two-state button drawn as a glyph that
// chooses whether the switch acts momentarily (value 1, a pressed key) or latches (value 0, a
// tilted key). The editor builds one per sub-input ('mom1', 'mom2', 'mom3') and sends the value
// to the box (input_commands.h). GUI thread only.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_control_tags.h"

class InputType : public VLButton {
 public:
  static constexpr int32_t kTag1 = zd::charTag("mom1");
  static constexpr int32_t kTag2 = zd::charTag("mom2");
  static constexpr int32_t kTag3 = zd::charTag("mom3");
  static constexpr int kBodyRaised = 1;

  // glyphSize: the glyph's width in scaled units.
  InputType(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float glyphSize, float baseUnit, VLTipMan* tipManager);
  InputType(const InputType& other) = default;

  VSTGUI::CView* newCopy() const override { return new InputType(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  bool isMomentary() const { return getValue() > 0.5f; }
  void setGlossOn(bool on);

  float glyphSize;
  bool glossOn = false;
  int bodyStyle = kBodyRaised;
};
