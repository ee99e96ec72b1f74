/*
 * Shows a cubic curve between a minimum and a maximum level and lets the user drag both levels and
 * the two handles. Drawing stores the handles' hit rectangles, and hover tests the pointer against
 * them to choose the hot element. A press pins that element and records an anchor, drag computes
 * new values from the anchor, and report tells the listener which element changed. The setters
 * used by the editor redraw without reporting, so a value written from outside does not come back
 * as a user's edit.
 */
#include "ui/inputs/cubic_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

// One setting for all curves, switched by a right click on a level. Only the clicked curve redraws
// at once; others show the change when they are next drawn.
bool curveLabelsInPercent = false;

namespace {

constexpr double kPanelRadius = 3.8;  // scaled units
constexpr double kInnerRadius = 2.;
// Must stay above 1, so that a handle at the plot's corner still fits inside the view.
constexpr double kPlotInset = 2.2;  // handle radii
constexpr float kFlashTextLevel = 0.1f;
constexpr double kFlashTextAlpha = 0.8;
constexpr double kGridAlpha = 0.2;
constexpr double kCurveAlphaOff = 0.4;
constexpr double kHandleAlpha = 0.05;
constexpr double kHandle1HotAlpha = 0.4;
constexpr double kHandle2HotAlpha = 0.5;
constexpr double kLabelAlpha = 0.2;
constexpr double kLabelHotAlpha = 0.4;
constexpr double kLabelWidth = 0.4, kLabelHeight = 0.08;
constexpr double kMinimumLabelX = 0.3;
// The maximum's box is narrower and further left, clear of the side fields that stand on the
// plot's right fifth of the input page (its text still fits "Max: 100.0 %").
constexpr double kMaximumLabelWidth = 0.32, kMaximumLabelX = 0.61;
constexpr double kGuideShade = 0.5, kGuideHotShade = 0.3, kGuideDisabledShade = 0.3;
const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);

// Rounds to the nearest step: 0.5 gives 63.5 + 0.5 = 64 and 1 gives 127. The level must lie in 0
// to 1, as nothing is clamped here.
uint8_t sevenBit(float level) { return static_cast<uint8_t>(int(level * 127.f + 0.5f)); }

