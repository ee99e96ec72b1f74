// The look of a view that stands in for an input or MIDI view the window does not have yet: a
// faint panel with a thin frame and the view's name, so that a screenshot shows where the view
// lies. Header-only; each stand-in calls it from its drawContent.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_ext.h"

namespace zd {

inline void drawPlaceholder(VSTGUI::CDrawContext* context, const VLExt& view,
                            const VSTGUI::CRect& rect, const char* name) {
  if (!context || rect.getWidth() < 2 || rect.getHeight() < 2) return;
  constexpr double kFontSize = 9;
  const double unit = view.getScaledUnit() > 0 ? view.getScaledUnit() : 1.;
  context->setFillColor(VSTGUI::CColor(255, 255, 255, 28));
  context->drawRect(rect, VSTGUI::kDrawFilled);
  context->setFrameColor(VSTGUI::CColor(255, 255, 255, 90));
  context->setLineWidth(unit);
  VSTGUI::CRect frame(rect);
  frame.inset(unit / 2, unit / 2);
  context->drawRect(frame, VSTGUI::kDrawStroked);
  auto font = VSTGUI::makeOwned<VSTGUI::CFontDesc>("Arial", kFontSize * unit);
  context->setFont(font);
  context->setFontColor(VSTGUI::CColor(255, 255, 255, 170));
  context->drawString(name, rect, VSTGUI::kCenterText);
}

}  // namespace zd
