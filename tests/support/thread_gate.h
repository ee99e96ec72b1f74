// A point where a test holds one thread of the code under test (the I/O thread, a firmware run, a
// sender) until it lets it go, so that it can change the bus in between.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zd::test {

class ThreadGate {
 public:
  // The next thread that passes is held.
  void arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    held_ = false;
  }
  // Called by the thread to hold: while armed it waits here until release().
  void pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!armed_) return;
    armed_ = false;
    holding_ = true;
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !holding_; });
  }
  // Whether a thread was held since the gate was armed, waiting up to timeoutMs for one.
  bool waitUntilHeld(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return held_; });
  }
  bool wasHeld() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }
  // Lets the held thread go and disarms the gate.
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    holding_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool holding_ = false;
  bool held_ = false;
};

}  // namespace zd::test
