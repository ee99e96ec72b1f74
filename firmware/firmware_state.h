// What the device link, the editor and the firmware worker share besides the update flag, the
// page request and the post-update colour of device/selection.h (firmwareUpdateRunning,
// firmwarePageRequest, pendingDeviceColour) and the programmed box of device/updated_box.h: the
// arming of the reset after an automatic update, the watch for a box that came back in its
// bootloader, the handler of a reported firmware version, and the worker's hand-offs. Every
// variable is an atomic: the worker, the HID I/O thread and the editor's idle read and write them
// without locks.
#pragma once
#include <atomic>
#include <cstdint>

#include "device/device_port.h"
#include "device/updated_box.h"
#include "firmware/hid_listener.h"

// The factory reset that follows an automatic update, owed only once its run has written the
// box's whole program, and only to that box. The updater arms it when it starts an automatic
// update; the run it starts takes it (startFirmwareUpdate) and, once the program is written, owes
// it to the box it noted (zd::ProgrammedBox::resetOwed): a run that wrote nothing, or not all,
// resets nothing. The device events find the box when it is back, and its first status report
// sends it the reset.
inline std::atomic<bool> resetAfterUpdateArmed{false};

// 0 at load; the firmware worker arms it with -1 at the end of every run; the device pump sets 1
// when it sees an open box of type code 512 (a bootloader); the editor's idle then shows the
// firmware page.
inline std::atomic<int> recoveryWatch{0};

inline constexpr int kBootloaderTypeCode = 512;

// The enclosure colour index chosen for the next run, -1 = take it from the box; set by
// startFirmwareUpdate.
inline std::atomic<int32_t> firmwareColorIndex{-1};
// A device type code to program instead of the box's own, 0 = none; set by startFirmwareUpdate,
// used by exactly one run, which clears it.
inline std::atomic<uint32_t> firmwareUsageOverride{0};
// 0 normal; 2 requested (the editor's idle turns it into 1 and shows the firmware page); 1
// recovery: no reboot command is sent, the user brings the box into its bootloader with its
// program button. The worker sets it back to 0 once the bootloader is found.
inline std::atomic<int32_t> firmwareRecoveryMode{0};
// Programming progress 0..100, written by the worker after every block; the editor's idle shows
// a value above 0 on the UPDATE button and sets it back to 0.
inline std::atomic<uint8_t> firmwareProgressPercent{0};
// Set by the standalone program while a quit waits for the run under way to end; the firmware
// page then says that the program closes once the update is done.
inline std::atomic<bool> quitAfterRun{false};

// The handler of a firmware version reported by the box shown (the editor implements it with
// applyFirmwareVersion): stores the hardware word and version as the current box's and in its
// record, and enables the version-gated parts of the window. box: the reporting box's address.
class FirmwareVersionListener {
 public:
  virtual void onFirmwareVersion(const BoxAddress& box, uint32_t hardwareWord,
                                 uint32_t firmwareWord) = 0;

 protected:
  ~FirmwareVersionListener() = default;
};
