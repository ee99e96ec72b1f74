/*
 * Serves time from a replaceable source held in one atomic pointer, falling back to the steady
 * clock while it is null.
 */
#include "platform/os/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace zd::os {
namespace {
std::atomic<ClockSource> g_source{nullptr};

int64_t realSteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t steadyMs() {
  // Loaded once, so a concurrent reset to null cannot slip between the test and the call.
  ClockSource source = g_source.load(std::memory_order_acquire);
  return source ? source() : realSteadyMs();
}

void setClockSource(ClockSource source) { g_source.store(source, std::memory_order_release); }

void sleepMs(int ms) {
  if (ms <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace zd::os
