/*
 * Adds an update mark and a service click to the artwork button. The mark depends on two stored
 * values: the update flag, and the rect of the latest paint, from which drawOverlay works out the
 * bar and the dot.
 */
#include "firmware/firmware_icon.h"

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {
constexpr float kArtworkScale = 0.8f;
constexpr double kMarkLeft = 0.865, kMarkRight = 0.94;
}  // namespace

FirmwareIcon::FirmwareIcon(const CRect& pageBarRect, IControlListener* listener,
                           VLPathContainer* artwork, float baseUnit, VLTipMan* tipManager)
    : VLSVG_Button(VLDrawTools::fitAspectRect(pageBarRect, 1.0, kAlignBottomCenter), listener, kTag,
                   artwork, kNoColor, baseUnit, tipManager, kTitle, nullptr, nullptr,
                   kArtworkScale) {}

// The edges are fractions of the button, so the mark scales with it: on a 100 by 100 button at the
// origin the bar spans 86.5 to 94 across and 25 to 60 down, and the dot below it 65 to 75.
CRect FirmwareIcon::markBar(const CRect& r) {
  const double w = r.getWidth(), h = r.getHeight();
  return CRect(r.left + kMarkLeft * w, r.top + 0.25 * h, r.left + kMarkRight * w, r.top + 0.6 * h);
}

CRect FirmwareIcon::markDot(const CRect& r) {
  const double w = r.getWidth(), h = r.getHeight();
  return CRect(r.left + kMarkLeft * w, r.top + 0.65 * h, r.left + kMarkRight * w, r.top + 0.75 * h);
}

bool FirmwareIcon::setUpdateAvailable(bool available) {
  if (available == updateAvailable_) return false;
  updateAvailable_ = available;
  setTexts(available ? kTitleAvailable : kTitle, nullptr, nullptr);
  invalidateCache();
  setDirty(true);
  return true;
}

CMouseEventResult FirmwareIcon::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Set before the base class handles the press, so that a listener told during that call reads
  // this press's value. Each press sets it anew, so a plain click clears an earlier service click.
  serviceClick_ = buttons.isLeftButton() && (buttons.getModifierState() & kControl) &&
                  (buttons.getModifierState() & kShift);
  return VLSVG_Button::onMouseDown(where, buttons);
}

void FirmwareIcon::paint(CDrawContext* context, const CRect& rect) {
  // Kept because drawOverlay is given no rect.
  paintRect_ = rect;
  VLSVG_Button::paint(context, rect);
}

void FirmwareIcon::drawOverlay(CDrawContext* context) {
  if (!updateAvailable_) return;
  CGraphicsPath* path = context->createGraphicsPath();
  if (path == nullptr) return;
  path->addRect(markBar(paintRect_));
  path->addRect(markDot(paintRect_));
  context->setFillColor(
      VLDrawTools::blendColors(CColor(255, 0, 0, 255), CColor(255, 255, 0, 255), 0.5));
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  // Gives up the reference that createGraphicsPath returned; without it each draw would leak a
  // path.
  path->forget();
}
