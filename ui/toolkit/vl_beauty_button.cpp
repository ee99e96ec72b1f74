/*
 * Paints a text button as layers: shadow, body, bevel edges, optional gloss and then the caption.
 * paint only serves the start of a flash, while drawBody does the drawing and asks bodyColour and
 * captionColour for the state's colours. Both work from the value and the flash level and use the
 * same flash condition, so a change to one condition belongs in the other too.
 */
#include "ui/toolkit/vl_beauty_button.h"

using namespace VSTGUI;

VLBeautyButton::VLBeautyButton(const CRect& rect, IControlListener* listener, int32_t tag,
                               const char* caption, float baseUnit, VLTipMan* tipManager,
                               float fontSize)
    : VLNewTextButton(rect, listener, tag, caption, baseUnit, tipManager, fontSize) {
  bodyOnTop = true;
  cornerFactor = 1.f;
  onColor = kGreyCColor;
  offColor = blendColors(kGreyCColor, kBlackCColor, 0.5);
  glowEnabled = false;
  glowWhenOn = false;
  captionColor = kWhiteCColor;
  flashColor = kWhiteCColor;
}

VLBeautyButton::VLBeautyButton(const CRect& rect, IControlListener* listener, int32_t tag,
                               const char* caption, float baseUnit, float fontSize)
    : VLBeautyButton(rect, listener, tag, caption, baseUnit, nullptr, fontSize) {}

void VLBeautyButton::paint(CDrawContext*, const CRect&) { serveFlashStart(); }

CColor VLBeautyButton::bodyColour() const {
  const float value = getValue();
  CColor c = onColor;
  // Hover lightens the mix only on an active button that is off: 0.3 of the way to the on colour,
  // otherwise 0. A value of exactly 0.5 already gets the on colour here, but does not flash unless
  // the button is momentary.
  if (value < 0.5f)
    c = blendColors(offColor, onColor, (isHovered() ? 0.3 : 0.) * (isActiveLook() ? 1. : 0.));
  const float flashLevel = getFlash().level;
  if (flashLevel > 0.1f && (value > 0.5f || momentary)) c = blendColors(c, flashColor, flashLevel);
  return c;
}

void VLBeautyButton::drawBody(CDrawContext* context) {
  const double u = getScaledUnit();
  CRect outer = getViewSize();
  CRect inner = insetRect(outer, 2 * u, u, kAlignTopCenter);
  snapRectToPixels(outer);
  snapRectToPixels(inner);
  // The edge width is a whole number that grows half as fast as the unit: with edgeScale 1, a unit
  // of 1 gives 1 and a unit of 2 gives 2. The corner radius adds it, so that second case with
  // cornerFactor 1 has a radius of 4.
  const double e = static_cast<int>(((u - 1) * 0.5 + 1) * edgeScale + 0.5);
  const double g = cornerFactor * u + e;
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  auto fill = [&](const CRect& r, const CColor& c) {
    context->setFillColor(c);
    // The created path arrives with a reference that owned takes over and releases; if none could
    // be made, the fill is skipped.
    if (auto path = owned(context->createRoundRectGraphicsPath(r, g)))
      context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  };
  fill(outer, withAlpha(kBlackCColor, 0.08));
  fill(inner, bodyColour());
  // Bevel and gloss are left out during a resize; body and caption are still drawn.
  if (!isResizing()) {
    drawBevelFrame(context, inner, withAlpha(kBlackCColor, darkEdgeAlpha),
                   withAlpha(kWhiteCColor, lightEdgeAlpha), static_cast<float>(g),
                   static_cast<float>(e));
    if (bodyGloss != 0) drawGloss(context, inner, g, 0.1, -1, false);
  }
  drawCaptionIn(context, inner, captionColour());
}

CColor VLBeautyButton::captionColour() const {
  const float value = getValue();
  CColor c = captionColor;
  // While the body flashes toward the flash colour, the caption turns the other way by as much,
  // so that it stays readable on the flash (a white caption on a white flash would vanish).
  const float flashLevel = getFlash().level;
  if (flashLevel > 0.1f && (value > 0.5f || momentary)) {
    const auto lightness = [](const CColor& k) { return (k.red + k.green + k.blue) / 3; };
    const CColor away = lightness(flashColor) > 127 ? kBlackCColor : kWhiteCColor;
    c = blendColors(c, away, flashLevel);
  }
  // The parts add up to at most 1: on and active gives 1, off and active 0.8, on but inactive 0.5,
  // and off and inactive 0.3.
  return withAlpha(c, (value > 0.5f ? 0.2 : 0.) + 0.3 + (isActiveLook() ? 0.5 : 0.));
}
