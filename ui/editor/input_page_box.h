// What the input page's rules need to know about the current box: its status word (configuration
// version, model index, flags), the firmware gates the page tests, whether its keyboard interface
// is disabled, and the Transformer channel that the device picture holds. A plain value: the
// editor takes one from the current box (ofCurrentBox) whenever it runs the rules; tests build
// their own.
#pragma once
#include <cstdint>

#include "device/catalogue.h"

namespace zd {

// The firmware versions the input page's rules test ("at least"; -1 accepts any value from
// there on).
enum class FirmwareGate : uint8_t {
  V2_8,       // 2.8: TIME of the hi-hat, SMOOTHING only before it
  V2_8_1,     // 2.8.1: TRIP of the hi-hat
  V2_8_2_17,  // 2.8.2.17: the curve's display flag is kept (models 2 and up)
  V2_8_5,     // 2.8.5: the curve's display flag by pedal kind
  V2_8_5_20,  // 2.8.5.20: Dead Size
  V2_8_6,     // 2.8.6: Sensitivity and Position Tracking
  V2_8_6_3,   // 2.8.6.3: ONLY 127 of sub-inputs 1 and 2
  V2_8_6_12,  // 2.8.6.12: the curve shows in Note Mode
  V2_9_1,     // 2.9.1: Swap
  Count
};

struct InputPageBox {
  DeviceStatusWord status;
  uint32_t gates = 0;  // bit n: FirmwareGate n holds
  bool keyboardDisabled = false;
  int transformerChannel = 1;  // 1..16 as the device picture holds it

  // The current box as the device link and the decoder keep it: status word, firmware (through
  // deviceFirmwareAtLeast) and the keyboard-disabled flag; the channel is the device picture's.
  static InputPageBox ofCurrentBox(int transformerChannel);

  bool firmwareAtLeast(FirmwareGate gate) const {
    return (gates >> static_cast<unsigned>(gate)) & 1u;
  }
  // Configuration version 11 or more and model index 2 or more.
  bool extended() const { return hasExtendedFeatures(status); }
  int modelIndex() const { return status.modelIndex(); }
  // Bit 1 of the status flags: the box has the Sensitivity setting.
  bool hasSensitivity() const { return (status.bytes[3] & 0x02) != 0; }
  // The instance selectors apply on an extended box whose model index is neither 4 nor 7.
  bool offersInstances() const { return extended() && modelIndex() != 4 && modelIndex() != 7; }
};

}  // namespace zd
