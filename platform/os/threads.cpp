/*
 * Starts threads, turning an exception from the start into false plus an errno value; bad_alloc
 * carries no code, so ENOMEM is set.
 */
#include "platform/os/threads.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace zd::os {

bool startThread(std::thread& thread, std::function<void()> body) {
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error& refused) {
    errno = refused.code().value();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
  }
  return false;
}

}  // namespace zd::os
