#include "firmware/firmware_cipher.h"

#include <nettle/blowfish.h>

#include <cstdio>
#include <cstring>

struct FirmwareCipher::Schedule {
  blowfish_ctx ctx;
};

namespace {
// Reverses the byte order of each 32-bit half of every whole block: the files' little-endian
// halves become the cipher's big-endian ones and back.
void turnHalves(uint8_t* data, size_t length) {
  const size_t whole = length - length % FirmwareCipher::kBlockSize;
  for (size_t i = 0; i < whole; i += 4) {
    uint32_t half;
    std::memcpy(&half, data + i, 4);
    half = __builtin_bswap32(half);
    std::memcpy(data + i, &half, 4);
  }
}

size_t wholeBlocks(size_t length) { return length - length % FirmwareCipher::kBlockSize; }
}  // namespace

FirmwareCipher::FirmwareCipher() : schedule_(std::make_unique<Schedule>()) {}

FirmwareCipher::~FirmwareCipher() {
  // The schedule is derived from the key: leave nothing of it behind.
  volatile uint8_t* bytes = reinterpret_cast<volatile uint8_t*>(schedule_.get());
  for (size_t i = 0; i < sizeof(Schedule); ++i) bytes[i] = 0;
}

bool FirmwareCipher::setKey(const uint8_t* key, size_t length) {
  keyed_ = false;
  if (key == nullptr || length < kMinKeyBytes || length > kMaxKeyBytes) return false;
  // The result only flags weak keys; their schedule is complete and the files' key is what it is.
  (void)blowfish_set_key(&schedule_->ctx, length, key);
  keyed_ = true;
  return true;
}

bool FirmwareCipher::setKeyFromFile(const char* path) {
  keyed_ = false;
  if (path == nullptr) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  // One byte more than the longest key, so that a longer first line is noticed.
  uint8_t text[kMaxKeyBytes + 2] = {};
  const size_t got = std::fread(text, 1, sizeof text, file);
  std::fclose(file);
  size_t length = 0;
  while (length < got && text[length] != '\n' && text[length] != '\r') ++length;
  const bool ok = length <= kMaxKeyBytes && setKey(text, length);
  volatile uint8_t* wipe = text;
  for (size_t i = 0; i < sizeof text; ++i) wipe[i] = 0;
  return ok;
}

void FirmwareCipher::decipherStandard(uint8_t* data, size_t length) const {
  if (!keyed_ || data == nullptr) return;
  const size_t whole = wholeBlocks(length);
  if (whole > 0) blowfish_decrypt(&schedule_->ctx, whole, data, data);
}

void FirmwareCipher::encipherStandard(uint8_t* data, size_t length) const {
  if (!keyed_ || data == nullptr) return;
  const size_t whole = wholeBlocks(length);
  if (whole > 0) blowfish_encrypt(&schedule_->ctx, whole, data, data);
}

void FirmwareCipher::decipher(uint8_t* data, size_t length) const {
  if (!keyed_ || data == nullptr) return;
  turnHalves(data, length);
  decipherStandard(data, length);
  turnHalves(data, length);
}

void FirmwareCipher::encipher(uint8_t* data, size_t length) const {
  if (!keyed_ || data == nullptr) return;
  turnHalves(data, length);
  encipherStandard(data, length);
  turnHalves(data, length);
}
