// The firmware file loader: enciphered files written by the fixture and loaded back, and a table
// of lines that must fail or pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_image.h"
#include "tests/support/firmware_files.h"
#include "tests/support/temp_dir.h"

namespace {

using zd::test::hexEndRecord;
using zd::test::hexLinearAddress;
using zd::test::hexRecord;

// One image for the whole suite: it is 32 MiB and every load starts it afresh.
FirmwareImage& sharedImage() {
  static FirmwareImage image;
  return image;
}

std::string writeFile(const zd::test::TempDir& dir, const std::vector<uint8_t>& bytes) {
  return dir.write("ZDX/RED.hex", std::string(bytes.begin(), bytes.end())).string();
}

TEST(FirmwareImage, LoadsAnEncipheredFileIntoImageAndPresenceMap) {
  zd::test::Program program;
  zd::test::addBytes(program, 0x0000, 40);   // three records, the last one short
  zd::test::addBytes(program, 0x0FFF8, 16);  // runs over into the next segment
  zd::test::addBytes(program, 0x3FFF0, 16);  // the last bytes of the largest flash
  program[0x100] = 0xFF;                     // supplied, though it looks like nothing
  const std::string text = zd::test::hexText(program);

  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  zd::test::TempDir dir;
  const std::string path = writeFile(dir, zd::test::encipherText(text, cipher));

  FirmwareImage& image = sharedImage();
  ASSERT_EQ(image.firmwareFileLoad(path.c_str(), cipher), int(program.size()));
  EXPECT_TRUE(image.endOfFile());
  EXPECT_EQ(image.dataEnd(), 0x40000u);
  size_t present = 0;
  for (uint32_t a = 0; a < 0x50000; ++a) {
    const auto it = program.find(a);
    const bool supplied = it != program.end();
    ASSERT_EQ(image.presence()[a], supplied ? 1 : 0) << std::hex << a;
    ASSERT_EQ(image.image()[a], supplied ? it->second : 0xFF) << std::hex << a;
    present += supplied;
  }
  EXPECT_EQ(present, program.size());

  // The next load starts from a blank image, however little it brings.
  const std::string small =
      writeFile(dir, zd::test::encipherText(hexRecord(0, 0x10, {0x42}) + hexEndRecord(), cipher));
  ASSERT_EQ(image.firmwareFileLoad(small.c_str(), cipher), 1);
  EXPECT_EQ(image.image()[0x10], 0x42);
  EXPECT_EQ(image.image()[0x0], 0xFF);
  EXPECT_EQ(image.presence()[0x3FFF0], 0);
  EXPECT_EQ(image.image()[0x3FFF0], 0xFF);
  EXPECT_EQ(image.dataEnd(), 0x11u);
}

TEST(FirmwareImage, EndRecordAloneLeavesTheImageBlank) {
  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  zd::test::TempDir dir;
  const std::string path = writeFile(dir, zd::test::encipherText(":00000001FF\n", cipher));
  FirmwareImage& image = sharedImage();
  ASSERT_EQ(image.firmwareFileLoad(path.c_str(), cipher), 0);
  const uint8_t* bytes = image.image();
  const uint8_t* present = image.presence();
  EXPECT_TRUE(
      std::all_of(bytes, bytes + FirmwareImage::kImageSize, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(
      std::all_of(present, present + FirmwareImage::kImageSize, [](uint8_t b) { return b == 0; }));
}

TEST(FirmwareImage, FilesThatCannotBeRead) {
  FirmwareCipher keyed, unkeyed;
  zd::test::setTestKey(keyed);
  zd::test::TempDir dir;
  const std::string path = writeFile(dir, zd::test::encipherText(hexEndRecord(), keyed));
  FirmwareImage& image = sharedImage();
  EXPECT_EQ(image.firmwareFileLoad((dir.str() + "/none.hex").c_str(), keyed),
            FirmwareImage::kOpenFailed);
  EXPECT_EQ(image.firmwareFileLoad(path.c_str(), unkeyed), FirmwareImage::kOpenFailed);
  // Another key deciphers to noise: the first line fails.
  FirmwareCipher other;
  const uint8_t otherKey[] = "another key";
  other.setKey(otherKey, sizeof otherKey - 1);
  EXPECT_EQ(image.firmwareFileLoad(path.c_str(), other), FirmwareImage::kParseFailed);
  EXPECT_EQ(image.errorLine(), 1);
}

// Bytes up to a whole number of cipher blocks after the text: 1 to 8 of them, each `fill`.
std::string toWholeBlocks(const std::string& text, char fill) {
  return text + std::string(8 - text.size() % 8, fill);
}

// The same with n bytes of value n, as a block cipher's tools pad.
std::string toWholeBlocksByCount(const std::string& text) {
  const size_t n = 8 - text.size() % 8;
  return text + std::string(n, char(n));
}

// Nothing after the end record's checksum is read: whatever the maker's tool put there (the
// padding of the last cipher block, blank lines, a second end record) loads the image the file
// without it gives, byte for byte, present map included.
TEST(FirmwareImage, NothingAfterTheEndRecordIsRead) {
  zd::test::Program program;
  zd::test::addBytes(program, 0x0000, 40);
  zd::test::addBytes(program, 0x1000, 24);
  std::string text = zd::test::hexText(program);
  const std::string cut = text.substr(0, text.size() - 1);  // ends at the checksum
  FirmwareImage& image = sharedImage();
  ASSERT_EQ(image.loadText(cut.data(), cut.size()), int(program.size()));
  const std::vector<uint8_t> bytes(image.image(), image.image() + 0x2000);
  const std::vector<uint8_t> present(image.presence(), image.presence() + 0x2000);
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a line feed", text},
      {"a blank line", text + "\n"},
      {"a blank line ended by CR LF", text + "\r\n"},
      {"CR LF after the end record", cut + "\r\n"},
      {"0x1A", text + "\x1A"},
      {"0x1A without a line feed", cut + "\x1A"},
      {"blanks to a whole block", toWholeBlocks(text, ' ')},
      {"0x1A to a whole block", toWholeBlocks(text, '\x1A')},
      {"line feeds to a whole block", toWholeBlocks(text, '\n')},
      {"n bytes of value n", toWholeBlocksByCount(text)},
      {"n bytes of value n right after the checksum", toWholeBlocksByCount(cut)},
      {"eight bytes of value 8", text + std::string(8, '\x08')},
      {"a second end record", text + zd::test::hexEndRecord()},
      {"a data record after the end", text + hexRecord(0, 0x3000, {1, 2, 3})},
      {"text on the end record's line", cut + " done\n"},
      {"a long tail without a line feed", cut + std::string(3000, 'x')},
      {"a tail with NULs inside", text + std::string(3, '\0') + "x" + std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(image.loadText(c.text.data(), c.text.size()), int(program.size()));
    EXPECT_EQ(image.dataEnd(), 0x1018u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.image()));
    EXPECT_TRUE(std::equal(present.begin(), present.end(), image.presence()));
    EXPECT_EQ(image.presence()[0x3000], 0);
  }
  // As a file too: three bytes after the last whole block are deciphered with five zero bytes
  // after them, past the end record, where nothing is read.
  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  auto file = zd::test::encipherText(text, cipher);
  file.insert(file.end(), {0xA5, 0x5A, 0x33});
  EXPECT_EQ(image.loadEnciphered(file.data(), file.size(), cipher), int(program.size()));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.image()));
}

