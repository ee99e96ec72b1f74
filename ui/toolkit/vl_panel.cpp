/*
 * Fills the view's whole rectangle with its colour, without an outline.
 */
#include "ui/toolkit/vl_panel.h"

using namespace VSTGUI;

void VLPanel::drawContent(CDrawContext* context) {
  if (!context) return;
  context->setFillColor(colour);
  context->drawRect(getViewSize(), kDrawFilled);
}
