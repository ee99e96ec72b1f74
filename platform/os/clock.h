// Steady millisecond clock and sleeps for the whole editor. Tests replace the clock source so
// that timers, hold-offs and fades can be stepped by hand; nothing here uses CPU time.
#pragma once
#include <cstdint>

namespace zd::os {

using ClockSource = int64_t (*)();

// Milliseconds on a steady clock (arbitrary origin), or the installed test source.
int64_t steadyMs();

// Replaces the clock source; nullptr restores the steady clock.
void setClockSource(ClockSource source);

// Suspends the calling thread for the given milliseconds (values <= 0 just yield).
void sleepMs(int ms);

}  // namespace zd::os
