// Command reports: the one path by which the editor changes a box. A command is mirrored into the
// device model (when the program keeps one) and written as a 64-byte CommandReport. Outside the
// I/O thread every command goes to a device id (zd::BoxSends, box_sends.h); sendDeviceCommand and
// sendRawReport address a box by its number and take the key of the places where that is true.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "device/box_number_key.h"
#include "device/device_port.h"

enum class CommandCode : uint8_t {
  Disconnect = 0,
  Refresh = 1,
  RefreshInput = 2,
  ResetInput = 3,
  Calibrate = 5,
  SetOnly127 = 6,
  SetToggle = 7,
  SetToggleSecond = 8,
  SetSmoothingOn = 9,
  SetInputType = 10,
  SetPedalSensing = 11,
  SetSwitchType = 12,
  SetSwitchTypeSecond = 13,
  SetChannel = 14,
  SetParameterNumber = 15,
  SetChannelSecond = 16,
  SetParameterNumberSecond = 17,
  SetCalibrationLow = 18,
  SetCalibrationHigh = 19,
  SetThreshold = 20,
  SetPeak = 21,
  SetInvert = 22,
  SetInvertSecond = 23,
  SetMinimum = 24,
  SetMaximum = 25,
  SetMinimumSecond = 26,
  SetMaximumSecond = 27,
  SetCurvePoint1X = 28,
  SetCurvePoint1Y = 29,
  SetCurvePoint2X = 30,
  SetCurvePoint2Y = 31,
  SetFunctionType = 32,
  SetFunctionTypeSecond = 33,
  SetKeystroke = 35,
  SetKeystrokeSlot1 = 36,
  SetKeystrokeSlot2 = 37,
  SetKeystrokeSlot3 = 38,
  SetSmoothAmount = 39,
  SetMaxChangeRate = 40,
  SetScanTime = 41,
  SetPolarity = 42,
  SetRibbonRelease = 58,
  SetGestureThreshold = 59,
  SelectGestureSwitch = 61,
  SetDeadSize = 62,
  SetSensitivity = 63,
  SetRibbonTracking = 64,
  InputPageShown = 67,
  SetSwapButtons = 69,
  SelectInput = 76,
  SetActiveInputs = 78,
  FactoryReset = 80,
  SetOutputChannel = 81,
  SetLoopUsbMidi = 82,
  SetSendToTransformer = 83,
  SetRouting = 85,
  SyncModelHeader = 86,       // 0 when the routing page is built (answered by 0x86), 1.0 after 0x86
  RequestOutputChannel = 88,  // routing page on firmware below 2.7.0.1; answered by 0x88
  RequestTransformerSetup = 89,  // after 88; answered by 0x89
  SetTranspose = 90,
  RequestLoopState = 91,  // after 89; answered by 0x8A
  SetInputChannel = 93,
  SetOneChannelOnly = 94,
  SetLed = 95,
  RequestSnapshot = 96,
  RequestRoutingState = 97,  // routing page on 2.7.0.1 and later, and after 105; answered by 0x90
  SetMidiOnly = 98,
  SetKeyboardDisabled = 99,
  SetDeviceColor = 100,
  SecondLimitEdited = 102,  // 1.0 after SetMaximumSecond, 0 after SetMinimumSecond
  SetMaxResolution = 104,
  RequestTransformerState = 105,  // Transformer page built; answered by 0x92
  SetMonitorStream = 110,
  StartSelfTest = 119,
  PageShown = 120,
  SetPortFilter = 122,
  SetSysEx = 123,
  SetLedStyle = 124,
  RebootToBootloader = 224,
};

// Byte 0 of a report from (or, for the push's raw reports, to) a box.
enum class ReportId : uint8_t {
  TransposeDisplay = 0x0E,
  JackPart = 0x80,
  InputState = 0x81,
  DeviceStatus = 0x82,
  ActiveInputsState = 0x83,
  LiveValueCell = 0x84,
  DiagnosticText = 0x85,
  ModelHeader = 0x86,
  MidiActivity = 0x87,
  OutputChannelState = 0x88,
  TransformerSetup = 0x89,
  LoopState = 0x8A,
  TransformerTranspose = 0x8B,
  JackHeader = 0x8E,
  FirmwareRequest = 0x8F,
  RoutingState = 0x90,
  TransformerReport = 0x91,  // editor to box: the three Transformer slots
  TransformerState = 0x92,
  DeviceStatusFull = 0x94,
  DataLog = 0x97,
  MonitorRecords = 0x99,
  TestResult = 0x9A,
  Ignored = 0x9D,  // dropped before any selection work
  InputConfig = 0x9E,
  ConsoleText = 0x9F,
  SysExMessages = 0xA1,
  AttentionRequest = 0xA2,
  FirmwareVersion = 0xFD,
};

// Item codes of the item form of report 0x81 (byte 4); byte 2 = kInputStateLevels is the level
// form instead.
enum class InputStateItem : uint8_t {
  InputType = 0,
  CalibrationLow = 2,
  CalibrationHigh = 3,
  JackState = 4,
  TestLogValue = 9,
  LivePosition = 10,
  Sensing = 11,
  Polarity = 12,
  Channel = 13,
  FirstSwitch = 16,
  SecondSwitch = 17,
  RawReadings = 18,
  TransformerSwitched = 19,
  TransformerVelocity = 20,
  TransformerChannel = 21,
  Dropped = 0x6D,  // the whole report is dropped before anything else
};
inline constexpr uint8_t kInputStateLevels = 7;

