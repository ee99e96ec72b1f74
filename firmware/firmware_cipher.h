// The block cipher of the firmware files: Blowfish in ECB mode with the key that comes with the
// firmware files. The files store each 8-byte block as two 32-bit halves in little-endian order
// (bytes 0-3 the left half, bytes 4-7 the right half); the cipher itself works on big-endian
// halves, so every block is turned around on its way in and out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// The key file beside the firmware files in the install folder.
inline constexpr const char* kFirmwareKeyFileName = "firmware.key";

class FirmwareCipher {
 public:
  static constexpr size_t kBlockSize = 8;
  static constexpr size_t kMinKeyBytes = 1;
  static constexpr size_t kMaxKeyBytes = 56;

  FirmwareCipher();
  ~FirmwareCipher();
  FirmwareCipher(const FirmwareCipher&) = delete;
  FirmwareCipher& operator=(const FirmwareCipher&) = delete;

  // Runs the key schedule (key bytes taken cyclically). False, and no key kept, for a key of
  // fewer than kMinKeyBytes or more than kMaxKeyBytes bytes.
  bool setKey(const uint8_t* key, size_t length);
  bool hasKey() const { return keyed_; }
  // The key from a key file: its first line without the line end. False, and no key kept, when
  // the file does not open or that line is empty or too long.
  bool setKeyFromFile(const char* path);

  // Deciphers or enciphers the whole blocks of data in place, in the files' block order; bytes
  // after the last whole block are left alone. Nothing happens without a key.
  void decipher(uint8_t* data, size_t length) const;
  void encipher(uint8_t* data, size_t length) const;

  // The same on blocks in the cipher's own (big-endian) order, as published test data gives them.
  void decipherStandard(uint8_t* data, size_t length) const;
  void encipherStandard(uint8_t* data, size_t length) const;

 private:
  struct Schedule;
  std::unique_ptr<Schedule> schedule_;
  bool keyed_ = false;
};
