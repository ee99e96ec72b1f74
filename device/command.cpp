#include "device/command.h"

#include <atomic>

#include "device/device_port.h"
#include "device/model_layout.h"
#include "device/selection.h"

namespace {
std::atomic<ModelMirror*> installedMirror{nullptr};
}

void setModelMirror(ModelMirror* mirror) { installedMirror.store(mirror); }
ModelMirror* modelMirror() { return installedMirror.load(); }

void mirrorDeviceCommand(uint8_t code, float value, uint8_t input, uint8_t extra) {
  if (ModelMirror* mirror = modelMirror()) mirror->applyDeviceParameter(code, value, input, extra);
}

Report64 buildCommandReport(uint8_t code, float value, uint8_t input, uint8_t extra) {
  Report64 r{};
  r[0] = code;
  r[1] = input;
  r[2] = extra;
  r[3] = 1;
  if (code != 0) zd::le::put32(r.data() + 4, zd::le::floatBits(value));
  return r;
}

void sendDeviceCommand(uint8_t code, float value, int box, uint8_t input, bool noMirror,
                       uint8_t extra) {
  if (box < 0) return;
  if (!noMirror) mirrorDeviceCommand(code, value, input, extra);
  const Report64 report = buildCommandReport(code, value, input, extra);
  DevicePort& port = devicePort();
  if (box == kAllDevices) {
    const int count = deviceCount.load();
    for (int i = 0; i < count; ++i)
      port.sendReport(i, report.data(), kReportSize, kCommandTimeoutMs);
  } else {
    port.sendReport(box, report.data(), kReportSize, kCommandTimeoutMs);
  }
}

int sendRawReport(int box, const uint8_t* report, int length, int timeoutMs) {
  (void)length;
  if (box < 0 || report == nullptr) return -1;
  return devicePort().sendReport(box, report, kReportSize, timeoutMs);
}
