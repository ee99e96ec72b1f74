// Stand-in for the gesture switches ('GSTR') until the input views bring them: a plain panel. The
// real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class GestureSwitches : public VLControl {
 public:
  GestureSwitches(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                  int32_t tag = zd::charTag("GSTR"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {}

  VSTGUI::CView* newCopy() const override { return new GestureSwitches(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Gestures");
  }
};
