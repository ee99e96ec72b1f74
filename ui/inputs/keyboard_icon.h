// Stand-in for a key-stroke icon ('kbi0'..'kbi5') until the input views bring it: a button
// without a tool tip that keeps the catalogue and paints a plain panel. The real view replaces
// this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_button.h"

class SVGPathView;

class KeyboardIcon : public VLButton {
 public:
  KeyboardIcon(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit)
      : VLButton(rect, listener, tag, baseUnit, nullptr, nullptr, nullptr, nullptr) {}

  VSTGUI::CView* newCopy() const override { return new KeyboardIcon(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Key");
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  SVGPathView* artwork = nullptr;
  uint8_t keyRecord[4] = {};
  bool lit = false;
};
