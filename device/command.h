// Command reports: the one path by which the editor changes a box. sendDeviceCommand mirrors the
// change into the device model (when the program keeps one) and writes a 64-byte CommandReport;
// sendRawReport writes a report that its caller built.
#pragma once
#include <array>
#include <cstdint>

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
  SyncModelHeader = 86,
  Command88 = 88,
  Command89 = 89,
  SetTranspose = 90,
  Command91 = 91,
  SetInputChannel = 93,
  SetOneChannelOnly = 94,
  SetLed = 95,
  RequestSnapshot = 96,
  Command97 = 97,
  SetMidiOnly = 98,
  SetKeyboardDisabled = 99,
  SetDeviceColor = 100,
  Command102 = 102,
  SetMaxResolution = 104,
  Command105 = 105,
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
  TransformerState = 0x92,
  DeviceStatusFull = 0x94,
  DataLog = 0x97,
  MonitorRecords = 0x99,
  TestResult = 0x9A,
  Report9D = 0x9D,
  InputConfig = 0x9E,
  ConsoleText = 0x9F,
  SysExMessages = 0xA1,
  AttentionRequest = 0xA2,
  FirmwareVersion = 0xFD,
};

inline constexpr int kReportSize = 64;
inline constexpr int kAllDevices = 255;
inline constexpr int kCommandTimeoutMs = 15;
inline constexpr int kRawReportTimeoutMs = 50;

using Report64 = std::array<uint8_t, kReportSize>;

// Byte 0 code, 1 input, 2 extra, 3 the constant 1, 4..7 the value as a little-endian float
// (zero for code 0), the rest zero.
Report64 buildCommandReport(uint8_t code, float value, uint8_t input, uint8_t extra);

// The mirror step of the command path. The plug-in installs its device model here at start-up;
// the standalone program installs nothing and keeps no model.
class ModelMirror {
 public:
  virtual void applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra) = 0;

 protected:
  ~ModelMirror() = default;
};
void setModelMirror(ModelMirror* mirror);
ModelMirror* modelMirror();

// Box 0..3, or 255 for every open box 0..deviceCount-1; a negative box does nothing at all.
// Unless noMirror, the change is mirrored into the model first. Write results are not looked at.
void sendDeviceCommand(uint8_t code, float value, int box, uint8_t input, bool noMirror,
                       uint8_t extra);
inline void sendDeviceCommand(CommandCode code, float value, int box, uint8_t input, bool noMirror,
                              uint8_t extra) {
  sendDeviceCommand(static_cast<uint8_t>(code), value, box, input, noMirror, extra);
}

// Writes the 64 bytes of report to the box (length is ignored); returns the port's result
// (payload bytes, 0 on a time-out, -1 on an error or a bad box number).
int sendRawReport(int box, const uint8_t* report, int length, int timeoutMs);