std::string padded(std::string record, size_t length) {
  // A record followed by blanks up to length characters, its line feed included.
  record.pop_back();
  record.resize(length - 1, ' ');
  return record + "\n";
}

// A record with its checksum changed by delta.
std::string withChecksumOff(std::string record, int delta) {
  const size_t at = record.find_last_not_of("\r\n") - 1;
  const int sum = std::stoi(record.substr(at, 2), nullptr, 16);
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", (sum + delta) & 0xFF);
  return record.replace(at, 2, digits);
}

// The line with a NUL byte in place of its character at index at.
std::string nulAt(std::string line, size_t at) {
  line[at] = '\0';
  return line;
}

TEST(FirmwareImage, LineTable) {
  const std::string data = hexRecord(0, 0x0010, {0xAA, 0xBB});
  const std::string end = hexEndRecord();
  using Error = FirmwareImage::LineError;
  const int failed = FirmwareImage::kParseFailed;
  struct Case {
    const char* what;
    std::string text;
    int result;     // byte total or a negative result
    int errorLine;  // 0: none
    Error error;
  };
  const std::vector<Case> cases = {
      {"two records", data + end, 2, 0, Error::None},
      {"wrong data checksum", data + ":02001000AABB00\n" + end, failed, 2, Error::Checksum},
      // A checksum read on seven bits would take this one.
      {"data checksum off by 0x80", withChecksumOff(data, 0x80) + end, failed, 1, Error::Checksum},
      {"type that is not hex", ":0200100GAABB89\n" + end, failed, 1, Error::Malformed},
      {"count longer than the line", ":05001000AABB94\n" + end, failed, 1, Error::Malformed},
      {"data digit that is not hex", ":02001000AXBB89\n" + end, failed, 1, Error::Malformed},
      {"no colon", "02001000AABB89\n" + end, failed, 1, Error::Malformed},
      {"blank line", data + "\n" + end, failed, 2, Error::Malformed},
      {"lower-case digits", ":02001000aabb89\n" + end, 2, 0, Error::None},
      {"carriage returns", hexRecord(0, 0x10, {0xAA, 0xBB}, "\r\n") + ":00000001FF\r\n", 2, 0,
       Error::None},
      {"last line without its line feed", data + ":00000001FF", 2, 0, Error::None},
      {"blanks, tabs and carriage returns after a data record",
       data.substr(0, data.size() - 1) + " \t \r\r\n" + end, 2, 0, Error::None},
      {"blanks after a record filling 1024 characters", padded(data, 1024) + end, 2, 0,
       Error::None},
      {"no end record", data, FirmwareImage::kNoEndRecord, 0, Error::None},
      {"empty text", "", FirmwareImage::kNoEndRecord, 0, Error::None},
      {"cut inside the end record", data + ":000000", failed, 2, Error::Malformed},
      {"line of NUL bytes is skipped", data + std::string(3, '\0') + "\n" + end, 2, 0, Error::None},
      {"record hidden behind a NUL", data + std::string(1, '\0') + data + end, failed, 2,
       Error::Malformed},
      {"unknown record types are ignored", data + hexRecord(3, 0, {1, 2, 3, 4}) + end, 2, 0,
       Error::None},
      {"unknown record type with a wrong checksum",
       data + withChecksumOff(hexRecord(5, 0, {1, 2, 3, 4}), 1) + end, failed, 2, Error::Checksum},
      {"1025 characters", padded(data, 1025) + end, failed, 1, Error::TooLong},
      {"1025 characters after a good line", data + padded(data, 1025) + end, failed, 2,
       Error::TooLong},
      {"04 FFFF then a record crossing 0x10000",
       hexLinearAddress(0xFFFF) + hexRecord(0, 0xFFF0, std::vector<uint8_t>(0x20, 0x11)) + end,
       failed, 2, Error::OutsideImage},
      {"04 FFFF then any data", hexLinearAddress(0xFFFF) + data + end, failed, 2,
       Error::OutsideImage},
      {"record ending just below 0x1000000",
       hexLinearAddress(0x00FF) + hexRecord(0, 0xFFEF, std::vector<uint8_t>(16, 0x22)) + end, 16, 0,
       Error::None},
      {"record ending at 0x1000000",
       hexLinearAddress(0x00FF) + hexRecord(0, 0xFFF0, std::vector<uint8_t>(16, 0x22)) + end,
       failed, 2, Error::OutsideImage},
      {"end record with a data byte", data + hexRecord(1, 0, {0x00}), failed, 2, Error::BadLength},
      {"linear address record of three bytes", hexRecord(4, 0, {0, 5, 0}) + data + end, failed, 1,
       Error::BadLength},
      {"segment address record of one byte", hexRecord(2, 0, {0x10}) + data + end, failed, 1,
       Error::BadLength},
      {"data record of no bytes", hexRecord(0, 0x20, {}) + data + end, 2, 0, Error::None},
  };
  FirmwareImage& image = sharedImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(image.loadText(c.text.data(), c.text.size()), c.result);
    EXPECT_EQ(image.errorLine(), c.errorLine);
    EXPECT_EQ(image.lineError(), c.error);
  }
}

