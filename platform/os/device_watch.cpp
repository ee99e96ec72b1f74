/*
 * Turns inotify events on one folder into a single yes-or-no answer. The constructor stores the
 * descriptor only once the watch stands, and poll() then empties the queue and tests the names in
 * it against the prefix.
 */
#include "platform/os/device_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace zd::os {
namespace {
constexpr uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_ATTRIB;
}  // namespace

DeviceWatch::DeviceWatch(const std::string& root, const std::string& namePrefix)
    : prefix_(namePrefix) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return;
  if (inotify_add_watch(fd, root.c_str(), kWatchedEvents | IN_ONLYDIR) < 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

DeviceWatch::~DeviceWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool DeviceWatch::poll() {
  if (fd_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // drained (EAGAIN) or the watch is gone
    size_t at = 0;
    while (at + sizeof(inotify_event) <= size_t(got)) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const size_t next = at + sizeof(inotify_event) + event.len;
      if (next > size_t(got)) break;
      // An overflow event carries no name, so it is tested ahead of the name filter, which would
      // drop it.
      if (event.mask & IN_Q_OVERFLOW) {
        changed = true;
      } else if ((event.mask & kWatchedEvents) && event.len > 0) {
        const char* name = buffer + at + sizeof(inotify_event);
        // event.len counts the NUL padding too, so the real length of the name is measured.
        const size_t length = strnlen(name, event.len);
        if (length >= prefix_.size() && std::memcmp(name, prefix_.data(), prefix_.size()) == 0)
          changed = true;
      }
      at = next;
    }
  }
  return changed;
}

}  // namespace zd::os
