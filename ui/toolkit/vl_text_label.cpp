/*
 * Shows a text whose arrival is separated from its display: setText parks it in pendingText, and
 * draw hands it to the kit label before anything is painted. paint then works out the frame
 * colour, the faded text colour and the zoomed font afresh, so a state change between paints needs
 * no more than a dirty mark. Timer ticks reach the meter part through notify and lower the level
 * that decides the red frame.
 */
#include "ui/toolkit/vl_text_label.h"

#include <cstring>

#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

VLTextLabel::VLTextLabel(const CRect& rect, const char* text, float size, float baseUnit,
                         bool background, CColor fontColour)
    : CTextLabel(rect, text, nullptr, 0),
      VLMeterTimer(this),
      VLExt(this, rect, baseUnit),
      fontSize(size),
      drawBackground(background),
      labelColour(fontColour) {
  CParamDisplay::setFontColor(fontColour);
  setMouseEnabled(true);
}

VLTextLabel::VLTextLabel(const VLTextLabel& o)
    : CTextLabel(o),
      VLMeterTimer(this),
      VLExt(o),
      fontSize(o.fontSize),
      drawBackground(o.drawBackground),
      labelColour(o.labelColour),
      frameColour(o.frameColour) {
  // The meter timer marks dirty whatever getExtOwner returns, so the copied VLExt has to name this
  // label and not the source.
  setExtOwner(this);
  // VLMeterTimer cannot be copied and was built anew, so its settings are carried over by hand
  // below; the source's running timer and current level stay behind.
  std::memcpy(pendingText, o.pendingText, sizeof pendingText);
  decay = o.decay;
  period = o.period;
  decayPeriod = o.decayPeriod;
  mode = o.mode;
}

VLTextLabel::~VLTextLabel() {
  if (font) font->forget();
  font = nullptr;
  releaseCachedBitmap();
}

void VLTextLabel::setText(const char* text, bool redraw) {
  pendingText[kPendingSize - 1] = 0;
  // The bound of 1023 leaves room for 1022 bytes and a terminator; the last byte of the buffer
  // lies outside it and is zeroed above.
  if (text) zd::copyUtf8Bounded(pendingText, kMaxTextLength + 1, text);
  if (redraw) setDirty(true);
}

void VLTextLabel::setDrawBackground(bool flag) {
  if (flag == drawBackground) return;
  drawBackground = flag;
  setDirty(true);
}

void VLTextLabel::setFontColor(CColor colour) {
  if (colour != labelColour) {
    labelColour = colour;
    setDirty(true);
  }
  // The kit's colour is written directly: it holds the faded colour between paints, and a
  // colour that did not change must not make the label dirty.
  fontColor_ = colour;
}

void VLTextLabel::setFrameColor(CColor colour) {
  if (colour == frameColour) return;
  frameColour = colour;
  CParamDisplay::setFrameColor(colour);
}

CMessageResult VLTextLabel::notify(CBaseObject* sender, IdStringPtr message) {
  VLMeterTimer::notify(sender, message);
  return kMessageNotified;
}

bool VLTextLabel::attached(CView* parent) {
  takeHelpViewFrom(parent);
  CTextLabel::attached(parent);
  onAttached();
  onZoomChanged();
  return true;
}

void VLTextLabel::draw(CDrawContext* context) {
  if (pendingText[0]) {
    pendingText[kPendingSize - 1] = 0;
    CTextLabel::setText(pendingText);
    // An empty first byte is the mark for "nothing pending", so the next draw leaves the kit's
    // text alone.
    pendingText[0] = 0;
  }
  drawView(context);
}

CMouseEventResult VLTextLabel::onMouseDown(CPoint& where, const CButtonState& buttons) {
  return buttons.isRightButton() ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult VLTextLabel::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isRightButton()) return kMouseEventNotHandled;
  // localToFrame changes its argument in place; the copy keeps the caller's point as it was.
  CPoint anchor(where);
  localToFrame(anchor);
  if (VLHelpHost* host = getHelpHost()) host->toggleFor(this, anchor);
  return kMouseEventHandled;
}

void VLTextLabel::onZoomChanged() {
  // The size of 0 is a placeholder that the next statement replaces.
  if (!font) font = new CFontDesc("Arial", 0, kNormalFace);
  font->setSize(fontSize * getScaledUnit());
  CParamDisplay::setFont(font);
}

void VLTextLabel::paint(CDrawContext* context, const CRect&) {
  const CRect& size = getViewSize();
  context->setFillColor(drawBackground ? backColor_ : kTransparentCColor);
  // The kit's frame colour is the one its background is framed in: the label's own, red while
  // the activity frame shows.
  frameColor_ = level > kFrameLevel ? kRedCColor : frameColour;
  context->setFrameColor(frameColor_);
  if (level > kFrameLevel) {
    context->setLineWidth(1);
    CRect frame(size);
    // Half the line width inwards keeps the whole stroke inside the view.
    frame.inset(0.5, 0.5);
    context->drawRect(frame, kDrawStroked);
  }
  setFontColor(labelColour);
  // In tenths, so that disabled and dimmed together give exactly 0.2.
  const int tenths = 10 - (isEnabled() ? 0 : 5) - (isDimmed() ? 3 : 0);
  // Disabled alone gives 10 - 5 = 5 tenths, a factor of 0.5; dimmed alone gives 0.7.
  fontColor_ = withAlpha(labelColour, tenths / 10.0);
  onZoomChanged();
  if (drawBackground) drawBack(context);
  context->setFontColor(labelColour);
  if (!truncateValid_) calculateTruncatedText(context);
  drawPlatformText(context, truncatedText_.empty() ? text_.c_str() : truncatedText_.c_str());
  setDirty(false);
}
