#include "firmware/firmware_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "firmware/firmware_cipher.h"

namespace {

enum RecordType : int { kData = 0, kEndOfFile = 1, kSegmentAddress = 2, kLinearAddress = 4 };

// Positions in a record line.
constexpr size_t kCountAt = 1;
constexpr size_t kAddressAt = 3;
constexpr size_t kTypeAt = 7;
constexpr size_t kDataAt = 9;
constexpr size_t kShortestRecord = 11;  // ':', count, address, type, checksum

constexpr std::array<int8_t, 256> makeHexTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = int8_t(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[size_t(c)] = int8_t(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[size_t(c)] = int8_t(c - 'A' + 10);
  return t;
}
constexpr std::array<int8_t, 256> kHex = makeHexTable();

// Two hex digits as a byte; -1 unless both are hex digits.
inline int hexByte(const char* p) {
  const int hi = kHex[uint8_t(p[0])];
  const int lo = kHex[uint8_t(p[1])];
  return (hi | lo) < 0 ? -1 : (hi << 4) | lo;
}

}  // namespace

FirmwareImage::FirmwareImage() = default;
FirmwareImage::~FirmwareImage() = default;

void FirmwareImage::resetForLoad() {
  if (!image_) {
    image_.reset(new uint8_t[kImageSize]);
    presence_.reset(new uint8_t[kImageSize]);
    touchedBegin_ = 0;
    touchedEnd_ = kImageSize;
  }
  if (touchedBegin_ < touchedEnd_) {
    std::memset(image_.get() + touchedBegin_, 0xFF, touchedEnd_ - touchedBegin_);
    std::memset(presence_.get() + touchedBegin_, 0, touchedEnd_ - touchedBegin_);
  }
  touchedBegin_ = kImageSize;
  touchedEnd_ = 0;
  byteTotal_ = 0;
  endOfFile_ = false;
  addressBase_ = 0;
  dataEnd_ = 0;
  errorLine_ = 0;
}

bool FirmwareImage::intelHexParseLine(const char* line) {
  if (line == nullptr) return false;
  if (!image_) resetForLoad();
  return parseRecord(line, std::strlen(line));
}

bool FirmwareImage::parseRecord(const char* line, size_t length) {
  if (length < kShortestRecord || line[0] != ':') return false;
  const int count = hexByte(line + kCountAt);
  if (count < 0 || length < size_t(2 * count) + kShortestRecord) return false;
  const int addressHigh = hexByte(line + kAddressAt);
  const int addressLow = hexByte(line + kAddressAt + 2);
  const int type = hexByte(line + kTypeAt);
  if (addressHigh < 0 || addressLow < 0 || type < 0) return false;
  const uint32_t address = uint32_t(addressHigh << 8 | addressLow);
  // In 64 bits: a large base cannot wrap a record back into the image.
  if (uint64_t(addressBase_) + address + uint32_t(count) > kImageSize) return false;
  unsigned sum = unsigned(addressHigh + addressLow + type + count);

  switch (type) {
    case kData: {
      byteTotal_ += count;
      const uint32_t start = addressBase_ + address;
      const uint32_t end = start + uint32_t(count);
      touchedBegin_ = std::min(touchedBegin_, start);
      touchedEnd_ = std::max(touchedEnd_, end);
      uint8_t* image = image_.get();
      uint8_t* presence = presence_.get();
      const char* digits = line + kDataAt;
      for (int i = 0; i < count; ++i, digits += 2) {
        const int byte = hexByte(digits);
        if (byte < 0) return false;
        image[start + uint32_t(i)] = uint8_t(byte);
        presence[start + uint32_t(i)] = 1;
        sum += unsigned(byte);
      }
      const int checksum = hexByte(digits);
      if (checksum < 0 || ((sum + unsigned(checksum)) & 0xFF) != 0) return false;
      if (count > 0) dataEnd_ = std::max(dataEnd_, end);
      return true;
    }
    case kEndOfFile: endOfFile_ = true; return true;
    case kSegmentAddress:
    case kLinearAddress: {
      if (count != 2) return true;
      const int valueHigh = hexByte(line + kDataAt);
      const int valueLow = hexByte(line + kDataAt + 2);
      const int checksum = hexByte(line + kDataAt + 4);
      if (valueHigh < 0 || valueLow < 0 || checksum < 0) return true;
      if (((sum + unsigned(valueHigh + valueLow + checksum)) & 0xFF) != 0) return true;
      const uint32_t value = uint32_t(valueHigh << 8 | valueLow);
      addressBase_ = type == kSegmentAddress ? value * 16 : value << 16;
      return true;
    }
    default: return true;
  }
}

int FirmwareImage::parseLines(const char* text, size_t length) {
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < length) {
    const size_t window = std::min(length - pos, kMaxLineBytes);
    const void* feed = std::memchr(text + pos, '\n', window);
    size_t take;
    if (feed != nullptr) {
      take = size_t(static_cast<const char*>(feed) - (text + pos)) + 1;
    } else if (length - pos <= kMaxLineBytes) {
      take = length - pos;  // the last line, without its line feed
    } else {
      errorLine_ = lineNumber + 1;  // a line longer than any record
      return kParseFailed;
    }
    const char* line = text + pos;
    pos += take;
    ++lineNumber;
    // The line is read as text: a NUL ends it, and a line that starts with one is empty.
    if (line[0] != 0 && !parseRecord(line, strnlen(line, take))) {
      errorLine_ = lineNumber;
      return kParseFailed;
    }
    if (endOfFile_) return byteTotal_;
  }
  return kNoEndRecord;
}

int FirmwareImage::loadText(const char* text, size_t length) {
  resetForLoad();
  if (text == nullptr && length > 0) return kOpenFailed;
  return parseLines(text, length);
}

namespace {
size_t paddedToBlocks(size_t length) {
  return (length + FirmwareCipher::kBlockSize - 1) / FirmwareCipher::kBlockSize *
         FirmwareCipher::kBlockSize;
}
}  // namespace

int FirmwareImage::decipherAndParse(std::vector<uint8_t>& buffer, size_t length,
                                    const FirmwareCipher& cipher) {
  cipher.decipher(buffer.data(), buffer.size());
  return parseLines(reinterpret_cast<const char*>(buffer.data()), length);
}

int FirmwareImage::loadEnciphered(const uint8_t* bytes, size_t length,
                                  const FirmwareCipher& cipher) {
  resetForLoad();
  if ((bytes == nullptr && length > 0) || length > kMaxFileBytes || !cipher.hasKey())
    return kOpenFailed;
  // Room for a last partial block, whose missing bytes are zero.
  std::vector<uint8_t> buffer(paddedToBlocks(length));
  if (length > 0) std::memcpy(buffer.data(), bytes, length);
  return decipherAndParse(buffer, length, cipher);
}

int FirmwareImage::firmwareFileLoad(const char* path, const FirmwareCipher& cipher) {
  resetForLoad();
  if (path == nullptr || !cipher.hasKey()) return kOpenFailed;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return kOpenFailed;
  std::vector<uint8_t> buffer;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size_t(size) <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    buffer.resize(paddedToBlocks(size_t(size)));  // zero after the file's last byte
    ok = std::fread(buffer.data(), 1, size_t(size), file) == size_t(size);
  }
  std::fclose(file);
  if (!ok) return kOpenFailed;
  return decipherAndParse(buffer, size_t(size), cipher);
}
