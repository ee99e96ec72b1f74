/*
 * Serves the time from one static counter, which successive or overlapping instances share.
 */
#include "tests/support/manual_clock.h"

#include "platform/os/clock.h"

namespace zd::test {

std::atomic<int64_t> ManualClock::now_{0};

ManualClock::ManualClock(int64_t startMs) {
  // Set before installing, or another thread could read an earlier instance's time.
  now_.store(startMs);
  os::setClockSource(&ManualClock::read);
}

ManualClock::~ManualClock() { os::setClockSource(nullptr); }

int64_t ManualClock::read() { return now_.load(); }

}  // namespace zd::test
