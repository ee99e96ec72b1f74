// The key of the sends that address a box by its number. The I/O thread rebuilds the list of open
// boxes whenever a box comes or goes, so a number read on any other thread may already name
// another box: everywhere else a send goes to a device id (zd::BoxSends, box_sends.h). A number is
// true only on the I/O thread itself, in its device-event callbacks, where the list cannot change
// under it. Only the HID manager makes this key, there, so a send by number from anywhere else
// does not compile.
#pragma once
#include <cstdint>

class HID_Platform;

namespace zd {
namespace test {
struct BoxNumbers;
}

class BoxNumberKey {
 private:
  BoxNumberKey() = default;
  // The HID manager makes it on its I/O thread (the thread that rebuilds the list) and hands it
  // with every device event to the device-event callback: the plug-in's model and the
  // standalone program's handler take it from there, and nothing else can call them with one.
  friend class ::HID_Platform;
  // The tests, which put boxes where they want them.
  friend struct test::BoxNumbers;
};

}  // namespace zd
