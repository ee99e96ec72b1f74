// The two handles of a range control and the drag that moves them, shared by the horizontal and
// the vertical range. Positions are fractions 0..1 along the control.
#pragma once
#include <cstdint>

struct VLRangeHandles {
  // Which handle a change concerns; also the kit value a range reports with, and the kind of its
  // value tip (1 titles the tip with the on-text, 2 with the off-text).
  enum Handle : int32_t { kNone = -1, kLow = 0, kHigh = 1 };

  // The handle nearer the position becomes the active one; a tie goes to the high handle. True
  // when the active handle changed.
  bool pickNearest(float position);
  // The drag keeps the distance between the handle and the position where it was grabbed.
  void beginDrag(float position);
  // Moves the dragged handle (the active one, the high one when none is) to the position plus
  // the grab offset, kept in 0..1. True when the handle changed.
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
