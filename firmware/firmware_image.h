// A box's program as a firmware file gives it: the file deciphered in memory, split into lines
// and each Intel HEX record parsed into a 16 MiB image with a presence map beside it. The worker
// then sends only the blocks of the image that hold program data.
//
// After deciphering, the text is one record per line, each ended by a line feed (a carriage
// return before it is allowed): ':', the byte count n, the 16-bit address, the record type, n
// data bytes and the checksum (the two's complement of the low byte of the sum of all the
// record's bytes), all as hex digits of either case. Types: 0 data, 1 end of file (n = 0), 2
// extended segment address (n = 2, base = value x 16), 4 extended linear address (n = 2, base =
// value x 65536); other types are ignored. Every record, whatever its type, must parse whole and
// carry the right checksum. The end-of-file record ends the text at its checksum: nothing after
// it is read, not even the rest of its line, so the padding of the file's last cipher block (of
// whatever bytes), blank lines or a second end record change nothing. Any other record is alone
// on its line: after its checksum only blanks, tabs and carriage returns may come before the line
// feed, and anything else there (a second record on the line) fails the load, so that no record
// is silently left out. A line of nothing but NUL bytes is skipped.
//
// What a valid file gives is exactly what the box is sent: a load fails, with the number of the
// line, for a data byte at or beyond the writable end the caller gives (the flash the worker can
// write), a data byte that an earlier record supplied already, and a record that would reach
// 0x1000000.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class FirmwareCipher;

class FirmwareImage {
 public:
  static constexpr uint32_t kImageSize = 0x1000000;  // 16 MiB
  static constexpr size_t kMaxLineBytes = 1024;      // a line feed included
  // No firmware file comes near this size; a larger one is refused before it is read.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Negative results of a load.
  static constexpr int kOpenFailed = -1;   // the file does not open, cannot be read or is too large
  static constexpr int kParseFailed = -2;  // a line is not a record (errorLine() tells which)
  static constexpr int kNoEndRecord = -3;  // the text ends without its end-of-file record

  // Why a line failed the last load.
  enum class LineError {
    None,
    Malformed,     // not ':', hex digits and the count's length of data
    Checksum,      // the bytes do not sum to 0
    TrailingText,  // something other than blanks, tabs and carriage returns follows the checksum
    BadLength,     // an end-of-file record with data, an address record without two bytes
    OutsideImage,  // the record would reach 0x1000000
    BeyondFlash,   // a data byte at or beyond the writable end
    Overlap,       // a data byte an earlier record supplied
    TooLong,       // a line longer than kMaxLineBytes
  };
  static const char* lineErrorText(LineError error);

  FirmwareImage();
  ~FirmwareImage();
  FirmwareImage(const FirmwareImage&) = delete;
  FirmwareImage& operator=(const FirmwareImage&) = delete;

  // Reads, deciphers and parses a firmware file. Returns the byte total (data bytes of all data
  // records) or one of the negative results above. Data may lie below writableEnd only. Every
  // load starts from an image of 0xFF and an empty presence map. A file that is not a whole
  // number of cipher blocks has its last partial block deciphered with zero bytes after it.
  int firmwareFileLoad(const char* path, const FirmwareCipher& cipher,
                       uint32_t writableEnd = kImageSize);
  // The same on the enciphered bytes of a file in memory (the bytes are not changed).
  int loadEnciphered(const uint8_t* bytes, size_t length, const FirmwareCipher& cipher,
                     uint32_t writableEnd = kImageSize);
  // The same on deciphered text; the text is not changed.
  int loadText(const char* text, size_t length, uint32_t writableEnd = kImageSize);

  // One record as a NUL-terminated line (its line feed may be included). True when accepted,
  // also for records that are ignored; false when it fails any rule above (lineError() says
  // which). A rejected record stores nothing. Works on the state of the current load.
  bool intelHexParseLine(const char* line);

  // The image (0xFF where the file supplies nothing) and the presence map (1 where a data record
  // supplied the byte), both kImageSize bytes; null before the first load.
  const uint8_t* image() const { return image_.get(); }
  const uint8_t* presence() const { return presence_.get(); }
  int32_t byteTotal() const { return byteTotal_; }
  bool endOfFile() const { return endOfFile_; }
  // One past the highest address a data record supplied; 0 when none did.
  uint32_t dataEnd() const { return dataEnd_; }
  // The 1-based number of the line that failed the last load; 0 when no line failed.
  int errorLine() const { return errorLine_; }
  LineError lineError() const { return lineError_; }

 private:
  void resetForLoad(uint32_t writableEnd);
  // length: the line's bytes, its line feed included when it has one.
  bool parseRecord(const char* line, size_t length);
  bool reject(LineError error);
  int parseLines(const char* text, size_t length);
  // Deciphers the buffer (whole blocks, zero-padded) and parses its first length bytes.
  int decipherAndParse(std::vector<uint8_t>& buffer, size_t length, const FirmwareCipher& cipher);

  std::unique_ptr<uint8_t[]> image_;
  std::unique_ptr<uint8_t[]> presence_;
  // The span of both arrays that the last load may have written; outside it they are pristine.
  uint32_t touchedBegin_ = 0;
  uint32_t touchedEnd_ = 0;
  int32_t byteTotal_ = 0;
  bool endOfFile_ = false;
  uint32_t addressBase_ = 0;
  uint32_t dataEnd_ = 0;
  uint32_t writableEnd_ = kImageSize;
  int errorLine_ = 0;
  LineError lineError_ = LineError::None;
};
