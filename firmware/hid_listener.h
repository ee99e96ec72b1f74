// How the firmware worker reports to the window: progress, a loader state and an error code, and
// the version texts it writes to the log. The editor implements it: each of the three reports
// stores one byte that its next idle call turns into texts, so every call is quick and may come
// from the worker's thread.
#pragma once
#include <cstddef>
#include <cstdint>

// The loader states the worker reports, with the caption the UPDATE button shows for each.
enum class FirmwareLoaderState : uint8_t {
  Error = 1,              // "Error"
  Programming = 2,        // "Programming..."
  Waiting = 3,            // "Waiting..."
  RebootCommandSent = 5,  // "Rebooting..."
  StartingFirmware = 6,   // "Rebooting..."
  RetryIn1 = 8,           // 8..14: "Retry in..." and the digit state - 7
  RetryIn7 = 14,
  Searching1 = 17,  // "Waiting."
  Searching2 = 18,  // "Waiting.."
  Searching3 = 19,  // "Waiting..."
};

// The errors that end a run, with the status text the window shows for each.
enum class FirmwareErrorCode : uint8_t {
  BlockNotAccepted = 1,    // "Fatal error, email " and the maker's support address
  ColourUnknown = 2,       // "Can't determine color of device"
  DeviceNotSupported = 3,  // "This device is not supported by this version"
  FileMissing = 4,         // "Firmware file is missing"
  FileUnreadable = 5,      // "Error reading firmware file"
  BootloaderNotFound = 6,  // "Error: Unplug / replug your MIDI Zandrel."
  KeyMissing = 7,          // "Firmware key is missing"
  // More than one bootloader on the bus could be the box: none is written.
  SeveralBootloaders = 8,  // "More than one box waits for new firmware." and, below it,
                           // "Unplug the other box, then try again."
  BoxGone = 9,             // "The box to update is no longer connected."
  // Another program (or another window of this one) holds the run lock: nothing is sent.
  AnotherProgramUpdating = 10,  // "Another program is updating a box."
  // A box of the model and colour came on the bus running its program after the reboot command:
  // the box restarted without entering its bootloader, or an identical box came. Nothing is
  // written, to it or to a bootloader that comes up meanwhile.
  AlikeBoxCameBack = 11,  // "A box like this one came up running its program." and, below it,
                          // "Nothing was written. If this box waits in its bootloader, retry it."
  // The box's whole program is written, but it did not come back while the run waited, or came
  // back beside a box that cannot be told from it: the factory reset and the colour it was owed
  // were sent to no box. Reported without the Error state: the update itself is done.
  ReturnNotSeen = 12,  // "The updated box did not come back: its factory reset and colour were
                       // not sent." and, below it, "Once it is back, use FACTORY RESET and
                       // choose its colour on its firmware page."
  ReturnNotTold = 13,  // "The updated box came back beside one like it: its factory reset and
                       // colour were not sent." and, below it, "Use FACTORY RESET and choose its
                       // colour on the updated box's firmware page."
  // After the reboot command the box came back running its program on the USB port it left: it
  // is at work, nothing was written and no board waits for it.
  BoxRestartedItsProgram = 14,  // "The box came back running its program on its USB port." and,
                                // below it, "Nothing was written. Update it again."
  // While the run waits for the box it programmed, a box of its model and colour came up on
  // another USB port, alone: it is not taken for the updated box and gets nothing it was owed.
  // Said at once, without the Error state; the run goes on waiting for the box on its port.
  ReturnElsewhere = 15,  // "A box like the updated one came up on another USB port: it is not
                         // taken for the updated box." and, below it, "If it is the updated box,
                         // use FACTORY RESET and choose its colour on its firmware page."
};

// The caption of a loader state; empty for a value that names none.
const char* firmwareStateText(uint8_t state);
// The status text of an error code without its support address; empty for an unknown code.
const char* firmwareErrorText(uint8_t code);

class HID_Listener {
 public:
  virtual void setFirmwareProgress(uint8_t percent) = 0;
  virtual void setFirmwareError(uint8_t code) = 0;
  virtual void setFirmwareState(uint8_t state) = 0;
  // The current box's firmware version text (see deviceFirmwareVersionText).
  virtual void firmwareVersionText(char* buffer, bool numbersOnly, size_t size) = 0;
  // "Version: 2.9.4 build 6" (see programVersionText).
  virtual void programVersionText(char* buffer, size_t size) = 0;
  // The latest firmware text for a type code (see latestFirmwareVersionText).
  virtual void latestFirmwareText(char* buffer, int typeCode, size_t size) = 0;

 protected:
  ~HID_Listener() = default;
};
