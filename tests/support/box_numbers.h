// The sends by box number for the tests, which put boxes where they want them and send from the
// test's thread: the key of the by-number sends (device/box_number_key.h), and the command path
// by number without it.
#pragma once
#include <cstdint>

#include "device/box_number_key.h"
#include "device/command.h"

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
