// What the device link and the editor share with the firmware updater besides the update flag
// and page request of device/selection.h: the reset the next status report sends after an
// update, the watch for a box that came back in its bootloader, and the handler of a reported
// firmware version.
#pragma once
#include <atomic>
#include <cstdint>

// Set by the updater when an update finished; the next status report of the current box clears
// it and, when automatic updates are on, sends the box a factory reset.
inline std::atomic<bool> resetAfterUpdate{false};
// 0 at load; the firmware worker arms it with -1; the device pump sets 1 when it sees an open
// box of type code 512 (a bootloader); the editor's idle then shows the firmware page.
inline std::atomic<int> recoveryWatch{0};

inline constexpr int kBootloaderTypeCode = 512;

// The handler of a firmware version reported by the current box (the editor implements it with
// the firmware page): stores the hardware word and version as the current box's and in its
// record, and enables the version-gated parts of the window.
class FirmwareVersionListener {
 public:
  virtual void onFirmwareVersion(int box, uint32_t hardwareWord, uint32_t firmwareWord) = 0;

 protected:
  ~FirmwareVersionListener() = default;
};
