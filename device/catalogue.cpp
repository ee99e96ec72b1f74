/*
 * Translates the numbers that describe a box (product id, type code, model index, function code)
 * into families, units, input counts, record indices and names. The model index is the row number
 * of the catalogue, and type codes are turned into it by a switch because the two orders differ.
 * Look-ups by device number fetch the product id or type code from the device port and pass it to
 * the same pure mappings. The function-type helpers work on the numeric code alone, plus a pedal
 * kind or status word where the answer depends on it.
 */
#include "device/catalogue.h"

#include <cstring>

#include "device/device_port.h"
#include "device/selection.h"

// A row's position is its model index, so moving a row also means changing the two type-code
// switches below. Rows 5 and 6 hold 519 and 518, out of numeric order. The last three rows give
// every 4-bit index a valid entry.
const DeviceCatalogueEntry kDeviceCatalogue[kModelCount] = {
    {"ZD", ModelFamily::ZD, 513, 1, 1023.0f},
    {"ZDT", ModelFamily::ZDT, 514, 4, 1023.0f},
    {"ZDX", ModelFamily::ZDX, 515, 3, 1023.0f},
    {"ZDT2", ModelFamily::ZDT, 516, 4, 1023.0f},
    {"ZD2", ModelFamily::ZD, 517, 1, 1023.0f},
    {"ZDXN", ModelFamily::ZDX, 519, 3, 1023.0f},
    {"ZDTN", ModelFamily::ZDT, 518, 4, 1023.0f},
    {"ZDN", ModelFamily::ZD, 520, 1, 1023.0f},
    {"ZDXN4", ModelFamily::ZDXN4, 521, 4, 1023.0f},
    {"ZDN2", ModelFamily::ZD, 522, 1, 1023.0f},
    {"ZDXN4V2", ModelFamily::ZDXN4, 523, 4, 16383.0f},
    {"ZDN2V2", ModelFamily::ZD, 524, 1, 16383.0f},
    {"ZDTNV2", ModelFamily::ZDT, 525, 4, 16383.0f},
    {"UNKNOWN", ModelFamily::Unknown, -1, 0, 16383.0f},
    {"UNKNOWN", ModelFamily::Unknown, -1, 0, 16383.0f},
    {"UNKNOWN", ModelFamily::Unknown, -1, 0, 16383.0f},
};

uint32_t FirmwareVersion::packed() const {
  return uint32_t(uint8_t(major)) | (uint32_t(uint8_t(minor)) << 8) |
         (uint32_t(uint8_t(patch)) << 16) | (uint32_t(uint8_t(build)) << 24);
}

FirmwareVersion FirmwareVersion::fromPacked(uint32_t w) {
  FirmwareVersion v;
  v.major = int8_t(uint8_t(w));
  v.minor = int8_t(uint8_t(w >> 8));
  v.patch = int8_t(uint8_t(w >> 16));
  v.build = int8_t(uint8_t(w >> 24));
  return v;
}

