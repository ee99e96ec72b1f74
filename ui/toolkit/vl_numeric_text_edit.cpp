/*
 * Keeps one value from 0 to 1 and shows it as a number between min and max. Arrow clicks, keys,
 * drags and typed text all end in setValue(), which writes the text and stores the value; steps
 * and drags then also call valueChanged(), while commitText() does not. The mouse handlers keep
 * the hover, press and highlight flags, and the next paint turns these into colours. Painting
 * measures the caption before it asks for the arrow and box rectangles, since these may depend on
 * its width.
 */
#include "ui/toolkit/vl_numeric_text_edit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/toolkit/vl_numeric_text_edit_data.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
constexpr CColor kActivityLow{255, 255, 0, 255};
constexpr CColor kActivityHigh{255, 0, 0, 255};
constexpr CColor kBevelDark{0, 0, 0, 48};
constexpr CColor kBevelLight{255, 255, 255, 32};
// commitText() reads no more than this many characters of the typed text.
constexpr size_t kTypedLimit = 29;

// The corners are fractions of r with y growing downwards: an up arrow has its tip at 0.2 of the
// height and its base at 0.8, a down arrow the reverse.
void fillTriangle(CDrawContext* context, const CRect& r, bool up, const CColor& colour) {
  auto path = owned(context->createGraphicsPath());
  if (!path) return;
  path->beginSubpath(VLDrawTools::relativePoint(r, 0.5, up ? 0.2 : 0.8));
  path->addLine(VLDrawTools::relativePoint(r, 0.85, up ? 0.8 : 0.2));
  path->addLine(VLDrawTools::relativePoint(r, 0.15, up ? 0.8 : 0.2));
  path->closeSubpath();
  context->setFillColor(colour);
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}
}  // namespace

VLNumericTextEdit::VLNumericTextEdit(const CRect& rect, IControlListener* listener, int32_t tag,
                                     float minimum, float maximum, int32_t decimals,
                                     const char* captionText, float baseUnit, float size, float box,
                                     float gap, CColor captionC, CColor boxC, CColor valueC)
    : VLTextEdit(rect, listener, tag, baseUnit, size),
      VLLabel(this),
      VLMeterTimer(this),
      min(minimum),
      max(maximum),
      precision(decimals),
      boxWidth(box),
      captionGap(gap),
      fontSize(size),
      captionColour(captionC),
      boxColour(boxC),
      valueColour(valueC) {
  zd::copyUtf8Bounded(caption, sizeof caption, captionText);
  // Focus alone does not start typing; onMouseDown() opens the edit box on a double-click.
  focusOpensEditBox = false;
  setBackColor(boxC);
  setFrameColor(valueC);
  CParamDisplay::setFontColor(kWhiteCColor);
  period = kRepaintMs;
  decayPeriod = kDecayMs;
  decay = 0.2;
  // Needs min, max and precision to be set already, because it formats the first text from them.
  setValue(0.f);
}

// The label and timer parts are built anew so that they belong to the copy, and the timer settings
// follow by hand. The hover, press and drag states are not taken over, and a caption width of 0
// makes the copy measure its own caption.
VLNumericTextEdit::VLNumericTextEdit(const VLNumericTextEdit& o)
    : VLTextEdit(o),
      VLLabel(this),
      VLMeterTimer(this),
      dspTriggerColors(o),
      min(o.min),
      max(o.max),
      precision(o.precision),
      captionWidth(0.f),
      boxWidth(o.boxWidth),
      captionGap(o.captionGap),
      fontSize(o.fontSize),
      captionColour(o.captionColour),
      boxColour(o.boxColour),
      valueColour(o.valueColour),
      alignment(o.alignment),
      arrowsShown(o.arrowsShown),
      highlighted(o.highlighted) {
  std::memcpy(caption, o.caption, sizeof caption);
  period = o.period;
  decayPeriod = o.decayPeriod;
  decay = o.decay;
}

//------------------------------------------------------------------------------------------------
// Value.
void VLNumericTextEdit::setValue(float value) {
  // NaN would otherwise reach both the text and the stored value.
  if (std::isnan(value)) value = 0.f;
  // With min -24 and max 24, a value of 0.75 shows -24 + 0.75 x 48 = 12. The clamp affects just
  // the shown number; the base class receives the value as it came.
  const double shown = min + VLDrawTools::clamp01(value) * (static_cast<double>(max) - min);
  setText(zd::formatNumber(shown, precision));
  VLTextEdit::setValue(value);
  setDirty(true);
}

