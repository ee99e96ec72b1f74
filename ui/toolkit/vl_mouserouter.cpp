/*
 * Passes pointer events on to one target view. The five mouse handlers share a template that
 * settles the disabled and targetless cases and keeps the target alive during the call; the wheel
 * handler makes the same checks itself, since it answers with a bool.
 */
#include "ui/toolkit/vl_mouserouter.h"

using namespace VSTGUI;

// Only the handlers in this file instantiate the template, so its body can stay here; a use from
// another source file would not link. The handler gets the target as an argument, so it keeps
// working on the guarded view even if setTarget is called meanwhile.
template <class Handler>
CMouseEventResult VLMouseEventRouter::route(Handler handler) {
  if (!isEnabled()) return kMouseEventNotHandled;
  if (!target_) return kMouseEventHandled;
  CBaseObjectGuard guard(target_);  // a handler may remove its view
  return handler(target_);
}

// The point goes on by reference and is not converted, so a change the target makes to it reaches
// the caller.
CMouseEventResult VLMouseEventRouter::onMouseDown(CPoint& where, const CButtonState& buttons) {
  return route([&](CView* t) { return t->onMouseDown(where, buttons); });
}

CMouseEventResult VLMouseEventRouter::onMouseUp(CPoint& where, const CButtonState& buttons) {
  return route([&](CView* t) { return t->onMouseUp(where, buttons); });
}

CMouseEventResult VLMouseEventRouter::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  return route([&](CView* t) { return t->onMouseMoved(where, buttons); });
}

CMouseEventResult VLMouseEventRouter::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  return route([&](CView* t) { return t->onMouseEntered(where, buttons); });
}

CMouseEventResult VLMouseEventRouter::onMouseExited(CPoint& where, const CButtonState& buttons) {
  return route([&](CView* t) { return t->onMouseExited(where, buttons); });
}

bool VLMouseEventRouter::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                                 const float& distance, const CButtonState& buttons) {
  if (!isEnabled() || !target_) return false;
  CBaseObjectGuard guard(target_);
  return target_->onWheel(where, axis, distance, buttons);
}
