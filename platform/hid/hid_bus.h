// The HID bus seam: everything the device link needs of the operating system's HID services.
// Backends: Linux hidraw (hidraw_bus.h) and the simulated bus of sim/ used by tests, benchmarks
// and the screenshot tool. Results follow the device link's convention: bytes moved, 0 on a
// timeout, -1 on any error.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd::hid {

// One present HID interface as enumeration reports it.
struct InterfaceInfo {
  std::string path;  // opaque to callers: what open() takes; the system gives it to the next
                     // device once this one has left (hidraw numbers are reused)
  // A name of the device that the bus never gives another device: the sysfs device path on
  // hidraw. A device that leaves and comes back has a new one. Empty when the bus cannot tell.
  std::string deviceId;
  // The USB port the device stands on, as the system names it: "1-4.2" is port 2 of the hub on
  // port 4 of bus 1's root hub. A box that restarts into its bootloader, and the program its
  // bootloader starts, come up on the port it left; another device plugged in meanwhile stands
  // on another. Empty when the bus cannot tell (no USB device, or a bus that does not say).
  std::string port;
  int vendorId = 0;
  int productId = 0;
  int usagePage = 0;  // top-level collection's usage page
  int usage = 0;      // top-level collection's usage
  // Data bytes of the longest output report the interface declares (without the report id);
  // 0 when it declares none or the bus does not tell.
  int outputReportBytes = 0;
};

// An open HID interface. read/write move one report; byte 0 of the transfer is the report id.
class Handle {
 public:
  virtual ~Handle() = default;
  // Reads one input report (report id byte first) into buf; returns the bytes transferred
  // including the report id, 0 when timeoutMs passed without a report, -1 on error (errno tells
  // why). A report longer than len is cut to len bytes.
  virtual int read(uint8_t* buf, int len, int timeoutMs) = 0;
  // Writes one output report (report id byte first); returns bytes written including the report
  // id, 0 on timeout, -1 on error (errno set). Where the transfer waits for room it waits at most
  // timeoutMs and is cancelled before returning 0; a transfer the operating system completes by
  // itself (a hidraw node's write) may take longer and is out of reach of cancel() while it runs.
  // One reader and one writer may use a handle at the same time.
  virtual int write(const uint8_t* buf, int len, int timeoutMs) = 0;
  // True when every write returns by its timeout or a cancel; false when the system may hold
  // one longer.
  virtual bool writesEndOnTime() const = 0;
  // Aborts a read or write in progress on another thread; that call returns 0 promptly. A cancel
  // issued while no transfer is in progress has no effect on later transfers.
  virtual void cancel() = 0;
  // The interface is being dropped: ends the transfers in progress as cancel() does, and every
  // later transfer returns 0 at once, so that no transfer started after the drop can wait on it.
  virtual void shutdown() = 0;
  // A descriptor that polls readable (or reports an error or hang-up) while a read would not
  // wait: a report is waiting, or the interface failed or is gone. The I/O loop sleeps on these
  // (report_wait.h). -1 when the handle has none: it is then read with a time-out instead.
  virtual int readyDescriptor() const { return -1; }
};

class Bus {
 public:
  virtual ~Bus() = default;
  // Fills out with the present HID interfaces; false when the list cannot be obtained.
  virtual bool enumerate(std::vector<InterfaceInfo>& out) = 0;
  // Opens one interface for reading and writing; null when it does not open.
  virtual std::unique_ptr<Handle> open(const std::string& path) = 0;
  // Opens the device that enumeration reported, and no other: null when the device has left,
  // also when another device has taken its path since. A bus that gives no device ids opens the
  // path.
  virtual std::unique_ptr<Handle> openDevice(const InterfaceInfo& info) { return open(info.path); }
};

}  // namespace zd::hid
