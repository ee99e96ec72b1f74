// Tool tips: one overlay per editor (VLTipMan) shows a bubble with a title line and an optional
// value line next to the control under the mouse, fading in and out on a 20 ms timer and sized
// to its text; each control with a tip carries a VLTipExt with its texts and a hover timer.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLTipMan : public VLView {
 public:
  static constexpr uint32_t kFadePeriodMs = 20;
  static constexpr int kFadeSteps = 15;
  static constexpr int kShownTicks = 20;

  VLTipMan(const VSTGUI::CRect& rect, float baseUnit);
  VLTipMan(const VLTipMan& other);
  ~VLTipMan() override;

  VSTGUI::CView* newCopy() const override { return new VLTipMan(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void draw(VSTGUI::CDrawContext* context) override;
  void onAttached() override { updateFonts(); }
  void onZoomChanged() override { updateFonts(); }
  void onLayoutChanged() override { updateFonts(); }
  void drawContent(VSTGUI::CDrawContext* context) override { paintBubble(context); }

  // Shows or retargets the bubble; anchor in frame coordinates; owner identifies the control.
  void showTip(const char* title, const char* valueText, const VSTGUI::CPoint& anchor, bool below,
               VSTGUI::CView* owner);
  // Starts the fade-out when the bubble shows this owner's tip; one not painted yet never shows.
  void hideTip(VSTGUI::CView* owner);
  void setHeld(bool held);
  // Hide, move, show over three calls after a retarget; true when just shown again. A held
  // bubble is moved in one call.
  bool idle();
  void startFadeTimer();
  void updateFonts();
  void paintBubble(VSTGUI::CDrawContext* context);
  // A different pad sets the view dirty.
  void setPad(float pad);

  // Read by tests and the editor.
  float getFadeAlpha() const { return fadeAlpha_; }
  int32_t getDirection() const { return direction_; }
  int32_t getSequence() const { return sequence_; }
  const char* getTitle() const { return title_; }
  const char* getValueText() const { return valueText_; }
  VSTGUI::CView* getTipOwner() const { return tipOwner_; }
  bool isHeld() const { return held_; }
  bool isShowRequested() const { return showRequested_; }
  const VSTGUI::CRect& getPendingRect() const { return pendingRect_; }
  VSTGUI::CFontDesc* getTitleFont() const { return titleFont_; }
  VSTGUI::CVSTGUITimer* getFadeTimer() const { return fadeTimer_; }

  VSTGUI::CColor background{231, 231, 225, 228};
  float fontSize = 10.f;

 private:
  int32_t fadeStep_ = 0;
  int32_t sequence_ = 0;
  bool redrawAgain_ = false;
  bool below_ = false;
  float fadeAlpha_ = 0.f;
  VSTGUI::CVSTGUITimer* fadeTimer_ = nullptr;  // owned
  int32_t shownTicks_ = 0;
  int32_t direction_ = -1;
  VSTGUI::CFontDesc* titleFont_ = nullptr;  // owned
  VSTGUI::CFontDesc* valueFont_ = nullptr;  // owned
  char title_[256] = {};
  char valueText_[256] = {};
  VSTGUI::CPoint anchor_;
  float pad_ = 2.f;
  bool showRequested_ = false;
  VSTGUI::CView* tipOwner_ = nullptr;  // identity only
  bool startTimer_ = false;
  VSTGUI::CRect pendingRect_;
  bool pending_ = false;
  bool held_ = false;
  bool fadeOutPending_ = false;
  // A retarget arrived while the bubble faded out: the end of that fade-out fades the new tip in.
  bool retargetPending_ = false;
};

class VLTipExt {
 public:
  static constexpr uint32_t kHoverMs = 2000;
  static constexpr size_t kTextSize = 255;  // texts keep at most 254 characters

  VLTipExt(VSTGUI::CView* owner, VLTipMan* tipManager, const char* title = nullptr,
           const char* onText = nullptr, const char* offText = nullptr, const char* unit = nullptr);
  // The copy makes its own hover timer on first use.
  VLTipExt(const VLTipExt& other);
  VLTipExt& operator=(const VLTipExt&) = delete;
  virtual ~VLTipExt();

  virtual void onHoverEnd();
  virtual void onHoverStart(float value);
  // kind 1 titles the tip with the on-text, kind 2 with the off-text.
  virtual void showValueTip(float value, int32_t kind, bool available);
  // The middle of the owner's bottom (below) or top edge, in frame coordinates.
  virtual VSTGUI::CPoint anchorPoint();

  void setTexts(const char* title, const char* onText, const char* offText);
  void setUnit(const char* unit);
  // False for a control whose on-text is "---".
  bool hasTip() const;
  void showStateTip(float value);
  void hideTipOnce();
  void onOwnerMouseExited(const VSTGUI::CPoint& where);
  void hideIfOutside(const VSTGUI::CPoint& where);
  // True when the sender is this record's hover timer.
  bool isHoverTimer(VSTGUI::CBaseObject* sender) const { return sender && sender == hoverTimer; }

  VSTGUI::CVSTGUITimer* hoverTimer = nullptr;  // owned; notifies the owner
  VSTGUI::CView* tipOwner;
  char title[kTextSize] = {};
  char onText[kTextSize] = {};
  char offText[kTextSize] = {};
  char unit[kTextSize] = {};
  char unavailableText[kTextSize] = "Not Available";
  bool hiddenOnce = false;
  bool valueMode = false;
  bool below = false;
  int32_t state = 0;
  bool offAtZero = false;
  bool tipsDisabled = false;
  bool stateTipShown = false;
  int32_t anchorMode = 0;
  VLTipMan* tipManager;

 private:
  void restartHoverTimer();
  void releaseHold();
};
