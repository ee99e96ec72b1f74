// The worker's own link to a box's bootloader: finds it among the present HID interfaces by its
// vendor and product id (on Linux a hidraw node with HID_ID 0003:000016C0:00000478), opens it
// with a handle of its own and writes one bootloader report at a time, retrying until a time-out.
// It never touches the boxes' handles or the HID manager's locks.
#pragma once
#include <cstdint>
#include <memory>

#include "app/app_log.h"
#include "device/hid_platform.h"
#include "platform/hid/hid_bus.h"

inline constexpr int kBootloaderVendorId = 0x16C0;
inline constexpr int kBootloaderProductId = 0x0478;
// The longest report the bootloader takes: a 64-byte header and 1024 data bytes.
inline constexpr int kBootloaderMaxReport = 1088;

class BootloaderLink {
 public:
  // The interfaces are those of the manager's bus (whatever bus it has when the search runs).
  BootloaderLink(HID_Platform& hid, AppLog& log) : hid_(hid), log_(log) {}

  // Closes a handle left from before, then opens the first present bootloader. Logs "Found
  // bootloader device" on success.
  bool findBootloaderDevice();

  // Writes one report (report id 0, then length bytes of data). A try that fails or times out
  // is logged, followed by a pause of retryPauseMs, and tried again while less than timeoutMs
  // has passed since the first try; each try waits at most for the time left. Returns 1 when a
  // try moved the report, 0 otherwise (also without an open bootloader, and for a length
  // outside 0..kBootloaderMaxReport).
  int bootloaderWrite(const uint8_t* data, int length, int timeoutMs, int retryPauseMs);

  void close() { handle_.reset(); }
  bool isOpen() const { return handle_ != nullptr; }

 private:
  HID_Platform& hid_;
  AppLog& log_;
  std::unique_ptr<zd::hid::Handle> handle_;
};
