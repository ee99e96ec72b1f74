// Stand-in for the pedal view until the input views bring it: it keeps the catalogue, its back
// colour and the pedal kind it shows (the input page reads it as the current pedal kind), and
// paints a plain panel. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class Ped : public VLView {
 public:
  // textsShown: whether the numbers of values 1 and 2 are shown.
  Ped(const VSTGUI::CRect& rect, float baseUnit, bool textsShown)
      : VLView(rect, baseUnit), textsShown(textsShown) {}

  VSTGUI::CView* newCopy() const override { return new Ped(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Pedal");
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  void setBackColour(const VSTGUI::CColor& colour) { backColour = colour; }
  void setPedalKind(int pedalKind) { kind = pedalKind; }
  int pedalKind() const { return kind; }

  SVGPathView* artwork = nullptr;
  VSTGUI::CColor backColour;
  bool textsShown;

 private:
  int kind = 0;
};