void fillRound(CDrawContext* c, const CRect& r, double radius, const CColor& colour) {
  // The context hands over a reference to a new path, which owned releases at the end. Without a
  // path nothing is drawn.
  auto path = owned(c->createRoundRectGraphicsPath(r, radius));
  if (!path) return;
  c->setFillColor(colour);
  c->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

void strokeRound(CDrawContext* c, const CRect& r, double radius, const CColor& colour) {
  auto path = owned(c->createRoundRectGraphicsPath(r, radius));
  if (!path) return;
  c->setFrameColor(colour);
  c->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void strokeLine(CDrawContext* c, const CPoint& from, const CPoint& to, const CColor& colour) {
  c->setFrameColor(colour);
  c->drawLine(from, to);
}

}  // namespace

CubicCurve::CubicCurve(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      panelColour(withAlpha(kWhite, 0.1)) {}

// Copies the look and the curve but not the flash timer, which refers to the object it was made
// for; the copy makes its own in onAttached. A press or hot element is not carried over either.
CubicCurve::CubicCurve(const CubicCurve& o)
    : VLControl(o),
      VLBezier(o),
      VLFontExt(o),
      backgroundColour(o.backgroundColour),
      panelColour(o.panelColour),
      panelAlphaOn(o.panelAlphaOn),
      panelAlphaOff(o.panelAlphaOff),
      displayMinimum_(o.displayMinimum_),
      displayMaximum_(o.displayMaximum_),
      active_(o.active_),
      contentShown_(o.contentShown_),
      gridShown_(o.gridShown_) {
  // The copied font part may still hold the other curve's source of the scaled unit, so it is set
  // to this object's own.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
}

CubicCurve::~CubicCurve() = default;

void CubicCurve::onAttached() {
  updateFont();
  // A view can be attached more than once; the first timer is kept.
  if (flash_) return;
  flash_ = std::make_unique<VLFlashTimer>(this);
  flash_->linearMode = 1;
  flash_->holdTime = static_cast<float>(kFlashHoldMs);
  flash_->direction = 0;  // idle until the first toggle
}

CMessageResult CubicCurve::notify(CBaseObject* sender, IdStringPtr message) {
  // The timer's messages must reach the timer, or the flash would not advance; all others go to
  // the base class.
  if (flash_ && flash_->isFlashTimer(sender)) return flash_->notify(sender, message);
  return VLControl::notify(sender, message);
}

void CubicCurve::redraw() {
  // The cached picture has to go as well, or the redraw could show the old one again.
  invalidateCache();
  setDirty(true);
}

void CubicCurve::report(int code) {
  // The control's value carries the code of the element that changed, not its new position. The
  // listener has to read the handles and levels themselves, so they must be set before this call.
  setValue(static_cast<float>(code) / 127.f);
  valueChanged();
}

//------------------------------------------------------------------------------------------------
// Values written by the editor.

void CubicCurve::setMin(float value) {
  // Changes only the numbers that the labels show for the ends of the range; the curve itself
  // moves with setMinimumLevel and setMaximumLevel.
  if (value == displayMinimum_) return;
  displayMinimum_ = value;
  redraw();
}

void CubicCurve::setMax(float value) {
  if (value == displayMaximum_) return;
  displayMaximum_ = value;
  redraw();
}

void CubicCurve::setMinimumLevel(float level) {
  if (level == minimum) return;
  minimum = level;
  // Kept in step with the level, because dragLevel compares against it to decide whether to
  // report.
  minimum7 = sevenBit(level);
  redraw();
}

void CubicCurve::setMaximumLevel(float level) {
  if (level == maximum) return;
  maximum = level;
  maximum7 = sevenBit(level);
  redraw();
}

void CubicCurve::setHandle1(float x, float y) {
  if (x == handle1X && y == handle1Y) return;
  handle1X = x;
  handle1Y = y;
  redraw();
}

void CubicCurve::setHandle2(float x, float y) {
  if (x == handle2X && y == handle2Y) return;
  handle2X = x;
  handle2Y = y;
  redraw();
}

void CubicCurve::setAltMode(bool on) {
  if (on == active_) return;
  active_ = on;
  // Enabled when switching off too, since a disabled curve would ignore the click that switches it
  // on again. A call that leaves the state as it is returns above and enables nothing.
  if (!isEnabled()) setEnabled(true);
  redraw();
}

void CubicCurve::setContentShown(bool shown) {
  if (shown == contentShown_) return;
  contentShown_ = shown;
  redraw();
}

void CubicCurve::setGridShown(bool shown) {
  if (shown == gridShown_) return;
  gridShown_ = shown;
  redraw();
}

//------------------------------------------------------------------------------------------------
// Geometry.

CRect CubicCurve::plotRect(const CRect& view) const {
  // Truncated to whole units. The mouse code calls this without an argument and the drawing code
  // with its view; both have to get the same plot, or the pointer would miss what is drawn.
  const double inset = std::trunc(kPlotInset * kHandleRadius * getScaledUnit());
  return insetRect(view, inset, inset, kAlignCenter);
}

double CubicCurve::levelY(const CRect& plot, float level) const {
  return plot.bottom - level * plot.getHeight();
}

CPoint CubicCurve::handlePoint(const CRect& plot, int handle) const {
  const float hx = handle == 1 ? handle1X : handle2X;
  const float hy = handle == 1 ? handle1Y : handle2Y;
  const double yMin = levelY(plot, minimum), yMax = levelY(plot, maximum);
  // The handle's y is a share of the band between the levels, so handles move with the levels.
  // With levels 0.2 and 0.8 on a plot 100 high, yMin is 80 and yMax 20 from the plot's top, and a
  // handle y of 0.5 lands at 50. If the levels are crossed, the handles flip with them.
  return CPoint(plot.left + hx * plot.getWidth(), yMin + hy * (yMax - yMin));
}

//------------------------------------------------------------------------------------------------
// Mouse.

void CubicCurve::hover(const CPoint& where) {
  const CRect plot = plotRect();
  Element hot = kNone;
  auto inside = [&](const CRect& r) {
    return where.x >= r.left && where.x < r.right && where.y >= r.top && where.y < r.bottom;
  };
  // Handles are tested before the levels, so one lying on a level line can still be grabbed. Where
  // the handles overlap, the first wins.
  if (inside(handle1Rect_)) {
    hot = kHandle1;
  } else if (inside(handle2Rect_)) {
    hot = kHandle2;
  } else if (plot.getHeight() > 0) {
    // Turns the pointer's height into a level, 1 at the top. Its x is not tested, so a level can
    // be grabbed along the whole width; of two close levels the minimum wins.
    const double u = 1. - (where.y - plot.top) / plot.getHeight();
    if (std::fabs(u - minimum) < kLevelHitDistance)
      hot = kMinimum;
    else if (std::fabs(u - maximum) < kLevelHitDistance)
      hot = kMaximum;
  }
  if (hot == hot_) return;
  hot_ = hot;
  redraw();
}

void CubicCurve::takeAnchorValues() {
  switch (hot_) {
    // drag adds the pointer's distance to these start values. Levels have only a height, so their
    // x is zero.
    case kHandle1: anchorX_ = handle1X, anchorY_ = handle1Y; break;
    case kHandle2: anchorX_ = handle2X, anchorY_ = handle2Y; break;
    case kMinimum: anchorX_ = 0.f, anchorY_ = minimum; break;
    case kMaximum: anchorX_ = 0.f, anchorY_ = maximum; break;
    default: anchorX_ = anchorY_ = 0.f; break;
  }
}

void CubicCurve::flashOnOff() {
  if (!flash_) return;
  flash_->trigger();
  flash_->start();
}

void CubicCurve::restoreDefault() {
  switch (hot_) {
    case kHandle1:
      // Values are set before report, because the listener is called from within it.
      handle1X = handle1Y = kHandle1Default;
      report(kHandle1);
      break;
    case kHandle2:
      handle2X = handle2Y = kHandle2Default;
      report(kHandle2);
      break;
    case kMaximum:
      maximum = 1.f;
      maximum7 = sevenBit(maximum);
      report(kMaximum);
      break;
    case kMinimum:
      minimum = 0.f;
      minimum7 = sevenBit(minimum);
      report(kMinimum);
      break;
    default: break;
  }
  redraw();
}

CMouseEventResult CubicCurve::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventHandled;
  pressPoint_ = where;
  // Tested again at the press, as the pointer may have arrived without a move event, and before
  // hot_ is used below.
  hover(where);
  if (!buttons.isRightButton()) {
    // Grabbing an element switches the curve on; a click beside them switches it on or off.
    if (hot_ == kNone || !active_) {
      setAltMode(hot_ == kNone ? !active_ : true);
      // Sent after setAltMode, so the listener finds the new state.
      report(kToggleCode);
      flashOnOff();
    }
  }
  setHighlighted(true);
  if (buttons.isDoubleClick()) {
    // The press is taken back before the call of onMouseMoved below, which would otherwise drag
    // from an old anchor and overwrite the defaults.
    setHighlighted(false);
    restoreDefault();
  } else {
    fine_ = (buttons.getModifierState() & kShift) != 0;
    anchorPoint_ = where;
    takeAnchorValues();
  }
  // The distance from the new anchor is zero, so a pressed handle stays in place, yet it is
  // reported once before any movement.
  onMouseMoved(where, buttons);
  return kMouseEventHandled;
}

void CubicCurve::dragLevel(float& level, uint8_t& level7, float target, int code) {
  level = clamp01(target);
  // Catches the level at exactly one half when it comes within the snap distance on either side.
  if (level > 0.5f - kSnapDistance && level < 0.5f + kSnapDistance) level = 0.5f;
  const uint8_t now = sevenBit(level);
  // The level moves smoothly on screen, but only a new 7-bit step is reported: going from 0.700 to
  // 0.703 stays at 89, so the listener hears nothing.
  if (now == level7) return;
  level7 = now;
  report(code);
}

void CubicCurve::drag(const CPoint& where, bool shift) {
  if (shift != fine_) {
    // Shift went down or up: continue from here at the other speed, without a jump.
    fine_ = shift;
    anchorPoint_ = where;
    takeAnchorValues();
    redraw();
    return;
  }
  const CRect plot = plotRect();
  if (plot.getWidth() <= 0 || plot.getHeight() <= 0) return;
  // Distances are measured from the anchor, not from the last move, so clamping and snapping do
  // not add up and a pointer that returns brings the value back.
  double dx = (where.x - anchorPoint_.x) / plot.getWidth();
  // Subtracted the other way round because y grows downwards while levels grow upwards.
  double dy = (anchorPoint_.y - where.y) / plot.getHeight();
  if (fine_) {
    dx /= kFineDivisor;
    dy /= kFineDivisor;
  }
  if (hot_ == kHandle1 || hot_ == kHandle2) {
    float& hx = hot_ == kHandle1 ? handle1X : handle2X;
    float& hy = hot_ == kHandle1 ? handle1Y : handle2Y;
    hx = clamp01(anchorX_ + dx);
    // A handle's y is relative to the band between the levels; with no band it stays put.
    const double band = maximum - minimum;
    // Dividing by the band makes the handle follow the pointer: with levels 0.2 and 0.8, a move of
    // 0.3 of the plot changes y by 0.5.
    hy = band != 0 ? clamp01(anchorY_ + dy / band) : anchorY_;
    // Handles report at every move, unlike the levels with their 7-bit steps.
    report(hot_);
  } else if (hot_ == kMinimum) {
    // Nothing holds the minimum below the maximum here; once they cross, the band turns negative.
    dragLevel(minimum, minimum7, static_cast<float>(anchorY_ + dy), kMinimum);
  } else if (hot_ == kMaximum) {
    dragLevel(maximum, maximum7, static_cast<float>(anchorY_ + dy), kMaximum);
  }
  redraw();
}

CMouseEventResult CubicCurve::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isShown()) return kMouseEventNotHandled;
  if (!isEnabled()) return kMouseEventHandled;
  if (isPressed())
    drag(where, (buttons.getModifierState() & kShift) != 0);
  else
    hover(where);
  return kMouseEventHandled;
}

