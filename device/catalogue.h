// Fixed knowledge about the boxes: the device catalogue by model index, model families, units
// (colour slots) from USB product ids, the function-type vocabulary with its names and mapping
// rules, and the look-ups of the open boxes. Pure functions over constants, the open boxes and
// the shared current-box state; safe on any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BoxAddress;

// What an input sends. Codes without a name are members TypeN.
enum class FunctionType : uint8_t {
  ControlChange = 1,
  ProgramChange = 2,
  NoteOnOff = 3,
  PitchBend = 4,
  Type5 = 5,
  ChannelPressure = 6,
  ControlChangeIncDec = 7,
  ProgramChangeIncDec = 8,
  DualControlChange = 9,
  HihatMode = 10,
  NoteMode = 11,
  ControlChangeLinked = 12,
  ProgramChangeLinked = 13,
  KeyStroke = 14,
  DualKeyStroke = 15,
  SetTransformerChannel = 16,
  TransformerChannelIncDecLinked = 17,
  Type18 = 18,
  TransformerSetTranspose = 19,
  TransformerChannelJump = 20,
  RibbonNotePitchbend = 21,
  TransformerOnOff1 = 22,
  TransformerOnOff2 = 23,
  TransformerOnOff3 = 24,
  SetTransformerChannel1 = 25,
  SetTransformerChannel2 = 26,
  SetTransformerChannel3 = 27,
  TransformerChannelIncDecLinked1 = 28,
  TransformerChannelIncDecLinked2 = 29,
  TransformerChannelIncDecLinked3 = 30,
  TransformerSetTranspose1 = 31,
  TransformerSetTranspose2 = 32,
  TransformerSetTranspose3 = 33,
  Type34 = 34,
  Type35 = 35,
  Type36 = 36,
  Type37 = 37,
  Type38 = 38,
  Type39 = 39,
  TransformerSetVelocity1 = 40,
  TransformerSetVelocity2 = 41,
  TransformerSetVelocity3 = 42,
  Type43 = 43,
  Type44 = 44,
  CcWithGestureSwitches = 45,
  Type46 = 46,
  RibbonNoteMode = 47,
  Type48 = 48,
  Nrpn = 49,
  Type50 = 50,
  Type51 = 51,
  Type52 = 52,
  Type53 = 53,
  ControlChange14Bit = 54,
  Type55 = 55,
  SystemRealtime = 56,
  SystemExclusive = 57,
};

// The controller on an input, as stored in a jack's input type.
enum class PedalKind : uint8_t {
  ContinuousPedal = 0,
  SustainPedal = 1,
  HihatPedal = 2,
  Footswitch = 3,
  SoftPotRibbon = 4,
  RotaryEncoder = 5,
  ThreeButtonFootswitch = 6,
  PianoPedals = 7,
  DualButtonFootswitch = 8,
};

// Model family: picks snapshot layouts, pictures and how many inputs the push walks.
enum class ModelFamily : int8_t { Unknown = -1, ZD = 0, ZDT = 1, ZDX = 2, ZDXN4 = 8 };

inline constexpr int kModelCount = 16;  // model indices 0..15 (13..15 name no model)
inline constexpr int kKnownModels = 13;
inline constexpr int kUnitCount = 7;
inline constexpr int kRecordCount = kModelCount * kUnitCount;  // 112

struct DeviceCatalogueEntry {
  const char* code;
  ModelFamily family;
  int typeCode;  // HID usage the box reports; -1 none
  int inputs;
  float fullScale;
};

// The catalogue by model index 0..15.
extern const DeviceCatalogueEntry kDeviceCatalogue[kModelCount];

// The first of a box's two 4-byte status words.
struct DeviceStatusWord {
  // Bits of byte 3, the status flags.
  static constexpr uint8_t kMidiOnly = 0x01;
  static constexpr uint8_t kLedOn = 0x04;              // LED style "Normally On"
  static constexpr uint8_t kPolarityAvailable = 0x10;  // configuration versions 5..8, models 0, 1
  static constexpr uint8_t kKeyboardDisabled = 0x80;   // the keyboard interface is off
  // Bit of byte 2 of the second status word: the polarity option, versions below 5.
  static constexpr uint8_t kSecondPolarityAvailable = 0x01;

