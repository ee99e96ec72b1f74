#include "ui/toolkit/vl_movable_text_label.h"

using namespace VSTGUI;

std::atomic<int32_t> manualDeviceTypeMode{0};

MovableTextLabel::MovableTextLabel(const CRect& rect, const char* text, int32_t fontSize,
                                   float baseUnit, bool drawBackground)
    : VLTextLabel(rect, text, static_cast<float>(fontSize), baseUnit, drawBackground,
                  kWhiteCColor) {}

void MovableTextLabel::reportDrag(int32_t phase) {
  (dragCallback ? dragCallback : dragWindowCallback)(phase, this);
}

CMouseEventResult MovableTextLabel::onMouseDown(CPoint&, const CButtonState&) {
  pressed = true;
  reportDrag(kWindowDragPress);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseMoved(CPoint&, const CButtonState&) {
  if (pressed) reportDrag(kWindowDragMove);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseUp(CPoint&, const CButtonState&) {
  pressed = false;
  reportDrag(kWindowDragRelease);
  return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseCancel() {
  if (!pressed) return kMouseEventHandled;
  pressed = false;
  reportDrag(kWindowDragRelease);
  return kMouseEventHandled;
}

CMouseEventResult TrickyMovableTextLabel::onMouseDown(CPoint& where, const CButtonState& buttons) {
  MovableTextLabel::onMouseDown(where, buttons);
  if (++clickCount > kServiceModeClicks) {
    clickCount = 0;
    manualDeviceTypeMode = 2;
  }
  return kMouseEventHandled;
}
