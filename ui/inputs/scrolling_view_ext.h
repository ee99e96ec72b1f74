// The recent history of a live value that a view draws as a scrolling line: a ring of the last
// 1000 values, the newest written at the write index. A pedal resting at 0 adds at most ten zeros,
// after which the history stands still until the value leaves 0. Values are not checked: they are
// drawn where they fall. GUI thread only.
#pragma once
#include <array>

class VLExt;

class ScrollingViewExt {
 public:
  static constexpr int kCapacity = 1000;
  // A zero is stored only while one of this many newest values is above 0.
  static constexpr int kRestingZeros = 10;

  explicit ScrollingViewExt(VLExt* owner) : scrollOwner(owner) {}

  // Appends a value and asks the owner to redraw; nothing while the owner is hidden.
  void addSample(float value);
  // Overwrites the newest value (slot 999 while nothing was added yet); the count, the write
  // index and the picture stay as they are.
  void replaceNewestSample(float value);

  int sampleCount() const { return count_; }
  int writeIndex() const { return writeIndex_; }
  // The value age steps before the newest (0 the newest), wrapping through the whole ring.
  float sample(int age) const;
  // The value in a slot of the ring, 0..999; 0 for any other slot.
  float slot(int index) const { return index >= 0 && index < kCapacity ? values_[index] : 0.f; }

  VLExt* scrollOwner;

 private:
  static int wrap(int index) { return ((index % kCapacity) + kCapacity) % kCapacity; }

  std::array<float, kCapacity> values_{};
  int count_ = 0;
  int writeIndex_ = 0;
};
