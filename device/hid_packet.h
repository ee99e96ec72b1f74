// One report read from a box and the single-producer, single-consumer ring that carries reports
// from the HID I/O thread to the editor's device pump.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

struct VL_HID_Packet {
  uint8_t data[64];
  int32_t device;
  // The generation of the list of open boxes that the report was read under: device is the box's
  // number in that list. Once the list is rebuilt, the numbers may name other boxes.
  uint64_t listGeneration;
  VL_HID_Packet() : device(0), listGeneration(0) { std::memset(data, 0, sizeof data); }
};

// Capacity parameter N: N + 1 slots, of which one always stays free (N packets at most).
// The producer publishes head, the consumer publishes tail, each with an atomic exchange.
template <typename T, int N>
class CircularFifo {
 public:
  static constexpr int kCapacity = N;
  static constexpr int kSlots = N + 1;
  virtual ~CircularFifo() = default;

  // Producer side. False (and the element dropped) when the ring is full.
  bool push(const T& item) {
    const uint32_t h = head_.load(std::memory_order_relaxed);
    const uint32_t next = (h + 1) % kSlots;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    slots_[h] = item;
    head_.exchange(next, std::memory_order_acq_rel);
    return true;
  }
  // Consumer side. False when the ring is empty.
  bool pop(T& item) {
    const uint32_t t = tail_.load(std::memory_order_relaxed);
    if (t == head_.load(std::memory_order_acquire)) return false;
    item = slots_[t];
    tail_.exchange((t + 1) % kSlots, std::memory_order_acq_rel);
    return true;
  }
  bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
  }
  // Consumer side: drops everything queued.
  void clear() { tail_.exchange(head_.load(std::memory_order_acquire), std::memory_order_acq_rel); }

 private:
  std::atomic<uint32_t> head_{0};
  std::array<T, kSlots> slots_{};
  std::atomic<uint32_t> tail_{0};
};
