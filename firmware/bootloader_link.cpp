#include "firmware/bootloader_link.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/os/clock.h"

bool BootloaderLink::findBootloaderDevice() {
  close();
  zd::hid::Bus& bus = hid_.bus();
  std::vector<zd::hid::InterfaceInfo> present;
  if (!bus.enumerate(present)) return false;
  for (const auto& info : present) {
    if (info.vendorId != kBootloaderVendorId || info.productId != kBootloaderProductId) continue;
    handle_ = bus.open(info.path);
    if (handle_) {
      log_.appendLogLine("Found bootloader device", nullptr);
      return true;
    }
  }
  return false;
}

int BootloaderLink::bootloaderWrite(const uint8_t* data, int length, int timeoutMs,
                                    int retryPauseMs) {
  if (!handle_) return 0;
  if (length < 0 || length > kBootloaderMaxReport || (data == nullptr && length > 0)) {
    log_.appendLogLine("USB WRITE ERROR: Temp buffer is too small.", nullptr);
    return 0;
  }
  uint8_t report[1 + kBootloaderMaxReport];
  report[0] = 0;  // report id
  if (length > 0) std::memcpy(report + 1, data, size_t(length));
  const int64_t start = zd::os::steadyMs();
  for (;;) {
    const int64_t left = std::max<int64_t>(start + timeoutMs - zd::os::steadyMs(), 0);
    const int put = handle_->write(report, length + 1, int(left));
    if (put > 0) return 1;
    if (put < 0) {
      char number[32];
      std::snprintf(number, sizeof number, " %d", errno);
      log_.appendLogLine("USB WRITE ERROR: ", number);
    }
    zd::os::sleepMs(retryPauseMs);
    if (zd::os::steadyMs() - start >= timeoutMs) return 0;
  }
}
