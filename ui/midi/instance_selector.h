// Stand-in for a "Transformer Instance" button ('tf1'..'tf3') until the MIDI views bring it: a
// plain panel. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class VLTipMan;

class InstanceSelector : public VLControl {
 public:
  InstanceSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                   float baseUnit, VLTipMan* tipManager)
      : VLControl(rect, listener, tag, baseUnit), tipManager(tipManager) {}

  VSTGUI::CView* newCopy() const override { return new InstanceSelector(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "T");
  }

  VLTipMan* tipManager;
  // The selected instance 0..2.
  uint8_t instance = 0;
};
