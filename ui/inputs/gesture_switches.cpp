/*
 * Combines a threshold fader, two clickable switch areas and a live deflection bar in one control.
 * Live values enter through feedValue(), which restarts the meter fade that paint() uses as
 * brightness. A press runs from onMouseDown() through pressMove() to onMouseUp(), where a press
 * that never moved the threshold counts as a click on an area. Both routes share lastLive_ and
 * clickedArea_: a click clears the bar, and the next fed value clears the click's highlight.
 * reportKind_ has to be set before valueChanged(), because the listener reads it to learn what the
 * report means.
 */
#include "ui/inputs/gesture_switches.h"

#include <cmath>

#include "ui/inputs/help_press.h"

using namespace VSTGUI;

namespace {

constexpr double kBackgroundAlpha = 0.2;
constexpr double kBarWidth = 0.93;
constexpr double kBarSpan = 0.7;
constexpr double kBarAlpha = 0.5;
constexpr double kAreaAlpha = 0.3;
constexpr double kAreaHoverAlpha = 0.1;
constexpr double kAreaLitAlpha = 0.4;
constexpr double kTextGrey = 0.2;
const CColor kGreen(0, 255, 0, 255);
const CColor kGrey(127, 127, 127, 255);
const CColor kRed(255, 0, 0, 255);

}  // namespace

GestureSwitches::GestureSwitches(const CRect& rect, IControlListener* listener, int32_t tag,
                                 float baseUnit)
    : VLControl(rect, listener, tag, baseUnit),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      VLMeterTimer(this) {
  decay = kMeterDecay;
  period = kMeterPeriodMs;
  decayPeriod = kMeterPeriodMs;
}

// The meter timer is bound to the new view instead of being copied, and press, anchor, click and
// report state start at their defaults, so a copy made in mid-drag is not itself dragging.
GestureSwitches::GestureSwitches(const GestureSwitches& o)
    : VLControl(o),
      VLFontExt(o),
      VLMeterTimer(this),
      lastLive_(o.lastLive_),
      valueCopy_(o.valueCopy_),
      liveActive_(o.liveActive_),
      switch1_(o.switch1_),
      switch2_(o.switch2_) {
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  decay = o.decay;
  period = o.period;
  decayPeriod = o.decayPeriod;
}

CMessageResult GestureSwitches::notify(CBaseObject* sender, IdStringPtr message) {
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLControl::notify(sender, message);
}

void GestureSwitches::setValue(float value) {
  valueCopy_ = value;
  VLControl::setValue(value);
}

//------------------------------------------------------------------------------------------------
// What the editor feeds.

void GestureSwitches::setActive(bool on) {
  // Cleared ahead of the early return, so switching off clears the states even when the display is
  // off already.
  if (!on) switch1_ = switch2_ = false;
  if (on == liveActive_) return;
  liveActive_ = on;
  setDirty(true);
}

void GestureSwitches::setSwitchStates(bool switch1, bool switch2) {
  if (!liveActive_) return;
  if (switch1 == switch1_ && switch2 == switch2_) return;
  switch1_ = switch1;
  switch2_ = switch2;
  setDirty(true);
}

int GestureSwitches::feedValue(float value) {
  clickedArea_ = 0;
  // Magnitudes are compared, so direction does not matter: going from 0.5 to -0.6 restarts the
  // fade, going from 0.5 to 0.4 lets it run on.
  if (std::fabs(value) > std::fabs(lastLive_) && isShown()) trigger(1.f, 0);
  lastLive_ = value;
  const float threshold = getValue();
  // Both comparisons are strict: at a threshold of 0.5, a deflection of 0.5 gives 0, 0.6 gives 1
  // and -0.6 gives 2.
  if (value > threshold) return 1;
  if (value < -threshold) return 2;
  return 0;
}

CRect GestureSwitches::switchArea(const CRect& view, int which) const {
  // A threshold of 1 leaves 0.15 of the view height, 0.5 gives 0.325, and 0 gives 0.5, where the
  // two areas meet in the middle.
  const double height = ((1. - getValue()) * kAreaSpan + kAreaBase) * view.getHeight();
  if (which == 1) return CRect(view.left, view.top, view.right, view.top + height);
  return CRect(view.left, view.bottom - height, view.right, view.bottom);
}

//------------------------------------------------------------------------------------------------
// Mouse.

void GestureSwitches::reportThreshold() {
  reportKind_ = kThresholdChanged;
  valueChanged();
}

CMouseEventResult GestureSwitches::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventNotHandled;
  if (zd::inputs::toggleHelpOnRightPress(*this, where, buttons)) return kMouseEventHandled;
  setHighlighted(false);
  if (buttons.isDoubleClick()) {
    setValue(getDefaultValue());
    reportThreshold();
  }
  pressed_ = true;
  // Cleared after the double-click's reset, so the reset alone does not count as a drag.
  dragged_ = false;
  // The drag starts from the press and the threshold as it is now, so that neither a press
  // away from the last hover nor a double-click's reset moves it.
  anchorPoint_ = where;
  anchorValue_ = getValue();
  fine_ = (buttons.getModifierState() & kShift) != 0;
  setDirty(true);
  pressMove(where, fine_);
  return kMouseEventHandled;
}

