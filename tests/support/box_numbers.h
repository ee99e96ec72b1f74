// The sends and choices by box number for the tests, which put boxes where they want them and
// act from the test's thread: the key of the by-number sends (device/box_number_key.h), and the
// command path, the current box's choice and the plug-in's device events by number without it.
#pragma once
#include <cstdint>

// Only the tests and benchmarks may make the key: a product target that includes this fails here.
#ifndef ZD_TEST_CODE
#error "tests/support/box_numbers.h belongs to the tests and benchmarks"
#endif

#include "device/box_number_key.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/selection.h"

namespace zd::test {

struct BoxNumbers {
  static BoxNumberKey key() { return BoxNumberKey(); }
};

inline BoxNumberKey boxNumberKey() { return BoxNumbers::key(); }

}  // namespace zd::test

inline void sendDeviceCommand(uint8_t code, float value, int box, uint8_t input, bool noMirror,
                              uint8_t extra) {
  sendDeviceCommand(zd::test::boxNumberKey(), code, value, box, input, noMirror, extra);
}
inline void sendDeviceCommand(CommandCode code, float value, int box, uint8_t input, bool noMirror,
                              uint8_t extra) {
  sendDeviceCommand(zd::test::boxNumberKey(), code, value, box, input, noMirror, extra);
}
inline int sendRawReport(int box, const uint8_t* report, int length, int timeoutMs) {
  return sendRawReport(zd::test::boxNumberKey(), box, report, length, timeoutMs);
}
inline void chooseCurrentDevice(int box) { chooseCurrentDevice(zd::test::boxNumberKey(), box); }
inline void rechooseCurrentDevice(int box) { rechooseCurrentDevice(zd::test::boxNumberKey(), box); }
// The plug-in's device-event callback, as the I/O thread calls it.
inline void deviceStatusCallback(int32_t event) {
  deviceStatusCallback(event, zd::test::boxNumberKey());
}
