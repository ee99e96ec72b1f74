/*
 * Holds the two handle values of a range control and turns positions along it into marking,
 * dragging and reports to the listener. Without a drag, mouseAt marks the nearer handle; during
 * one it moves the handle already marked and picks no other, which lets the handles cross. A
 * derived class converts points to fractions and must call mouseAt before beginDrag, so that the
 * drag starts with the handle under the mouse.
 */
#include "ui/toolkit/vl_rangebase.h"

#include <cmath>

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

bool VLRangeHandles::pickNearest(float position) {
  // With the handles at 0.25 and 0.75, position 0.4 is 0.15 from the low one and 0.35 from the
  // high one, so the low one is picked.
  const bool pickLow = std::fabs(position - high) > std::fabs(position - low);
  // The second test matters when neither handle is marked: a pick of the high handle then matches
  // lowActive, yet highActive still has to be set.
  if (pickLow == lowActive && pickLow != highActive) return false;
  lowActive = pickLow;
  highActive = !pickLow;
  return true;
}

void VLRangeHandles::beginDrag(float position) {
  dragging = true;
  // Grabbing a handle at 0.25 from position 0.30 stores -0.05, so a move to 0.50 puts it at 0.45
  // and it does not jump to the pointer.
  grabOffset = valueOf(movingHandle()) - position;
}

bool VLRangeHandles::dragTo(float position) {
  return setClamped(valueOf(movingHandle()), grabOffset + position);
}

bool VLRangeHandles::clearActive() {
  const bool was = lowActive || highActive;
  lowActive = highActive = false;
  return was;
}

bool VLRangeHandles::setClamped(float& handle, float v) {
  const float c = VLDrawTools::clamp01(v);
  if (c == handle) return false;
  handle = c;
  return true;
}

//------------------------------------------------------------------------------------------------
// The tips are titled with the handles' own texts; the title only lets them show at all.
VLRangeBase::VLRangeBase(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                         VLTipMan* tipManager, const char* lowText, const char* highText,
                         const char* unit)
    : VLControl(rect, listener, tag, baseUnit),
      VLTipExt(this, tipManager, lowText, lowText, highText, unit) {
  valueMode = true;
}

VLRangeBase::VLRangeBase(const VLRangeBase& o) : VLControl(o), VLTipExt(o), handles_(o.handles_) {
  // Tips must belong to this copy, not to the control it was copied from.
  tipOwner = this;
  handles_.dragging = false;
}

void VLRangeBase::setLowValue(float v) {
  if (VLRangeHandles::setClamped(handles_.low, v)) setDirty(true);
}

void VLRangeBase::setHighValue(float v) {
  if (VLRangeHandles::setClamped(handles_.high, v)) setDirty(true);
}

void VLRangeBase::setMin(float v) {
  if (v == handles_.low) return;
  handles_.low = v;
  setDirty(true);
}

void VLRangeBase::setMax(float v) {
  if (v == handles_.high) return;
  handles_.high = v;
  setDirty(true);
}

bool VLRangeBase::reportHandle(VLRangeHandles::Handle handle) {
  // The value is set before the notification because it tells the listener which handle to read.
  setValue(handle == VLRangeHandles::kLow ? 0.f : 1.f);
  return notifyListenerMayStop();
}

CMouseEventResult VLRangeBase::mouseAt(float position, float tipScale) {
  if (handles_.dragging) {
    if (handles_.dragTo(position)) setDirty(true);
    // Reported on every move of a drag, even when the handle is held at a limit and did not
    // change. A stop returns before the tip code below uses the object.
    if (reportHandle(handles_.movingHandle())) return kMouseMoveEventHandledButDontNeedMoreEvents;
  } else if (handles_.pickNearest(position)) {
    setDirty(true);
  }
  const auto active = handles_.activeHandle();
  if (active != VLRangeHandles::kNone)
    showValueTip(handles_.valueOf(active) * tipScale, active + 1, true);
  return kMouseEventHandled;
}

void VLRangeBase::endDrag(const CPoint& where) {
  if (isEditing()) endEdit();
  handles_.dragging = false;
  // Released inside the control, the handle stays marked because the mouse is still over it.
  if (!getViewSize().pointInside(where) && handles_.clearActive()) setDirty(true);
}

CMouseEventResult VLRangeBase::onMouseCancel() {
  if (isEditing()) endEdit();
  handles_.dragging = false;
  if (handles_.clearActive()) setDirty(true);
  return kMouseEventHandled;
}

void VLRangeBase::mouseLeft(const CPoint& where) {
  if (!handles_.dragging && handles_.clearActive()) setDirty(true);
  onOwnerMouseExited(where);
}