void VLNumericTextEdit::commitText() {
  const double typed = zd::leadingNumber(zd::utf8PrefixChars(getText(), kTypedLimit).c_str());
  float v = 0.f;
  // With equal ends the division below would be by zero, so the value stays 0.
  if (max != min) {
    // min may be larger than max, but std::clamp needs its bounds in order. In a field from 10
    // down to 0, a typed 7.5 gives (7.5 - 10) / (0 - 10) = 0.25; a typed 12 is clamped to 10 and
    // gives 0.
    const double h = std::clamp(typed, static_cast<double>(std::min(min, max)),
                                static_cast<double>(std::max(min, max)));
    v = static_cast<float>((h - min) / (static_cast<double>(max) - min));
  }
  setValue(v);
  setDirty(true);
}

double VLNumericTextEdit::stepSize() const {
  // A range of 0 to 10 with two decimals has 10 x 3 = 30 steps, so one step moves the number by a
  // third. A negative precision counts as 0.
  const double span = std::fabs(static_cast<double>(max) - min) * (std::max(precision, 0) + 1);
  return span > 0. ? 1. / span : 0.;
}

void VLNumericTextEdit::stepBy(int direction) {
  const double step = stepSize();
  if (step <= 0.) return;
  // The listener may release the field during valueChanged(); the guard keeps it alive until the
  // method returns.
  CBaseObjectGuard guard(this);
  setValue(VLDrawTools::clamp01(getValue() + direction * step));
  valueChanged();
}

void VLNumericTextEdit::setTextHighlight(float value) {
  const bool on = value > 0.5f;
  if (on == highlighted) return;
  CParamDisplay::setFontColor(colors[on ? kHighlightColour : kNormalColour]);
  highlighted = on;
  setDirty(true);
}

void VLNumericTextEdit::setEnabled(float value) {
  const bool on = value > 0.5f;
  if (on == isEnabled()) return;
  // Highlight wins over hover, and hover over normal.
  if (on)
    CParamDisplay::setFontColor(colors[highlighted ? kHighlightColour
                                       : hovered   ? kHoverColour
                                                   : kNormalColour]);
  else
    CParamDisplay::setFontColor(colors[kDisabledColour]);
  setMouseEnabled(on);
  // Qualified because a plain setEnabled(on) would call this method again.
  VLExt::setEnabled(on);
  setDirty(true);
}

// The order matters: hover and press lighten the base colour one after the other, a highlight
// replaces that result, the activity level whitens whatever is left, and the disabled darkening
// comes last so that it affects every case.
CColor VLNumericTextEdit::valueTextColour() const {
  CColor c = valueColour;
  if (hovered) c = blendColors(c, kWhiteCColor, 0.3);
  if (pressed) c = blendColors(c, kWhiteCColor, 0.5);
  if (highlighted) c = colors[kHighlightColour];
  c = blendColors(c, kWhiteCColor, level);
  if (!isEnabled()) c = blendColors(c, kBlackCColor, 0.3);
  return c;
}

//------------------------------------------------------------------------------------------------
// Layout.
CRect VLNumericTextEdit::arrowArea() const {
  const CRect& view = getViewSize();
  const double u = getScaledUnit();
  // Each arrow takes 45 % of the height, and the down arrow starts at 55 %. In a view 20 high that
  // is 0 to 9 and 11 to 20, with a gap of 2 between them.
  const double h = view.getHeight() * 0.45;
  const double w = h * 1.75;
  const double left =
      alignment == 5 ? view.right - w : view.left + captionWidth + 10 * u + boxWidth * u;
  return CRect(left, view.top, left + w, view.top + h);
}

CRect VLNumericTextEdit::upArrowRect() const { return arrowsShown ? arrowArea() : CRect(); }

CRect VLNumericTextEdit::downArrowRect() const {
  if (!arrowsShown) return CRect();
  CRect r = arrowArea();
  return r.offset(0, getViewSize().getHeight() * 0.55);
}