void GestureSwitches::pressMove(const CPoint& where, bool shift) {
  // When Shift changes during a press, the drag starts anew from here at the present threshold.
  // Otherwise the distance already covered would be divided by the other factor and the threshold
  // would jump.
  if (shift != fine_) {
    fine_ = shift;
    anchorPoint_ = where;
    anchorValue_ = valueCopy_;
    setValue(valueCopy_);
    reportThreshold();
    return;
  }
  const double height = getViewSize().getHeight();
  if (height <= 0) return;
  // In a view 200 pixels high, moving up 30 pixels gives d = -10 and raises the threshold by 0.05;
  // with Shift, d is about -1.67 and the rise about 0.008.
  double d = (where.y - anchorPoint_.y) / kDragDivisor;
  if (fine_) d /= kFineDivisor;
  // Subtracted because y grows downwards. The anchor stays put at the limits, so a pointer that
  // overshot must come back the same distance before the threshold moves again.
  const float threshold = clamp01(anchorValue_ - d / height);
  if (threshold == valueCopy_) return;
  dragged_ = true;
  setValue(threshold);
  reportThreshold();
  setDirty(true);
}

CMouseEventResult GestureSwitches::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventNotHandled;
  const bool shift = (buttons.getModifierState() & kShift) != 0;
  if (pressed_) {
    pressMove(where, shift);
  } else if (where != anchorPoint_) {
    anchorValue_ = getValue();
    fine_ = shift;
    anchorPoint_ = where;
  }
  return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventNotHandled;
  pressed_ = false;
  setDirty(true);
  if (dragged_ || buttons.isRightButton()) return kMouseEventHandled;
  const CRect view = getViewSize();
  int area = 0;
  // Area 1 is tested first and ends the loop, so it wins where both areas touch at threshold 0.
  for (int which = 1; which <= 2 && area == 0; ++which) {
    const CRect r = switchArea(view, which);
    if (pointInside(where.x, where.y, r.left, r.top, r.right, r.bottom)) area = which;
  }
  if (area == 0) return kMouseEventHandled;
  // The area numbers equal kSwitch1Clicked and kSwitch2Clicked, so one number serves as report
  // kind and as highlight.
  reportKind_ = clickedArea_ = area;
  // Zero hides the bar, and it lets any nonzero deflection fed next restart the fade.
  lastLive_ = 0.f;
  trigger(1.f, 0);
  valueChanged();
  return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventNotHandled;
  setHovered(true);
  return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseExited(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventNotHandled;
  setHovered(false);
  return kMouseEventHandled;
}

//------------------------------------------------------------------------------------------------
// Drawing.

void GestureSwitches::paint(CDrawContext* c, const CRect& view) {
  if (active) start();
  const double su = getScaledUnit();
  const double meter = level;
  const float v = lastLive_;
  const float threshold = getValue();
  c->setFillColor(withAlpha(CColor(0, 0, 0, 255), kBackgroundAlpha));
  c->drawRect(view, kDrawFilled);

  if (v != 0.f) {
    const double f = std::fabs(v);
    // The bar lives in the view's upper half for positive values and in the lower half for
    // negative ones. The span is the 70 % of that half next to the centre line: in a view 200
    // pixels high it is 70 pixels, so a deflection of 0.5 draws 35.
    const CRect half = scaleRect(view, kBarWidth, 0.5, v > 0 ? kAlignTop : kAlignBottomCenter);
    const CRect span = scaleRect(half, 1., kBarSpan, v > 0 ? kAlignBottomCenter : kAlignTop);
    const CRect bar =
        v > 0 ? CRect(span.left, span.bottom - f * span.getHeight(), span.right, span.bottom)
              : CRect(span.left, span.top, span.right, span.top + f * span.getHeight());
    c->setFillColor(withAlpha(kRed, kBarAlpha * meter));
    c->drawRect(bar, kDrawFilled);
  }

  updateFont();
  c->setFont(getFont());
  c->setFontColor(blendColors(CColor(255, 255, 255, 255), kGrey, kTextGrey));
  struct Area {
    int which;
    bool on;
    bool beyond;
    const char* text;
  };
  // Green follows the switch states the box reported, while the lighting compares the live value
  // with the threshold here, so the two can differ for a moment.
  const Area areas[] = {{1, switch1_, v > threshold, "Switch 1"},
                        {2, switch2_, -v > threshold, "Switch 2"}};
  for (const Area& a : areas) {
    const CRect r = switchArea(view, a.which);
    // The two lit terms do not add up: a click zeroes the live value and a fed value clears the
    // clicked area. With hover the sum therefore peaks at 0.8.
    const double alpha = kAreaAlpha + (isHovered() ? kAreaHoverAlpha : 0.) +
                         (a.beyond ? kAreaLitAlpha * meter : 0.) +
                         (clickedArea_ == a.which ? kAreaLitAlpha * meter : 0.);
    drawRaisedPanel(c, r, su, su, liveActive_ && a.on ? kGreen : kGrey, alpha, 0.f, false, false);
    c->drawString(a.text, r, kCenterText);
  }
}
