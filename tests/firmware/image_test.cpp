// The firmware file loader: enciphered files written by the fixture and loaded back, and a table
// of lines that must fail or pass.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(FirmwareImage, PartialLastBlockIsDecipheredWithZeros) {
  // Three bytes after the last whole block: deciphered with five zero bytes after them, and
  // never read, since they lie behind the end record.
  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  auto bytes = zd::test::encipherText(hexRecord(0, 0, {1, 2, 3}) + hexEndRecord(), cipher);
  bytes.insert(bytes.end(), {0xA5, 0x5A, 0x33});
  FirmwareImage& image = sharedImage();
  EXPECT_EQ(image.loadEnciphered(bytes.data(), bytes.size(), cipher), 3);
}

struct LineCase {
  const char* what;
  std::string text;
  int result;     // byte total or a negative result
  int errorLine;  // 0: none
};

std::string padded(std::string record, size_t length) {
  // A record followed by blanks up to length characters, its line feed included.
  record.pop_back();
  record.resize(length - 1, ' ');
  return record + "\n";
}

TEST(FirmwareImage, LineTable) {
  const std::string data = hexRecord(0, 0x0010, {0xAA, 0xBB});
  const std::string end = hexEndRecord();
  const std::vector<LineCase> cases = {
      {"two records", data + end, 2, 0},
      {"wrong data checksum", data + ":02001000AABB00\n" + end, FirmwareImage::kParseFailed, 2},
      {"type that is not hex", ":0200100GAABB89\n" + end, FirmwareImage::kParseFailed, 1},
      {"count longer than the line", ":05001000AABB94\n" + end, FirmwareImage::kParseFailed, 1},
      {"data digit that is not hex", ":02001000AXBB89\n" + end, FirmwareImage::kParseFailed, 1},
      {"no colon", "02001000AABB89\n" + end, FirmwareImage::kParseFailed, 1},
      {"blank line", data + "\n" + end, FirmwareImage::kParseFailed, 2},
      {"lower-case digits", ":02001000aabb89\n" + end, 2, 0},
      {"carriage returns", hexRecord(0, 0x10, {0xAA, 0xBB}, "\r\n") + ":00000001FF\r\n", 2, 0},
      {"last line without its line feed", data + ":00000001FF", 2, 0},
      {"no end record", data, FirmwareImage::kNoEndRecord, 0},
      {"empty text", "", FirmwareImage::kNoEndRecord, 0},
      {"cut inside the end record", data + ":000000", FirmwareImage::kParseFailed, 2},
      {"records after the end are never read", data + end + "garbage\n", 2, 0},
      {"line starting with NUL is skipped", data + std::string(1, '\0') + "x\n" + end, 2, 0},
      {"unknown record types are ignored", data + hexRecord(3, 0, {1, 2, 3, 4}) + end, 2, 0},
      {"1024 characters with the line feed", padded(data, 1024) + end, 2, 0},
      {"1025 characters", padded(data, 1025) + end, FirmwareImage::kParseFailed, 1},
      {"1025 characters after a good line", data + padded(data, 1025) + end,
       FirmwareImage::kParseFailed, 2},
      {"04 FFFF then a record crossing 0x10000",
       hexLinearAddress(0xFFFF) + hexRecord(0, 0xFFF0, std::vector<uint8_t>(0x20, 0x11)) + end,
       FirmwareImage::kParseFailed, 2},
      {"04 FFFF then any data", hexLinearAddress(0xFFFF) + data + end, FirmwareImage::kParseFailed,
       2},
      {"record ending at the image's last byte",
       hexLinearAddress(0x00FF) + hexRecord(0, 0xFFF0, std::vector<uint8_t>(16, 0x22)) + end, 16,
       0},
      {"record one byte past the image",
       hexLinearAddress(0x00FF) + hexRecord(0, 0xFFF1, std::vector<uint8_t>(16, 0x22)) + end,
       FirmwareImage::kParseFailed, 2},
  };
  FirmwareImage& image = sharedImage();
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(image.loadText(c.text.data(), c.text.size()), c.result);
    EXPECT_EQ(image.errorLine(), c.errorLine);
  }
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

  // A linear address record with a wrong checksum, or of another length, is ignored: the data
  // lands on the base before it.
  std::string badSum = hexLinearAddress(0x0003);
  badSum[badSum.size() - 2] = badSum[badSum.size() - 2] == '0' ? '1' : '0';
  text = hexLinearAddress(0x0001) + badSum + hexRecord(4, 0, {0x00, 0x05, 0x00}) +
         hexRecord(0, 0x0200, {0x03}) + end;
  ASSERT_EQ(image.loadText(text.data(), text.size()), 1);
  EXPECT_EQ(image.image()[0x10200], 0x03);
  EXPECT_EQ(image.presence()[0x30200], 0);

  // Every load starts at base 0.
  text = hexRecord(0, 0x0300, {0x04}) + end;
  ASSERT_EQ(image.loadText(text.data(), text.size()), 1);
  EXPECT_EQ(image.image()[0x0300], 0x04);

  // A byte supplied twice counts twice and keeps the later value.
  text = hexRecord(0, 0x0300, {0x04}) + hexRecord(0, 0x0300, {0x05}) + end;
  ASSERT_EQ(image.loadText(text.data(), text.size()), 2);
  EXPECT_EQ(image.image()[0x0300], 0x05);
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
