// Text display controls: CParamDisplay (a value drawn as text over a background) and
// CTextLabel (a fixed text, optionally truncated to fit).
#pragma once
#include <functional>

#include "platform/gui/cview.h"

namespace VSTGUI {

// Display style bits.
enum CParamDisplayStyle : int32 {
  kShadowText = 1 << 0,
  k3DIn = 1 << 1,
  k3DOut = 1 << 2,
  kNoTextStyle = 1 << 11,
  kNoDrawStyle = 1 << 12,
  kRoundRectStyle = 1 << 13,
  kNoFrame = 1 << 14,
};

class CParamDisplay : public CControl {
 public:
  // Formats a value into text; false falls back to the default "%2.2f".
  using ValueToStringFunction =
      std::function<bool(float value, std::string& result, CParamDisplay* display)>;

  CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32 style = 0);
  CParamDisplay(const CParamDisplay& p);
  ~CParamDisplay() override;

  virtual void setFont(CFontDesc* font);
  CFontDesc* getFont() const { return font_; }
  virtual void setFontColor(CColor color);
  CColor getFontColor() const { return fontColor_; }
  virtual void setBackColor(CColor color);
  CColor getBackColor() const { return backColor_; }
  virtual void setFrameColor(CColor color);
  CColor getFrameColor() const { return frameColor_; }
  virtual void setShadowColor(CColor color);
  CColor getShadowColor() const { return shadowColor_; }
  virtual void setHoriAlign(CHoriTxtAlign align);
  CHoriTxtAlign getHoriAlign() const { return horiAlign_; }
  virtual void setTextInset(const CPoint& p);
  CPoint getTextInset() const { return textInset_; }
  virtual void setStyle(int32 style);
  int32 getStyle() const { return style_; }
  void setFrameWidth(CCoord w) { frameWidth_ = w; }
  CCoord getFrameWidth() const { return frameWidth_; }
  void setRoundRectRadius(CCoord r) { roundRectRadius_ = r; }
  void setAntialias(bool state) { antialias_ = state; }
  bool getAntialias() const { return antialias_; }
  void setPrecision(uint8 precision) { precision_ = precision; }
  void setValueToStringFunction(ValueToStringFunction f) { valueToString_ = std::move(f); }

  void draw(CDrawContext* context) override;
  CView* newCopy() const override { return new CParamDisplay(*this); }

  // Background and frame by style (or the bitmap).
  virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
  // The text in the view size (less the text inset), with the display's font and colours.
  virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr string);
  virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr string, const CRect& size);

 protected:
  SharedPointer<CFontDesc> font_;
  CColor fontColor_ = kWhiteCColor;
  CColor backColor_ = kBlackCColor;
  CColor frameColor_ = kBlackCColor;
  CColor shadowColor_ = kRedCColor;
  CHoriTxtAlign horiAlign_ = kCenterText;
  CPoint textInset_;
  int32 style_;
  CCoord frameWidth_ = 1.;
  CCoord roundRectRadius_ = 6.;
  bool antialias_ = true;
  uint8 precision_ = 2;
  ValueToStringFunction valueToString_;
};

class CTextLabel : public CParamDisplay {
 public:
  enum TextTruncateMode { kTruncateNone = 0, kTruncateHead, kTruncateTail };

  CTextLabel(const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
             int32 style = 0);
  CTextLabel(const CTextLabel& l);

  virtual void setText(const UTF8String& txt);
  const UTF8String& getText() const { return text_; }
  void setTextTruncateMode(TextTruncateMode mode);
  TextTruncateMode getTextTruncateMode() const { return truncateMode_; }
  // The shortened text shown when the text does not fit (empty when it fits or no mode is set).
  const UTF8String& getTruncatedText() const { return truncatedText_; }

  void draw(CDrawContext* context) override;
  void setViewSize(const CRect& rect, bool invalid = true) override;
  CView* newCopy() const override { return new CTextLabel(*this); }

 protected:
  void calculateTruncatedText(CDrawContext* context);

  UTF8String text_;
  UTF8String truncatedText_;
  TextTruncateMode truncateMode_ = kTruncateNone;
  bool truncateValid_ = false;
};

}  // namespace VSTGUI
