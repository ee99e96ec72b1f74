// What the window shows of a view, read back as a user sees it: the pixels of the view's place in
// the frame's back buffer after a repaint of the whole frame, and a way to have views paint afresh
// (their cached pictures thrown away), so that a repaint draws their texts and looks again.
//
//   zd::test::dropCachedPictures(frame);
//   const zd::test::WindowPixels before = zd::test::windowPixels(frame, view);
#pragma once
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"

namespace zd::test {

// The view and every view in it paint afresh at the next draw.
inline void dropCachedPictures(VSTGUI::CView* view) {
  if (auto* ext = dynamic_cast<VLExt*>(view)) {
    ext->releaseCachedBitmap();
    ext->invalidateCache();
  }
  if (auto* container = dynamic_cast<VSTGUI::CViewContainer*>(view))
    for (const auto& child : container->getChildren()) dropCachedPictures(child.get());
}

struct WindowPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // row by row, as the back buffer holds them
  int left = 0, top = 0;       // where they lie in the back buffer (not compared)
  bool operator==(const WindowPixels& o) const {
    return width == o.width && height == o.height && argb == o.argb;
  }
  uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The whole frame drawn, then the pixels of the view's rectangle (the whole pixels inside it).
inline WindowPixels windowPixels(VSTGUI::CFrame* frame, const VSTGUI::CView* view) {
  frame->drawAll();
  cairo_surface_t* surface = frame->getBackBuffer();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double zoom = frame->getZoom();
  const VSTGUI::CRect r = view->getViewSize();
  VSTGUI::CPoint tl(r.left, r.top), br(r.right, r.bottom);
  view->localToFrame(tl);
  view->localToFrame(br);
  const int x0 = std::max(0, int(std::ceil(tl.x * zoom)));
  const int y0 = std::max(0, int(std::ceil(tl.y * zoom)));
  const int x1 = std::min(cairo_image_surface_get_width(surface), int(br.x * zoom));
  const int y1 = std::min(cairo_image_surface_get_height(surface), int(br.y * zoom));
  WindowPixels out;
  out.left = x0;
  out.top = y0;
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
      out.argb.push_back(pixel);
    }
  return out;
}

}  // namespace zd::test
