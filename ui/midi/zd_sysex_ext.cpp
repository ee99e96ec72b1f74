/*
 * Converts SysEx messages between bytes and hex text and sends them to a box. toHexText goes from
 * bytes to text, while readSysExText checks typed text and goes back through parseHexBytes.
 * sendSysExMessage packs the result into a report with buildSetSysExReport. The length limit
 * kMaxBytes holds in both directions, and a message that exceeds it is refused rather than
 * shortened, except in buildSetSysExReport, which clamps.
 */
#include "ui/midi/zd_sysex_ext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/device_port.h"

namespace {

// MIDI data bytes are below this; bytes with the top bit set are status bytes.
constexpr uint8_t kDataLimit = 0x80;
// Report layout: command, input, sub-input, byte count at index 3, message from index 4.
constexpr size_t kReportCount = 3;
constexpr size_t kReportBytes = 4;

// Gives -1 for the terminating null as well, which is how parseHexBytes stops at the end of the
// text.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Ends the text after each byte; the caller must leave room for two digits and the null.
void appendHex(char* text, size_t& at, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  text[at++] = kDigits[byte >> 4];
  text[at++] = kDigits[byte & 0x0F];
  text[at] = 0;
}

}  // namespace

bool ZD_SysEx_Ext::toHexText(const uint8_t* message, int messageCount, bool strip) {
  if (messageCount < 0 || (messageCount > 0 && !message)) return false;
  int first = 0;
  int last = messageCount;  // one past
  if (strip && messageCount > 0) {
    const bool dropFirst = message[0] == kSysExStart;
    const bool dropLast = message[messageCount - 1] == kSysExEnd;
    if (dropFirst) ++first;
    if (dropLast && last > first) --last;
  }
  const int n = last - first;
  // Returns before anything is written, so the previous message survives a refusal and the caller
  // has to clear it if needed.
  if (n > kMaxBytes) return false;
  // Cleared before the copy, so message must not point into bytes.
  std::memset(bytes, 0, sizeof bytes);
  if (n > 0) std::memcpy(bytes, message + first, size_t(n));
  count = n;
  // Up to 9 bytes can gain both F0 and F7 and still be within 11. The framing goes into the text
  // only: 7E 01 reads "F07E01F7" while count stays 2.
  const bool framed = !strip && count <= 9;
  size_t at = 0;
  text[0] = 0;
  if (count == 0) return true;
  if (framed && bytes[0] != kSysExStart) appendHex(text, at, kSysExStart);
  for (int i = 0; i < count; ++i) appendHex(text, at, bytes[i]);
  if (framed && bytes[count - 1] != kSysExEnd) appendHex(text, at, kSysExEnd);
  return true;
}

void ZD_SysEx_Ext::clearMessage() {
  std::memset(text, 0, sizeof text);
  std::memset(bytes, 0, sizeof bytes);
  count = 0;
}

// Returns the number of whole bytes read, stopping at the first bad pair: "7E0" gives 1. The
// second digit is read only after a valid first one, so the text is never read past its null.
int parseHexBytes(uint8_t* out, int length, const char* text) {
  if (!out || !text) return 0;
  int n = 0;
  for (; n < length; ++n) {
    const int hi = hexDigit(text[2 * n]);
    const int lo = hi < 0 ? -1 : hexDigit(text[2 * n + 1]);
    if (hi < 0 || lo < 0) break;
    out[n] = uint8_t(hi << 4 | lo);
  }
  return n;
}

namespace zd {

std::string sysExErrorText(const char* message, int position) {
  if (position < 0) return std::string("Error: ") + message;
  char head[48];
  std::snprintf(head, sizeof head, "Error at position %d: ", position);
  return head + std::string(message);
}

SysExText readSysExText(std::string_view typed) {
  SysExText r;
  for (char c : typed)
    if (c != ' ') r.digits.push_back(c);
  if (r.digits.empty()) {
    r.valid = true;
    return r;
  }
  // Tested before the characters, so an odd count is reported even if a character is wrong too.
  if (r.digits.size() % 2 != 0) {
    r.error = sysExErrorText("Number of characters must be even", -1);
    return r;
  }
  for (size_t i = 0; i < r.digits.size(); ++i) {
    if (hexDigit(r.digits[i]) < 0) {
      // The position counts from 0 with the spaces removed: "F0 G1" reports 2.
      r.error = sysExErrorText("Invalid character", int(i));
      return r;
    }
  }
  // A message longer than the box stores is refused whole, never cut.
  const size_t total = r.digits.size() / 2;
  if (total > size_t(ZD_SysEx_Ext::kMaxBytes)) {
    r.error = sysExErrorText("A message holds at most 11 bytes", -1);
    return r;
  }
  r.count = parseHexBytes(r.bytes, int(total), r.digits.c_str());
  const uint8_t first = r.bytes[0];
  // The early return for empty text guarantees at least one byte here.
  const uint8_t last = r.bytes[r.count - 1];
  // F0 may stand only first and F7 only last, and either may be missing: "7E 01" and "F0 7E" pass.
  // A lone F0 fails as the last byte, a lone F7 as the first.
  bool bad = (first >= kDataLimit && first != ZD_SysEx_Ext::kSysExStart) ||
             (last >= kDataLimit && last != ZD_SysEx_Ext::kSysExEnd);
  for (int i = 1; i + 1 < r.count; ++i) bad = bad || r.bytes[i] >= kDataLimit;
  if (bad) {
    r.error = sysExErrorText("Invalid hexidecimal", -1);
    r.count = 0;
    return r;
  }
  r.valid = true;
  return r;
}

// Unused bytes of the report stay 0. A null pointer or a negative count gives an empty message.
Report64 buildSetSysExReport(int input, int subInput, const uint8_t* bytes, int count) {
  Report64 report{};
  report[0] = uint8_t(CommandCode::SetSysEx);
  report[1] = uint8_t(input);
  report[2] = uint8_t(subInput);
  const int n = bytes ? std::min(std::max(count, 0), ZD_SysEx_Ext::kMaxBytes) : 0;
  report[kReportCount] = uint8_t(n);
  if (n > 0) std::memcpy(report.data() + kReportBytes, bytes, size_t(n));
  return report;
}

int sendSysExMessage(const std::string& deviceId, int input, int subInput, const uint8_t* bytes,
                     int count) {
  // Refused with -1 before anything is sent, so the clamping in buildSetSysExReport can't cut a
  // message here. A count of 0 is sent.
  if (count < 0 || count > ZD_SysEx_Ext::kMaxBytes || (count > 0 && !bytes)) return -1;
  const Report64 report = buildSetSysExReport(input, subInput, bytes, count);
  return devicePort().sendReportToDevice(deviceId, report.data(), kReportSize, kCommandTimeoutMs);
}

}  // namespace zd
