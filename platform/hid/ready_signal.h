// A descriptor that polls readable exactly while a condition holds: a backend whose interfaces
// are no descriptors of their own (the simulated bus) makes them waitable with it, so that the
// I/O loop waits on every kind of interface in the same way (report_wait.h).
#pragma once
#include "platform/os/event_signal.h"

namespace zd::hid {

class ReadySignal {
 public:
  // Polls readable while the last set() said true; -1 when the system gave no descriptor.
  int descriptor() const { return signal_.descriptor(); }
  // The condition holds (true) or no longer does. Callers serialise their calls (they hold the
  // lock that guards the condition).
  void set(bool ready);

 private:
  zd::os::EventSignal signal_;
  bool ready_ = false;
};

}  // namespace zd::hid
