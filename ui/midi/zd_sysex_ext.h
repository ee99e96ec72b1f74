// A stored SysEx message of one sub-input and its hex text: at most 11 bytes, shown as hex
// digits with the SysEx framing (F0 .. F7) added for messages of up to 9 bytes. Also the reading
// of a typed text into a message, with the error texts the editor shows, and the SetSysEx report
// that stores a message in the box.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/command.h"

class ZD_SysEx_Ext {
 public:
  static constexpr int kMaxBytes = 11;
  static constexpr size_t kTextSize = 64;
  static constexpr uint8_t kSysExStart = 0xF0;
  static constexpr uint8_t kSysExEnd = 0xF7;

  // Builds the text of a message (with strip, a first F0 and a last F7 are left out first).
  // False, with text and bytes unchanged, for more than 11 bytes, a negative count or no bytes.
  bool toHexText(const uint8_t* message, int messageCount, bool strip);
  void clearMessage();

  char text[kTextSize] = {};  // hex digits, no spaces
  uint8_t bytes[kMaxBytes] = {};
  int count = 0;
};

// Reads the text two characters at a time as hex bytes into out, stopping at the first pair that
// is not two hex digits or after length pairs; the number of bytes read.
int parseHexBytes(uint8_t* out, int length, const char* text);

namespace zd {

// A typed text read as a message: spaces are ignored; an empty text is the empty message.
struct SysExText {
  bool valid = false;
  // Shown in the editor's error label when not valid, e.g. "Error: Invalid hexidecimal".
  std::string error;
  std::string digits;  // the text without spaces
  uint8_t bytes[ZD_SysEx_Ext::kMaxBytes] = {};
  int count = 0;
};
SysExText readSysExText(std::string_view typed);

// "Error: " and the message, or "Error at position <n>: " and the message for n >= 0.
std::string sysExErrorText(const char* message, int position);

// Report 123: sub-input 0..2 of the input, the count and the bytes (framing included).
Report64 buildSetSysExReport(int input, int subInput, const uint8_t* bytes, int count);
// Sends it (15 ms) to the open box with this device id, wherever it stands in the list; the
// port's result: -1 for a count outside 0..11 and when no open box has the id.
int sendSysExMessage(const std::string& deviceId, int input, int subInput, const uint8_t* bytes,
                     int count);

}  // namespace zd
