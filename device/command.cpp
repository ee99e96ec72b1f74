/*
 * Turns a command code, value, input and extra byte into a 64-byte report and writes it to one box
 * or to the open ones. sendDeviceCommand offers the change to the installed mirror first and sends
 * second, while sendRawReport passes ready bytes straight to the port. The only state kept here is
 * the mirror pointer, which may be null.
 */
#include "device/command.h"

#include <atomic>

#include "device/box_sends.h"
#include "device/device_port.h"
#include "device/model_layout.h"
#include "device/selection.h"

namespace {
// Not owned: ModelMirror's protected destructor rules out deleting through this pointer, so
// whoever installs a mirror keeps it alive while commands can run.
std::atomic<ModelMirror*> installedMirror{nullptr};
}

void setModelMirror(ModelMirror* mirror) { installedMirror.store(mirror); }
ModelMirror* modelMirror() { return installedMirror.load(); }

void mirrorDeviceCommand(uint8_t code, float value, uint8_t input, uint8_t extra,
                         MirrorPlace& place, const zd::WorkTarget& target) {
  // One load serves both the test and the call, so a concurrent setModelMirror(nullptr) cannot
  // make the pointer null in between.
  if (ModelMirror* mirror = modelMirror())
    mirror->applyDeviceParameter(code, value, input, extra, place, target);
}

bool isPlainSetting(CommandCode code) {
  switch (code) {
    case CommandCode::SetOnly127:
    case CommandCode::SetToggle:
    case CommandCode::SetToggleSecond:
    case CommandCode::SetSmoothingOn:
    case CommandCode::SetSwitchType:
    case CommandCode::SetSwitchTypeSecond:
    case CommandCode::SetChannel:
    case CommandCode::SetParameterNumber:
    case CommandCode::SetChannelSecond:
    case CommandCode::SetParameterNumberSecond:
    case CommandCode::SetCalibrationLow:
    case CommandCode::SetCalibrationHigh:
    case CommandCode::SetThreshold:
    case CommandCode::SetPeak:
    case CommandCode::SetInvert:
    case CommandCode::SetInvertSecond:
    case CommandCode::SetMinimum:
    case CommandCode::SetMaximum:
    case CommandCode::SetMinimumSecond:
    case CommandCode::SetMaximumSecond:
    case CommandCode::SetCurvePoint1X:
    case CommandCode::SetCurvePoint1Y:
    case CommandCode::SetCurvePoint2X:
    case CommandCode::SetCurvePoint2Y:
    case CommandCode::SetKeystroke:
    case CommandCode::SetKeystrokeSlot1:
    case CommandCode::SetKeystrokeSlot2:
    case CommandCode::SetKeystrokeSlot3:
    case CommandCode::SetSmoothAmount:
    case CommandCode::SetMaxChangeRate:
    case CommandCode::SetScanTime:
    case CommandCode::SetPolarity:
    case CommandCode::SetRibbonRelease:
    case CommandCode::SetGestureThreshold:
    case CommandCode::SetDeadSize:
    case CommandCode::SetSensitivity:
    case CommandCode::SetRibbonTracking:
    case CommandCode::SetSwapButtons:
    case CommandCode::SetOutputChannel:
    case CommandCode::SetLoopUsbMidi:
    case CommandCode::SetSendToTransformer:
    case CommandCode::SetRouting:
    case CommandCode::SetTranspose:
    case CommandCode::SetInputChannel:
    case CommandCode::SetOneChannelOnly:
    case CommandCode::SetLed:
    case CommandCode::SetMaxResolution:
    case CommandCode::SetPortFilter:
    case CommandCode::SetLedStyle: return true;
    // A code missing from the list, SetInputType for example, counts as not plain, so a newly
    // added command stays so until it is listed.
    default: return false;
  }
}

Report64 buildCommandReport(uint8_t code, float value, uint8_t input, uint8_t extra) {
  Report64 r{};
  r[0] = code;
  r[1] = input;
  r[2] = extra;
  r[3] = 1;
  // A value of 1.0 fills bytes 4 to 7 with 00 00 80 3F.
  if (code != 0) zd::le::put32(r.data() + 4, zd::le::floatBits(value));
  return r;
}

void sendDeviceCommand(zd::BoxNumberKey key, uint8_t code, float value, int box, uint8_t input,
                       bool noMirror, uint8_t extra) {
  // Tested before the mirror step, so the model records no change for a command that is not sent.
  if (box < 0) return;
  DevicePort& port = devicePort();
  if (!noMirror) {
    // A reset or a routing change for every box goes into the current box's record; a command
    // of one input into that input's jack.
    MirrorPlace place;
    mirrorDeviceCommand(code, value, input, extra, place,
                        {box == kAllDevices ? chosenBox() : port.addressOfDevice(box), input});
  }
  // Built once, after mirroring. When the mirror is a DeviceModel, a ResetInput may already have
  // pushed the box's configuration, and this report follows it.
  const Report64 report = buildCommandReport(code, value, input, extra);
  if (box != kAllDevices) {
    port.sendReport(key, box, report.data(), kReportSize, kCommandTimeoutMs);
    return;
  }
  // The boxes open now, each written by its device id.
  for (zd::BoxSends& each : zd::openBoxes(deviceCount.load())) each.raw(report, kCommandTimeoutMs);
}

int sendRawReport(zd::BoxNumberKey key, int box, const uint8_t* report, int length, int timeoutMs) {
  (void)length;
  if (box < 0 || report == nullptr) return -1;
  // Reads kReportSize bytes whatever length says, so report must point to at least 64. Box 255 is
  // not spread over the open boxes here.
  return devicePort().sendReport(key, box, report, kReportSize, timeoutMs);
}