// A live-event report (byte 0 below 0x80) carries up to eight 8-byte LiveInputEvent records;
// the list ends at the first record whose flags byte is 0.
namespace zd::live {
inline constexpr int kRecords = 8;
inline constexpr int kRecordBytes = 8;
inline constexpr size_t kInputByte = 1;     // input and sub-input
inline constexpr size_t kValueByte = 2;     // 7-bit value, or 16 bits with byte 3
inline constexpr size_t kFlagsByte = 4;     // 0: no record
inline constexpr size_t kPositionByte = 5;  // firmware 2.8 and later: position out of 255
inline constexpr size_t kIndexByte = 6;     // firmware 2.8: switch number, or hi-hat peak
inline constexpr size_t kStateByte = 7;     // firmware 2.8: switch state or level
// Flag bits.
inline constexpr uint8_t kSelectsInput = 0x01;     // the event may select its input
inline constexpr uint8_t kHoldsSelection = 0x02;   // selects neither its input nor its box
inline constexpr uint8_t kHoldsBox = 0x04;         // does not select its box (2.8: nor by kPressed)
inline constexpr uint8_t kPressed = 0x08;          // firmware 2.8: pressed; may select its input
inline constexpr int kTransformerShift = 4;        // bits 4..6: Transformer instances 0..2 took it
inline constexpr uint8_t kGestureSwitches = 0xFF;  // the whole flags byte: a gesture record

// The input of a record's input byte as firmware 2.8 and later encode it (bits 1..3; from 16 up
// the sub-input sits in the high nibble), and as older firmware does (the byte shifted right).
inline int inputOf(uint8_t inputByte) {
  return inputByte < 16 ? inputByte >> 1 : (inputByte >> 1) & 7;
}
inline int legacyInputOf(uint8_t inputByte) { return inputByte >> 1; }
// The sub-input as firmware 2.8 and later encode it (bit 0, or the high nibble from 16 up); one
// above 2, or with an input above 3, is 0.
inline int subInputOf(uint8_t inputByte) {
  const int sub = inputByte < 16 ? inputByte & 1 : inputByte >> 4;
  return sub > 2 || inputOf(inputByte) > 3 ? 0 : sub;
}
}  // namespace zd::live

inline constexpr int kReportSize = 64;
inline constexpr int kAllDevices = 255;
inline constexpr int kCommandTimeoutMs = 15;
inline constexpr int kRawReportTimeoutMs = 50;

using Report64 = std::array<uint8_t, kReportSize>;

// Whether a command only stores one value in the box (a setting of the box, or of one input's
// part), named by its code, input and extra byte, and steers no other command: a newer one of the
// same setting leaves the box as both would, and what the box does with the reports between them
// does not depend on it. Commands that select what later ones change (the input, its type, its
// functions, a gesture switch, sensing), reset, ask for answers, or act (calibrate, reboot, show
// a page) are not, nor is a command whose repetition the box counts.
bool isPlainSetting(CommandCode code);

// Byte 0 code, 1 input, 2 extra, 3 the constant 1, 4..7 the value as a little-endian float
// (zero for code 0), the rest zero.
Report64 buildCommandReport(uint8_t code, float value, uint8_t input, uint8_t extra);

// Where the mirror step puts the changes of one piece of work: its box's own record and its
// input's jack, taken when its first change was mirrored, so that every change of the work lands
// there, also once its box has left and another box is current.
struct MirrorPlace {
  bool taken = false;
  int record = -1;  // -1: none
  int jack = -1;
};

// The mirror step of the command path. The plug-in installs its device model here at start-up;
// the standalone program installs nothing and keeps no model.
class ModelMirror {
 public:
  // The change goes into place's record and jack (taken first, when it is not yet, from the
  // target: its box's record and its input's jack); a reset or a routing change goes into the
  // record of the target's box, the box it is sent to.
  virtual void applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra,
                                    MirrorPlace& place, const zd::WorkTarget& target) = 0;

 protected:
  ~ModelMirror() = default;
};
void setModelMirror(ModelMirror* mirror);
ModelMirror* modelMirror();
// The mirror step of a command: the installed mirror applies it (nothing when none is installed).
void mirrorDeviceCommand(uint8_t code, float value, uint8_t input, uint8_t extra,
                         MirrorPlace& place, const zd::WorkTarget& target);

// Open box 0..3 by its number, or 255 for every open box (each by its device id); a negative box
// does nothing at all. Unless noMirror, the change is mirrored into the model first. Write results
// are not looked at.
void sendDeviceCommand(zd::BoxNumberKey key, uint8_t code, float value, int box, uint8_t input,
                       bool noMirror, uint8_t extra);
inline void sendDeviceCommand(zd::BoxNumberKey key, CommandCode code, float value, int box,
                              uint8_t input, bool noMirror, uint8_t extra) {
  sendDeviceCommand(key, static_cast<uint8_t>(code), value, box, input, noMirror, extra);
}

// Writes the 64 bytes of report to open box n (length is ignored); returns the port's result
// (payload bytes, 0 on a time-out, -1 on an error or a bad box number).
int sendRawReport(zd::BoxNumberKey key, int box, const uint8_t* report, int length, int timeoutMs);