namespace {

// Either branch yields 0 to 15, which makes the result usable as a catalogue index without a
// further check. Only -1 selects the current box: 16 wraps to 0, and -2 becomes 14.
int resolveModel(int modelIndex) {
  if (modelIndex == -1) return currentStatusWord().modelIndex();
  return modelIndex & 0x0F;
}

// Cuts the text to the room left and always terminates what it writes. With capacity 8 and "ABC"
// in the buffer, room is 4, so "ZDXN4V2" is added as "ZDXN" and the terminator lands in byte 7.
void appendBounded(char* buffer, size_t capacity, const char* text) {
  if (buffer == nullptr || capacity == 0) return;
  const size_t used = strnlen(buffer, capacity);
  if (used >= capacity) return;  // no terminator inside the buffer: leave it alone
  size_t room = capacity - used - 1;
  size_t n = std::strlen(text);
  if (n > room) n = room;
  std::memcpy(buffer + used, text, n);
  buffer[used + n] = '\0';
}

// Emptying the buffer first lets the append start at byte 0, so the caller need not initialise it.
void writeBounded(char* buffer, size_t capacity, const char* text) {
  if (buffer == nullptr || capacity == 0) return;
  buffer[0] = '\0';
  appendBounded(buffer, capacity, text);
}

// Both pointers are null together for a code without a name, and the two name functions below
// treat that case differently.
struct FunctionNames {
  const char* longName;
  const char* shortName;
};

// Names by code; null for codes without one. Codes 16 and 25..27 depend on the pedal kind and
// are handled apart.
FunctionNames namesOf(uint8_t code) {
  switch (code) {
    case 1:
    case 7: return {"Control Change", "Control Change"};
    case 2:
    case 8: return {"Program Change", "Program Change"};
    case 3: return {"Note On / Off", "Note On / Off"};
    case 4: return {"Pitch Bend", "Pitch Bend"};
    case 6: return {"Channel Pressure", "Channel Pressure"};
    case 9: return {"Dual Control Change", "Dual CC"};
    case 10: return {"Hihat Mode", "Hihat Mode"};
    case 11: return {"Note Mode", "Note Mode"};
    case 12: return {"Control Change (Linked)", "Control Change"};
    case 13: return {"Program Change (Linked)", "Program Change"};
    case 14: return {"Key Stoke", "Key Stoke"};
    case 15: return {"Dual Key Stoke", "Dual Key Stoke"};
    case 17:
    case 28:
    case 29:
    case 30: return {"Transformer Channel Inc / Dec (Linked)", "Channel (Linked)"};
    case 19:
    case 31:
    case 32:
    case 33: return {"Transformer Set Transpose", "Transpose"};
    case 20: return {"Transformer Channel Jump", "Channel Jump"};
    case 21: return {"Ribbon Note / Pitchbend", "Ribbon Note / Pitchbend"};
    case 22:
    case 23:
    case 24: return {"Transformer On / Off", "Transformer On / Off"};
    case 40:
    case 41:
    case 42: return {"Transformer Set Velocity", "Set Velocity"};
    case 45: return {"CC with Gesture Switches", "CC with Switches"};
    case 47: return {"Ribbon Note Mode", "Ribbon Note Mode"};
    case 49: return {"Non-Registered Parameter", "NRPN"};
    case 54: return {"Control Change (14bit)", "CC (14bit)"};
    case 56: return {"System Realtime (transport)", "System Realtime"};
    case 57: return {"System Exclusive (SysEx)", "System Exclusive"};
    default: return {nullptr, nullptr};
  }
}

// These four codes share one pair of names chosen by the pedal kind. Their linked counterparts, 17
// and 28 to 30, have fixed names in namesOf.
bool isChannelSetCode(uint8_t code) { return code == 16 || (code >= 25 && code <= 27); }

uint8_t codeOf(FunctionType t) { return static_cast<uint8_t>(t); }

}  // namespace

ModelFamily modelFamily(int modelIndex) {
  return kDeviceCatalogue[resolveModel(modelIndex)].family;
}

int typeCodeOfModel(int modelIndex) { return kDeviceCatalogue[resolveModel(modelIndex)].typeCode; }

// 512 and 513 both give model 0, so going back through typeCodeOfModel turns 512 into 513. An
// unlisted code gives -1, which callers must test before using it as an index; passed to
// modelFamily it would mean the current box.
int modelIndexOfTypeCode(int typeCode) {
  switch (typeCode) {
    case 512:
    case 513: return 0;
    case 514: return 1;
    case 515: return 2;
    case 516: return 3;
    case 517: return 4;
    case 518: return 6;
    case 519: return 5;
    default:
      // From 520 on, the type codes follow the row order: 520 gives row 7 and 525 gives row 12.
      if (typeCode >= 520 && typeCode <= 525) return typeCode - 520 + 7;
      return -1;
  }
}

// Differs from modelIndexOfTypeCode in two places: 512 gives model 4 instead of 0, and an unlisted
// code gives 0 instead of -1. The result is therefore always a valid row, but it does not show
// whether the code was known. 513 reaches 0 through the default branch.
int defaultsModelOfTypeCode(int typeCode) {
  switch (typeCode) {
    case 512:
    case 517: return 4;
    case 514: return 1;
    case 515: return 2;
    case 516: return 3;
    case 518: return 6;
    case 519: return 5;
    default:
      if (typeCode >= 520 && typeCode <= 525) return typeCode - 520 + 7;
      return 0;
  }
}

void appendModelCode(char* buffer, size_t capacity, int modelIndex) {
  appendBounded(buffer, capacity, kDeviceCatalogue[resolveModel(modelIndex)].code);
}

// These counts repeat the inputs column of the catalogue, so a change to one must be made in the
// other.
int inputCountOfFamily(ModelFamily family) {
  switch (family) {
    case ModelFamily::ZD: return 1;
    case ModelFamily::ZDT:
    case ModelFamily::ZDXN4: return 4;
    case ModelFamily::ZDX: return 3;
    default: return 0;
  }
}

int inputCountOfModel() { return inputCountOfFamily(modelFamily(-1)); }

