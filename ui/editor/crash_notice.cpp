/*
 * Paints a dark panel with three lines of text and a button, and turns presses and releases on
 * that button into a flag. Each paint also stores the button's rectangle, which the mouse handlers
 * test, so hits follow the last paint. A hover change is stored and triggers a repaint, which then
 * picks the button's colour.
 */
#include "ui/editor/crash_notice.h"

#include <string>

using namespace VSTGUI;

namespace {
const CColor kWhite(255, 255, 255, 255);
const CColor kRed(255, 0, 0, 255);
// Font sizes as fractions of the notice's height.
constexpr double kTextFontShare = 1. / 20;
constexpr double kTitleFontShare = 1. / 15;
}  // namespace

CrashNotice::CrashNotice(const CRect& rect, IControlListener* listener, float baseUnit)
    : VLControl(rect, listener, kTag, baseUnit) {}

CrashNotice::~CrashNotice() { releaseFonts(); }

void CrashNotice::releaseFonts() {
  if (textFont_) textFont_->forget();
  if (titleFont_) titleFont_->forget();
  // Null pointers make a second release harmless and let the next paint create the fonts again.
  textFont_ = titleFont_ = nullptr;
}

void CrashNotice::createFonts() {
  releaseFonts();
  // A height of 300 gives a text size of 15 and a title size of 20.
  const double h = getViewSize().getHeight();
  textFont_ = new CFontDesc("Arial", h * kTextFontShare);
  titleFont_ = new CFontDesc("Arial", h * kTitleFontShare);
}

void CrashNotice::drawContent(CDrawContext* context) {
  if (!context) return;
  if (!textFont_) createFonts();
  const CRect v = getViewSize();
  const double u = getScaledUnit();
  context->setFontColor(kWhite);
  context->setFillColor(withAlpha(CColor(0, 0, 0, 255), 0.85));
  context->drawRect(v, kDrawFilled);

  CRect band = scaleRect(v, 1., 0.1, kAlignTopLeft, 0.5);
  context->setFont(titleFont_);
  context->drawString("Crash during firmware update detected", band, kCenterText);
  context->setFont(textFont_);
  // Moves down by the band's own height, so the rows adjoin without overlapping.
  band.offset(0, band.getHeight());
  context->drawString("ZDK_log.txt has been copied to the desktop.", band, kCenterText);
  band.offset(0, band.getHeight());
  const std::string help =
      std::string("Please help fix this issue my emailing the file to ") + zd::kSupportAddress;
  context->drawString(help.c_str(), band, kCenterText);

  closeRect_ = scaleRect(v, 0.2, 0.1, kAlignCenter);
  const CColor fill = closeHovered_ ? blendColors(kRed, kWhite, 0.3) : kRed;
  drawInsetPanel(context, closeRect_, u, -1, fill, false);
  context->drawString("Close", closeRect_, kCenterText);
}

bool CrashNotice::onCloseButton(const CPoint& where) const {
  // An empty rectangle matches no point, so a press before the first paint requests nothing.
  return where.x >= closeRect_.left && where.x < closeRect_.right && where.y >= closeRect_.top &&
         where.y < closeRect_.bottom;
}

CMouseEventResult CrashNotice::onMouseDown(CPoint& where, const CButtonState&) {
  if (onCloseButton(where)) zd::crashNoticeCloseRequest = true;
  return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseUp(CPoint& where, const CButtonState&) {
  if (onCloseButton(where)) zd::crashNoticeCloseRequest = true;
  return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseMoved(CPoint& where, const CButtonState&) {
  const bool over = onCloseButton(where);
  // Repaints only when the mouse enters or leaves the button, not on each move.
  if (over != closeHovered_) {
    closeHovered_ = over;
    invalidateCache();
    invalid();
  }
  return kMouseEventHandled;
}
