/*
 * Maps the loader states and error codes, each a raw byte, to the texts the window shows. Both
 * functions return string literals, which last as long as the program, so a caller must not free
 * or change them. A value without a text gives an empty string, never null.
 */
#include "firmware/hid_listener.h"

const char* firmwareStateText(uint8_t state) {
  // The order matters: the entry at index 0 belongs to state 8, the one at index 6 to state 14.
  static const char* const kRetry[] = {"Retry in...1", "Retry in...2", "Retry in...3",
                                       "Retry in...4", "Retry in...5", "Retry in...6",
                                       "Retry in...7"};
  using S = FirmwareLoaderState;
  // The enum has a fixed underlying type, so casting any byte is well defined; values without a
  // case, such as 4 or 9, reach the default.
  switch (S(state)) {
    case S::Error: return "Error";
    case S::Programming: return "Programming...";
    case S::Waiting: return "Waiting...";
    case S::RebootCommandSent:
    case S::StartingFirmware: return "Rebooting...";
    case S::Searching1: return "Waiting.";
    case S::Searching2: return "Waiting..";
    // Same caption as Waiting, so the text alone does not tell the two states apart.
    case S::Searching3: return "Waiting...";
    default: break;
  }
  // States 9 to 13 have no enumerator, so the whole retry range is tested here instead of in the
  // switch. State 10 gives index 2, "Retry in...3".
  if (state >= uint8_t(S::RetryIn1) && state <= uint8_t(S::RetryIn7))
    return kRetry[state - uint8_t(S::RetryIn1)];
  return "";
}

const char* firmwareErrorText(uint8_t code) {
  using E = FirmwareErrorCode;
  // Without a default, a compiler can warn when a new error code has no text here; codes such as 0
  // or 16 fall through to the empty string.
  switch (E(code)) {
    // The trailing space separates the text from the support address that follows it.
    case E::BlockNotAccepted: return "Fatal error, email ";
    case E::ColourUnknown: return "Can't determine color of device";
    case E::DeviceNotSupported: return "This device is not supported by this version";
    case E::FileMissing: return "Firmware file is missing";
    case E::FileUnreadable: return "Error reading firmware file";
    case E::BootloaderNotFound: return "Error: Unplug / replug your MIDI Zandrel.";
    case E::KeyMissing: return "Firmware key is missing";
    case E::SeveralBootloaders:
      return "More than one box waits for new firmware.\nUnplug the other box, then try again.";
    case E::BoxGone: return "The box to update is no longer connected.";
    case E::AnotherProgramUpdating: return "Another program is updating a box.";
    case E::AlikeBoxCameBack:
      return "A box like this one came up running its program.\nNothing was written. If this box "
             "waits in its bootloader, retry it.";
    case E::ReturnNotSeen:
      return "The updated box did not come back: its factory reset and colour were not sent.\n"
             "Once it is back, use FACTORY RESET and choose its colour on its firmware page.";
    case E::ReturnNotTold:
      return "The updated box came back beside one like it: its factory reset and colour were "
             "not sent.\nUse FACTORY RESET and choose its colour on the updated box's firmware "
             "page.";
    case E::BoxRestartedItsProgram:
      return "The box came back running its program on its USB port.\nNothing was written. "
             "Update it again.";
    case E::ReturnElsewhere:
      return "A box like the updated one came up on another USB port: it is not taken for the "
             "updated box.\nIf it is the updated box, use FACTORY RESET and choose its colour on "
             "its firmware page.";
  }
  return "";
}
