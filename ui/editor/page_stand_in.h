// A page or overlay of the window whose own view comes with a later part of the editor (routing,
// Transformer, snapshots, firmware, the input activation overlay, Transpose): a panel in the
// page's background colour with the page's name, so that switching pages, enabling and
// screenshots work with the window as it is. It takes no clicks.
#pragma once
#include <string>

#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class PageStandIn : public VLView {
 public:
  PageStandIn(const VSTGUI::CRect& rect, float baseUnit, const char* name,
              const VSTGUI::CColor& background)
      : VLView(rect, baseUnit), name_(name), background_(background) {
    setMouseEnabled(false);
  }

  const std::string& name() const { return name_; }
  void drawContent(VSTGUI::CDrawContext* context) override {
    if (!context) return;
    if (background_.alpha != 0) {
      context->setFillColor(background_);
      context->drawRect(getViewSize(), VSTGUI::kDrawFilled);
    }
    zd::drawPlaceholder(context, *this, getViewSize(), name_.c_str());
  }

 private:
  std::string name_;
  VSTGUI::CColor background_;
};
