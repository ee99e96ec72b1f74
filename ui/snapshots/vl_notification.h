// The fading notice at the bottom of the snapshot page: a message ("Snapshot Saved" and the
// like) shows at full strength on a light band, holds for two seconds, then fades by 0.05 every
// 20 ms and is no longer drawn once its level has fallen to 0.1. A message shown while the
// notice is hidden only changes its text. GUI thread only.
#pragma once
#include "ui/toolkit/vl_text_label.h"

class VLNotification : public VLTextLabel {
 public:
  static constexpr int32_t kHoldMs = 2000;
  static constexpr int32_t kTickMs = 20;
  static constexpr double kFadePerTick = 0.05;
  static constexpr double kVisibleLevel = 0.1;
  // The band behind the text, RGB.
  static constexpr VSTGUI::CColor kBand{0xDD, 0xDA, 0xD3, 255};

  VLNotification(const VSTGUI::CRect& rect, float baseUnit);

  // Shows the message: the text at once and, while the notice is shown, the full band again
  // (a second message restarts the whole hold).
  void showMessage(const char* text);
  // The level the notice is drawn at (0 .. 1).
  double fadeLevel() const { return level; }

  VSTGUI::CView* newCopy() const override { return new VLNotification(*this); }
  void draw(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override {
    return VSTGUI::kMouseEventNotHandled;
  }

 private:
  bool startPending_ = false;
};
