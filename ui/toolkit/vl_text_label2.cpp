/*
 * Paints a fixed caption: the constructor copies the text into the view's own buffer, a zoom
 * change resizes the label font, and drawContent draws with both.
 */
#include "ui/toolkit/vl_text_label2.h"

#include <cstring>

#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

VLTextLabel2::VLTextLabel2(const CRect& rect, const char* t, int32_t size, float baseUnit)
    : VLView(rect, baseUnit), VLLabel(this), fontSize(size) {
  zd::copyUtf8Bounded(text, sizeof text, t);
  setMouseEnabled(false);
}

VLTextLabel2::VLTextLabel2(const VLTextLabel2& o) : VLView(o), VLLabel(this), fontSize(o.fontSize) {
  std::memcpy(text, o.text, sizeof text);
}

void VLTextLabel2::onZoomChanged() { updateLabelFont(fontSize * getScaledUnit()); }

void VLTextLabel2::drawContent(CDrawContext* context) {
  // An active look gives 0.5 + 0.5 * 1 = 1.0, any other 0.5.
  if (isShown())
    drawHaloText(context, getViewSize(), text, labelFont,
                 withAlpha(kWhiteCColor, 0.5 + 0.5 * (isActiveLook() ? 1 : 0)), 0, 0, false);
  setDirty(false);
}
