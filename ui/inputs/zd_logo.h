// Stand-in for the window's logo ('logo') until it is drawn: a plain panel with the product's
// name. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class ZD_Logo : public VLControl {
 public:
  ZD_Logo(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
          int32_t tag = zd::charTag("logo"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {}

  VSTGUI::CView* newCopy() const override { return new ZD_Logo(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "MIDI Zandrel");
  }
};
