// Holds the HID I/O thread in the packet callback of the next report it takes, until released
// (at the latest when the hold goes): whatever it would notice of the bus meanwhile, a box that
// left among it, it notices only after that. Queue a report on an open box to have it taken.
#pragma once
#include <atomic>

#include "device/hid_platform.h"
#include "tests/support/thread_gate.h"
#include "tests/support/wait_limit.h"

namespace zd::test {

class IoThreadHold {
 public:
  IoThreadHold() {
    gate_.arm();
    forward_ = hidManager().packetCallback.exchange(&IoThreadHold::onPacket);
  }
  ~IoThreadHold() {
    release();
    hidManager().packetCallback = forward_.load();
  }
  IoThreadHold(const IoThreadHold&) = delete;
  IoThreadHold& operator=(const IoThreadHold&) = delete;

  bool waitUntilHeld(int timeoutMs = kStateWaitMs) { return gate_.waitUntilHeld(timeoutMs); }
  void release() { gate_.release(); }

 private:
  static void onPacket(const VL_HID_Packet* packet) {
    gate_.pass();
    if (PacketCallback forward = forward_.load()) forward(packet);
  }

  static inline ThreadGate gate_;
  static inline std::atomic<PacketCallback> forward_{nullptr};
};

}  // namespace zd::test
