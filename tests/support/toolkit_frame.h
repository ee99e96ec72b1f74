// An offscreen frame for toolkit tests, with the manual clock that drives the kit's timers.
#pragma once
#include <cairo/cairo.h>

#include <cstdint>

#include "platform/gui/vstgui.h"
#include "tests/support/manual_clock.h"

namespace zd::test {

class ToolkitFrame {
 public:
  explicit ToolkitFrame(double width = 500, double height = 300)
      : frame(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, height), nullptr)) {
    frame->setBackgroundColor(VSTGUI::CColor(0, 0, 0, 255));
  }
  ~ToolkitFrame() { frame->close(); }
  ToolkitFrame(const ToolkitFrame&) = delete;
  ToolkitFrame& operator=(const ToolkitFrame&) = delete;

  // The frame takes the view's reference.
  template <class T>
  T* add(T* view) {
    frame->addView(view);
    return view;
  }
  // Draws what is dirty; true when anything was drawn.
  bool idle() { return frame->idle(); }
  void drawAll() { frame->drawAll(); }
  void resize(double width, double height) { frame->setSize(width, height); }
  // Advances the clock by ms and fires the timers that are due.
  int tick(int64_t ms) {
    clock.advance(ms);
    return VSTGUI::TimerPump::fireDue();
  }
  // The back buffer's pixel (window pixels), not premultiplied.
  VSTGUI::CColor pixel(int x, int y) {
    cairo_surface_t* s = frame->getBackBuffer();
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (x < 0 || y < 0 || x >= w || y >= h) return VSTGUI::CColor(255, 255, 255, 0);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return VSTGUI::unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
  }

  ManualClock clock;
  VSTGUI::CFrame* frame;
};

}  // namespace zd::test
