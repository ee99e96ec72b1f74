/*
 * Paints a captioned button whose look mixes its value and hover state with a flash and a decaying
 * activity highlight. paintFace serves pending flash and meter triggers, gets colour and strength
 * from bodyColour, then draws the body and the frame of its style, or leaves the underline look to
 * paintTab. Timer messages come in through notify, which separates the meter's from the button's.
 * The setters built on store mark the view dirty only when a setting really changes.
 */
#include "ui/toolkit/vl_text_button.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {
bool hasDescender(const char* text) { return std::strpbrk(text, "gjpqy") != nullptr; }

// Stores the value; true when it changed.
template <class T>
bool store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

VLTextButton::VLTextButton(const CRect& rect, IControlListener* listener, int32_t tag,
                           const char* caption, float baseUnit, const CColor& captionColour,
                           const CColor& offColour, const CColor& onColour, float fontSize,
                           VLTipMan* tipManager, const char* tipTitle, const char* onText,
                           const char* offText, int32_t bodyStyle)
    : VLButtonAndText(rect, listener, tag, caption, baseUnit, captionColour,
                      static_cast<int32_t>(fontSize), 0, tipManager, tipTitle, onText, offText),
      VLMeterTimer(this),
      bodyOnColor(onColour),
      bodyOffColor(offColour),
      style(bodyStyle) {
  VLMeterTimer::decay = 0.2;
  VLMeterTimer::period = 20;
  VLMeterTimer::decayPeriod = 120;
  getFlash().holdTime = 20;
  getFlash().period = 20;
  // The on colour goes first here, the reverse of the constructor's own parameter order.
  setOnOffColors(onColour, offColour);
}

// The meter base is built anew for this object instead of copied, so it works for the copy; only
// its three timing settings are carried over in the body.
VLTextButton::VLTextButton(const VLTextButton& o)
    : VLButtonAndText(o),
      VLMeterTimer(this),
      bodyOnColor(o.bodyOnColor),
      bodyOffColor(o.bodyOffColor),
      bodyHidden(o.bodyHidden),
      insetFrame(o.insetFrame),
      style(o.style),
      captionAlignment(o.captionAlignment),
      textOffset(o.textOffset),
      descenderLift(o.descenderLift) {
  VLMeterTimer::decay = o.VLMeterTimer::decay;
  VLMeterTimer::period = o.VLMeterTimer::period;
  VLMeterTimer::decayPeriod = o.VLMeterTimer::decayPeriod;
}

CMessageResult VLTextButton::notify(CBaseObject* sender, IdStringPtr message) {
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLButton::notify(sender, message);
}

void VLTextButton::setMouseEnabled(bool state) {
  if (state != getMouseEnabled()) VLButtonAndText::setMouseEnabled(state);
}

void VLTextButton::setStyle(int32_t s) {
  if (store(style, s)) setDirty(true);
}
void VLTextButton::setBodyHidden(bool hidden) {
  if (store(bodyHidden, hidden)) setDirty(true);
}
void VLTextButton::setInsetFrame(bool on) {
  if (store(insetFrame, on)) setDirty(true);
}
void VLTextButton::setTextAlignment(int32_t alignment) {
  if (store(captionAlignment, alignment)) setDirty(true);
}
void VLTextButton::setTextOffsetX(float offset) {
  if (store(textOffset, offset)) setDirty(true);
}

void VLTextButton::serveMeterStart() {
  if (!active) return;
  // Cleared as it is served, so one trigger starts the timer once however many paints follow. The
  // timer is made on the first trigger and reused later, with the same 200 ms wait before it
  // fires.
  active = false;
  if (!meterTimer)
    meterTimer = new CVSTGUITimer(this, kMeterStartMs, false);
  else
    meterTimer->setFireTime(kMeterStartMs);
  meterTimer->start();
}

CColor VLTextButton::bodyColour(double* strengthOut) const {
  const double value = getValue();
  const float flashLevel = getFlash().level;
  double s = 0;
  CColor c;
  // Without activity, a latching button at value 1 has strength 0.9, or 1 under the mouse. A
  // momentary or off button has 0, or 0.3 under the mouse. A pulse replaces either figure.
  if (level <= 0.) {
    if (!momentary && value > 0.5)
      s = value * (isHovered() ? 1.0 : 0.9);
    else
      s = isHovered() ? 0.3 : 0.;
    if (pulseLevel != 0.f) s = pulseLevel;
    // Enabled, the two parts add up to s; disabled, only 0.4 of it is left. Strength 0.9 thus
    // mixes in 0.9 of the on colour when enabled and 0.36 when disabled.
    c = blendColors(bodyOffColor, bodyOnColor, (isEnabled() ? s * 0.6 : 0.) + s * 0.4);
  } else {
    // During activity the body colours are not used: the meter's own value, not the button's,
    // picks between yellow and red, and the level sets the opacity. The strength stays 0 except
    // for a selected tab, whose underline still needs it.
    c = withAlpha(blendColors(kYellowCColor, kRedCColor, VLMeterTimer::value), level);
    if (style == kStyleTab && value > 0.5) s = 0.9;
  }
  // The white is scaled by the button's value, so a button at 0 shows no flash here; at value 1
  // and full level it is 30 % white.
  if (flashLevel > 0.1f) c = blendColors(c, kWhiteCColor, flashLevel * 0.3 * value);
  if (strengthOut) *strengthOut = s;
  return c;
}

