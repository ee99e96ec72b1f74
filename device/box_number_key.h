// The key of the sends that address a box by its number. The I/O thread rebuilds the list of open
// boxes whenever a box comes or goes, so a number read on any other thread may already name
// another box: everywhere else a send goes to a device id (zd::BoxSends, box_sends.h). A number is
// true only on the I/O thread itself, in its device-event callbacks, where the list cannot change
// under it. Only the code that runs there can make this key, so a send by number from anywhere
// else does not compile.
#pragma once
#include <cstdint>

// The plug-in's device-event callback, which the HID manager calls on its I/O thread.
void deviceStatusCallback(int32_t event);
class HostDeviceEvents;

namespace zd {
namespace test {
struct BoxNumbers;
}

class BoxNumberKey {
 private:
  BoxNumberKey() = default;
  // The plug-in's device-event callback, on the I/O thread; it hands the key to the model's
  // handler (DeviceModel::deviceStatusCallback).
  friend void ::deviceStatusCallback(int32_t event);
  // The standalone program's device-event handler, on the I/O thread.
  friend class ::HostDeviceEvents;
  // The tests, which put boxes where they want them.
  friend struct test::BoxNumbers;
};

}  // namespace zd