// What a line must not hold after its record, and data the worker could not write or that
// supplies a byte twice: each fails the load at its line and stores nothing of that line.
TEST(FirmwareImage, HostileLines) {
  const std::string first = hexRecord(0, 0x0000, {0x12, 0x34, 0x56, 0x78});
  const std::string second = hexRecord(0, 0x0004, {0x9A, 0xBC, 0xDE, 0xF0});
  const std::string end = hexEndRecord();
  std::string badSum = hexLinearAddress(0x0001);
  badSum = withChecksumOff(badSum, 1);
  using Error = FirmwareImage::LineError;
  struct Case {
    const char* what;
    std::string text;
    uint32_t writableEnd;
    int errorLine;
    Error error;
  };
  const std::vector<Case> cases = {
      {"two records on one line", first.substr(0, first.size() - 1) + second + end, 0x40000, 1,
       Error::TrailingText},
      {"junk after a checksum", first.substr(0, first.size() - 1) + " x\n" + end, 0x40000, 1,
       Error::TrailingText},
      {"a record after blanks", first.substr(0, first.size() - 1) + " \t" + second + end, 0x40000,
       1, Error::TrailingText},
      {"a record after a carriage return", first.substr(0, first.size() - 1) + "\r" + second + end,
       0x40000, 1, Error::TrailingText},
      {"a NUL inside a record", nulAt(first, 11) + end, 0x40000, 1, Error::Malformed},
      {"a NUL after a checksum",
       first.substr(0, first.size() - 1) + std::string(1, '\0') + "\n" + end, 0x40000, 1,
       Error::TrailingText},
      {"a mis-summed address record", first + badSum + second + end, 0x40000, 2, Error::Checksum},
      {"an end record with a wrong checksum", first + ":00000001FE\n", 0x40000, 2, Error::Checksum},
      {"a 1025-byte line", first + padded(second, 1025) + end, 0x40000, 2, Error::TooLong},
      {"overlapping records", first + hexRecord(0, 0x0003, {0x01, 0x02}) + end, 0x40000, 2,
       Error::Overlap},
      {"the same record twice", first + first + end, 0x40000, 2, Error::Overlap},
      {"data at 0x7DFE of the smallest flash", first + hexRecord(0, 0x7DFE, {0x01}) + end, 0x7DFE,
       2, Error::BeyondFlash},
      {"data running into 0x7DFE", first + hexRecord(0, 0x7DF0, std::vector<uint8_t>(15, 1)) + end,
       0x7DFE, 2, Error::BeyondFlash},
  };
  FirmwareImage& image = sharedImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(image.loadText(c.text.data(), c.text.size(), c.writableEnd),
              FirmwareImage::kParseFailed);
    EXPECT_EQ(image.errorLine(), c.errorLine);
    EXPECT_EQ(image.lineError(), c.error);
    EXPECT_STRNE(FirmwareImage::lineErrorText(c.error), "");
  }
  // Up to the writable end is taken.
  const std::string edge = first + hexRecord(0, 0x7DF0, std::vector<uint8_t>(14, 1)) + end;
  EXPECT_EQ(image.loadText(edge.data(), edge.size(), 0x7DFE), 18);
  EXPECT_EQ(image.dataEnd(), 0x7DFEu);
  // The failed line stored nothing: the bytes of an overlapping record stay the first's.
  const std::string overlap = first + hexRecord(0, 0x0003, {0x01, 0x02}) + end;
  image.loadText(overlap.data(), overlap.size());
  EXPECT_EQ(image.image()[0x0003], 0x78);
  EXPECT_EQ(image.presence()[0x0004], 0);
}

