/*
 * Opens, places, paints and closes the icon strip for one control at a time. toggleFor stores the
 * target and the click and marks a placement as pending; the next paint only moves the view, and a
 * later one draws the body and icons. Painting and hit tests take the icon rects from the same
 * helpers, so a click matches what is drawn. The target is a plain pointer that may outlive its
 * control, so paint and onMouseDown go through checkTarget before reading it.
 */
#include "ui/artwork/help_view.h"

#include <cstring>
#include <string>

#include "platform/os/open.h"
#include "ui/artwork/help_popup.h"

using namespace VSTGUI;
namespace help = zd::artwork::help;

VL_Help_View::VL_Help_View(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit, SVGPathView* cat)
    : VLControl(rect, listener, tag, baseUnit),
      VLFontExt("Arial", 9, VLExt::scaledUnitSource()),
      VLLabel(this),
      VLMeterTimer(this),
      catalogue(cat) {
  VLMeterTimer::period = 1500;
  VLMeterTimer::decay = 0.2;
  VLMeterTimer::decayPeriod = 120;
  updateFont();
  if (font) font->setStyle(kItalicFace);
}

VL_Help_View::~VL_Help_View() { withdrawHelpHost(); }

// A null prefix leaves the stored one empty. strncpy writes no terminator when the text fills its
// count, so the last byte is set by hand.
void VL_Help_View::setManualLinkPrefix(const char* prefix) {
  manualLinkPrefix[0] = 0;
  if (!prefix) return;
  std::strncpy(manualLinkPrefix, prefix, sizeof manualLinkPrefix - 1);
  manualLinkPrefix[sizeof manualLinkPrefix - 1] = 0;
}

bool VL_Help_View::takePlacedFlag() {
  const bool was = placed;
  placed = false;
  return was;
}

void VL_Help_View::toggleFor(VLExt* t, const CPoint& where) {
  if (t == target) {
    target = nullptr;
    setShown(false);
    return;
  }
  // A resize missed while hidden is caught up first: the anchor is kept in the design size.
  if (isGeometryCaptured()) checkRescale();
  target = t;
  // Told when it is destroyed, also when it was attached before the pop-up was registered.
  if (target) target->setHelpHost(this);
  setShown(true);
  setDirty(true);
  setAlphaValue(1.f);
  trigger(1.f, 0);
  placementPending = true;
  anchor = where;
  // Dividing takes the zoom out of the click: x 300 at zoom 1.5 is kept as 200, which
  // onLayoutChanged turns into 400 at zoom 2. A zoom of zero or less counts as 1 here to keep the
  // division defined.
  const double zoom = getZoom() > 0 ? getZoom() : 1.;
  designAnchor = CPoint(where.x / zoom, where.y / zoom);
  hasVideo = target && target->helpLink[0] != 0;
  iconCount = target ? help::iconCount(target->helpPage, hasVideo) : 0;
  setDirty(true);
}

// Compares addresses only, so it can run while the view is being destroyed. Without the null check
// a null view would match an empty target.
void VL_Help_View::forgetTarget(const VLExt* view) {
  if (!view || view != target) return;
  target = nullptr;
  setShown(false);
}

namespace {
// Searches the view tree depth first by address and never reads through ext, so it also works for
// a pointer whose view is gone.
bool containsExt(const CViewContainer* container, const VLExt* ext) {
  for (const auto& child : container->getChildren()) {
    if (dynamic_cast<const VLExt*>(child.get()) == ext) return true;
    if (auto* inner = dynamic_cast<const CViewContainer*>(child.get());
        inner && containsExt(inner, ext))
      return true;
  }
  return false;
}
}  // namespace

bool VL_Help_View::checkTarget() {
  if (!target) return false;
  const CFrame* frame = getFrame();
  if (frame && containsExt(frame, target)) return true;
  close();
  return false;
}

void VL_Help_View::close() {
  target = nullptr;
  setShown(false);
}

CMessageResult VL_Help_View::notify(CBaseObject* sender, IdStringPtr message) {
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLControl::notify(sender, message);
}

