// The computer-keyboard key assignment of one key slot: four bytes, sent to the box bit for bit
// as the value of its slot's command, and the table of the key caps that the pop-up keyboard and
// the key icons show. Every input has six key slots: slot = 2 x switch + side, where switch 0..2
// is the input's first, second or third button and side 1 the second key of a Dual Key Stroke.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "device/command.h"
#include "device/device_port.h"

namespace zd::inputs {

struct KeystrokeRecord {
  static constexpr size_t kModifierByte = 1;
  static constexpr size_t kKeyByte = 2;
  // Keys the keyboard offers: usages 4..99 of the keyboard page, except 50.
  static constexpr int kFirstKey = 4;
  static constexpr int kLastKey = 99;
  static constexpr int kMissingKey = 50;

  // Byte 0 and byte 3 are the box's: the editor carries them unchanged.
  std::array<uint8_t, 4> bytes{};

  uint8_t modifiers() const { return bytes[kModifierByte]; }
  uint8_t key() const { return bytes[kKeyByte]; }
  // The command value: the four bytes as the float's bit pattern (byte 0 lowest).
  float value() const;
  static KeystrokeRecord fromValue(float value);
  // The four bytes at p.
  static KeystrokeRecord fromBytes(const uint8_t* p);
  bool operator==(const KeystrokeRecord&) const = default;

  // Whether the keyboard has a cap for the usage.
  static constexpr bool isOfferedKey(int usage) {
    return usage >= kFirstKey && usage <= kLastKey && usage != kMissingKey;
  }
};

// Modifier bits of byte 1, in the box's order (not that of the USB modifier byte).
inline constexpr uint8_t kModLeftCtrl = 0x01;
inline constexpr uint8_t kModLeftAlt = 0x02;
inline constexpr uint8_t kModLeftShift = 0x04;
inline constexpr uint8_t kModLeftWin = 0x08;
inline constexpr uint8_t kModRightCtrl = 0x10;
inline constexpr uint8_t kModRightAlt = 0x20;
inline constexpr uint8_t kModRightShift = 0x40;
inline constexpr uint8_t kModRightWin = 0x80;

inline constexpr int kKeySlots = 6;

// The command and extra byte that write a key slot: slots 1..3 have commands of their own,
// slots 0, 4 and 5 share SetKeystroke with the slot as extra byte.
struct KeySlotCommand {
  CommandCode code;
  uint8_t extra;
};
constexpr KeySlotCommand keySlotCommand(int slot) {
  switch (slot) {
    case 1: return {CommandCode::SetKeystrokeSlot1, 1};
    case 2: return {CommandCode::SetKeystrokeSlot2, 2};
    case 3: return {CommandCode::SetKeystrokeSlot3, 3};
    default: return {CommandCode::SetKeystroke, static_cast<uint8_t>(slot)};
  }
}

// Sends the record of slot 0..5 to the target's box and input (mirrored into the model like every
// change). A slot outside 0..5 sends nothing; false then.
bool sendKeystroke(const KeystrokeRecord& record, int slot, const WorkTarget& target);

// Where a jack part keeps slot 0..5's record: slots 0..3 at 32 + 4 x slot, 4 at 24, 5 at 28.
size_t keySlotOffset(int slot);

// One cap of the pop-up keyboard: its element id in the keyboard drawing (which is also its tag),
// its caption lines, and the modifier bit it stands for (0: a key, or the Meta cap).
struct KeyCap {
  const char* id;
  const char* caption;
  const char* second;  // "" for a one-line cap
  uint8_t modifierBit;
};
// The 104 caps in the drawing's order.
std::span<const KeyCap> keyCaps();
// The usage a key cap's id names ("k83" -> 83), -1 for modifier caps and anything else.
int usageOfCapId(const char* id);
// A cap's control tag: its id's letters packed as a tag ("k83" -> 'k83').
int32_t capTag(const char* id);
// The tag of the key cap of a usage, 0 when the keyboard has no cap for it.
int32_t keyCapTag(int usage);
// The cap of a tag, null for none.
const KeyCap* capOfTag(int32_t tag);

// Modifier bits in the order the views light them, with the element id of each.
struct ModifierCap {
  uint8_t bit;
  const char* id;
};
inline constexpr std::array<ModifierCap, 8> kModifierOrder{{{kModLeftCtrl, "m1"},
                                                            {kModLeftShift, "m2"},
                                                            {kModLeftAlt, "m4"},
                                                            {kModLeftWin, "m8"},
                                                            {kModRightCtrl, "m10"},
                                                            {kModRightShift, "m20"},
                                                            {kModRightAlt, "m40"},
                                                            {kModRightWin, "m80"}}};

}  // namespace zd::inputs
