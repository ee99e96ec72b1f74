/*
 * Draws a control's value, or a fixed label, as text over a background. CParamDisplay::draw makes
 * the text from the value, then calls drawBack and drawPlatformText; CTextLabel::draw uses the
 * same two steps with its own string, cut to the view's width if a truncate mode is set. The cut
 * needs a drawing context to measure with, so it is put off until drawing and then kept, with
 * truncateValid_ telling whether it still holds. Setters return early on an unchanged value, so
 * they cause no needless redraw.
 */
#include <cstdio>

#include "platform/gui/ctextlabel.h"

namespace VSTGUI {

// A display starts without a listener and with tag -1.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32 style)
    : CControl(size, nullptr, -1, background), font_(kNormalFont.get()), style_(style) {}

CParamDisplay::CParamDisplay(const CParamDisplay& p)
    : CControl(p),
      font_(p.font_),
      fontColor_(p.fontColor_),
      backColor_(p.backColor_),
      frameColor_(p.frameColor_),
      shadowColor_(p.shadowColor_),
      horiAlign_(p.horiAlign_),
      textInset_(p.textInset_),
      style_(p.style_),
      frameWidth_(p.frameWidth_),
      roundRectRadius_(p.roundRectRadius_),
      antialias_(p.antialias_),
      precision_(p.precision_),
      valueToString_(p.valueToString_) {}

CParamDisplay::~CParamDisplay() = default;

void CParamDisplay::setFont(CFontDesc* font) {
  // Null is ignored, so a font once set can't be taken away here.
  if (!font || font == font_.get()) return;
  font_ = font;
  setDirty();
}

void CParamDisplay::setFontColor(CColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  setDirty();
}

void CParamDisplay::setBackColor(CColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  setDirty();
}

void CParamDisplay::setFrameColor(CColor color) {
  if (color == frameColor_) return;
  frameColor_ = color;
  setDirty();
}

void CParamDisplay::setShadowColor(CColor color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  setDirty();
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
  if (align == horiAlign_) return;
  horiAlign_ = align;
  setDirty();
}

void CParamDisplay::setTextInset(const CPoint& p) {
  if (p == textInset_) return;
  textInset_ = p;
  setDirty();
}

void CParamDisplay::setStyle(int32 style) {
  if (style == style_) return;
  style_ = style;
  setDirty();
}

void CParamDisplay::draw(CDrawContext* context) {
  std::string text;
  // The callback may decline by returning false; the value is then printed as a number, so 0.5
  // with precision 2 gives "0.50". Text the callback wrote before declining is overwritten.
  if (!valueToString_ || !valueToString_(value_, text, this)) {
    char buffer[64];
    // Bounded by the buffer: at most 63 characters and the terminator are kept.
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(precision_),
                  static_cast<double>(value_));
    text = buffer;
  }
  drawBack(context);
  drawPlatformText(context, text.c_str());
  // Comes last, as it records the value just shown as the old value, which makes the control count
  // as drawn.
  setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack) {
  // A bitmap stands in for everything else: with one, neither fill nor frame nor 3D edges are
  // drawn. The bitmap passed in goes before the control's own.
  CBitmap* back = newBack ? newBack : background_.get();
  if (back) {
    context->drawBitmap(back, size_);
    return;
  }
  if (style_ & kNoDrawStyle) return;
  context->saveGlobalState();
  context->setDrawMode(kAntiAliasing);
  context->setFillColor(backColor_);
  context->setFrameColor(frameColor_);
  context->setLineWidth(frameWidth_);
  // A frame colour that is fully transparent is no frame at all.
  bool frame = !(style_ & (k3DIn | k3DOut | kNoFrame)) && frameColor_.alpha != 0;
  if (style_ & kRoundRectStyle) {
    CRect r(size_);
    // A stroke is centred on its path, so the shape shrinks by half the line width to keep the
    // stroke inside the view: width 2 insets by 1 on each side.
    r.inset(frameWidth_ / 2., frameWidth_ / 2.);
    // owned takes over the reference that the create call returns, so the path is released at the
    // end of the block.
    SharedPointer<CGraphicsPath> path =
        owned(context->createRoundRectGraphicsPath(r, roundRectRadius_));
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    if (frame) context->drawGraphicsPath(path, CDrawContext::kPathStroked);
  } else {
    context->drawRect(size_, kDrawFilled);
    if (frame) {
      CRect r(size_);
      r.inset(frameWidth_ / 2., frameWidth_ / 2.);
      context->drawRect(r, kDrawStroked);
    }
  }
  if (style_ & (k3DIn | k3DOut)) {
    CRect r(size_);
    // Half a pixel in, a line one pixel wide lies on pixel centres.
    r.inset(0.5, 0.5);
    CColor light = kWhiteCColor, dark = kBlackCColor;
    // Light on the top and left edges looks raised; swapping the two colours makes the same edges
    // look sunken.
    if (style_ & k3DIn) std::swap(light, dark);
    context->setFrameColor(light);
    context->drawLine(r.getBottomLeft(), r.getTopLeft());
    context->drawLine(r.getTopLeft(), r.getTopRight());
    context->setFrameColor(dark);
    context->drawLine(r.getTopRight(), r.getBottomRight());
    context->drawLine(r.getBottomRight(), r.getBottomLeft());
  }
  context->restoreGlobalState();
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr string) {
  drawPlatformText(context, string, size_);
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr string,
                                     const CRect& size) {
  if ((style_ & kNoTextStyle) || !string || !*string) return;
  CRect r(size);
  r.inset(textInset_.x, textInset_.y);
  context->saveGlobalState();
  context->setFont(font_);
  // The shadow is drawn first, one unit right and down, so that the text covers it where they
  // overlap.
  if (style_ & kShadowText) {
    CRect s(r);
    s.offset(1, 1);
    context->setFontColor(shadowColor_);
    context->drawString(string, s, horiAlign_, antialias_);
  }
  context->setFontColor(fontColor_);
  context->drawString(string, r, horiAlign_, antialias_);
  context->restoreGlobalState();
}

