/*
 * Packs a four-byte key record into a float and back, sends it as its slot's command, and holds
 * the table of keyboard caps. A cap's id string is the root of its other identities: capTag packs
 * it into a control tag, usageOfCapId reads the key number out of it, and keyCapTag builds the id
 * from a number to reach the same tag. capOfTag goes back from a tag to the table row. Changing an
 * id therefore changes the tag and the key it stands for.
 */
#include "ui/inputs/keystroke_record.h"

#include <cstring>

#include "device/box_sends.h"
#include "device/model_layout.h"
#include "device/selection.h"

namespace zd::inputs {

namespace {

// Bit 0 of a modifier cap that stands for no bit: the Meta key between right Win and right Ctrl.
constexpr uint8_t kNoBit = 0;

// The caps in the element order of the keyboard drawing.
constexpr KeyCap kCaps[] = {
    {"k83", "Num", "Lock", kNoBit},
    {"k84", "/", "", kNoBit},
    {"k85", "*", "", kNoBit},
    {"k86", "-", "", kNoBit},
    {"k95", "7", "", kNoBit},
    {"k96", "8", "", kNoBit},
    {"k97", "9", "", kNoBit},
    {"k87", "+", "", kNoBit},
    {"k92", "4", "", kNoBit},
    {"k93", "5", "", kNoBit},
    {"k94", "6", "", kNoBit},
    {"k89", "1", "", kNoBit},
    {"k90", "2", "", kNoBit},
    {"k91", "3", "", kNoBit},
    {"k88", "Enter", "", kNoBit},
    {"k98", "0", "", kNoBit},
    {"k99", ".", "", kNoBit},
    {"k41", "Esc", "", kNoBit},
    {"k58", "F1", "", kNoBit},
    {"k59", "F2", "", kNoBit},
    {"k60", "F3", "", kNoBit},
    {"k61", "F4", "", kNoBit},
    {"k62", "F5", "", kNoBit},
    {"k63", "F6", "", kNoBit},
    {"k64", "F7", "", kNoBit},
    {"k65", "F8", "", kNoBit},
    {"k66", "F9", "", kNoBit},
    {"k67", "F10", "", kNoBit},
    {"k68", "F11", "", kNoBit},
    {"k69", "F12", "", kNoBit},
    {"k70", "Prt ", "Scrn", kNoBit},
    {"k71", "Scroll", "Lock", kNoBit},
    {"k72", "Pause", " Break", kNoBit},
    {"k73", "Ins", "", kNoBit},
    {"k74", "Home", "", kNoBit},
    {"k75", "Page", "Up", kNoBit},
    {"k76", "Del", "", kNoBit},
    {"k77", "End", "", kNoBit},
    {"k78", "Page", " Down", kNoBit},
    {"k82", "Up", "", kNoBit},
    {"k80", "Left", "", kNoBit},
    {"k81", "Down", "", kNoBit},
    {"k79", "Right", "", kNoBit},
    {"m1", "Ctrl", "", kModLeftCtrl},
    {"m8", "Win", "", kModLeftWin},
    {"m4", "Alt", "", kModLeftAlt},
    {"m40", "Alt", "", kModRightAlt},
    {"m80", "Win", "", kModRightWin},
    {"m9", "Meta", "", kNoBit},
    {"m10", "Ctrl", "", kModRightCtrl},
    {"k44", "Space", "", kNoBit},
    {"m2", "Shift", "", kModLeftShift},
    {"k29", "Z", "", kNoBit},
    {"k27", "X", "", kNoBit},
    {"k6", "C", "", kNoBit},
    {"k25", "V", "", kNoBit},
    {"k5", "B", "", kNoBit},
    {"k17", "N", "", kNoBit},
    {"k16", "M", "", kNoBit},
    {"k55", ">", ".", kNoBit},
    {"k54", "<", ",", kNoBit},
    {"k56", "?", "/", kNoBit},
    {"m20", "Shift", "", kModRightShift},
    {"k4", "A", "", kNoBit},
    {"k22", "S", "", kNoBit},
    {"k7", "D", "", kNoBit},
    {"k9", "F", "", kNoBit},
    {"k10", "G", "", kNoBit},
    {"k11", "H", "", kNoBit},
    {"k13", "J", "", kNoBit},
    {"k14", "K", "", kNoBit},
    {"k15", "L", "", kNoBit},
    {"k51", ":", ";", kNoBit},
    {"k52", "\"", "'", kNoBit},
    {"k57", "Caps", "", kNoBit},
    {"k40", "Enter", "", kNoBit},
    {"k43", "Tab", "", kNoBit},
    {"k20", "Q", "", kNoBit},
    {"k26", "W", "", kNoBit},
    {"k8", "E", "", kNoBit},
    {"k21", "R", "", kNoBit},
    {"k23", "T", "", kNoBit},
    {"k28", "Y", "", kNoBit},
    {"k24", "U", "", kNoBit},
    {"k12", "I", "", kNoBit},
    {"k18", "O", "", kNoBit},
    {"k47", "{", "[", kNoBit},
    {"k19", "P", "", kNoBit},
    {"k48", "}", "]", kNoBit},
    {"k53", "~", "`", kNoBit},
    {"k30", "!", "1", kNoBit},
    {"k31", "@", "2", kNoBit},
    {"k32", "#", "3", kNoBit},
    {"k33", "$", "4", kNoBit},
    {"k34", "%", "5", kNoBit},
    {"k35", "^", "6", kNoBit},
    {"k36", "&", "7", kNoBit},
    {"k37", "*", "8", kNoBit},
    {"k39", ")", "0", kNoBit},
    {"k38", "(", "9", kNoBit},
    {"k45", "_", "-", kNoBit},
    {"k46", "+", "=", kNoBit},
    {"k42", "Back", "", kNoBit},
    {"k49", "|", "\\", kNoBit},
};
// Usages 4..99 without 50 make 95 key caps; the eight modifier bits and the Meta cap add 9, which
// gives 104.
static_assert(std::size(kCaps) == 104);

constexpr size_t kSlot0Offset = layout::part::kKeySlot0;
constexpr size_t kSlot4Offset = layout::part::kKeySlot4;
constexpr size_t kSlot5Offset = layout::part::kKeySlot5;
constexpr size_t kRecordSize = 4;

}  // namespace

// Byte i lands in bits 8i and up, whatever the machine's byte order. Left Ctrl with A is {0, 0x01,
// 4, 0} and gives the bits 0x00040100. The float is only a carrier for these bits: scaling or
// rounding it would change the key.
float KeystrokeRecord::value() const {
  uint32_t bits = 0;
  for (size_t i = 0; i < bytes.size(); ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return le::bitsFloat(bits);
}

// The inverse of value(): the shifts take the bytes out in the same order, so 0x00040100 gives {0,
// 0x01, 4, 0} again.
KeystrokeRecord KeystrokeRecord::fromValue(float value) {
  const uint32_t bits = le::floatBits(value);
  KeystrokeRecord r;
  for (size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return r;
}

// p must point at four readable bytes and is not tested for null; the copy needs no alignment.
KeystrokeRecord KeystrokeRecord::fromBytes(const uint8_t* p) {
  KeystrokeRecord r;
  std::memcpy(r.bytes.data(), p, r.bytes.size());
  return r;
}

// A negative input is refused as well as a bad slot, because the cast to a byte would turn -1 into
// 255. Slot 2 goes out as SetKeystrokeSlot2 with extra 2, slot 4 as SetKeystroke with extra 4.
// True means the command was handed over; its outcome is not looked at.
bool sendKeystroke(const KeystrokeRecord& record, int slot, const WorkTarget& target) {
  if (slot < 0 || slot >= kKeySlots || target.input < 0) return false;
  const KeySlotCommand c = keySlotCommand(slot);
  BoxSends(target).command(c.code, record.value(), static_cast<uint8_t>(target.input), Mirror::Yes,
                           c.extra);
  return true;
}

// Slots 4 and 5 do not continue the run of slots 0..3, so they are answered first. Slot 3 lies 12
// bytes after slot 0. An index outside 0..5 gives slot 0's offset, so callers must check the range
// themselves if that matters.
size_t keySlotOffset(int slot) {
  if (slot == 4) return kSlot4Offset;
  if (slot == 5) return kSlot5Offset;
  return kSlot0Offset + kRecordSize * static_cast<size_t>(slot < 0 || slot > 3 ? 0 : slot);
}

std::span<const KeyCap> keyCaps() { return kCaps; }

int usageOfCapId(const char* id) {
  // A lone "k" is refused too, otherwise it would read as usage 0.
  if (!id || id[0] != 'k' || !id[1]) return -1;
  int usage = 0;
  for (const char* c = id + 1; *c; ++c) {
    // The bound is tested before the next digit is added, so a long digit string fails before the
    // int can overflow. The result is not checked against the offered keys: "k50" gives 50.
    if (*c < '0' || *c > '9' || usage > 999) return -1;
    usage = usage * 10 + (*c - '0');
  }
  return usage;
}

int32_t capTag(const char* id) {
  uint32_t tag = 0;
  // Each character shifts the earlier ones up a byte: "k83" becomes 0x6B3833 and "k4" becomes
  // 0x6B34. Characters after the fourth are ignored, and a null or empty id gives 0.
  for (size_t i = 0; id && id[i] && i < 4; ++i) tag = (tag << 8) | static_cast<uint8_t>(id[i]);
  return static_cast<int32_t>(tag);
}

int32_t keyCapTag(int usage) {
  if (!KeystrokeRecord::isOfferedKey(usage)) return 0;
  // Offered usages have at most two digits, so the last byte stays 0 and ends the string for
  // capTag. Usage 83 gives "k83", and 4 gives "k4" without a leading zero, as the table spells it.
  char id[4] = {'k', 0, 0, 0};
  if (usage >= 10) {
    id[1] = static_cast<char>('0' + usage / 10);
    id[2] = static_cast<char>('0' + usage % 10);
  } else {
    id[1] = static_cast<char>('0' + usage);
  }
  return capTag(id);
}

// Compares the packed id of each row in turn. Tag 0 finds nothing, since no id in the table is
// empty.
const KeyCap* capOfTag(int32_t tag) {
  for (const KeyCap& cap : kCaps)
    if (capTag(cap.id) == tag) return &cap;
  return nullptr;
}

}  // namespace zd::inputs
