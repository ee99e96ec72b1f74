// What the horizontal and the vertical two-handle range share: the two handles, each kept in
// 0..1 and never reordered (a handle may be dragged past the other); the handle nearer the mouse
// is the active one, and a drag moves it keeping the offset at which it was grabbed. The kit
// value tells the listener which handle moved: 0 the low handle, 1 the high one; the listener
// reads the handle with getLowValue / getHighValue.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

// The two handles and the drag that moves them. Positions are fractions 0..1 along the control.
struct VLRangeHandles {
  // Which handle a change concerns; also the kit value a range reports with, and the kind of its
  // value tip less one (kind 1 titles the tip with the on-text, 2 with the off-text).
  enum Handle : int32_t { kNone = -1, kLow = 0, kHigh = 1 };

  // The handle nearer the position becomes the active one; a tie goes to the high handle. True
  // when the active handle changed.
  bool pickNearest(float position);
  // The drag keeps the distance between the handle and the position where it was grabbed.
  void beginDrag(float position);
  // Moves the dragged handle to the position plus the grab offset, kept in 0..1. True when the
  // handle changed.
  bool dragTo(float position);
  // Clears both active flags; true when one was set.
  bool clearActive();
  // The handle that a drag or a step moves: the low one when it is active, else the high one.
  Handle movingHandle() const { return lowActive ? kLow : kHigh; }
  Handle activeHandle() const { return lowActive ? kLow : highActive ? kHigh : kNone; }
  float& valueOf(Handle h) { return h == kLow ? low : high; }
  float valueOf(Handle h) const { return h == kLow ? low : high; }
  // Stores v clamped to 0..1; true when the handle changed.
  static bool setClamped(float& handle, float v);

  float low = 0.25f;
  float high = 0.75f;
  bool dragging = false;
  bool lowActive = false;
  bool highActive = false;
  float grabOffset = 0.f;
};

class VLRangeBase : public VLControl, public VLTipExt {
 public:
  // The value tips are titled "lowText" for the low handle and "highText" for the high one.
  VLRangeBase(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
              float baseUnit, VLTipMan* tipManager, const char* lowText, const char* highText,
              const char* unit);
  // The copy has the same handles, none of them dragged.
  VLRangeBase(const VLRangeBase& other);

  // The kit's min and max set the handles as given, without clamping.
  void setMin(float value) override;
  void setMax(float value) override;
  // The window lost the mouse: the drag ends and no handle stays marked.
  VSTGUI::CMouseEventResult onMouseCancel() override;

  // Clamped to 0..1.
  void setLowValue(float v);
  void setHighValue(float v);
  float getLowValue() const { return handles_.low; }
  float getHighValue() const { return handles_.high; }
  const VLRangeHandles& getHandles() const { return handles_; }

 protected:
  // The mouse at a position along the control: drags the moving handle and reports it, or marks
  // the nearer handle; then the active handle's value tip, its value times tipScale. Answers 4
  // when the control must stop at once (VLControl::notifyListenerMayStop), else handled.
  VSTGUI::CMouseEventResult mouseAt(float position, float tipScale);
  // Tells the listener that the handle moved; true when the control must stop at once.
  bool reportHandle(VLRangeHandles::Handle handle);
  // The end of a press at the point: no handle stays marked under a mouse that is not there.
  void endDrag(const VSTGUI::CPoint& where);
  // The mouse left: during a drag the dragged handle stays the active one (the mouse may leave
  // the control while it drags, and clearing the flag would hand the drag to the other handle).
  void mouseLeft(const VSTGUI::CPoint& where);

  VLRangeHandles handles_;
};