double VLTextButton::paintFace(CDrawContext* context) {
  serveFlashStart();
  const double u = getScaledUnit();
  const CRect& view = getViewSize();
  const CRect inner = insetRect(view, u, u, kAlignCenter);
  context->setLineWidth(std::max(1., u * 0.5));
  // A hidden body shows only under the mouse. Leaving before serveMeterStart keeps a pending
  // trigger waiting until the body is painted again.
  if (bodyHidden && !isHovered()) return 0;
  serveMeterStart();
  double s = 0;
  const CColor c = bodyColour(&s);
  if (style == kStyleTab) {
    paintTab(context, inner, s);
    return 0;
  }
  // This local hides the meter's flag of the same name, which serveMeterStart uses. It gives the
  // fill an alpha argument of 1 for the active look and 0.3 otherwise.
  const double active = isActiveLook() ? 1. : 0.;
  auto body = owned(
      context->createRoundRectGraphicsPath(inner, u * (style == kStyleRoundFrame ? 2. : 1.7)));
  context->setFillColor(withAlpha(c, 0.7 * active + 0.3));
  if (body)
    context->drawGraphicsPath(body, CDrawContext::kPathFilled);
  else
    context->drawRect(inner, kDrawFilled);
  if (isResizing()) return 0;
  // Frames are drawn over the finished body. Only the raised style passes the body colour again;
  // the others pass kNoColor, so the fill below stays visible.
  switch (style) {
    case kStyleRoundFrame:
      drawRoundPanel(context, view, 1., 2., u, kNoColor, kNoColor, false, 0);
      break;
    case kStyleRaised:
      // Its fill fades with the body's, so that dimmed and disabled read as such.
      drawRaisedPanel(context, view, 0.7 * u, 2.5 * u, c, 0.7 * active + 0.3, 0.f, false, false);
      break;
    case kStyleInset: drawInsetPanel(context, view, 0.7 * u, u, kNoColor, false); break;
    case kStyleRaisedGloss:
      drawRaisedPanel(context, view, 1., u, kNoColor, 1., 1.f, false, false);
      break;
    default: break;
  }
  return 0;
}

void VLTextButton::paintTab(CDrawContext* context, const CRect& inner, double s) {
  const double u = getScaledUnit();
  const double active = isActiveLook() ? 1. : 0.;
  const float flashLevel = getFlash().level;
  // Only the bottom edge of this box is drawn: in an inner area of 100 by 20 the underline is 50
  // long and lies 2 above the bottom.
  const CRect line = scaleRect(inner, 0.5, 0.8, kAlignCenter);
  CColor stroke;
  // A flash takes precedence over the activity level and thickens the line to 1.3 units.
  if (flashLevel > 0.1f) {
    context->setFillColor(withAlpha(flashColor, flashLevel * 0.05));
    if (getValue() > 0.5f)
      stroke = blendColors(kRedCColor, withAlpha(flashColor, flashLevel * 0.4), flashLevel * 0.8);
    else
      stroke = blendColors(withAlpha(kRedCColor, s * (0.7 * active + 0.3)),
                           withAlpha(flashColor, 0.3), flashLevel * 0.9);
    context->setLineWidth(u * 1.3);
  } else {
    if (level > 0.1) context->setFillColor(withAlpha(kGreenCColor, level * 0.3));
    // At level 0 the line is red at the given strength, so an off tab without hover or pulse shows
    // none; a rising level turns it pale green.
    stroke = blendColors(withAlpha(kRedCColor, s * (0.7 * active + 0.3)),
                         withAlpha(kGreenCColor, 0.3), level);
    context->setLineWidth(u);
  }
  context->setFrameColor(stroke);
  context->drawLine(line.getBottomLeft(), line.getBottomRight());
}

void VLTextButton::drawGlow(CDrawContext* context) {
  if (insetFrame && !isResizing()) drawGloss(context, getViewSize(), 0.7 * getScaledUnit(), 0.1, 0);
}

void VLTextButton::drawCaption(CDrawContext* context, double) {
  if (!caption[0]) return;
  // Comes before the font is set and the width measured, so that centring uses the current zoom.
  onZoomChanged();
  const CRect& view = getViewSize();
  context->setFont(labelFont);
  const double w = context->getStringWidth(caption);
  double left = view.left;
  // A caption 40 wide in a view of 100 by 20 starts at 30 when centred and at 5 when indented;
  // other alignments start at the left edge.
  if (captionAlignment == kCaptionCentred)
    left = view.left + (view.getWidth() - w) / 2.;
  else if (captionAlignment == kCaptionIndented)
    left = view.left + view.getHeight() * 0.25;
  CRect r(left, view.top, view.right, view.bottom);
  // Captions with letters that reach below the line move up by a tenth of the font size.
  if (descenderLift && hasDescender(caption)) r.offset(0, -labelFont->getSize() * 0.1);
  // The offset is a fraction of the view's width: 0.1 moves the caption 10 to the right in a view
  // 100 wide.
  r.offset(view.getWidth() * textOffset, 0);
  CColor c = getValue() > 0.5f || !twoColourCaption ? onCaptionColor : offCaptionColor;
  // Disabled or dimmed (a stacked field's caption dims with its field), the caption greys.
  if (!isActiveLook()) c = blendColors(c, kGreyCaption, 0.5);
  drawHaloText(context, r, caption, labelFont, c, 0, 0, isResizing());
}
