// A clock that tests advance by hand; installing it replaces zd::os::steadyMs for the process
// until the guard goes out of scope.
#pragma once
#include <atomic>
#include <cstdint>

namespace zd::test {

class ManualClock {
 public:
  explicit ManualClock(int64_t startMs = 1000);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void advance(int64_t ms) { now_.fetch_add(ms); }
  void set(int64_t ms) { now_.store(ms); }
  int64_t now() const { return now_.load(); }

 private:
  static int64_t read();
  static std::atomic<int64_t> now_;
};

}  // namespace zd::test
