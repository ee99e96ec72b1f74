// A descriptor that one thread raises and another waits on with poll(): it is readable from a
// raise until it is drained. Raises do not pile up beyond that. Any thread may raise it, a signal
// handler too.
#pragma once

namespace zd::os {

class EventSignal {
 public:
  EventSignal();
  ~EventSignal();
  EventSignal(const EventSignal&) = delete;
  EventSignal& operator=(const EventSignal&) = delete;

  // -1 when the system gave none (raise and drain then do nothing).
  int descriptor() const { return fd_; }
  void raise() const;
  // Takes every raise back; true when there was one.
  bool drain() const;

 private:
  int fd_ = -1;
};

}  // namespace zd::os
