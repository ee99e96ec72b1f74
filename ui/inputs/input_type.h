// Stand-in for a switch-type button ('mom1'..'mom3') until the input views bring it: value 1
// "Momentary", 0 "Latch", shown as a plain panel with the state's name. The real view replaces
// this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class VLTipMan;

class InputType : public VLControl {
 public:
  InputType(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float fontSize, float baseUnit, VLTipMan* tipManager)
      : VLControl(rect, listener, tag, baseUnit), fontSize(fontSize), tipManager(tipManager) {
    setValue(1.f);
  }

  VSTGUI::CView* newCopy() const override { return new InputType(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), getValue() > 0.5f ? "Momentary" : "Latch");
  }

  float fontSize;
  VLTipMan* tipManager;
};