void CubicCurve::endPress() {
  setHighlighted(false);
  hot_ = kNone;
  redraw();
}

CMouseEventResult CubicCurve::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventHandled;
  if (buttons.isRightButton() && where == pressPoint_) {
    // A right click that did not move changes the labels' unit on a level of an active curve and
    // asks for help elsewhere. This reads hot_, so it must come before endPress clears it.
    if ((hot_ == kMinimum || hot_ == kMaximum) && active_) {
      curveLabelsInPercent = !curveLabelsInPercent;
    } else if (VLHelpHost* help = getHelpHost()) {
      CPoint anchor(where);
      localToFrame(anchor);
      help->toggleFor(this, anchor);
    }
  }
  // Every release ends the press, so that later moves of the pointer only hover.
  endPress();
  return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  if (isEnabled()) setHovered(true);
  return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseExited(CPoint& where, const CButtonState& buttons) {
  // A press pins its element until the release, also while the pointer is outside the view.
  if (hot_ != kNone && !isPressed()) {
    hot_ = kNone;
    redraw();
  }
  setHovered(false);
  return kMouseEventHandled;
}

//------------------------------------------------------------------------------------------------
// Drawing.

void CubicCurve::labelTexts(char maxText[kLabelSize], char minText[kLabelSize]) const {
  if (curveLabelsInPercent) {
    std::snprintf(maxText, kLabelSize, "Max: %.1f", double(maximum) * 100.);
    // Shortens the full level to "100". The comparison is on the text, so 0.9996, which also
    // prints as 100.0, is shortened too.
    if (std::strcmp(maxText, "Max: 100.0") == 0) std::snprintf(maxText, kLabelSize, "Max: 100");
    // The limit leaves room for the characters already there and the closing zero.
    std::strncat(maxText, " %", size_t(kLabelSize) - std::strlen(maxText) - 1);
    std::snprintf(minText, kLabelSize, "Min: %.1f %%", double(minimum) * 100.);
    return;
  }
  const double range = double(displayMaximum_) - double(displayMinimum_);
  // Maps the level into the display range and rounds: with a range of 0 to 127, 0.5 shows 64.
  auto shown = [&](float level) { return int(range * level + displayMinimum_ + 0.5); };
  std::snprintf(maxText, kLabelSize, "Max: %.01d", shown(maximum));
  std::snprintf(minText, kLabelSize, "Min: %.01d", shown(minimum));
}

