// The toolkit's push and toggle button and the base of every clickable widget that is not a text
// field or a slider. It settles what all of them share: how a press toggles or pulses the value,
// when the listener hears of it, the hover look and its suppression, the right-click help, the
// press pulse, the flash and the glow. A plain button paints only its glow (and, when asked, a
// raised body); subclasses paint their own face through the VLExt painters.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

// The plain settings and gesture state of a button, kept apart so that a copy takes them in one
// go. Subclasses and owners write the flags that have no setter directly.
struct VLButtonFields {
  VSTGUI::CPoint pressPoint;
  bool pressed = false;
  bool bodyOnTop = false;
  VSTGUI::CColor offColor = kNoColor;
  VSTGUI::CColor onColor = kNoColor;
  VSTGUI::CColor fillColor{127, 127, 127, 255};
  VSTGUI::CColor flashColor{0, 255, 0, 255};
  VSTGUI::CColor iconColor{255, 255, 255, 255};
  int32_t holdTicks = 0;
  bool momentary = false;
  bool latching = false;
  bool radioMode = false;
  float pulseStep = 1.f;
  float pulseLevel = 0.f;
  float glowScaleX = 1.f;
  float glowScaleY = 1.f;
  float bodyGloss = 1.f;
  bool barelyMoved = true;
  bool glowWhenOn = true;
  int32_t moveCount = 0;
  bool clearHoverOnExit = false;
  bool flashOnPress = true;
  double glowInsetX = 0, glowInsetY = 0;
  double glowOffsetX = 0, glowOffsetY = 0;
  uint32_t glowAlignment = kAlignCenter;
  float cornerFactor = 2.f;
  int32_t pressButtons = 0;
  int32_t downButtons = 0;
  bool notifyOnRelease = false;
  bool deferNotify = false;
  bool notifyPending = false;
  bool finishAfterPress = false;
  float defaultPulseStep = 0.1f;
  bool glowEnabled = true;
  float glowAlpha = 0.1f;
  VSTGUI::CColor hoverColor{255, 255, 255, 255};
};

class VLButton : public VLControl, public VLTipExt, public VLButtonFields {
 public:
  // Press pulse of a momentary press: 30 ms ticks, a quarter per tick.
  static constexpr int32_t kPressPulsePeriodMs = 30;
  static constexpr float kPressPulseStep = 0.25f;
  // Ticks the press pulse stays at its top.
  static constexpr int32_t kPulseHoldTicks = 7;
  // Pointer moves after a press below which the hover glow stays suppressed.
  static constexpr int32_t kHoverMoves = 5;
  // startFlash's step for the button's default pulse step.
  static constexpr float kDefaultStep = -1.f;

