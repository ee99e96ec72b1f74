// How long a test waits for a state that another thread, process or server brings about (a box
// opened by the I/O thread, a firmware run's end, a window the window manager maps) before it
// gives up. A test never waits a fixed time for such a state: it waits until the state holds, and
// this limit only keeps a state that never comes from hanging the test. It lies far past what a
// machine with every core busy (and a sanitizer on top) needs, so that only a fault fails a test.
// A wait whose result is expected to be false ("nothing happens for a while") gives its own short
// time instead.
#pragma once

namespace zd::test {

inline constexpr int kStateWaitMs = 60000;

}  // namespace zd::test
