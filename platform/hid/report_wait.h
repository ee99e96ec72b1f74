// The I/O loop's one wait over every open box: it sleeps until one of the interfaces has a report
// to read (or failed, or is gone), until another thread wakes it (a stop, a box opened or
// closed), or until its time-out (the next rescan). Nothing polls on a short timer.
#pragma once
#include <cstdint>

#include "platform/hid/hid_bus.h"
#include "platform/os/event_signal.h"

namespace zd::hid {

class ReportWait {
 public:
  // The most interfaces one wait covers.
  static constexpr int kMostHandles = 8;

  ReportWait() = default;
  ReportWait(const ReportWait&) = delete;
  ReportWait& operator=(const ReportWait&) = delete;

  // Blocks until a handle is ready to read, wake() was called since the last wait ended, or
  // timeoutMs passed (negative: no limit). ready[i] tells for each of the count handles (at most
  // kMostHandles) whether it is ready; a handle with no ready descriptor counts as ready at once
  // (its reader waits in the read itself). Returns how many are ready, 0 after a time-out or a
  // wake, -1 when the system's wait failed (ready then holds every handle).
  int wait(Handle* const* handles, int count, bool* ready, int timeoutMs);
  // Ends the wait in progress, or the next one when none runs. Any thread.
  void wake() { wake_.raise(); }

 private:
  zd::os::EventSignal wake_;
};

}  // namespace zd::hid
