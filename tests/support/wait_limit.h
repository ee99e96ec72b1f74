// How long a test waits for a state that another thread, process or server brings about (a box
// opened by the I/O thread, a firmware run's end, a window the window manager maps) before it
// gives up. A test never waits a fixed time for such a state: it waits until the state holds, and
// this limit only keeps a state that never comes from hanging the test. It lies far past what a
// machine with every core busy (and a sanitizer on top) needs, so that only a fault fails a test.
// A wait whose result is expected to be false ("nothing happens for a while") gives its own short
// time instead, after a state that shows the system had its chance (a later report taken, the I/O
// thread's next pass, the window manager done with the window).
#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace zd::test {

inline constexpr int kStateWaitMs = 60000;

// Looks at the condition every pollMs until it holds (true) or timeoutMs have passed on the
// steady clock (false, after a last look): the time is the clock's, not a count of looks, which a
// busy machine makes last longer.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = kStateWaitMs,
                      int pollMs = 2) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  return true;
}

}  // namespace zd::test
