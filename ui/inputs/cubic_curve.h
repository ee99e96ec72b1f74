// The response-curve editor of a continuous input: a square plot in which a cubic Bezier curve
// runs from the minimum level at the left edge to the maximum level at the right edge, bent by
// two handles. The user drags the levels and the handles (Shift for one fifth of the speed,
// re-anchored where Shift changes), double-clicks one to restore its default, and clicks to
// switch the curve on or off for the input. The view never talks to a box: it reports each change
// to its listener as a code (its value is code / 127), which the editor turns into commands
// (input_commands.h), and it shows what the editor writes back from the box's reports.
//
// Change codes: 1 the minimum, 2 the maximum, 4 handle 2, 8 handle 1, 16 the on/off flag.
// GUI thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

// Every curve view shows its level labels as percentages while this is set, as values of its
// display range otherwise. A right click on a level of a switched-on curve flips it.
extern bool curveLabelsInPercent;

// The numbers of a response curve, all normalised 0..1; y grows upwards. A handle's y is a
// fraction of the band between the two levels.
struct VLBezier {
  float minimum = 0.f;
  float maximum = 1.f;
  float handle1X = 0.3f;
  float handle1Y = 0.3f;
  float handle2X = 0.7f;
  float handle2Y = 0.7f;
  // int(level x 127 + 0.5) of the levels last reported or last received.
  uint8_t minimum7 = 0;
  uint8_t maximum7 = 0;
};

class CubicCurve : public VLControl, public VLBezier, public VLFontExt {
 public:
  static constexpr int32_t kTag = zd::charTag("curv");
  // What the user can grab; the same numbers are the change codes.
  enum Element : int { kNone = 0, kMinimum = 1, kMaximum = 2, kHandle2 = 4, kHandle1 = 8 };
  static constexpr int kToggleCode = 16;
  static constexpr double kHandleRadius = 7.;  // scaled units
  static constexpr double kFineDivisor = 5.;
  static constexpr double kFontSize = 9.;  // scaled units
  static constexpr float kHandle1Default = 0.3f;
  static constexpr float kHandle2Default = 0.7f;
  // A level dragged strictly inside this distance of the middle lands on it.
  static constexpr float kSnapDistance = 0.01f;
  // A level is under the pointer within this distance of its height (a fraction of the plot).
  static constexpr float kLevelHitDistance = 0.1f;
  static constexpr uint32_t kCurveColour = 0xFFB82AFF;
  static constexpr int32_t kFlashHoldMs = 250;

  CubicCurve(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag = kTag,
             float baseUnit = 1.f);
  CubicCurve(const CubicCurve& other);
  CubicCurve& operator=(const CubicCurve&) = delete;
  ~CubicCurve() override;

  VSTGUI::CView* newCopy() const override { return new CubicCurve(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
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
  // The display range of the level labels (0..127 unless the input's mode sends other numbers);
  // the control's own value range stays 0..1, since its value carries the change codes.
  void setMin(float value) override;
  void setMax(float value) override;
  void onAttached() override;
  void onZoomChanged() override { updateFont(); }
  void onLayoutChanged() override { updateFont(); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override {
    drawCurve(context, rect);
  }

  // Background, panels, grid, curve, handles and labels.
  void drawCurve(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect);

  // What the box reports: each setter stores only a changed value and then redraws; the levels
  // also take their 7-bit copies.
  void setMinimumLevel(float level);
  void setMaximumLevel(float level);
  void setHandle1(float x, float y);
  void setHandle2(float x, float y);
  // The curve on or off for the input; a disabled view is enabled again by any change.
  void setAltMode(bool on);
  bool isAltMode() const { return active_; }
  // Inputs whose mode has no curve show only the panels.
  void setContentShown(bool shown);
  bool isContentShown() const { return contentShown_; }
  void setGridShown(bool shown);
  float displayMinimum() const { return displayMinimum_; }
  float displayMaximum() const { return displayMaximum_; }

  // The element under the pointer or being dragged.
  Element hotElement() const { return hot_; }
  bool isFineMode() const { return fine_; }
  bool isPressed() const { return isHighlighted(); }
  VLFlashTimer* flashTimer() const { return flash_.get(); }

  // Geometry of the plot inside a view rectangle at the current scaled unit.
  VSTGUI::CRect plotRect(const VSTGUI::CRect& view) const;
  VSTGUI::CRect plotRect() const { return plotRect(getViewSize()); }
  // The height in the plot of a level, and a handle's centre (1 or 2).
  double levelY(const VSTGUI::CRect& plot, float level) const;
  VSTGUI::CPoint handlePoint(const VSTGUI::CRect& plot, int handle) const;
  // The hit square of a handle as last drawn (empty before the first paint).
  const VSTGUI::CRect& handleRect(int handle) const {
    return handle == 1 ? handle1Rect_ : handle2Rect_;
  }

  // The label texts as they are drawn: "Max: 127" or "Max: 100 %", "Min: 0" or "Min: 0.0 %".
  static constexpr int kLabelSize = 32;
  void labelTexts(char maximumText[kLabelSize], char minimumText[kLabelSize]) const;

  VSTGUI::CColor backgroundColour{255, 255, 255, 255};
  VSTGUI::CColor panelColour;
  float panelAlphaOn = 0.17f;
  float panelAlphaOff = 0.1f;

 protected:
  // Sets the value to code / 127 and tells the listener.
  void report(int code);

 private:
  // Works out the element under the point; redraws when it changed.
  void hover(const VSTGUI::CPoint& where);
  void drag(const VSTGUI::CPoint& where, bool shift);
  // The anchor values from the hot element's current values.
  void takeAnchorValues();
  // Restores the hot element's default and reports it.
  void restoreDefault();
  // Stores a dragged level and reports it when its 7-bit value changed.
  void dragLevel(float& level, uint8_t& level7, float target, int code);
  void flashOnOff();
  void endPress();
  void redraw();

  float displayMinimum_ = 0.f;
  float displayMaximum_ = 127.f;
  bool fine_ = false;
  float anchorX_ = 0.f;
  float anchorY_ = 0.f;
  VSTGUI::CPoint anchorPoint_;
  VSTGUI::CPoint pressPoint_;
  VSTGUI::CRect handle1Rect_;
  VSTGUI::CRect handle2Rect_;
  Element hot_ = kNone;
  bool active_ = false;
  bool contentShown_ = true;
  bool gridShown_ = true;
  std::unique_ptr<VLFlashTimer> flash_;
};
