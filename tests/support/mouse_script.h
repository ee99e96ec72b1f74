// Plays mouse events on a frame in its unzoomed coordinates, as the window layer would send
// them: a press, moves, a release, a double-click, a wheel turn.
#pragma once
#include "platform/gui/vstgui.h"

namespace zd::test {

struct MouseScript {
  VSTGUI::CFrame* frame;

  VSTGUI::CMouseEventResult down(double x, double y, VSTGUI::int32 buttons = VSTGUI::kLButton) {
    VSTGUI::CPoint p(x, y);
    return frame->onMouseDown(p, buttons);
  }
  VSTGUI::CMouseEventResult move(double x, double y, VSTGUI::int32 buttons = 0) {
    VSTGUI::CPoint p(x, y);
    return frame->onMouseMoved(p, buttons);
  }
  VSTGUI::CMouseEventResult up(double x, double y, VSTGUI::int32 buttons = VSTGUI::kLButton) {
    VSTGUI::CPoint p(x, y);
    return frame->onMouseUp(p, buttons);
  }
  // Two clicks at the point within the double-click interval (the second press carries the bit).
  VSTGUI::CMouseEventResult doubleClick(double x, double y) {
    down(x, y);
    up(x, y);
    return down(x, y);
  }
  bool wheel(double x, double y, float distance) {
    VSTGUI::CPoint p(x, y);
    return frame->onWheel(p, VSTGUI::kMouseWheelAxisY, distance, 0);
  }
};

}  // namespace zd::test
