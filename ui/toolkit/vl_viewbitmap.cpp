/*
 * Sizes offscreen bitmaps to a view at its frame's zoom, falling back to scale 1 without a frame
 * or a positive zoom.
 */
#include "ui/toolkit/vl_viewbitmap.h"

using namespace VSTGUI;

namespace {

double frameScale(const CView* view) {
  const CFrame* frame = view ? view->getFrame() : nullptr;
  return frame && frame->getZoom() > 0 ? frame->getZoom() : 1.;
}

}  // namespace

SharedPointer<COffscreenContext> makeViewOffscreen(const CView* view) {
  if (!view) return nullptr;
  return COffscreenContext::create(view->getFrame(), view->getWidth(), view->getHeight(),
                                   frameScale(view));
}

// The scale is compared exactly, so a bitmap made at zoom 1 fails at 1.5.
bool viewBitmapFits(const CBitmap* bitmap, const CView* view) {
  return bitmap && view && bitmap->getWidth() == view->getWidth() &&
         bitmap->getHeight() == view->getHeight() && bitmap->getScaleFactor() == frameScale(view);
}
