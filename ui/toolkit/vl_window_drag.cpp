#include "ui/toolkit/vl_window_drag.h"

#include "platform/gui/x11/x11_platform.h"

using namespace VSTGUI;

namespace {

// One pointer drags at most one window at a time.
struct WindowDrag {
  bool active = false;
  int pointerX = 0, pointerY = 0;
  int windowX = 0, windowY = 0;
};

WindowDrag& drag() {
  static WindowDrag d;
  return d;
}

// The window of the frame that may be moved: a live top-level window.
zd::x11::X11Window* movableWindowOf(CFrame* frame) {
  zd::x11::X11Window* window = frame ? zd::x11::X11Window::of(frame) : nullptr;
  if (!window || !window->isTopLevel() || window->isDestroyed()) return nullptr;
  return window;
}

void dragFrameWindow(CFrame* frame, WindowDragPhase phase) {
  WindowDrag& d = drag();
  zd::x11::X11Window* window =
      phase == WindowDragPhase::kRelease ? nullptr : movableWindowOf(frame);
  if (!window) {
    d.active = false;
    return;
  }
  if (phase == WindowDragPhase::kPress) {
    // Measured from where the press was: the pointer may have moved on by the time it is handled.
    d.active = (window->lastPressPosition(d.pointerX, d.pointerY) ||
                zd::x11::pointerPosition(d.pointerX, d.pointerY)) &&
               window->getPosition(d.windowX, d.windowY);
    return;
  }
  int x = 0, y = 0;
  if (!d.active || !zd::x11::pointerPosition(x, y)) return;
  window->setPosition(d.windowX + x - d.pointerX, d.windowY + y - d.pointerY);
}

}  // namespace

WindowDragHooks frameWindowDragHooks(CFrame* frame) {
  WindowDragHooks hooks;
  hooks.drag = [frame](WindowDragPhase phase) { dragFrameWindow(frame, phase); };
  return hooks;
}

bool isWindowDragActive() { return drag().active; }
