/*
 * Paints a captioned button whose face follows the value, hover, flash and glow, and feeds two
 * kinds of timer message back into that picture. paint() starts a waiting flash, draws the face
 * through the virtual drawFace and then lays the caption over it, so a subclass can replace the
 * face and keep the caption. notify() sorts the timer messages between the meter timer and the
 * base button.
 */
#include "ui/toolkit/vl_new_text_button.h"

#include <cstring>

using namespace VSTGUI;

VLNewTextButton::VLNewTextButton(const CRect& rect, IControlListener* listener, int32_t tag,
                                 const char* text, float baseUnit, VLTipMan* tipManager,
                                 float fontSize)
    : VLButton(rect, listener, tag, baseUnit, text, tipManager, nullptr, nullptr),
      VLLabel(this),
      VLFontExt("Arial", fontSize, VLExt::scaledUnitSource(), 1.),
      VLMeterTimer(this) {
  VLMeterTimer::decay = 0.2;
  VLMeterTimer::period = 20;
  VLMeterTimer::decayPeriod = 120;
  setCaption(text);
  offColor = kNoColor;
  getFlash().holdTime = 15;
  getFlash().period = 15;
}

// The label and font parts are copied and then pointed at this button, so that they do not work
// through the original. The meter timer is built new for this object, so its three settings are
// carried over by hand.
VLNewTextButton::VLNewTextButton(const VLNewTextButton& o)
    : VLButton(o),
      VLLabel(o),
      VLFontExt(o),
      VLMeterTimer(this),
      textMode(o.textMode),
      textMargin(o.textMargin),
      captionColor(o.captionColor) {
  labelOwner = this;
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  VLMeterTimer::decay = o.VLMeterTimer::decay;
  VLMeterTimer::period = o.VLMeterTimer::period;
  VLMeterTimer::decayPeriod = o.VLMeterTimer::decayPeriod;
  std::memcpy(caption, o.caption, sizeof caption);
}

void VLNewTextButton::setCaption(const char* text) {
  caption[0] = 0;
  if (!text) return;
  // strncpy writes no terminator when the text has 127 or more characters, so the last byte is set
  // separately.
  std::strncpy(caption, text, sizeof caption - 1);
  caption[sizeof caption - 1] = 0;
  setDirty(true);
}

CMessageResult VLNewTextButton::notify(CBaseObject* sender, IdStringPtr message) {
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLButton::notify(sender, message);
}

void VLNewTextButton::paint(CDrawContext* context, const CRect& rect) {
  // Must come before drawFace, which reads the flash level.
  serveFlashStart();
  drawFace(context, rect);
  drawCaptionIn(context, rect, withAlpha(captionColor, (isActiveLook() ? 0.5 : 0.) + 0.5));
}

void VLNewTextButton::drawCaptionIn(CDrawContext* context, const CRect& rect, const CColor& c) {
  if (!caption[0] || !font) return;
  const CRect textRect = scaleRect(rect, 1. - textMargin);
  drawHaloText(context, textRect, caption, font, c, textMode, 0, isResizing());
}

void VLNewTextButton::drawFace(CDrawContext* context, const CRect& rect) {
  const float value = getValue();
  const float flashLevel = getFlash().level;
  // An on colour alone does not bring up the face: without off colour, flash or glow, even a
  // button at 1 shows just its caption.
  if (offColor == kNoColor && flashLevel == 0.f && !(glowEnabled && value > 0.5f)) return;
  const double activeAlpha = (isActiveLook() ? 0.5 : 0.) + 0.5;
  const double u = getScaledUnit();
  const CRect face = insetRect(rect, u, u, kAlignCenter);
  auto path = owned(context->createRoundRectGraphicsPath(face, cornerFactor * u));
  auto fill = [&](const CColor& colour) {
    context->setFillColor(withAlpha(blendColors(colour, flashColor, flashLevel), activeAlpha));
    // Without a path the face becomes a plain rectangle instead of vanishing.
    if (path)
      context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    else
      context->drawRect(face, kDrawFilled);
  };
  const CColor c = value > 0.5f || (momentary && isHovered()) ? onColor : offColor;
  if (glowEnabled && value > 0.5f && offColor == onColor) {
    // On with one colour for both states: the glow lies over the face, so that on always shows
    // brighter than off, whatever the two alphas.
    if (offColor != kNoColor) fill(offColor);
    fill(withAlpha(hoverColor, glowAlpha));
    return;
  }
  fill(c);
}
