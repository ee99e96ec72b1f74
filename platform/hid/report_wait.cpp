#include "platform/hid/report_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace zd::hid {

int ReportWait::wait(Handle* const* handles, int count, bool* ready, int timeoutMs) {
  count = std::clamp(count, 0, kMostHandles);
  pollfd fds[kMostHandles + 1];
  int slotOf[kMostHandles];  // the pollfd slot of each handle, -1 for none
  int polled = 0;
  int readyNow = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = handles[i] ? handles[i]->readyDescriptor() : -1;
    ready[i] = fd < 0;
    slotOf[i] = fd < 0 ? -1 : polled;
    if (fd < 0)
      ++readyNow;
    else
      fds[polled++] = {fd, POLLIN, 0};
  }
  const int wakeFd = wake_.descriptor();
  const int wakeSlot = polled;
  if (wakeFd >= 0) fds[polled++] = {wakeFd, POLLIN, 0};
  // A handle that cannot be waited on is read at once; the others are only looked at.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int left = -1;
    if (readyNow > 0)
      left = 0;
    else if (timeoutMs >= 0)
      left = int(std::max<int64_t>(
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0));
    const int r = ::poll(fds, nfds_t(polled), left);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      for (int i = 0; i < count; ++i) ready[i] = true;
      return -1;
    }
    break;
  }
  if (wakeFd >= 0 && (fds[wakeSlot].revents & POLLIN)) wake_.drain();
  for (int i = 0; i < count; ++i) {
    if (slotOf[i] < 0) continue;
    // An error or hang-up is met by the read, which reports it.
    if (fds[slotOf[i]].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) {
      ready[i] = true;
      ++readyNow;
    }
  }
  return readyNow;
}

}  // namespace zd::hid
