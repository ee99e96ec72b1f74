// A kit text label joined to the toolkit's zoom scheme: its font follows the scaled unit, its text
// fades while the label is disabled or dimmed, a red frame shows its activity level, and a
// right-click toggles the editor's help for it. New text waits in a pending buffer that the label
// takes over when it is next drawn, so an owner may set it at any point of the GUI thread's work
// and the kit label changes only while drawing. GUI thread only.
#pragma once
#include <cstddef>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_timers.h"

class VLTextLabel : public VSTGUI::CTextLabel, public VLMeterTimer, public VLExt {
 public:
  static constexpr size_t kPendingSize = 1024;
  static constexpr size_t kMaxTextLength = kPendingSize - 2;  // 1022 characters
  // The activity level above which the red frame is drawn.
  static constexpr double kFrameLevel = 0.1;

  VLTextLabel(const VSTGUI::CRect& rect, const char* text, float fontSize, float baseUnit,
              bool drawBackground, VSTGUI::CColor fontColour);
  // The copy shares nothing: it makes its own font and timer on first use.
  VLTextLabel(const VLTextLabel& other);
  ~VLTextLabel() override;

  // Parks at most 1022 bytes of the text until the next draw (a longer text is cut at a whole
  // UTF-8 character); a later call before that draw replaces it. An empty text means nothing is
  // pending (the shown text stays); a null text leaves the pending text as it is. With redraw the
  // label is set dirty.
  void setText(const char* text, bool redraw);
  // Paint the kit background (the back colour) under the text.
  void setDrawBackground(bool flag);
  // The colour asked for; the drawn colour fades from it while disabled or dimmed. Sets the label
  // dirty only when the colour changes.
  void setFontColor(VSTGUI::CColor colour) override;
  // The colour the background is framed in; kNoColor (or any fully transparent colour) draws no
  // frame. The red activity frame shows over it whatever it is.
  void setFrameColor(VSTGUI::CColor colour) override;
  VSTGUI::CColor getLabelFrameColour() const { return frameColour; }

  const char* getPendingText() const { return pendingText; }
  bool getDrawBackground() const { return drawBackground; }
  VSTGUI::CColor getLabelColour() const { return labelColour; }
  float getFontSize() const { return fontSize; }
  VSTGUI::CFontDesc* getLabelFont() const { return font; }

  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  bool attached(VSTGUI::CView* parent) override;
  VSTGUI::CView* newCopy() const override { return new VLTextLabel(*this); }
  void draw(VSTGUI::CDrawContext* context) override;
  void drawSkipped() override { keepUpWithFrame(); }
  // A right press is taken (so that its release toggles the help); any other is not.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override;

 protected:
  VSTGUI::CFontDesc* font = nullptr;  // one reference held; made at the first zoom change
  float fontSize;                     // design units
  bool drawBackground;
  VSTGUI::CColor labelColour;
  VSTGUI::CColor frameColour = VSTGUI::kBlackCColor;  // the kit's own default
  char pendingText[kPendingSize] = {};

 private:
  // The kit's setText shows a text at once: the label calls it only while it draws. Through the
  // label's own type a text is only parked (setText(const char*, bool)).
  using VSTGUI::CTextLabel::setText;
};
