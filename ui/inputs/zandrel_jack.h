// One input socket of the device picture: an inset socket with the picture of the controller
// plugged into that input, moved by the input's live values. The socket of the current input is
// lit, the one under the pointer less so, and a socket glows orange for a moment when its input
// reports activity. A click asks the listener to make this input the current one; a click with
// Shift or Alt held also turns the socket's tool tip into the input's two raw readings.
//
// The device picture (ZandrelDevice) creates four jacks, places them and feeds them; GUI thread
// only.
#pragma once
#include <cstdint>

#include "ui/inputs/draw_pedals.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

class ZandrelJack : public VLControl, public DrawPedals, public VLTipExt {
 public:
  static constexpr uint32_t kFlashHoldMs = 125;  // the full glow after a flash
  static constexpr uint32_t kFadeTickMs = 20;    // then one fade step per tick
  static constexpr float kFadeStep = 0.2f;

  // tag: the jack's tag, kJackTag + input; the tip manager may be null.
  ZandrelJack(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
              float baseUnit, VLTipMan* tipManager);
  ~ZandrelJack() override;
  ZandrelJack(const ZandrelJack&) = delete;
  ZandrelJack& operator=(const ZandrelJack&) = delete;

  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  // Drops the socket drawing; the next paint renders it again.
  void invalidateCache() override;

  // The tool tip's title becomes the two raw readings, "first second".
  void updateRawValueText();

  // The rectangle the controller is drawn into, by its kind, for the jack at rect.
  static VSTGUI::CRect pedalRect(const VSTGUI::CRect& rect, int kind);

  // State the device picture sets; each setter's caller sets the jack dirty.
  int pedalKind = 0;
  bool selected = false;
  bool pedalShown = false;
  float values[3] = {0.f, 0.f, 0.f};
  bool flashRequest = false;
  int32_t rawReading1 = 0;
  int32_t rawReading2 = 0;

  // Read by tests.
  float getHighlightLevel() const { return highlightLevel; }
  bool isRawTextOn() const { return rawTextOn; }
  const VSTGUI::CVSTGUITimer* getRepaintTimer() const { return repaintTimer; }

 private:
  void startGlow();
  void renderSocket(const VSTGUI::CRect& socket);
  void showRawTip();

  float highlightLevel = 0.f;
  float fadeStep = kFadeStep;
  bool rawTextOn = false;
  VSTGUI::CVSTGUITimer* repaintTimer = nullptr;  // owned
};
