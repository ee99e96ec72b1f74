/*
 * Paints the whole panel in one pass, from the black ground up to the icon, the version and the
 * credit lines, and hands a press to the listener. Positions and sizes come from the view and the
 * scaled unit at each paint, so no layout has to be kept up to date.
 */
#include "ui/editor/about_box.h"

#include "firmware/firmware_versions.h"
#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

namespace {
// The program version text keeps at most 128 characters.
constexpr size_t kVersionTextSize = 129;
constexpr double kLabelFontSize = 9.;
}  // namespace

AboutBox::AboutBox(const CRect& rect, IControlListener* listener, float baseUnit,
                   SVGPathView* artwork)
    : VLControl(rect, listener, kTag, baseUnit), VLLabel(this), artwork_(artwork) {}

AboutBox::~AboutBox() { releaseLabelFont(); }

void AboutBox::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect v = getViewSize();
  const double u = getScaledUnit();
  context->setFillColor(CColor(0, 0, 0, 255));
  context->drawRect(v, kDrawFilled);

  if (artwork_) {
    const CRect icon = scaleRect(v, 0.3, 0.3, kAlignCenter, -0.4);
    context->setLineWidth(0.7 * u);
    // A drawing not built yet paints nothing now: the panel is drawn again.
    if (!artwork_->svg_about.draw(context, icon)) setDirty(true);
  }

  CFontDesc* font = updateLabelFont(kLabelFontSize * u);
  char version[kVersionTextSize] = {};
  programVersionText(version, sizeof version);
  const CRect strip = scaleRect(v, 0.98, 0.07, kAlignTopCenter);
  drawHaloText(context, strip, version, font, CColor(255, 255, 255, 255), 1);

  context->setFont(font);
  context->setFontColor(CColor(255, 255, 255, 255));
  CRect credits = strip;
  // The strip moves down by 0.62 of the height: in a view 500 high the credits sit 310 below the
  // version line.
  credits.offset(0, 0.62 * v.getHeight());
  context->drawString(kCredits, credits, kCenterText);
  context->drawString(kThanks, scaleRect(v, 0.9, 0.3, kAlignBottomCenter), kCenterText);
}

CMouseEventResult AboutBox::onMouseDown(CPoint&, const CButtonState&) {
  // Without a listener the press is still swallowed.
  if (IControlListener* l = getListener()) l->valueChanged(this);
  return kMouseEventHandled;
}