TEST(FirmwareImage, AddressRecords) {
  const std::string end = hexEndRecord();
  FirmwareImage& image = sharedImage();

  // A linear address record moves the data up by value x 65536, a segment record by value x 16.
  std::string text = hexLinearAddress(0x0002) + hexRecord(0, 0x0100, {0x01}) +
                     hexRecord(2, 0, {0x12, 0x34}) + hexRecord(0, 0x0004, {0x02}) + end;
  ASSERT_EQ(image.loadText(text.data(), text.size()), 2);
  EXPECT_EQ(image.image()[0x20100], 0x01);
  EXPECT_EQ(image.image()[0x12344], 0x02);

  // Every load starts at base 0.
  text = hexRecord(0, 0x0300, {0x04}) + end;
  ASSERT_EQ(image.loadText(text.data(), text.size()), 1);
  EXPECT_EQ(image.image()[0x0300], 0x04);
}

TEST(FirmwareImage, SingleLinesAsText) {
  FirmwareImage& image = sharedImage();
  const std::string none;
  image.loadText(none.data(), 0);
  EXPECT_TRUE(image.intelHexParseLine(":010020009D42\n"));
  EXPECT_EQ(image.image()[0x20], 0x9D);
  EXPECT_FALSE(image.intelHexParseLine(":0100200042\n"));
  EXPECT_FALSE(image.intelHexParseLine(":00000001F"));  // ten characters
  EXPECT_TRUE(image.intelHexParseLine(":00000001FF"));
  EXPECT_TRUE(image.endOfFile());
}

}  // namespace
