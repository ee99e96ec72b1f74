/*
 * Strokes a frame fitted into the view and centres a question mark in it; the value plays no part
 * in the picture.
 */
#include "ui/toolkit/vl_manual_button.h"

using namespace VSTGUI;

VLManualButton::VLManualButton(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "Open Manual", tipManager, "---", "---") {
  momentary = true;
}

void VLManualButton::drawContent(CDrawContext* context) {
  const CRect r = fitAspectRect(scaleRect(getViewSize(), 0.6), 0.8, kAlignCenter);
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->addRect(r);
  strokeGlyph(context, path, withAlpha(iconColor, 0.9));
  // The text size follows the fitted frame, not the base unit: a frame 20 units high gives a size
  // of 16.
  context->setFont(kNormalFont, r.getHeight() * 0.8);
  context->setFontColor(withAlpha(kWhiteCColor, 0.9));
  context->drawString("?", r, kCenterText);
}
