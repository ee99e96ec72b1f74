// One rule of the box's MIDI Transformer as the box stores it: 8 bytes, three per box, and the
// report that carries all three to the box. Header bytes 28..51 of a model record hold the three
// slots of that box in instance order.
#pragma once
#include <array>
#include <cstdint>

#include "device/command.h"

struct TransformerSlot {
  static constexpr int kSize = 8;

  // Byte offsets.
  static constexpr int kMatchType = 0;     // status byte taken, kAnyType any
  static constexpr int kMatchChannel = 1;  // channel 1..16, kSwitchBit: any channel
  static constexpr int kMatchValue = 2;    // note or controller, kSwitchBit: any value
  static constexpr int kFlags = 3;
  static constexpr int kOutputType = 4;     // 0 (or 0xFF) none
  static constexpr int kOutputChannel = 5;  // channel 1..16, kSwitchBit: field on
  static constexpr int kValue1 = 6;         // 0..127, kSwitchBit: field on
  static constexpr int kValue2 = 7;         // 0..127, kSwitchBit: field on

  // Bit 7 of the channel and value bytes: "any" in the match bytes, "on" in the output bytes.
  static constexpr uint8_t kSwitchBit = 0x80;
  static constexpr uint8_t kNumberMask = 0x7F;
  static constexpr uint8_t kAnyType = 0xFF;

  // Flag byte: bits 0-1 the section, bit 2 Value 1 set-equal (else transpose), bits 3-4 the
  // Value 2 mode (bit 3 invert, bit 4 offset, both or neither set-equal), bits 5-6 the box's own,
  // bit 7 the instance on.
  static constexpr uint8_t kSectionMask = 0x03;
  static constexpr uint8_t kValue1SetEqual = 0x04;
  static constexpr uint8_t kValue2Invert = 0x08;
  static constexpr uint8_t kValue2Offset = 0x10;
  static constexpr uint8_t kValue2Mask = kValue2Invert | kValue2Offset;
  static constexpr uint8_t kInstanceOn = 0x80;

  enum class Section : uint8_t { Transform = 0, Duplicate = 1, Delete = 2 };
  enum class Value2Mode : uint8_t { SetEqual = 0, Invert = 1, Offset = 2 };

  // FF FF FF 00 00 01 3C 7F: any message, Transform, off, no output type, output channel 1,
  // Value 1 transpose 0, Value 2 127, every output field off.
  TransformerSlot();
  explicit TransformerSlot(const uint8_t* from) { load(from); }

  void load(const uint8_t* from);
  void store(uint8_t* to) const;

  // Section 3 reads as Transform.
  Section section() const;
  void setSection(Section section);  // keeps every other flag bit
  bool isOn() const { return (bytes[kFlags] & kInstanceOn) != 0; }
  void setOn(bool on);
  bool value1SetEqual() const { return (bytes[kFlags] & kValue1SetEqual) != 0; }
  // Both bits or neither read as set-equal.
  Value2Mode value2Mode() const;

  bool operator==(const TransformerSlot&) const = default;

  std::array<uint8_t, kSize> bytes;
};

inline constexpr int kTransformerInstances = 3;
using TransformerSlots = std::array<TransformerSlot, kTransformerInstances>;

// Report 0x91: the three slots at bytes 4, 12 and 20; every other byte zero.
Report64 buildTransformerReport(const TransformerSlots& slots);
