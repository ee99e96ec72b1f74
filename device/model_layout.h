// The persisted byte layout of the device model: a DeviceModelRecord per model and unit, its
// ModelHeader, JackRecords and JackParts, and the live block. The records live in the host's
// project, so they are kept as byte arrays with named offsets and read and written through the
// little-endian accessors below, never as compiler structs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "device/catalogue.h"

namespace zd::le {
inline uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
inline float bitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
}  // namespace zd::le

namespace zd::layout {

// TransformerSlot: 8 bytes, one Transformer instance.
inline constexpr size_t kTransformerSlotSize = 8;
inline constexpr uint8_t kTransformerSlotDefault[kTransformerSlotSize] = {0xFF, 0xFF, 0xFF, 0x00,
                                                                          0x00, 0x01, 0x3C, 0x7F};

// ModelHeader: 52 bytes of device-level settings.
namespace header {
inline constexpr size_t kSize = 52;
inline constexpr size_t kUsbRouting = 0;
inline constexpr size_t kDinRouting = 1;
inline constexpr size_t kOptions = 2;  // 26 option bytes, carried as they are
inline constexpr size_t kOptionCount = 26;
inline constexpr size_t kTransformerSlots = 28;  // 3 x 8
inline constexpr size_t kTransformerSlotCount = 3;
}  // namespace header
static_assert(header::kTransformerSlots + header::kTransformerSlotCount * kTransformerSlotSize ==
              header::kSize);
static_assert(header::kOptions + header::kOptionCount == header::kTransformerSlots);

// JackPart: 48 bytes, one parameter block of an input.
namespace part {
inline constexpr size_t kSize = 48;
inline constexpr size_t kByte0 = 0;
inline constexpr size_t kChannel = 1;    // + slot (0, 1)
inline constexpr size_t kParameter = 3;  // + slot
inline constexpr size_t kFlags = 5;      // bit << slot
inline constexpr size_t kFunction = 6;   // + slot
inline constexpr size_t kMinimum = 8;    // uint16, + 2 x slot
inline constexpr size_t kMaximum = 12;   // uint16, + 2 x slot
inline constexpr size_t kCurve1X = 16;   // uint16; or third sub-input's channel (byte)
inline constexpr size_t kCurve1Y = 18;   // uint16
inline constexpr size_t kCurve2X = 20;   // uint16; or third sub-input's minimum
inline constexpr size_t kCurve2Y = 22;   // uint16; or third sub-input's maximum
inline constexpr size_t kThirdChannel = 16;
inline constexpr size_t kThirdParameter = 17;
inline constexpr size_t kThirdFunction = 18;
inline constexpr size_t kThirdFlags = 19;
inline constexpr size_t kThirdMinimum = 20;
inline constexpr size_t kThirdMaximum = 22;
inline constexpr size_t kCalibrationLow = 24;   // uint16; or key slot 4
inline constexpr size_t kThreshold = 26;        // uint16
inline constexpr size_t kCalibrationHigh = 28;  // uint16; or key slot 5
inline constexpr size_t kPeak = 30;             // uint16
inline constexpr size_t kSmoothAmount = 32;     // uint16; or key slot 0
inline constexpr size_t kMaxChangeRate = 34;    // uint16
inline constexpr size_t kScanTime = 36;         // uint16; or key slot 1
inline constexpr size_t kRibbonFlags = 38;      // kRibbonReturnsToCentre, kRibbonRelative
inline constexpr size_t kDeadSize = 40;         // or key slot 2 (40..43)
inline constexpr size_t kSensitivity = 41;      // stored inverted
// Key records (4 bytes each) of the key-stroke slots: 0..3 at 32, 36, 40, 44; 4 and 5 at 24, 28.
inline constexpr size_t kKeySlotSize = 4;
inline constexpr size_t kKeySlot0 = 32;
inline constexpr size_t kKeySlot1 = 36;
inline constexpr size_t kKeySlot2 = 40;
inline constexpr size_t kKeySlot3 = 44;
inline constexpr size_t kKeySlot4 = 24;
inline constexpr size_t kKeySlot5 = 28;
// Flag bits of kFlags (shifted by the slot) and kThirdFlags (unshifted).
inline constexpr uint8_t kFlagInvert = 0x01;
inline constexpr uint8_t kFlagOnly127 = 0x04;
inline constexpr uint8_t kFlagSmoothing = 0x08;
inline constexpr uint8_t kFlagToggle = 0x10;
inline constexpr uint8_t kFlagSwitchType = 0x40;
// Bits of kRibbonFlags: release returns to the centre, position tracking is relative.
inline constexpr uint8_t kRibbonReturnsToCentre = 0x01;
inline constexpr uint8_t kRibbonRelative = 0x02;
}  // namespace part

// JackRecord: 200 bytes, an 8-byte header and four JackParts.
namespace jack {
inline constexpr size_t kSize = 200;
inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kSensing = 1;
inline constexpr size_t kInputType = 2;
inline constexpr size_t kPolarity = 4;
inline constexpr size_t kMaxResolution = 5;
inline constexpr size_t kFlags = 6;
inline constexpr uint8_t kFlagSwapButtons = 0x04;
inline constexpr size_t kParts = 8;
inline constexpr size_t kPartCount = 4;
inline constexpr size_t partOffset(size_t p) { return kParts + p * part::kSize; }
}  // namespace jack
static_assert(jack::partOffset(jack::kPartCount) == jack::kSize);
static_assert(jack::partOffset(1) == 56 && jack::partOffset(2) == 104 &&
              jack::partOffset(3) == 152);

// DeviceModelRecord: 1796 bytes.
namespace record {
inline constexpr size_t kSize = 1796;
inline constexpr size_t kStatusVersion = 0;
inline constexpr size_t kCurrentInput = 1;
inline constexpr size_t kModelUnit = 2;
inline constexpr size_t kFlags = 3;  // 0x08 loop USB MIDI, 0x40 one channel only
inline constexpr size_t kSecondWord0 = 4;
inline constexpr size_t kActiveMask = 5;
inline constexpr size_t kTransformerSources = 6;
inline constexpr size_t kChannels = 7;
inline constexpr size_t kHardwareWord = 8;
inline constexpr size_t kFirmware = 12;
inline constexpr size_t kHeader = 16;
inline constexpr size_t kJacks = 68;
inline constexpr size_t kJackCount = 8;
inline constexpr size_t kLive = 1668;
inline constexpr size_t kLiveBytesPerInput = 16;
inline constexpr size_t kLiveSize = kJackCount * kLiveBytesPerInput;
// An input's live bytes: byte kLiveSwitchValues + n holds the last value that switch n (0..2) of
// a sustain pedal, a footswitch or a three-button footswitch sent.
inline constexpr size_t kLiveSwitchValues = 1;
inline constexpr uint8_t kFlagLoopUsbMidi = 0x08;
inline constexpr uint8_t kFlagOneChannel = 0x40;
inline constexpr uint8_t kActiveDeviceBlock = 0x10;
inline constexpr size_t jackOffset(size_t j) { return kJacks + j * jack::kSize; }
inline constexpr size_t liveOffset(size_t j) { return kLive + j * kLiveBytesPerInput; }
}  // namespace record
static_assert(record::kHeader + header::kSize == record::kJacks);
static_assert(record::jackOffset(record::kJackCount) == record::kLive);
static_assert(record::kLive + record::kLiveSize == record::kSize);
// The Transformer slots sit at record bytes 44, 52 and 60.
static_assert(record::kHeader + header::kTransformerSlots == 44);

inline constexpr size_t kTableSize = kRecordCount * record::kSize;
static_assert(kTableSize == 201152);

}  // namespace zd::layout

