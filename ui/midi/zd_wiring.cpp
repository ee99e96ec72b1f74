/*
 * Draws the routing diagram's wiring as solid red lines, with the segments worked out from the
 * view's size at each draw.
 */
#include "ui/midi/zd_wiring.h"

using namespace VSTGUI;

ZDWriring::ZDWriring(const CRect& rect, float baseUnit) : VLView(rect, baseUnit) {
  setMouseEnabled(false);
}

void ZDWriring::drawContent(CDrawContext* context) {
  setModel(-1);
  context->setFrameColor(kRedCColor);
  context->setLineWidth(getScaledUnit());
  context->setLineStyle(kLineSolid);
  for (const WiringSegment& s : wiringSegments(getViewSize())) context->drawLine(s.a, s.b);
}