CRect VLNumericTextEdit::numberBoxRect() const {
  const CRect& view = getViewSize();
  const double u = getScaledUnit();
  const double w = boxWidth * u;
  double left = view.left + captionWidth + 5 * u;
  // Leaves 5 units between box and arrows. With a unit of 1, a right edge at 200, a box width of
  // 40 and arrows 15.75 wide, the box spans 139.25 to 179.25, and the scaling below narrows it to
  // 143.25 to 175.25.
  if (alignment == 5)
    left = view.right - (boxWidth + 5) * u - (arrowsShown ? arrowArea().getWidth() : 0.);
  const CRect box(left, view.top + u, left + w, view.bottom - u);
  return scaleRect(box, 0.8, 0.8, kAlignCenter);
}

void VLNumericTextEdit::updateCaptionFont() { updateLabelFont(0.8 * fontSize * getScaledUnit()); }

void VLNumericTextEdit::onAttached() { updateCaptionFont(); }

void VLNumericTextEdit::onLayoutChanged() {
  updateCaptionFont();
  VLTextEdit::onLayoutChanged();
  // The old width belongs to the old font size; 0 makes the next paint measure again.
  captionWidth = 0.f;
}

//------------------------------------------------------------------------------------------------
// Mouse and keys.
void VLNumericTextEdit::setFlag(bool& flag, bool state) {
  // Mouse moves call this all the time, so an unchanged flag must not cause a repaint.
  if (flag == state) return;
  flag = state;
  setDirty(true);
}

void VLNumericTextEdit::trackArrows(const CPoint& where) {
  setFlag(upHovered, arrowsShown && upArrowRect().pointInside(where));
  setFlag(downHovered, arrowsShown && downArrowRect().pointInside(where));
}

CMouseEventResult VLNumericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseEventHandled;
  CBaseObjectGuard guard(this);
  if (arrowsShown) {
    // Hit-tests the press itself, so the arrows work even when no move came before it. They are
    // served before the edit box sees the press.
    trackArrows(where);
    if (upHovered || downHovered) {
      stepBy(upHovered ? 1 : -1);
      return kMouseEventHandled;
    }
  }
  if (editBoxMouseDown(where, buttons)) return kMouseEventHandled;
  // onMouseCancel() leaves this flag as it is, so a new press has to clear it before a drag
  // starts.
  if (buttons.isLeftButton()) dragChangedValue = false;
  if (buttons.isDoubleClick() && !isEditing()) {
    openEditBox();
    CTextEdit::onMouseDown(where, buttons);  // the press that opened the box selects all
  }
  if (buttons.isLeftButton()) {
    setFlag(pressed, true);
    drag.begin(where, getValue(), (buttons & kShift) != 0);
  }
  return kMouseEventHandled;
}

void VLNumericTextEdit::dragTo(const CPoint& where, const CButtonState& buttons) {
  // The same step count that stepSize() divides by, cut to a whole number.
  const int32_t range = static_cast<int32_t>(std::fabs(static_cast<double>(max) - min) *
                                             (std::max(precision, 0) + 1));
  float next = 0.f;
  switch (drag.move(where, (buttons & kShift) != 0, getValue(), range, 0.f, 1.f, 0, next)) {
    case zd::NumericDrag::kNothing: return;
    // The value stays the same here, but its text is written again and the listener is told.
    case zd::NumericDrag::kReanchored:
      setValue(getValue());
      valueChanged();
      return;
    case zd::NumericDrag::kNewValue: break;
  }
  if (max == min) return;
  // The flag also makes onMouseUp() drop the focus, so a click that changed nothing keeps it.
  if (!dragChangedValue) {
    dragChangedValue = true;
    looseFocus();  // the first change of a drag ends the typing
  }
  setValue(next);
  valueChanged();
  setTextHighlight(0.f);
  setDirty(true);
}