// One record as raw bytes.
struct DeviceModelRecord {
  uint8_t bytes[zd::layout::record::kSize];

  // Load-time state: every byte zero except the three default Transformer slots (hardware word 0,
  // firmware 0.0.0.0).
  DeviceModelRecord();

  uint8_t* header() { return bytes + zd::layout::record::kHeader; }
  const uint8_t* header() const { return bytes + zd::layout::record::kHeader; }
  uint8_t* jack(size_t j) { return bytes + zd::layout::record::jackOffset(j); }
  const uint8_t* jack(size_t j) const { return bytes + zd::layout::record::jackOffset(j); }
  uint8_t* part(size_t j, size_t p) { return jack(j) + zd::layout::jack::partOffset(p); }
  const uint8_t* part(size_t j, size_t p) const {
    return jack(j) + zd::layout::jack::partOffset(p);
  }
  uint8_t* live(size_t j) { return bytes + zd::layout::record::liveOffset(j); }
  const uint8_t* live(size_t j) const { return bytes + zd::layout::record::liveOffset(j); }
  FirmwareVersion firmware() const;
  void setFirmware(FirmwareVersion v);
};
static_assert(sizeof(DeviceModelRecord) == zd::layout::record::kSize);

// The 112 records, contiguous: exactly the bytes the plug-in state carries.
struct DeviceModelTable {
  DeviceModelRecord records[kRecordCount];
  uint8_t* data() { return records[0].bytes; }
  const uint8_t* data() const { return records[0].bytes; }
  static constexpr size_t size() { return zd::layout::kTableSize; }
};
static_assert(sizeof(DeviceModelTable) == zd::layout::kTableSize);

// The part that belongs to an input type: 0..3 their own, 6 part 3, 7 part 1, every other 0.
int partIndexOfInputType(int inputType);

// Defaults. modelHeaderDefaults writes the 52 header bytes; jackRecordDefaults writes the four
// parts of one jack (never its 8 header bytes) for jack index j and model index m.
void modelHeaderDefaults(uint8_t* header, int modelIndex);
void jackRecordDefaults(uint8_t* jackRecord, int jackIndex, int modelIndex);
// The fill of one record by the owning plug-in (record index r: model r / 7, unit r mod 7).
void fillRecordDefaults(DeviceModelRecord& record, int recordIndex);
// Re-initialises a record for model m and unit u, keeping bytes 0, 1, 3, 4, the hardware word,
// jack header bytes other than 1 and 2, and jacks 4..7.
void resetRecordDefaults(DeviceModelRecord& record, int modelIndex, int unit);
// Resets jack j (0..7) of a record for model m: sensing on, type 0, live bytes cleared, defaults.
void resetJackDefaults(DeviceModelRecord& record, int jack, int modelIndex);