// Row 10 is the first with a full scale of 16383, so the threshold has to follow the catalogue if
// rows move.
float fullScaleOfModel(const DeviceStatusWord& status) {
  return status.modelIndex() < 10 ? 1023.0f : 16383.0f;
}

bool hasExtendedFeatures(const DeviceStatusWord& status) {
  return status.configVersion() >= 11 && status.modelIndex() >= 2;
}

// Only the low 16 bits are compared. The slots are not a plain offset from the first id, as 0x0486
// takes slot 6 after 0x0475.
int productSlotOfProductId(int productId) {
  switch (productId & 0xFFFF) {
    case 0x0470: return 0;
    case 0x0471: return 1;
    case 0x0472: return 2;
    case 0x0473: return 3;
    case 0x0474: return 4;
    case 0x0475: return 5;
    case 0x0486: return 6;
    default: return -1;
  }
}

namespace {
// Guards the look-ups below, so a number outside 0 to 3 gets their "no box" value without reaching
// the port.
bool validDeviceNumber(int device) { return device >= 0 && device < 4; }
}  // namespace

int productSlotOfDevice(int device) {
  if (!validDeviceNumber(device)) return -1;
  const int pid = devicePort().productIdOfDevice(device);
  return pid == 0 ? -1 : productSlotOfProductId(pid);
}

int typeCodeOfDevice(int device) {
  if (!validDeviceNumber(device)) return 0;
  return devicePort().typeCodeOfDevice(device);
}

// Each model owns a block of seven records, one per unit. Product id 0x0472 (unit 2) with type
// code 516 (model 3) gives 2 + 7 * 3 = 23. The highest result is 6 + 7 * 12 = 90, below
// kRecordCount. A zero or unlisted value on either side gives -1, so no record is picked from half
// an identity.
int settingsIndexOfIdentity(int productId, int typeCode) {
  if (productId == 0 || typeCode == 0) return -1;
  const int unit = productSlotOfProductId(productId);
  const int model = modelIndexOfTypeCode(typeCode);
  if (unit < 0 || model < 0) return -1;
  return unit + kUnitCount * model;
}

int settingsIndexOfDevice(int device) {
  if (!validDeviceNumber(device)) return -1;
  // Unit and model of one box: both read in one look-up.
  const DeviceIdentity identity = devicePort().identityOfDevice(device);
  return settingsIndexOfIdentity(identity.productId, identity.typeCode);
}

int inputCountOfDevice(int device) { return inputCountOfTypeCode(typeCodeOfDevice(device)); }

// Pass a real type code: numbers above 3 read as type code 0, so searching for 0 with a larger
// count would report a match.
bool anyOpenBoxOfTypeCode(int typeCode, int count) {
  for (int device = 0; device < count; ++device)
    if (typeCodeOfDevice(device) == typeCode) return true;
  return false;
}

// Returns ids rather than numbers, so the result still names the same boxes if the list shifts
// later. The type code and the id are taken from one address, and entries without an id are left
// out.
std::vector<std::string> openBoxIdsOfTypeCode(int typeCode) {
  DevicePort& port = devicePort();
  std::vector<std::string> ids;
  for (int device = 0, count = port.openCount(); device < count; ++device) {
    BoxAddress box = port.addressOfDevice(device);
    if (box.identity.typeCode == typeCode && !box.deviceId.empty())
      ids.push_back(std::move(box.deviceId));
  }
  return ids;
}

// Reads the catalogue row directly. The -1 test must come first, since -1 is no valid row here,
// unlike in the calls that go through resolveModel.
int inputCountOfTypeCode(int typeCode) {
  const int model = modelIndexOfTypeCode(typeCode);
  if (model < 0) return 0;
  return kDeviceCatalogue[model].inputs;
}

void functionTypeLongName(FunctionType type, char* buffer, size_t capacity, int pedalKind) {
  const uint8_t code = codeOf(type);
  if (isChannelSetCode(code)) {
    writeBounded(
        buffer, capacity,
        isSetSubMode(pedalKind) ? "Set Transformer MIDI Channel" : "Transformer Channel Inc / Dec");
    return;
  }
  const FunctionNames n = namesOf(code);
  // For a code without a name the buffer keeps its old content, so the caller should set it
  // beforehand. The short form writes "Unknown" instead.
  if (n.longName != nullptr) writeBounded(buffer, capacity, n.longName);
}

