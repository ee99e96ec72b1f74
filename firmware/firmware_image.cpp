#include "firmware/firmware_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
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

const char* FirmwareImage::lineErrorText(LineError error) {
  switch (error) {
    case LineError::None: return "";
    case LineError::Malformed: return "not a record";
    case LineError::Checksum: return "wrong checksum";
    case LineError::TrailingText: return "text after the checksum";
    case LineError::BadLength: return "wrong byte count for its type";
    case LineError::OutsideImage: return "address past 0xFFFFFF";
    case LineError::BeyondFlash: return "data beyond the flash the box takes";
    case LineError::Overlap: return "data that an earlier record supplied";
    case LineError::TooLong: return "line too long";
  }
  return "";
}

void FirmwareImage::resetForLoad(uint32_t writableEnd) {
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
  writableEnd_ = std::min(writableEnd, kImageSize);
  errorLine_ = 0;
  lineError_ = LineError::None;
}

bool FirmwareImage::intelHexParseLine(const char* line) {
  if (line == nullptr) return false;
  if (!image_) resetForLoad(kImageSize);
  return parseRecord(line, std::strlen(line));
}

bool FirmwareImage::reject(LineError error) {
  lineError_ = error;
  return false;
}

bool FirmwareImage::parseRecord(const char* line, size_t length) {
  if (length < kShortestRecord || line[0] != ':') return reject(LineError::Malformed);
  const int count = hexByte(line + kCountAt);
  if (count < 0) return reject(LineError::Malformed);
  const size_t recordLength = size_t(2 * count) + kShortestRecord;
  if (length < recordLength) return reject(LineError::Malformed);
  const int addressHigh = hexByte(line + kAddressAt);
  const int addressLow = hexByte(line + kAddressAt + 2);
  const int type = hexByte(line + kTypeAt);
  if (addressHigh < 0 || addressLow < 0 || type < 0) return reject(LineError::Malformed);
  // The whole record is read before anything is stored: a record that fails stores nothing.
  uint8_t data[255];
  unsigned sum = unsigned(addressHigh + addressLow + type + count);
  const char* digits = line + kDataAt;
  for (int i = 0; i < count; ++i, digits += 2) {
    const int byte = hexByte(digits);
    if (byte < 0) return reject(LineError::Malformed);
    data[i] = uint8_t(byte);
    sum += unsigned(byte);
  }
  const int checksum = hexByte(digits);
  if (checksum < 0) return reject(LineError::Malformed);
  if (((sum + unsigned(checksum)) & 0xFF) != 0) return reject(LineError::Checksum);
  // Nothing after the end record's checksum is read, not even the rest of its line. Any other
  // record is alone on its line: only blanks, tabs and carriage returns may follow it.
  if (type != kEndOfFile) {
    std::string_view rest(line + recordLength, length - recordLength);
    if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    if (rest.find_first_not_of(" \t\r") != std::string_view::npos)
      return reject(LineError::TrailingText);
  }

  const uint32_t address = uint32_t(addressHigh << 8 | addressLow);
  // In 64 bits: a large base cannot wrap a record back into the image.
  const uint64_t end = uint64_t(addressBase_) + address + uint32_t(count);
  if (end >= kImageSize) return reject(LineError::OutsideImage);

  switch (type) {
    case kData: {
      if (count == 0) return true;
      const uint32_t start = addressBase_ + address;
      if (end > writableEnd_) return reject(LineError::BeyondFlash);
      uint8_t* present = presence_.get() + start;
      if (std::memchr(present, 1, size_t(count)) != nullptr) return reject(LineError::Overlap);
      std::memcpy(image_.get() + start, data, size_t(count));
      std::memset(present, 1, size_t(count));
      byteTotal_ += count;
      touchedBegin_ = std::min(touchedBegin_, start);
      touchedEnd_ = std::max(touchedEnd_, uint32_t(end));
      dataEnd_ = std::max(dataEnd_, uint32_t(end));
      return true;
    }
    case kEndOfFile:
      if (count != 0) return reject(LineError::BadLength);
      endOfFile_ = true;
      return true;
    case kSegmentAddress:
    case kLinearAddress: {
      if (count != 2) return reject(LineError::BadLength);
      const uint32_t value = uint32_t(data[0] << 8 | data[1]);
      addressBase_ = type == kSegmentAddress ? value * 16 : value << 16;
      return true;
    }
    default: return true;  // a type the boxes do not use, well formed
  }
}

namespace {
// A line of nothing but NUL bytes before its line feed holds no record.
bool onlyNulBytes(const char* line, size_t length) {
  if (length > 0 && line[length - 1] == '\n') --length;
  for (size_t i = 0; i < length; ++i)
    if (line[i] != 0) return false;
  return length > 0;
}
}  // namespace

int FirmwareImage::parseLines(const char* text, size_t length) {
  // The file is a whole number of cipher blocks, so the text may end in NUL bytes that fill its
  // last block: they belong to no line.
  while (length > 0 && text[length - 1] == '\0') --length;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < length) {
    const size_t window = std::min(length - pos, kMaxLineBytes);
    const void* feed = std::memchr(text + pos, '\n', window);
    size_t take;
    if (feed != nullptr) {
      take = size_t(static_cast<const char*>(feed) - (text + pos)) + 1;
    } else {
      // The last line without its line feed, or a line longer than any record: only an end
      // record may start it, whose rest is not read.
      take = window;
    }
    const char* line = text + pos;
    const bool whole = feed != nullptr || length - pos <= kMaxLineBytes;
    pos += take;
    ++lineNumber;
    if (whole && onlyNulBytes(line, take)) continue;
    if (!parseRecord(line, take)) {
      errorLine_ = lineNumber;
      if (!whole) lineError_ = LineError::TooLong;
      return kParseFailed;
    }
    // The end: whatever follows (padding of the last cipher block, blank lines, another end
    // record) is never read.
    if (endOfFile_) return byteTotal_;
    if (!whole) {
      errorLine_ = lineNumber;
      lineError_ = LineError::TooLong;
      return kParseFailed;
    }
  }
  return kNoEndRecord;
}

int FirmwareImage::loadText(const char* text, size_t length, uint32_t writableEnd) {
  resetForLoad(writableEnd);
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

int FirmwareImage::loadEnciphered(const uint8_t* bytes, size_t length, const FirmwareCipher& cipher,
                                  uint32_t writableEnd) {
  resetForLoad(writableEnd);
  if ((bytes == nullptr && length > 0) || length > kMaxFileBytes || !cipher.hasKey())
    return kOpenFailed;
  // Room for a last partial block, whose missing bytes are zero.
  std::vector<uint8_t> buffer(paddedToBlocks(length));
  if (length > 0) std::memcpy(buffer.data(), bytes, length);
  return decipherAndParse(buffer, length, cipher);
}

int FirmwareImage::firmwareFileLoad(const char* path, const FirmwareCipher& cipher,
                                    uint32_t writableEnd) {
  resetForLoad(writableEnd);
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