CMouseEventResult VL_Help_View::onMouseDown(CPoint& where, const CButtonState&) {
  if (!checkTarget()) return kMouseEventHandled;
  const CRect full = getViewSize();
  if (target->helpPage != 0 && help::rectContains(help::manualIconRect(full), where)) {
    zd::os::openDocument(help::manualAddress(manualLinkPrefix, target->helpPage));
    target->setHovered(false);
    lastAction = 0;
  } else if (hasVideo && help::rectContains(help::videoIconRect(full, iconCount), where)) {
    // strnlen stops at the end of the array, so a link that fills it without a terminator is still
    // read within bounds.
    std::string link(target->helpLink, strnlen(target->helpLink, sizeof target->helpLink));
    zd::os::openDocument(help::videoAddress(help::kVideoLinkBase, link));
    lastAction = 1;
  }
  // The listener is called before close, because close clears the target that getTarget returns.
  if (getListener()) getListener()->valueChanged(this);
  close();
  return kMouseEventHandled;
}

CMouseEventResult VL_Help_View::onMouseMoved(CPoint&, const CButtonState&) {
  // A level below 1 means the fade has begun: full opacity comes back and the timer stops until
  // onMouseExited triggers it anew.
  if (level < 1.) {
    level = 1.;
    setAlphaValue(1.f);
    if (meterTimer) meterTimer->stop();
    setDirty(true);
  }
  return kMouseEventHandled;
}

CMouseEventResult VL_Help_View::onMouseExited(CPoint&, const CButtonState&) {
  if (isShown()) trigger(1.f, 0);
  return kMouseEventHandled;
}

void VL_Help_View::onZoomChanged() { updateFont(); }

void VL_Help_View::onLayoutChanged() {
  // A rescale puts the pop-up back at its design rectangle: while it shows, it is placed again
  // beside its control, whose place scaled with the window as the anchor does.
  if (!target || !isShown()) return;
  anchor = CPoint(designAnchor.x * getZoom(), designAnchor.y * getZoom());
  placementPending = true;
  setDirty(true);
}

void VL_Help_View::place() {
  CRect frameRect;
  if (CFrame* frame = getFrame()) {
    const CRect f = frame->getViewSize();
    frameRect = CRect(0, 0, f.getWidth(), f.getHeight());
  }
  const CRect r = help::placeAt(getViewSize(), anchor, hasVideo, frameRect);
  VLExt::setViewRect(r, true, false);
  placed = true;
  setDirty(true);
  placementPending = false;
}

void VL_Help_View::paint(CDrawContext* context, const CRect& rect) {
  // rect is still the area from before the move, so this pass draws nothing; place marks the view
  // dirty to get another.
  if (placementPending) {
    place();
    return;
  }
  if (active) start();
  if (level > 0.) {
    setAlphaValue(static_cast<float>(level));
  } else {
    // The fade has run out. Alpha returns to 1 for the next opening, and close clears the target,
    // so the check below ends this paint.
    setAlphaValue(1.f);
    close();
  }
  if (!checkTarget()) return;
  const double u = getScaledUnit();
  const CRect body = help::bodyRect(rect, iconCount, u);
  // Limits mouse hits to the visible body: with one icon, a strip 90 wide and a unit of 1, that is
  // 29 wide.
  setMouseableArea(body);
  if (CGraphicsPath* path = context->createRoundRectGraphicsPath(body, 1.5 * u)) {
    context->setFillColor(MakeCColor(0, 0, 0, static_cast<uint8_t>(255 * 0.7)));
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    context->setFrameColor(MakeCColor(127, 127, 127, 255));
    context->setLineWidth(1);
    context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    path->forget();
  }
  if (!catalogue) return;
  if (target->helpPage != 0) {
    const bool drawn = catalogue->svg_pdf_manual_2.draw(
        context, help::scaledAbout(help::manualIconRect(rect), 0.7, 0.7));
    setDirty(!drawn);
  }
  if (hasVideo) {
    // draw gives false while the icon is unbuilt, so the view stays dirty and paints again. In a
    // third of 30 by 30 the icon gets 21 by 12.
    const bool drawn = catalogue->svg_youtube.draw(
        context, help::scaledAbout(help::videoIconRect(rect, iconCount), 0.7, 0.4));
    setDirty(!drawn);
  }
}
