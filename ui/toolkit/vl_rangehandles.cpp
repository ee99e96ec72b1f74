/*
 * Picks the active handle and drags it by fractions: pickNearest sets the flags, beginDrag stores
 * an offset for the moving handle, and dragTo needs both.
 */
#include "ui/toolkit/vl_rangehandles.h"

#include <cmath>

#include "ui/toolkit/vl_drawtools.h"

bool VLRangeHandles::pickNearest(float position) {
  const bool pickLow = std::fabs(position - high) > std::fabs(position - low);
  // With neither flag set, a high pick fails the second test and so counts as a change.
  if (pickLow == lowActive && pickLow != highActive) return false;
  lowActive = pickLow;
  highActive = !pickLow;
  return true;
}

void VLRangeHandles::beginDrag(float position) {
  dragging = true;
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
