// The gesture switches of the mode "CC with Switches": a vertical control whose value is the
// gesture threshold. It shows the input's live deflection as a red bar growing from its centre
// line, and two areas, "Switch 1" along the top and "Switch 2" along the bottom, that light up
// while the box reports that gesture switch on. The lower the threshold, the taller the areas.
// Dragging moves the threshold (3 pixels per 1 / view height; Shift one sixth of that, re-anchored
// where Shift changes); a double-click restores the default threshold; a click on an area selects
// that switch for editing. Every change goes to the listener, which reads reportKind() to tell a
// threshold from a switch selection. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

class GestureSwitches : public VLControl, public VLFontExt, public VLMeterTimer {
 public:
  static constexpr int32_t kTag = zd::charTag("GSTR");
  // What the last report means.
  enum ReportKind : int { kThresholdChanged = 0, kSwitch1Clicked = 1, kSwitch2Clicked = 2 };
  static constexpr double kFontSize = 9.;  // scaled units
  static constexpr double kDragDivisor = 3.;
  static constexpr double kFineDivisor = 6.;
  static constexpr double kMeterDecay = 0.05;
  static constexpr int32_t kMeterPeriodMs = 20;
  // Area height as a fraction of the view: kAreaBase + kAreaSpan x (1 - threshold).
  static constexpr double kAreaBase = 0.15;
  static constexpr double kAreaSpan = 0.35;

  GestureSwitches(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag = kTag,
                  float baseUnit = 1.f);
  GestureSwitches(const GestureSwitches& other);
  GestureSwitches& operator=(const GestureSwitches&) = delete;

  VSTGUI::CView* newCopy() const override { return new GestureSwitches(*this); }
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
  // Also keeps the threshold as the drag's reference.
  void setValue(float value) override;
  void onAttached() override { updateFont(); }
  void onZoomChanged() override { updateFont(); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // The live display on or off; off also clears both switch states.
  void setActive(bool on);
  bool isActive() const { return liveActive_; }
  // A live deflection, -1..1: 1 when above the threshold, 2 when below its negative, else 0.
  // A deflection larger than the last one restarts the bar's fade while the view is shown.
  int feedValue(float value);
  // The box's gesture switch states; kept only while the live display is on.
  void setSwitchStates(bool switch1, bool switch2);
  bool switchOn(int which) const { return which == 1 ? switch1_ : which == 2 && switch2_; }

  int reportKind() const { return reportKind_; }
  int clickedArea() const { return clickedArea_; }
  float lastLiveValue() const { return lastLive_; }
  bool isFine() const { return fine_; }
  // Area 1 ("Switch 1", top) or 2 ("Switch 2", bottom) of a view rectangle at the threshold.
  VSTGUI::CRect switchArea(const VSTGUI::CRect& view, int which) const;

 private:
  void reportThreshold();
  void pressMove(const VSTGUI::CPoint& where, bool shift);

  float lastLive_ = 0.f;
  bool pressed_ = false;
  bool dragged_ = false;
  bool fine_ = false;
  VSTGUI::CPoint anchorPoint_;
  float anchorValue_ = 0.f;
  float valueCopy_ = 0.f;
  int clickedArea_ = 0;
  int reportKind_ = kThresholdChanged;
  bool liveActive_ = false;
  bool switch1_ = false;
  bool switch2_ = false;
};
