// A second thread that saves the state on request, as a host's thread asks for the plug-in's
// state while the editor works on its own thread: each save copies every record of the model's
// table under the model lock, as the state save does. Header-only.
//
// For ThreadSanitizer tests of the model lock. The request and its answer travel as relaxed
// atomics, which create no happens-before order, so the only order between a save and what the
// asking thread does after save() is the model lock itself. A write the asking thread makes
// without the lock before its next lock section is then reported as a race with the save on
// every run, not only when the scheduler happens to put the save in that gap.
#pragma once
#include <atomic>
#include <memory>
#include <thread>

#include "device/device_model.h"

namespace zd::test {

class StateSaveThread {
 public:
  explicit StateSaveThread(DeviceModel& model) : model_(model), thread_([this] { run(); }) {}
  ~StateSaveThread() {
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
  }
  StateSaveThread(const StateSaveThread&) = delete;
  StateSaveThread& operator=(const StateSaveThread&) = delete;

  // The other thread saves once; returns when its save is done.
  void save() {
    const int request = requested_.load(std::memory_order_relaxed) + 1;
    requested_.store(request, std::memory_order_relaxed);
    while (done_.load(std::memory_order_relaxed) != request) std::this_thread::yield();
  }

  // Saves done so far.
  int saves() const { return done_.load(std::memory_order_relaxed); }

 private:
  void run() {
    int served = 0;
    while (!stop_.load(std::memory_order_relaxed)) {
      if (requested_.load(std::memory_order_relaxed) == served) {
        std::this_thread::yield();
        continue;
      }
      {
        auto guard = model_.lock();
        *copy_ = model_.table();
      }
      done_.store(++served, std::memory_order_relaxed);
    }
  }

  DeviceModel& model_;
  std::unique_ptr<DeviceModelTable> copy_ = std::make_unique<DeviceModelTable>();
  std::atomic<int> requested_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zd::test
