// Linux hidraw backend of the HID bus seam. Enumeration reads sysfs (<root>/hidrawN/device/uevent
// for HID_ID and report_descriptor for the top-level usage, and where the device link points for
// a name the kernel never gives another device); transfers go through /dev/hidrawN.
// Reads wait in poll() for their timeout or an eventfd that cancel() signals; writes are
// completed by the kernel, which may hold one for its USB time-out (the HID manager gives each
// box a writer of its own for that reason). Both the sysfs root and the node opener can be
// replaced, so tests run on a fixture tree and a socket pair.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/hid_bus.h"

namespace zd::hid {

// What the report descriptor says about the interface.
struct DescriptorInfo {
  int usagePage = 0;  // usage page of the first top-level collection
  int usage = 0;      // usage of the first top-level collection
  bool hasCollection = false;
  bool numberedReports = false;  // the descriptor declares report ids
  int outputReportBytes = 0;     // data bytes of its longest output report (without the id)
};

// Parses a report descriptor (short items of 0, 1, 2 or 4 data bytes, long items skipped).
// False when the bytes are malformed (an item runs past the end) before a top-level collection
// was found.
bool parseReportDescriptor(const uint8_t* bytes, size_t size, DescriptorInfo& out);

// Parses "HID_ID=bbbb:vvvvvvvv:pppppppp" from uevent text; false when missing or malformed.
bool parseHidId(const std::string& ueventText, int& bus, int& vendorId, int& productId);

// The USB port named in the sysfs path of a HID device: the USB device of the nearest interface
// above it (".../usb1/1-4/1-4.2/1-4.2:1.0/0003:16C0:0478.0007" stands on port "1-4.2"). Empty
// when no USB interface is named there (a device on another bus, a virtual one).
std::string usbPortOfDevicePath(const std::string& devicePath);

class HidrawBus : public Bus {
 public:
  // Opens a device node for reading and writing; returns a file descriptor or -1 (errno set).
  using Opener = std::function<int(const std::string& path)>;

  // sysfsRoot: the folder holding hidrawN entries; devRoot: where the nodes live.
  explicit HidrawBus(std::string sysfsRoot = "/sys/class/hidraw", std::string devRoot = "/dev",
                     Opener opener = nullptr);

  // Each interface's device id is the sysfs path of its node's device, and its port the USB port
  // that path names when its HID_ID names the USB bus (none for a device on another bus, also
  // one reached through a USB adapter).
  bool enumerate(std::vector<InterfaceInfo>& out) override;
  std::unique_ptr<Handle> open(const std::string& path) override;
  std::unique_ptr<Handle> openDevice(const InterfaceInfo& info) override;

 private:
  // "hidrawN" of a path <devRoot>/hidrawN; empty for any other path.
  std::string nodeName(const std::string& path) const;

  std::string sysfsRoot_, devRoot_;
  Opener opener_;
};

// A handle over any file descriptor that behaves like a hidraw node (tests pass a socket pair
// end: left blocking, its write blocks while the box takes nothing, as a hidraw write does).
// numberedReports: reads deliver the report id byte themselves; otherwise the node delivers
// the payload only and the handle puts report id 0 in front. Takes ownership of fd.
std::unique_ptr<Handle> makeFdHandle(int fd, bool numberedReports);

}  // namespace zd::hid
