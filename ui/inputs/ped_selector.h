// Stand-in for the pedal kind picker ('sel') until the input views bring it: it keeps the
// catalogue and the three input-mode choosers the editor hands it, and paints a plain panel. Its
// value is the pedal kind / 127. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLAnimatedView;

class PedSelector : public VLControl {
 public:
  PedSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
              int32_t tag = zd::charTag("sel"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {}

  VSTGUI::CView* newCopy() const override { return new PedSelector(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Pedal kinds");
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  void setModeChoosers(VLAnimatedView* first, VLAnimatedView* second, VLAnimatedView* third) {
    modeChoosers[0] = first;
    modeChoosers[1] = second;
    modeChoosers[2] = third;
  }

  SVGPathView* artwork = nullptr;
  VLAnimatedView* modeChoosers[3] = {};
};
