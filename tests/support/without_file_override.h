// Takes from the calling thread, for its scope, the power to write any file whatever its
// permissions, which a test run as root has: a file the test made read-only is then read-only to
// the code under test, as to any user. Threads that the calling thread starts meanwhile inherit
// it. Without that power (a test run as a user) it changes nothing.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace zd::test {

class WithoutFileOverride {
 public:
  WithoutFileOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;  // the calling thread
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutFileOverride() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
  }
  WithoutFileOverride(const WithoutFileOverride&) = delete;
  WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace zd::test