//------------------------------------------------------------------------------------------------
CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr txt, CBitmap* background, int32 style)
    : CParamDisplay(size, background, style), text_(txt ? txt : "") {}

// The cached cut isn't copied, only the full text and the mode.
CTextLabel::CTextLabel(const CTextLabel& l)
    : CParamDisplay(l), text_(l.text_), truncateMode_(l.truncateMode_) {}

void CTextLabel::setText(const UTF8String& txt) {
  if (txt == text_) return;
  text_ = txt;
  truncatedText_.clear();
  truncateValid_ = false;
  setDirty();
}

void CTextLabel::setTextTruncateMode(TextTruncateMode mode) {
  if (mode == truncateMode_) return;
  truncateMode_ = mode;
  truncatedText_.clear();
  truncateValid_ = false;
  setDirty();
}

void CTextLabel::setViewSize(const CRect& rect, bool doInvalid) {
  // Compared before the base class replaces size_. A change of height alone keeps the cut text,
  // since only the width decides it.
  if (rect.getWidth() != size_.getWidth()) truncateValid_ = false;
  CParamDisplay::setViewSize(rect, doInvalid);
}

void CTextLabel::calculateTruncatedText(CDrawContext* context) {
  truncatedText_.clear();
  // Set before the early return, so a label that needs no cutting isn't looked at again on each
  // draw. An empty truncatedText_ tells draw to use the full text.
  truncateValid_ = true;
  if (truncateMode_ == kTruncateNone || text_.empty() || !font_) return;
  context->saveGlobalState();
  context->setFont(font_);
  // The inset is taken off at both sides, as drawPlatformText does: width 100 with inset 4 leaves
  // 92.
  CCoord available = size_.getWidth() - 2 * textInset_.x;
  if (context->getStringWidth(text_.c_str()) > available) {
    std::string t = text_;
    // Drops one character per round and measures again with the dots: "abc" is tried as "ab..",
    // "a.." and "..", or from the front as "..bc", "..c" and "..". The last is accepted even if
    // too wide, so the loop always ends with a result.
    while (!t.empty()) {
      // Whole characters: a UTF-8 sequence goes with its continuation bytes.
      auto continuation = [&t](size_t i) {
        return (static_cast<unsigned char>(t[i]) & 0xc0) == 0x80;
      };
      if (truncateMode_ == kTruncateTail) {
        size_t n = t.size() - 1;
        while (n > 0 && continuation(n)) --n;
        t.resize(n);
      } else {
        size_t n = 1;
        while (n < t.size() && continuation(n)) ++n;
        t.erase(0, n);
      }
      std::string candidate = truncateMode_ == kTruncateTail ? t + ".." : ".." + t;
      if (context->getStringWidth(candidate.c_str()) <= available || t.empty()) {
        truncatedText_ = candidate;
        break;
      }
    }
  }
  context->restoreGlobalState();
}

void CTextLabel::draw(CDrawContext* context) {
  if (!truncateValid_) calculateTruncatedText(context);
  drawBack(context);
  drawPlatformText(context, truncatedText_.empty() ? text_.c_str() : truncatedText_.c_str());
  setDirty(false);
}

}  // namespace VSTGUI
