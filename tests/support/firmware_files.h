// Header-only builders of firmware files for tests and benchmarks: Intel HEX records with their
// checksums, whole programs as HEX text, and that text enciphered as the firmware files are.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_programmer.h"

namespace zd::test {

// One record line: ':', count, address, type, data, checksum, then `end` ("\n" by default).
inline std::string hexRecord(int type, uint32_t address, const std::vector<uint8_t>& data,
                             const char* end = "\n") {
  char head[16];
  const unsigned count = unsigned(data.size()) & 0xFF;
  std::snprintf(head, sizeof head, ":%02X%04X%02X", count, unsigned(address & 0xFFFF),
                unsigned(type) & 0xFF);
  std::string line = head;
  unsigned sum = count + ((address >> 8) & 0xFF) + (address & 0xFF) + unsigned(type);
  for (uint8_t b : data) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", b);
    line += digits;
    sum += b;
  }
  char checksum[4];
  std::snprintf(checksum, sizeof checksum, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
  return line + checksum + end;
}

inline std::string hexEndRecord() { return hexRecord(1, 0, {}); }

// An extended linear address record setting the upper 16 address bits.
inline std::string hexLinearAddress(uint32_t upper) {
  return hexRecord(4, 0, {uint8_t(upper >> 8), uint8_t(upper)});
}

// A program as bytes by address.
using Program = std::map<uint32_t, uint8_t>;

// The HEX text of a program: data records of up to perRecord consecutive bytes within one
// 64 KiB segment, an extended linear address record before the first record of every segment
// above the first, and the end-of-file record.
inline std::string hexText(const Program& program, size_t perRecord = 16) {
  std::string text;
  uint32_t segment = 0;
  auto it = program.begin();
  while (it != program.end()) {
    const uint32_t start = it->first;
    if ((start >> 16) != segment) {
      segment = start >> 16;
      text += hexLinearAddress(segment);
    }
    std::vector<uint8_t> data;
    uint32_t next = start;
    while (it != program.end() && it->first == next && data.size() < perRecord &&
           (next >> 16) == segment) {
      data.push_back(it->second);
      ++it;
      ++next;
    }
    text += hexRecord(0, start, data);
  }
  return text + hexEndRecord();
}

// A program of count bytes from address on, each a pattern of its address (never 0xFF).
inline void addBytes(Program& program, uint32_t address, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t a = address + uint32_t(i);
    program[a] = uint8_t((a * 7 + (a >> 8) * 13) % 255);
  }
}

// The text enciphered as a firmware file: zero bytes after the text up to a whole block.
inline std::vector<uint8_t> encipherText(const std::string& text, const FirmwareCipher& cipher) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.resize((bytes.size() + 7) / 8 * 8, 0);
  cipher.encipher(bytes.data(), bytes.size());
  return bytes;
}

// A key for tests (the firmware files' own key is not used here).
inline constexpr char kTestFirmwareKey[] = "test-key-0123";

inline void setTestKey(FirmwareCipher& cipher) {
  cipher.setKey(reinterpret_cast<const uint8_t*>(kTestFirmwareKey), sizeof kTestFirmwareKey - 1);
}

// A program's firmware file as its bytes: its HEX text enciphered with the tests' key.
inline std::string firmwareFileBytes(const Program& program) {
  FirmwareCipher cipher;
  setTestKey(cipher);
  const std::vector<uint8_t> bytes = encipherText(hexText(program), cipher);
  return std::string(bytes.begin(), bytes.end());
}

// A programmer's timing for runs against the simulated bootloader: no waits after the reboot
// command and the find, short searches (a slow find only after five seconds).
inline FirmwareTiming quickFirmwareTiming() {
  FirmwareTiming timing;
  timing.rebootWaitMs = 1;
  timing.searchPauseMs = 10;
  timing.slowSearchMs = 5000;
  timing.foundWaitMs = 1;
  timing.writeRetryPauseMs = 1;
  return timing;
}

}  // namespace zd::test