  uint8_t bytes[4] = {0, 0, 0, 0};
  uint8_t configVersion() const { return bytes[0]; }
  int modelIndex() const { return bytes[2] & 0x0F; }
  int unit() const { return bytes[2] >> 4; }
};

// Four signed bytes major, minor, patch, build.
struct FirmwareVersion {
  int8_t major = 0, minor = 0, patch = 0, build = 0;
  // Packed little-endian as the boxes and the records carry it (major in the low byte).
  uint32_t packed() const;
  static FirmwareVersion fromPacked(uint32_t word);
};

// Model index arguments: -1 means the current box (low nibble of byte 2 of currentStatusWord);
// otherwise the argument's low nibble is used.
ModelFamily modelFamily(int modelIndex);
int typeCodeOfModel(int modelIndex);
int modelIndexOfTypeCode(int typeCode);
int defaultsModelOfTypeCode(int typeCode);
// Appends the model code ("UNKNOWN" for 13..15) to the zero-terminated text in buffer, never
// writing more than capacity bytes (terminator included).
void appendModelCode(char* buffer, size_t capacity, int modelIndex);
// Inputs of the current box by its family: 1, 4, 3, or 0 for none.
int inputCountOfModel();
// Inputs of a family: 1, 4, 3, 4; 0 for Unknown.
int inputCountOfFamily(ModelFamily family);
float fullScaleOfModel(const DeviceStatusWord& status);
bool hasExtendedFeatures(const DeviceStatusWord& status);
int productSlotOfProductId(int productId);

// Look-ups of open box n (0..3) through the device port; missing or closed boxes give the
// values in brackets.
int productSlotOfDevice(int device);    // unit 0..6 [-1]
int typeCodeOfDevice(int device);       // HID usage [0]
int settingsIndexOfDevice(int device);  // record index unit + 7 x model [-1]
// The record index of a box with this product id and type code [-1].
int settingsIndexOfIdentity(int productId, int typeCode);
int inputCountOfDevice(int device);      // inputs of the box's model [0]
int inputCountOfTypeCode(int typeCode);  // inputs of the model with this type code [0]
int currentInputOfDevice(int device);  // byte 1 of the box's model record, when an input of it [0]
int currentInputOfBox(const BoxAddress& box);  // the same for the box with this address
// Whether one of the first count open boxes has this type code, whichever it is; and the device
// ids of the open boxes that have it.
bool anyOpenBoxOfTypeCode(int typeCode, int count);
std::vector<std::string> openBoxIdsOfTypeCode(int typeCode);

// Names. The long name needs at least 40 bytes and is not written for codes without one; the
// short name needs at least 24 bytes and is "Unknown" for codes without one. Both are bounded by
// capacity.
void functionTypeLongName(FunctionType type, char* buffer, size_t capacity, int pedalKind);
void functionTypeShortName(FunctionType type, char* buffer, size_t capacity, int pedalKind);
// The live value an event word carries for the type (bits 16..31): signed 16 bits, low byte, or -1.
int functionTypeValueField(uint32_t eventWord, FunctionType type);
FunctionType functionTypeVariant(FunctionType type, bool incDec);
FunctionType functionTypeLinked(FunctionType type, bool linked);
bool isLinkedFunctionType(FunctionType type);
bool isLinkedChannelStepType(FunctionType type);
bool isTransformerOnOffType(FunctionType type);
bool isTransposeType(FunctionType type);
bool isSetVelocityType(FunctionType type);
bool isSetSubMode(int pedalKind);
bool isControllerOrProgramType(FunctionType type);
// Whether the input page offers "TOGGLE" for a switch sub-input sending this type, given the
// current box's status word.
bool isFunctionTypeOffered(FunctionType type, const DeviceStatusWord& status);