void CubicCurve::drawCurve(CDrawContext* c, const CRect& view) {
  const double su = getScaledUnit();
  const double r = kHandleRadius * su;
  c->setLineWidth(su);
  if (backgroundColour.alpha != 0) {
    c->setFillColor(backgroundColour);
    c->drawRect(view, kDrawFilled);
  }
  fillRound(c, view, kPanelRadius * su, panelColour);

  const CRect plot = plotRect(view);
  c->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  updateFont();
  c->setFont(getFont());

  // The "on" / "off" flash after a toggle, and the inner panel that fades with it.
  const float flashLevel = flash_ ? flash_->level : 0.f;
  if (flashLevel > kFlashTextLevel) {
    const CRect text = scaleRect(view, 0.1, 0.1, kAlignTopLeft, 0.3, 0.5);
    c->setFontColor(withAlpha(active_ ? kWhite : kGrey, kFlashTextAlpha * flashLevel));
    c->drawString(active_ ? "on" : "off", text, kCenterText);
  }
  const bool rising = flash_ && flash_->direction > 0 && !flash_->finished && flashLevel > 0;
  double g = active_ ? panelAlphaOn : panelAlphaOff;
  if (rising) {
    const double swing = panelAlphaOn - panelAlphaOff;
    // Fades from the other state's opacity to the new one as the flash rises: at level 0 it would
    // be the old value, at 1 the new, so the panel does not jump when the curve is switched.
    g = active_ ? panelAlphaOff + swing * flashLevel : panelAlphaOn - swing * flashLevel;
  }
  const double grow = std::trunc(getZoom());
  fillRound(c, insetRect(plot, -grow, -grow, kAlignCenter), kInnerRadius * su,
            withAlpha(kWhite, g));

  // The panels and the flash above are drawn even with the content hidden.
  if (!contentShown_) return;

  if (gridShown_ && !isResizing()) {
    const CColor grid = withAlpha(kBlack, kGridAlpha);
    for (int i = 1; i <= 3; ++i) {
      const double y = plot.top + plot.getHeight() * i / 4.;
      const double x = plot.left + plot.getHeight() * i / 4.;
      strokeLine(c, CPoint(plot.left, y), CPoint(plot.right, y), grid);
      strokeLine(c, CPoint(x, plot.top), CPoint(x, plot.bottom), grid);
    }
  }

  const bool lit = active_ && isActiveLook();
  const CPoint start(plot.left, levelY(plot, minimum));
  const CPoint end(plot.right, levelY(plot, maximum));
  const CPoint h1 = handlePoint(plot, 1), h2 = handlePoint(plot, 2);
  if (auto path = owned(c->createGraphicsPath())) {
    path->beginSubpath(start);
    // The handles are the control points, so the curve leaves the minimum towards the first and
    // reaches the maximum from the second.
    path->addBezierCurve(h1, h2, end);
    c->setFrameColor(withAlpha(makeColor(kCurveColour), kCurveAlphaOff + (lit ? 0.6 : 0.)));
    c->drawGraphicsPath(path, CDrawContext::kPathStroked);
  }

  if (!isResizing()) {
    // From 0.05 at rest to 0.15 when lit and hovered; a hot first handle adds 0.4 and comes to
    // 0.55.
    const double base = kHandleAlpha * (1 + (lit ? 1 : 0) + (isHovered() ? 1 : 0));
    auto drawHandle = [&](const CPoint& centre, const CPoint& endPoint, CRect& hitRect,
                          double alpha) {
      // Kept in the member for hover, so the area that can be grabbed is the circle last drawn.
      hitRect = CRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
      const CColor colour = withAlpha(kWhite, alpha);
      c->setFrameColor(colour);
      c->drawEllipse(hitRect, kDrawStroked);
      const double dx = endPoint.x - centre.x, dy = endPoint.y - centre.y;
      // With the end point inside the circle there is no line to draw.
      if (std::hypot(dx, dy) <= r) return;
      // The line leaves the circle on the side that faces its end point, whichever way the band
      // between the levels runs.
      const double f = std::atan2(dy, dx);
      strokeLine(c, endPoint, CPoint(centre.x + r * std::cos(f), centre.y + r * std::sin(f)),
                 colour);
    };
    drawHandle(h1, start, handle1Rect_, base + (hot_ == kHandle1 ? kHandle1HotAlpha : 0.));
    drawHandle(h2, end, handle2Rect_, base + (hot_ == kHandle2 ? kHandle2HotAlpha : 0.));
  }

  // The level labels and the guides from the curve's ends to them.
  char maxText[kLabelSize], minText[kLabelSize];
  labelTexts(maxText, minText);
  const double w = view.getWidth(), h = view.getHeight();
  const CRect labelBox(0, 0, kLabelWidth * w, kLabelHeight * h);
  const CRect maxLabelBox(0, 0, kMaximumLabelWidth * w, kLabelHeight * h);
  // The labels keep their x position and follow the curve's ends in height only.
  const CRect maxBox = centerRectAt(maxLabelBox, view.left + kMaximumLabelX * w, end.y);
  const CRect minBox = centerRectAt(labelBox, view.left + kMinimumLabelX * w, start.y);
  auto boxAlpha = [&](Element e) {
    // 0.2 at rest, 0.4 on an active curve and 0.8 when its level is hot as well.
    return kLabelAlpha + (active_ ? kLabelAlpha : 0.) + (hot_ == e ? kLabelHotAlpha : 0.);
  };
  auto guideColour = [&](Element e) {
    const double t =
        kGuideShade - (hot_ == e ? kGuideHotShade : 0.) + (isEnabled() ? 0. : kGuideDisabledShade);
    return blendColors(kGrey, kBlack, t);
  };
  for (const auto& [box, element] : {std::pair{maxBox, kMaximum}, std::pair{minBox, kMinimum}}) {
    fillRound(c, box, su, withAlpha(kWhite, boxAlpha(element)));
    strokeRound(c, box, su, withAlpha(kBlack, boxAlpha(element)));
  }
  // At the full level the guide would lie on the plot's edge, so it is left out, as is the
  // minimum's at 0. Otherwise it is drawn in two pieces, one on each side of the box, and does not
  // cross the text.
  if (maximum < 1.f) {
    const CColor g2 = guideColour(kMaximum);
    strokeLine(c, end, CPoint(maxBox.right, maxBox.getCenter().y), g2);
    strokeLine(c, CPoint(maxBox.left, maxBox.getCenter().y), CPoint(plot.left, end.y), g2);
  }
  if (minimum > 0.f) {
    const CColor g1 = guideColour(kMinimum);
    strokeLine(c, start, CPoint(minBox.left, minBox.getCenter().y), g1);
    strokeLine(c, CPoint(minBox.right, minBox.getCenter().y), CPoint(plot.right, start.y), g1);
  }
  // The texts come last, so that the boxes do not cover them.
  c->setFontColor(kBlack);
  c->drawString(maxText, maxBox, kCenterText);
  c->drawString(minText, minBox, kCenterText);
}
