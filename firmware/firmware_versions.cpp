/*
 * Turns packed constants and reported words into versions, compares them, prints them and derives
 * from them what the window switches. The comparisons take no version as argument: they test the
 * current box's stored one, so applyFirmwareVersion has to store a reported version before it asks
 * anything about it. The text functions share one path, formatting into a local buffer and then
 * cutting to the caller's size.
 */
#include "firmware/firmware_versions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/selection.h"
#include "firmware/firmware_state.h"

namespace {

constexpr uint32_t kLatestOneInput = 0x02090106;  // 2.9.1.6, type codes 512..514
constexpr uint32_t kLatestOthers = 0x02090406;    // 2.9.4.6, type codes 515..525
constexpr int kFirstTypeCode = 512;
constexpr int kLastOneInputTypeCode = 514;
constexpr int kLastTypeCode = 525;

std::atomic<uint32_t> g_hardwareWord{0};

// Copies a formatted text into the caller's buffer, cut to size - 1 characters and terminated.
void copyOut(const char* text, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

void versionText(const char* prefix, FirmwareVersion v, char* buffer, size_t size) {
  char work[256];
  std::snprintf(work, sizeof work, "%s%d.%d.%d.%d", prefix, int(v.major), int(v.minor),
                int(v.patch), int(v.build));
  copyOut(work, buffer, size);
}

}  // namespace

bool firmwareAtLeast(int a, int b, int c, int d) { return deviceFirmwareAtLeast(a, b, c, d); }

FirmwareVersion byteSwap32(uint32_t packed) {
  // fromPacked takes the major from the low byte, while the constants are written major first:
  // 0x02090406 is turned into 0x06040902, whose low byte 02 is the major.
  return FirmwareVersion::fromPacked(__builtin_bswap32(packed));
}

FirmwareVersion latestFirmwareVersion(int typeCode) {
  if (typeCode < kFirstTypeCode || typeCode > kLastTypeCode) return FirmwareVersion{};
  return byteSwap32(typeCode <= kLastOneInputTypeCode ? kLatestOneInput : kLatestOthers);
}

bool isDeviceFirmwareUpToDate(const BoxAddress& box) {
  const FirmwareVersion latest = latestFirmwareVersion(box.identity.typeCode);
  return deviceFirmwareAtLeast(latest.major, latest.minor, latest.patch, latest.build);
}

void deviceFirmwareVersionText(char* buffer, bool numbersOnly, size_t size) {
  versionText(numbersOnly ? "" : "Firmware ", currentFirmware(), buffer, size);
}

void latestFirmwareVersionText(char* buffer, int typeCode, size_t size) {
  versionText("Latest Firmware: ", latestFirmwareVersion(typeCode), buffer, size);
}

void programVersionText(char* buffer, size_t size) {
  char work[64];
  std::snprintf(work, sizeof work, "Version: %d.%d.%d build %d", kProgramVersion[0],
                kProgramVersion[1], kProgramVersion[2], kProgramVersion[3]);
  copyOut(work, buffer, size);
}

void setCurrentHardwareWord(uint32_t word) { g_hardwareWord.store(word); }
uint32_t currentHardwareWord() { return g_hardwareWord.load(); }

bool firmwareVersionKnown(FirmwareVersion v) {
  return int(v.major) + int(v.minor) + int(v.patch) > 1;
}

FirmwareVersionGates applyFirmwareVersion(const BoxAddress& box, uint32_t hardwareWord,
                                          uint32_t versionWord, PageAsk pageAsk) {
  // Both stores come first because the version tests below read the stored copy, not versionWord.
  setCurrentHardwareWord(hardwareWord);
  setReportedFirmware(FirmwareVersion::fromPacked(versionWord), box.deviceId);

  // A box of type code 512 asks for its firmware page itself (report 0x8F).
  const bool asks = pageAsk == PageAsk::ByVersion;
  if (asks && box.identity.typeCode != kBootloaderTypeCode)
    requestFirmwarePageByReport(firmwareAtLeast(2, 4, 0, 0) ? -1 : 1);

  const bool upToDate = isDeviceFirmwareUpToDate(box);
  const FlagQuery autoUpdate = autoUpdateEnabledQuery.load();
  // The pointer is loaded once, so the one tested for null is the one called. Type code 512 is not
  // exempt here, unlike in the request above.
  if (asks && autoUpdate != nullptr && autoUpdate() && !upToDate) {
    pendingDeviceColour = -1;
    firmwarePageRequest = 1;
  }

  FirmwareVersionGates gates;
  gates.routingTabEnabled = firmwareAtLeast(2, 4, -1, -1);
  gates.snapshotTabEnabled = firmwareAtLeast(2, 7, -1, -1);
  gates.snapshotCaptureEnabled = gates.snapshotTabEnabled;
  gates.leaveSnapshotPage = !gates.snapshotTabEnabled;
  gates.updateAvailable = !upToDate;
  // The status word is not among the arguments, so it must be current before this call.
  gates.moreButtonShown = firmwareAtLeast(2, 8, 2, -1) && hasExtendedFeatures(currentStatusWord());
  return gates;
}
