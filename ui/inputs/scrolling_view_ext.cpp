/*
 * Stores an accepted value at the write index and then advances it, so readers count back from
 * that index.
 */
#include "ui/inputs/scrolling_view_ext.h"

#include "ui/toolkit/vl_ext.h"

float ScrollingViewExt::sample(int age) const {
  // With the write index at 0, age 0 gives wrap(-1) = 999, the last slot of the ring.
  return values_[size_t(wrap(writeIndex_ - 1 - age))];
}

void ScrollingViewExt::addSample(float value) {
  if (scrollOwner && !scrollOwner->isShown()) return;
  if (value == 0.f) {
    bool moving = false;
    for (int age = 0; age < kRestingZeros && !moving; ++age) moving = sample(age) > 0.f;
    if (!moving) return;
  }
  values_[size_t(writeIndex_)] = value;
  if (count_ < kCapacity) ++count_;
  writeIndex_ = wrap(writeIndex_ + 1);
  if (scrollOwner && scrollOwner->getExtOwner()) scrollOwner->getExtOwner()->setDirty(true);
}

void ScrollingViewExt::replaceNewestSample(float value) {
  values_[size_t(wrap(writeIndex_ - 1))] = value;
}