CMouseEventResult VLNumericTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // The edit box gets the move first; a move it uses neither drags nor updates the hover flags.
  if (editBoxMouseMoved(where, buttons)) return kMouseEventHandled;
  if (!isEnabled()) return kMouseEventHandled;
  CBaseObjectGuard guard(this);
  // Hover is tracked just while no press is held, so a drag across the arrows does not light them.
  if (!pressed) {
    setFlag(hovered, getViewSize().pointInside(where));
    trackArrows(where);
    return kMouseEventHandled;
  }
  setTextHighlight(0.f);
  dragTo(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult VLNumericTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (editBoxMouseUp(where, buttons)) return kMouseEventHandled;
  if (!isEnabled()) return kMouseEventHandled;
  setFlag(hovered, getViewSize().pointInside(where));
  if (dragChangedValue) {
    dragChangedValue = false;
    if (getFrame()) getFrame()->setFocusView(nullptr);
  }
  setFlag(pressed, false);
  return kMouseEventHandled;
}

CMouseEventResult VLNumericTextEdit::onMouseExited(CPoint& where, const CButtonState& buttons) {
  CTextEdit::onMouseExited(where, buttons);
  if (!isEnabled()) return kMouseEventHandled;
  setFlag(hovered, false);
  // A drag goes on when the pointer leaves the field: it ends with the release.
  if (!buttons.isLeftButton()) setFlag(pressed, false);
  setFlag(upHovered, false);
  setFlag(downHovered, false);
  return kMouseEventHandled;
}

CMouseEventResult VLNumericTextEdit::onMouseCancel() {
  // A cancel brings no position, so the edit box gets its release with an empty point and no
  // buttons.
  CPoint none;
  editBoxMouseUp(none, 0);
  setFlag(pressed, false);
  return kMouseEventHandled;
}

int32 VLNumericTextEdit::onKeyDown(VstKeyCode& key) {
  if (!isEditing()) {
    // -1 leaves the key to others, 1 reports it as used. Outside typing, the plain up and down
    // keys alone step the value.
    if (!isEnabled() || !isShown() || key.modifier) return -1;
    if (key.virt != VKEY_UP && key.virt != VKEY_DOWN) return -1;
    stepBy(key.virt == VKEY_UP ? 1 : -1);
    return 1;
  }
  return numericEditKey(key, colors[kNormalColour]);
}

CMessageResult VLNumericTextEdit::notify(CBaseObject* sender, IdStringPtr message) {
  VLMeterTimer::notify(sender, message);
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
// Painting.
void VLNumericTextEdit::drawContent(CDrawContext* context) {
  // The fonts come first because the caption is measured with the label font, and the width must
  // be known before the rectangles below are computed.
  updateFont();
  CParamDisplay::setFont(VLFontExt::font);
  updateCaptionFont();
  if (captionWidth == 0.f && caption[0])
    captionWidth = static_cast<float>(measureStringWidth(labelFont, caption));
  if (active) zd::startActivityFade(*this, kRepaintMs, kDecayMs);
  const double u = getScaledUnit();
  context->setLineWidth(u);
  if (arrowsShown) {
    fillTriangle(context, upArrowRect(), true, withAlpha(valueColour, upHovered ? 0.5 : 0.2));
    fillTriangle(context, downArrowRect(), false, withAlpha(valueColour, downHovered ? 0.5 : 0.2));
  }
  const CRect box = numberBoxRect();
  const CColor activity = blendColors(kActivityLow, kActivityHigh, value);
  // The value picks the tint between yellow and red, and the activity level sets how strongly it
  // covers the box colour; at level 0 the box keeps its own colour.
  drawFramedRoundRect(context, box, blendColors(boxColour, activity, level),
                      withAlpha(valueColour, 0.25), u, 2);
  drawBevelRing(context, box, kBevelDark, kBevelLight, static_cast<float>(2 * u),
                static_cast<float>(u));

  CColor captionShown = isEnabled() ? captionColour : blendColors(captionColour, kBlackCColor, 0.3);
  CRect captionRect = getViewSize();
  // The caption ends captionGap units left of the box, with 2 pixels added to its measured width.
  // For other alignments it gets the whole view.
  if (alignment == 5) {
    captionRect.right = box.left - captionGap * u;
    captionRect.left = captionRect.right - captionWidth - 2;
  }
  drawHaloText(context, captionRect, caption, labelFont, captionShown, 0, 0);

  CParamDisplay::setFontColor(valueTextColour());
  // While typing, the open edit box shows the text, so drawing it here too would double it.
  if (!isEditing()) drawTextIn(context, getText(), box);
  setDirty(false);
}
