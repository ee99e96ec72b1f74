#include "firmware/bootloader_link.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/os/clock.h"

namespace {

bool isBootloader(const zd::hid::InterfaceInfo& info) {
  return info.vendorId == kBootloaderVendorId && info.productId == kBootloaderProductId;
}

bool isBox(const zd::hid::InterfaceInfo& info, int productId, int typeCode) {
  return info.vendorId == kZandrelVendorId && info.usagePage == kZandrelUsagePage &&
         info.productId == productId && info.usage == typeCode;
}

bool listed(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace

std::vector<std::string> BootloaderLink::presentBootloaders() const {
  std::vector<zd::hid::InterfaceInfo> present;
  std::vector<std::string> paths;
  if (!hid_.bus().enumerate(present)) return paths;
  for (const auto& info : present)
    if (isBootloader(info)) paths.push_back(info.path);
  return paths;
}

int BootloaderLink::presentBoxes(int productId, int typeCode) const {
  std::vector<zd::hid::InterfaceInfo> present;
  if (!hid_.bus().enumerate(present)) return 0;
  return int(std::count_if(present.begin(), present.end(),
                           [&](const auto& info) { return isBox(info, productId, typeCode); }));
}

BootloaderFound BootloaderLink::lookFor(const BootloaderChoice& choice, std::string& path) const {
  path.clear();
  std::vector<zd::hid::InterfaceInfo> present;
  if (!hid_.bus().enumerate(present)) return BootloaderFound::None;
  if (choice.onlyNew && choice.boxesBefore > 0) {
    // The box's own bootloader comes up only once the box has left.
    const auto boxes = std::count_if(present.begin(), present.end(), [&](const auto& info) {
      return isBox(info, choice.boxProductId, choice.boxTypeCode);
    });
    if (boxes >= choice.boxesBefore) return BootloaderFound::None;
  }
  std::vector<std::string> candidates;
  for (const auto& info : present) {
    if (!isBootloader(info)) continue;
    if (choice.onlyNew && listed(choice.before, info.path)) continue;
    const auto& others = choice.otherGeometries;
    if (info.outputReportBytes != 0 &&
        std::find(others.begin(), others.end(), info.outputReportBytes) != others.end())
      continue;
    candidates.push_back(info.path);
  }
  if (!choice.preferred.empty() && listed(candidates, choice.preferred)) {
    path = choice.preferred;
    return BootloaderFound::One;
  }
  if (candidates.empty()) return BootloaderFound::None;
  if (candidates.size() > 1) return BootloaderFound::Several;
  path = candidates.front();
  return BootloaderFound::One;
}

BootloaderFound BootloaderLink::findBootloaderDevice(const BootloaderChoice& choice) {
  close();
  std::string path;
  const BootloaderFound found = lookFor(choice, path);
  if (found != BootloaderFound::One) return found;
  handle_ = hid_.bus().open(path);
  if (!handle_) return BootloaderFound::None;
  openPath_ = path;
  log_.appendLogLine("Found bootloader device: ", path.c_str());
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
