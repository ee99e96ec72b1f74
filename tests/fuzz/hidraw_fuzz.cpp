// Fuzz target: any bytes as a report descriptor and as the uevent text of a hidraw node, read by
// the hidraw backend's readers. A descriptor's top-level usage page and usage are 16-bit values
// and a found HID_ID has 16-bit vendor and product ids. Any memory error, undefined behaviour or
// value out of range ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/hid/hidraw_bus.h"

namespace {
void check(bool rule) {
  if (!rule) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zd::hid::DescriptorInfo info;
  zd::hid::parseReportDescriptor(data, size, info);
  check(info.usagePage >= 0 && info.usagePage <= 0xFFFF);
  check(info.usage >= 0 && info.usage <= 0xFFFF);
  if (!info.hasCollection) check(info.usagePage == 0 && info.usage == 0);

  int bus = -1, vendor = -1, product = -1;
  if (zd::hid::parseHidId(std::string(reinterpret_cast<const char*>(data), size), bus, vendor,
                          product)) {
    check(bus >= 0 && bus <= 0xFFFF);
    check(vendor >= 0 && vendor <= 0xFFFF);
    check(product >= 0 && product <= 0xFFFF);
  }
  return 0;
}
