// A listener of the firmware worker for tests: it records every progress, error and state the
// worker reports (the version texts are the real ones), waits for the run to search for the
// bootloader, and can hold the next run at its start while the test changes what is around it.
#pragma once
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "firmware/hid_listener.h"
#include "tests/support/thread_gate.h"
#include "tests/support/wait_limit.h"

namespace zd::test {

// Records what the worker reports; the version texts are the real ones.
class RecordingListener : public HID_Listener {
 public:
  void setFirmwareProgress(uint8_t percent) override { add(progress_, percent); }
  void setFirmwareError(uint8_t code) override { add(errors_, code); }
  void setFirmwareState(uint8_t state) override { add(states_, state); }
  void firmwareVersionText(char* buffer, bool numbersOnly, size_t size) override {
    deviceFirmwareVersionText(buffer, numbersOnly, size);
  }
  void programVersionText(char* buffer, size_t size) override {
    ::programVersionText(buffer, size);
  }
  void latestFirmwareText(char* buffer, int typeCode, size_t size) override {
    latestFirmwareVersionText(buffer, typeCode, size);
  }

  std::vector<int> states() const { return copy(states_); }
  std::vector<int> errors() const { return copy(errors_); }
  std::vector<int> progress() const { return copy(progress_); }
  bool sawState(int state) const {
    const auto s = states();
    return std::find(s.begin(), s.end(), state) != s.end();
  }
  // Waits until a searching state (17..19) was reported. Generous: under a loaded machine and a
  // sanitizer the first load of a programmer's image alone can take seconds.
  bool waitForSearch(int timeoutMs = kStateWaitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      return std::any_of(states_.begin(), states_.end(), [](int s) { return s >= 17; });
    });
  }

  // The next run's first state (3, at its start) holds the run's thread until release(): the
  // test changes the bus between the start and everything the run does after it.
  void holdAtStart() { gate_.arm(); }
  bool waitUntilHeld(int timeoutMs = kStateWaitMs) { return gate_.waitUntilHeld(timeoutMs); }
  void release() { gate_.release(); }

 private:
  void add(std::vector<int>& to, int value) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      to.push_back(value);
    }
    cv_.notify_all();
    if (&to == &states_ && value == int(FirmwareLoaderState::Waiting)) gate_.pass();
  }
  std::vector<int> copy(const std::vector<int>& from) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return from;
  }
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<int> states_, errors_, progress_;
  ThreadGate gate_;  // holds a run at its start state
};

}  // namespace zd::test
