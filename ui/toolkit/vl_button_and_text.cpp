/*
 * Adds a caption to the button and replaces its draw. The first draw captures the design geometry
 * and later ones check for a rescale, so the scaled unit is settled before anything is painted.
 * The width returned by the face moves the caption right, and the glow goes over both instead of
 * under them.
 */
#include "ui/toolkit/vl_button_and_text.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {
// Copies at most size - 1 characters and terminates.
void copyCaption(char* dest, size_t size, const char* src) {
  // Emptied first so that a null source still leaves a valid string. strncpy writes no terminator
  // when the source fills the buffer, hence the explicit one at the end.
  dest[0] = 0;
  if (!src) return;
  std::strncpy(dest, src, size - 1);
  dest[size - 1] = 0;
}

// Accepts only printable ASCII. A single other byte, such as one from a UTF-8 umlaut, keeps
// drawCaption from painting the whole caption.
bool isCaptionText(const char* text) {
  for (const char* p = text; *p; ++p)
    if (*p < ' ' || *p > '~') return false;
  return true;
}
}  // namespace

VLButtonAndText::VLButtonAndText(const CRect& rect, IControlListener* listener, int32_t tag,
                                 const char* text, float baseUnit, const CColor& captionColour,
                                 int32_t size, int32_t indentUnits, VLTipMan* tipManager,
                                 const char* tipTitle, const char* onText, const char* offText)
    : VLButton(rect, listener, tag, baseUnit, tipTitle, tipManager, onText, offText),
      VLLabel(this),
      indent(indentUnits),
      fontSize(static_cast<float>(size)),
      onCaptionColor(captionColour),
      offCaptionColor(captionColour) {
  copyCaption(caption, sizeof caption, text);
}

VLButtonAndText::VLButtonAndText(const VLButtonAndText& o)
    : VLButton(o),
      VLLabel(o),
      indent(o.indent),
      twoColourCaption(o.twoColourCaption),
      fontSize(o.fontSize),
      onCaptionColor(o.onCaptionColor),
      offCaptionColor(o.offCaptionColor) {
  // The label must serve this copy, not the button it was copied from.
  labelOwner = this;
  std::memcpy(caption, o.caption, sizeof caption);
}

void VLButtonAndText::onZoomChanged() { updateLabelFont(fontSize * getScaledUnit()); }

void VLButtonAndText::setText(const char* text, int32_t compareLimit) {
  if (!text) return;
  const size_t length = std::strlen(text);
  if (length >= kCaptionSize) return;
  const size_t limit = compareLimit < 0 ? kCaptionSize : static_cast<size_t>(compareLimit);
  // Equal length is needed besides the matching prefix. With a limit of 3, "Gain 1" and "Gain 2"
  // count as the same and the old caption stays.
  if (std::strncmp(caption, text, std::min(length, limit)) == 0 && std::strlen(caption) == length)
    return;
  copyCaption(caption, sizeof caption, text);
  setDirty(true);
}

void VLButtonAndText::setFontSize(float size) {
  fontSize = size;
  setDirty(true);
}

void VLButtonAndText::setFontColor(const CColor& c) {
  if (c == onCaptionColor && c == offCaptionColor) return;
  onCaptionColor = offCaptionColor = c;
  setDirty(true);
}

CColor VLButtonAndText::captionColour() const {
  if (!isActiveLook()) return kGreyCaption;
  return getValue() > 0.5f || !twoColourCaption ? onCaptionColor : offCaptionColor;
}

void VLButtonAndText::draw(CDrawContext* context) {
  if (!context) return;
  if (isGeometryCaptured())
    checkRescale();
  else
    captureDesignGeometry();
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  if (isShown()) {
    serveFlashStart();
    const double shift = paintFace(context);
    drawBeforeCaption(context);
    drawCaption(context, shift);
    drawAfterCaption(context);
    if (glowEnabled) drawGlow(context);
  }
  setDirty(false);
}

void VLButtonAndText::drawCaption(CDrawContext* context, double shift) {
  if (!caption[0] || !isCaptionText(caption)) return;
  CRect r = getViewSize();
  // With a shift of 20, an indent of 4 and a scaled unit of 1.5 the caption moves right by 26.
  r.offset(shift + indent * getScaledUnit(), 0);
  drawHaloText(context, r, caption, labelFont, captionColour(), 0, 0);
}
