/*
 * Translates mouse events on a label into the press, move and release phases of a window drag. The
 * pressed flag links the handlers: moves and cancels count only while it is set, whereas a
 * mouse-up reports a release regardless. The derived label adds a press counter on top of the same
 * drag.
 */
#include "ui/toolkit/vl_movable_text_label.h"

using namespace VSTGUI;

std::atomic<int32_t> manualDeviceTypeMode{0};

MovableTextLabel::MovableTextLabel(const CRect& rect, const char* text, int32_t fontSize,
                                   float baseUnit, bool drawBackground)
    : VLTextLabel(rect, text, static_cast<float>(fontSize), baseUnit, drawBackground,
                  kWhiteCColor) {}

// The receiver is chosen anew for each phase, so changing dragCallback during a drag redirects the
// phases that remain.
void MovableTextLabel::reportDrag(WindowDragPhase phase) {
  (dragCallback ? dragCallback : dragWindowCallback)(phase);
}

CMouseEventResult MovableTextLabel::onMouseDown(CPoint&, const CButtonState&) {
  pressed = true;
  reportDrag(WindowDragPhase::kPress);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseMoved(CPoint&, const CButtonState&) {
  if (pressed) reportDrag(WindowDragPhase::kMove);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseUp(CPoint&, const CButtonState&) {
  pressed = false;
  reportDrag(WindowDragPhase::kRelease);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseCancel() {
  // A cancel without a press under way sends nothing, so a drag already released is not ended
  // twice.
  if (!pressed) return kMouseEventHandled;
  pressed = false;
  reportDrag(WindowDragPhase::kRelease);
  return kMouseEventHandled;
}

CMouseEventResult TrickyMovableTextLabel::onMouseDown(CPoint& where, const CButtonState& buttons) {
  MovableTextLabel::onMouseDown(where, buttons);
  // The count is raised before the test: presses one to five only add up, the sixth makes the
  // request and restarts from 0. No time limit applies between presses.
  if (++clickCount > kServiceModeClicks) {
    clickCount = 0;
    manualDeviceTypeMode = 2;
  }
  return kMouseEventHandled;
}
