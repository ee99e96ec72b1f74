#include "firmware/bootloader_link.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/os/clock.h"

namespace {

bool isBootloader(const zd::hid::InterfaceInfo& info) { return zd::isBootloaderInterface(info); }

bool isBox(const zd::hid::InterfaceInfo& info, int typeCode) {
  return zd::isBoxInterface(info) && info.usage == typeCode;
}

}  // namespace

bool zd::listedDevice(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool zd::isBootloaderInterface(const hid::InterfaceInfo& info) {
  return info.vendorId == kBootloaderVendorId && info.productId == kBootloaderProductId;
}

bool zd::isBoxInterface(const hid::InterfaceInfo& info) {
  return info.vendorId == kZandrelVendorId && info.usagePage == kZandrelUsagePage;
}

std::vector<std::string> BootloaderLink::portsOf(const std::vector<std::string>& deviceIds) const {
  std::vector<zd::hid::InterfaceInfo> interfaces;
  std::vector<std::string> ports;
  if (!present(interfaces)) return ports;
  for (const auto& info : interfaces)
    if (!info.port.empty() && zd::listedDevice(deviceIds, info.deviceId) &&
        !zd::listedDevice(ports, info.port))
      ports.push_back(info.port);
  return ports;
}

std::vector<std::string> BootloaderLink::presentBootloaders() const {
  std::vector<zd::hid::InterfaceInfo> present;
  std::vector<std::string> ids;
  if (!hid_.bus().enumerate(present)) return ids;
  for (const auto& info : present)
    if (isBootloader(info)) ids.push_back(info.deviceId);
  return ids;
}

std::vector<std::string> BootloaderLink::presentBoxes(int typeCode) const {
  std::vector<zd::hid::InterfaceInfo> present;
  std::vector<std::string> ids;
  if (!hid_.bus().enumerate(present)) return ids;
  for (const auto& info : present)
    if (isBox(info, typeCode)) ids.push_back(info.deviceId);
  return ids;
}

bool BootloaderLink::noteBus(int boxTypeCode, const std::string& boxDeviceId,
                             std::vector<std::string>& bootloaders, std::vector<std::string>& boxes,
                             std::string& boxPort) const {
  bootloaders.clear();
  boxes.clear();
  boxPort.clear();
  std::vector<zd::hid::InterfaceInfo> present;
  if (!hid_.bus().enumerate(present)) return false;
  for (const auto& info : present) {
    if (isBootloader(info)) bootloaders.push_back(info.deviceId);
    if (isBox(info, boxTypeCode)) boxes.push_back(info.deviceId);
    if (!boxDeviceId.empty() && info.deviceId == boxDeviceId) boxPort = info.port;
  }
  return true;
}

namespace {

// Which bootloaders on the bus the choice may take (into found), and so what the look found.
BootloaderFound candidatesOf(const BootloaderChoice& choice,
                             const std::vector<zd::hid::InterfaceInfo>& present,
                             std::vector<const zd::hid::InterfaceInfo*>& found) {
  found.clear();
  // Where the box stood, when the bus tells: what comes up anywhere else is not the box, on
  // another port or on none (a device the system names no port for cannot stand where it stood).
  const bool portKnown = choice.onlyNew && !choice.boxPort.empty();
  const auto elsewhere = [&](const zd::hid::InterfaceInfo& info) {
    return portKnown && info.port != choice.boxPort;
  };
  if (choice.onlyNew) {
    // The box's own bootloader comes up only once the box has left.
    const bool boxThere = std::any_of(present.begin(), present.end(), [&](const auto& info) {
      return !choice.boxDeviceId.empty() && info.deviceId == choice.boxDeviceId;
    });
    if (boxThere) return BootloaderFound::None;
    // A box of its model and colour that came since the command may be the box, running its
    // program again: on its port it is the box, on another port or on none it is another box.
    const bool back = std::any_of(present.begin(), present.end(), [&](const auto& info) {
      return choice.boxTypeCode != 0 && isBox(info, choice.boxTypeCode) &&
             info.productId == choice.boxProductId &&
             !zd::listedDevice(choice.boxesBefore, info.deviceId) && !elsewhere(info);
    });
    if (back) return BootloaderFound::BoxBack;
  }
  for (const auto& info : present) {
    // A device the bus cannot name cannot be told from one that comes after it.
    if (!isBootloader(info) || info.deviceId.empty()) continue;
    if (info.outputReportBytes != choice.reportBytes || choice.reportBytes <= 0) continue;
    if (choice.onlyNew && zd::listedDevice(choice.before, info.deviceId)) continue;
    if (!choice.onlyFrom.empty() && !zd::listedDevice(choice.onlyFrom, info.deviceId)) continue;
    if (zd::listedDevice(choice.never, info.deviceId)) continue;
    if (portKnown && info.port == choice.boxPort) {
      // Come up where the box left: the box's, and no other is.
      found.assign(1, &info);
      return BootloaderFound::One;
    }
    if (elsewhere(info)) continue;
    if (!info.port.empty() && zd::listedDevice(choice.neverPorts, info.port) &&
        !zd::listedDevice(choice.released, info.deviceId))
      continue;
    found.push_back(&info);
  }
  if (found.empty()) return BootloaderFound::None;
  return found.size() == 1 ? BootloaderFound::One : BootloaderFound::Several;
}

}  // namespace

BootloaderFound BootloaderLink::lookOn(HID_Platform& hid, const BootloaderChoice& choice,
                                       std::vector<std::string>& candidates) {
  candidates.clear();
  std::vector<zd::hid::InterfaceInfo> present;
  if (!hid.bus().enumerate(present)) return BootloaderFound::None;
  std::vector<const zd::hid::InterfaceInfo*> found;
  const BootloaderFound result = candidatesOf(choice, present, found);
  for (const auto* info : found) candidates.push_back(info->deviceId);
  return result;
}

BootloaderFound BootloaderLink::findBootloaderDevice(const BootloaderChoice& choice,
                                                     std::vector<std::string>& candidates) {
  close();
  candidates.clear();
  std::vector<zd::hid::InterfaceInfo> present;
  if (!hid_.bus().enumerate(present)) return BootloaderFound::None;
  std::vector<const zd::hid::InterfaceInfo*> found;
  const BootloaderFound result = candidatesOf(choice, present, found);
  for (const auto* info : found) candidates.push_back(info->deviceId);
  if (result != BootloaderFound::One) return result;
  // The device the look found, and no other that took its path since.
  handle_ = hid_.bus().openDevice(*found.front());
  if (!handle_) return BootloaderFound::None;
  openId_ = found.front()->deviceId;
  openPort_ = found.front()->port;
  log_.appendLogLine("Found bootloader device: ", found.front()->path.c_str());
  return BootloaderFound::One;
}

int BootloaderLink::bootloaderWrite(const uint8_t* data, int length, int timeoutMs,
                                    int retryPauseMs) {
  if (!handle_) return 0;
  if (length < 0 || length > kBootloaderMaxReport || (data == nullptr && length > 0)) {
    log_.appendLogLine("USB WRITE ERROR: Temp buffer is too small.", nullptr);
    return 0;
  }
  uint8_t report[1 + kBootloaderMaxReport];
  report[0] = 0;  // report id
  if (length > 0) std::memcpy(report + 1, data, size_t(length));
  const int64_t start = zd::os::steadyMs();
  for (;;) {
    const int64_t left = std::max<int64_t>(start + timeoutMs - zd::os::steadyMs(), 0);
    const int put = handle_->write(report, length + 1, int(left));
    if (put > 0) return 1;
    if (put < 0) {
      char number[32];
      std::snprintf(number, sizeof number, " %d", errno);
      log_.appendLogLine("USB WRITE ERROR: ", number);
    }
    zd::os::sleepMs(retryPauseMs);
    if (zd::os::steadyMs() - start >= timeoutMs) return 0;
  }
}
