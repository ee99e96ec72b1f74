// Stand-in for the response-curve editor with its live waveform ('curv') until the input views
// bring it: it keeps its first colour and the waveform painter's mode flag, and paints a plain
// panel. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class CubicCurveWithWaveform : public VLControl {
 public:
  CubicCurveWithWaveform(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                         int32_t tag = zd::charTag("curv"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {}

  VSTGUI::CView* newCopy() const override { return new CubicCurveWithWaveform(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Response curve");
  }

  // Each redraws.
  void setFirstColour(const VSTGUI::CColor& colour) {
    firstColour = colour;
    setDirty(true);
  }
  void setWaveformMode(bool on) {
    waveformMode = on;
    setDirty(true);
  }

  VSTGUI::CColor firstColour{255, 255, 255, 255};
  bool waveformMode = true;
};
