/*
 * Wraps an eventfd counter: a raise adds one, and a drain reads it back to zero.
 */
#include "platform/os/event_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace zd::os {

EventSignal::EventSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

EventSignal::~EventSignal() {
  if (fd_ >= 0) ::close(fd_);
}

void EventSignal::raise() const {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  ssize_t r;
  do {
    r = ::write(fd_, &one, sizeof one);
  } while (r < 0 && errno == EINTR);
}

bool EventSignal::drain() const {
  if (fd_ < 0) return false;
  uint64_t value;
  // One read takes the whole count, say 3 raises at once; the next fails with EAGAIN and ends the
  // loop.
  bool raised = false;
  while (::read(fd_, &value, sizeof value) > 0) raised = true;
  return raised;
}

}  // namespace zd::os
