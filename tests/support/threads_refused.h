// For its scope the system gives the process no new thread, as it does at its thread limit:
// every new thread is given a stack larger than the address space can hold, so its creation fails
// with EAGAIN (and std::thread throws std::system_error). Threads that run already go on. It holds
// for the whole process, on every thread: a test starts no thread that it needs meanwhile.
#pragma once
#include <pthread.h>

#include <cstddef>
#include <cstdint>

namespace zd::test {

class ThreadsRefused {
 public:
  ThreadsRefused() {
    if (::pthread_getattr_default_np(&saved_) != 0) return;
    saved_valid_ = true;
    pthread_attr_t huge;
    ::pthread_attr_init(&huge);
    // Three quarters of the address space, with 32-bit and 64-bit addresses alike.
    const size_t stack = (SIZE_MAX / 4 * 3) & ~size_t(0xFFFF);
    set_ =
        ::pthread_attr_setstacksize(&huge, stack) == 0 && ::pthread_setattr_default_np(&huge) == 0;
    ::pthread_attr_destroy(&huge);
  }
  ~ThreadsRefused() {
    if (set_) ::pthread_setattr_default_np(&saved_);
    if (saved_valid_) ::pthread_attr_destroy(&saved_);
  }
  ThreadsRefused(const ThreadsRefused&) = delete;
  ThreadsRefused& operator=(const ThreadsRefused&) = delete;

  // Whether a thread started now is refused indeed (a probe thread is tried).
  bool active() const {
    if (!set_) return false;
    pthread_t probe;
    if (::pthread_create(
            &probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
      return true;
    ::pthread_join(probe, nullptr);
    return false;
  }

 private:
  pthread_attr_t saved_{};
  bool saved_valid_ = false;
  bool set_ = false;
};

}  // namespace zd::test
