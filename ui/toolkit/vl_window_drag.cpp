#include "ui/toolkit/vl_window_drag.h"

#include "platform/gui/x11/x11_platform.h"

using namespace VSTGUI;

namespace {

// One pointer drags at most one window at a time.
struct WindowDrag {
  bool active = false;
  uint32_t windowId = 0;
  int pointerX = 0, pointerY = 0;
  int windowX = 0, windowY = 0;
};

WindowDrag& drag() {
  static WindowDrag d;
  return d;
}

// The window that may be moved for the view: a live top-level window of its frame.
zd::x11::X11Window* movableWindowOf(CView* view) {
  CFrame* frame = view ? view->getFrame() : nullptr;
  zd::x11::X11Window* window = frame ? zd::x11::X11Window::of(frame) : nullptr;
  if (!window || !window->isTopLevel() || window->isDestroyed()) return nullptr;
  return window;
}

}  // namespace

void dragWindowCallback(int32_t phase, CView* view) {
  WindowDrag& d = drag();
  if (phase == kWindowDragRelease) {
    d.active = false;
    return;
  }
  zd::x11::X11Window* window = movableWindowOf(view);
  if (!window) {
    d.active = false;
    return;
  }
  if (phase == kWindowDragPress) {
    d.active = zd::x11::pointerPosition(d.pointerX, d.pointerY) &&
               window->getPosition(d.windowX, d.windowY);
    d.windowId = window->windowId();
    return;
  }
  if (phase != kWindowDragMove || !d.active || d.windowId != window->windowId()) return;
  int x = 0, y = 0;
  if (!zd::x11::pointerPosition(x, y)) return;
  window->setPosition(d.windowX + x - d.pointerX, d.windowY + y - d.pointerY);
}

bool isWindowDragActive() { return drag().active; }
