// A device port that holds one report of one thread at its entry, so that a test can change the
// boxes between the moment a sender addressed a box and the moment the port looks for it.
#pragma once
#include <cstdint>
#include <string>
#include <thread>

#include "device/command.h"
#include "device/device_port.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/thread_gate.h"

namespace zd::test {

// A device port in front of another (the HID manager's), with one report held: the n-th with the
// code that the thread which made the port sends waits as it enters the port, before the port
// looks for its box, until the test lets it go. Everything else goes straight through.
class HoldingPort final : public ForwardingPort {
 public:
  HoldingPort(DevicePort& inner, CommandCode code, int occurrence)
      : ForwardingPort(inner),
        sender_(std::this_thread::get_id()),
        code_(code),
        occurrence_(occurrence) {
    gate_.arm();
  }

  int sendReport(BoxNumberKey key, int device, const uint8_t* data, int length,
                 int timeoutMs) override {
    holdIfDue(data);
    return ForwardingPort::sendReport(key, device, data, length, timeoutMs);
  }
  int sendReportToDevice(const std::string& id, const uint8_t* data, int length,
                         int timeoutMs) override {
    holdIfDue(data);
    return ForwardingPort::sendReportToDevice(id, data, length, timeoutMs);
  }

  bool waitUntilHeld(int timeoutMs) { return gate_.waitUntilHeld(timeoutMs); }
  void release() { gate_.release(); }
  bool wasHeld() { return gate_.wasHeld(); }

 private:
  void holdIfDue(const uint8_t* data) {
    if (std::this_thread::get_id() != sender_ || data == nullptr || data[0] != uint8_t(code_))
      return;
    if (++seen_ == occurrence_) gate_.pass();
  }

  const std::thread::id sender_;
  const CommandCode code_;
  const int occurrence_;
  int seen_ = 0;  // only the sender's thread counts
  ThreadGate gate_;
};

}  // namespace zd::test