void functionTypeShortName(FunctionType type, char* buffer, size_t capacity, int pedalKind) {
  const uint8_t code = codeOf(type);
  if (isChannelSetCode(code)) {
    writeBounded(buffer, capacity, isSetSubMode(pedalKind) ? "Set Channel" : "Channel Inc / Dec");
    return;
  }
  const FunctionNames n = namesOf(code);
  writeBounded(buffer, capacity, n.shortName != nullptr ? n.shortName : "Unknown");
}

// For the 16-bit types the upper half of the word is signed: 0xFFFE0000 gives -2. The other types
// use bits 16 to 23 only, so 0x017F0000 gives 127. A result of -1 means "no value" just for codes
// 16, 17 and 20; for a 16-bit type it is a real value.
int functionTypeValueField(uint32_t word, FunctionType type) {
  switch (codeOf(type)) {
    case 4:
    case 21:
    case 49:
    case 54: return int(int16_t(uint16_t(word >> 16)));
    case 16:
    case 17:
    case 20: return -1;
    default: return int((word >> 16) & 0xFF);
  }
}

// Clearing incDec maps every form in a group to its base, the linked one included: 7 and 12 both
// become 1. Setting it changes only the base codes, so a linked 12 stays 12 and must be unlinked
// first to become 7. Types outside the three groups come back unchanged.
FunctionType functionTypeVariant(FunctionType type, bool incDec) {
  const uint8_t c = codeOf(type);
  if (!incDec) {
    switch (c) {
      case 1:
      case 7:
      case 12: return FunctionType::ControlChange;
      case 2:
      case 8:
      case 13: return FunctionType::ProgramChange;
      case 51:
      case 52:
      case 53: return FunctionType::Type51;
      default: return type;
    }
  }
  switch (c) {
    case 1: return FunctionType::ControlChangeIncDec;
    case 2: return FunctionType::ProgramChangeIncDec;
    case 51: return FunctionType::Type52;
    default: return type;
  }
}

// Linking 7 gives 12, and unlinking 12 gives 1, so the inc/dec form is lost on the way back. Codes
// 25 to 27 and 28 to 30 pair up at a distance of 3, which keeps the number at the end of the name:
// 26 becomes 29 and returns to 26.
FunctionType functionTypeLinked(FunctionType type, bool linked) {
  const uint8_t c = codeOf(type);
  if (linked) {
    switch (c) {
      case 1:
      case 7: return FunctionType::ControlChangeLinked;
      case 2:
      case 8: return FunctionType::ProgramChangeLinked;
      case 25:
      case 26:
      case 27: return FunctionType(c + 3);
      case 43: return FunctionType::Type44;
      case 51: return FunctionType::Type53;
      default: return type;
    }
  }
  switch (c) {
    case 12: return FunctionType::ControlChange;
    case 13: return FunctionType::ProgramChange;
    case 28:
    case 29:
    case 30: return FunctionType(c - 3);
    case 44: return FunctionType::Type43;
    case 53: return FunctionType::Type51;
    default: return type;
  }
}

// Includes 17, which functionTypeLinked neither produces nor unlinks.
bool isLinkedFunctionType(FunctionType t) {
  const uint8_t c = codeOf(t);
  return c == 12 || c == 13 || c == 17 || c == 44 || c == 53 || (c >= 28 && c <= 30);
}
bool isLinkedChannelStepType(FunctionType t) { return codeOf(t) >= 28 && codeOf(t) <= 30; }
bool isTransformerOnOffType(FunctionType t) { return codeOf(t) >= 22 && codeOf(t) <= 24; }
bool isTransposeType(FunctionType t) { return codeOf(t) >= 31 && codeOf(t) <= 33; }
bool isSetVelocityType(FunctionType t) { return codeOf(t) >= 40 && codeOf(t) <= 42; }
// The values correspond to ContinuousPedal, HihatPedal and SoftPotRibbon in PedalKind; they select
// the "Set" names over the "Inc / Dec" ones.
bool isSetSubMode(int kind) { return kind == 0 || kind == 2 || kind == 4; }
// Covers the plain and inc/dec forms; the linked ones, 12, 13 and 53, are excluded.
bool isControllerOrProgramType(FunctionType t) {
  const uint8_t c = codeOf(t);
  return c == 1 || c == 2 || c == 7 || c == 8 || c == 51 || c == 52;
}

// Only code 9 depends on the status word: it needs configuration version 11 or later and model
// index 2 or higher. A type added to the enum is not offered until it is listed here.
bool isFunctionTypeOffered(FunctionType t, const DeviceStatusWord& status) {
  switch (codeOf(t)) {
    case 1:
    case 2:
    case 3:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 31:
    case 32:
    case 33: return true;
    case 9: return hasExtendedFeatures(status);
    default: return false;
  }
}