  // The rect is in design units; the tip title, on-text and off-text go to the tool tip (an
  // on-text of "---" means no hover tip); the tip manager is the editor's shared overlay.
  VLButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
           float baseUnit, const char* tipTitle, VLTipMan* tipManager, const char* onText,
           const char* offText);
  // Takes every setting; the copy gets its own flash timer and no press timer.
  VLButton(const VLButton& other);
  ~VLButton() override;

  VSTGUI::CView* newCopy() const override { return new VLButton(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void draw(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  // Return without modifiers toggles the value and tells the listener; other keys: -1.
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& keyCode) override;
  // A button's look follows its value, levels and flags: whatever sets it dirty or changes its
  // value also drops its cached bitmap, so a button painted through the cache never shows an
  // old state.
  void setDirty(bool state = true) override;
  void setValue(float value) override;

  // Painters: the glow under the content and the raised body over it.
  virtual void drawGlow(VSTGUI::CDrawContext* context);
  virtual void drawBody(VSTGUI::CDrawContext* context);
  // Hooks that the mouse handlers call last; their result is the handler's. All answer handled.
  virtual VSTGUI::CMouseEventResult onHoverHook(VSTGUI::CPoint& where,
                                                const VSTGUI::CButtonState& buttons);
  virtual VSTGUI::CMouseEventResult onEnterHook(VSTGUI::CPoint& where,
                                                const VSTGUI::CButtonState& buttons);
  virtual VSTGUI::CMouseEventResult onExitHook(VSTGUI::CPoint& where,
                                               const VSTGUI::CButtonState& buttons);
  virtual VSTGUI::CMouseEventResult onReleaseHook(VSTGUI::CPoint& where,
                                                  const VSTGUI::CButtonState& buttons);
  virtual VSTGUI::CMouseEventResult onPress(VSTGUI::CPoint& where,
                                            const VSTGUI::CButtonState& buttons);

  // Setters; each redraws only when the stored value changes, unless said otherwise.
  void setOffColor(const VSTGUI::CColor& colour);
  // The flash colour becomes the on colour blended a tenth toward white.
  void setOnColor(const VSTGUI::CColor& colour);
  void setOnOffColors(const VSTGUI::CColor& on, const VSTGUI::CColor& off);
  // The glow colour; the flash colour is worked out again from the on colour.
  void setHoverColor(const VSTGUI::CColor& colour);
  void setFillColor(const VSTGUI::CColor& colour);
  // No redraw: activity flashes set it just before they flash.
  void setFlashColor(const VSTGUI::CColor& colour) { flashColor = colour; }
  void setIconColor(const VSTGUI::CColor& colour);
  void setMomentary(bool on);
  void setLatching(bool on);
  void setGlowWhenOn(bool on);
  void setHoverSuppressed(bool on);
  void setClearHoverOnExit(bool on) { clearHoverOnExit = on; }
  void setGlowScale(float fx, float fy);
  // Insets and offsets in base units; the alignment places the inset glow rect (centred unless
  // told). No redraw.
  void setGlowOffsets(double insetX, double insetY, double offsetX, double offsetY,
                      uint32_t alignment = kAlignCenter);
  // Starts the press pulse: every period ms the pulse level moves by the step (kDefaultStep:
  // the default pulse step) up to 1, holds, and falls back to 0.
  void startFlash(int32_t periodMs, float step);
  // Restarts the flash from its lowest level, rising, and redraws.
  void triggerFlash();
  // Barely moved := fewer than five moves since the last press; the move count starts again.
  void resetMoveCount();

  bool isPressed() const { return pressed; }
  bool isNotifyPending() const { return notifyPending; }
  VLFlashTimer& getFlash() const { return *flash; }
  VSTGUI::CVSTGUITimer* getPressTimer() const { return pressTimer; }
  // The pulse is running (its timer exists and runs).
  bool isPulsing() const;

 protected:
  // Value between minimum and maximum: at the maximum it becomes the minimum, else the maximum.
  void toggleValue();
  // Opens or closes the help pop-up for this button at the point (this view's parent
  // coordinates); false when no help host is known or, with needsContent, the button has no help.
  bool toggleHelp(const VSTGUI::CPoint& where, bool needsContent);
  // The hover look off (cache dropped, redraw).
  void clearHover() { setHovered(false); }
  // A release button pressed and dragged out: value 0, hover look off.
  void takeBackPress();
  // Tells the listener of a press or release: pending when deferred, else at once. True when the
  // control stops after notifying: the caller then returns at once and touches nothing more.
  bool notifyOrDefer();
  // Delivers a pending notification. True when the control stops after notifying.
  bool deliverPending();
  // Serves the flash's start request made by triggerFlash.
  void serveFlashStart();
  // How much a face grows with the press pulse, as a fraction of its size: pulse level / 20, or
  // / 80 for a latching button that is off.
  float pulseGrowth() const;

  // Glyph drawing of the icon buttons. The square of a fraction of the view's size, centred.
  VSTGUI::CRect glyphSquare(double fraction) const;
  // A straight segment between two points given as fractions of the rect.
  static void addGlyphLine(VSTGUI::CGraphicsPath* path, const VSTGUI::CRect& rect, double x0,
                           double y0, double x1, double y1);
  // Strokes the path with the scaled unit as line width.
  void strokeGlyph(VSTGUI::CDrawContext* context, VSTGUI::CGraphicsPath* path,
                   const VSTGUI::CColor& colour) const;

  VSTGUI::CVSTGUITimer* pressTimer = nullptr;  // owned; created by the first startFlash
  std::unique_ptr<VLFlashTimer> flash;

 private:
  // One tick of the press pulse. True when the control stops after notifying.
  bool pulseTick();
};
