// What the worker sends, worked out without a bootloader: the firmware file of each box, the
// block reports of each flash geometry, progress, the texts of states and errors, and the udev
// rule that lets the user reach the boxes and the bootloader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "device/hid_platform.h"
#include "firmware/bootloader_link.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_programmer.h"
#include "firmware/hid_listener.h"
#include "tests/support/firmware_files.h"

namespace {

// Checks the calculations behind a firmware update against fixed tables and hand-worked numbers,
// with no device attached. Firmware text is loaded into an image, blocks of that image are built
// into reports, and the length, address bytes and data are compared for three flash geometries.
// The block tests share the single image behind loaded(), so a test loads its own text before it
// reads. The remaining tests pin file paths by model and colour, progress rounding and display
// texts, and search the udev rule on disk for the product ids.
TEST(FirmwareFilePath, ByTypeCodeAndColour) {
  struct Case {
    int typeCode, colour;
    const char* path;  // "" = unsupported
  };
  // Colour matters for 513 and 514: 513 with colour 3 gives YELLOW. For 513 the values -1, 0 and 6
  // fall back to RED, while 7 and -2 give no path at all. 511 and 526 sit just outside the
  // supported codes.
  const Case cases[] = {
      {512, -1, "/opt/z/ZD/RED.hex"},
      {512, 3, "/opt/z/ZD/RED.hex"},
      {512, 9, "/opt/z/ZD/RED.hex"},
      {513, 3, "/opt/z/ZD/YELLOW.hex"},
      {513, 1, "/opt/z/ZD/BLUE.hex"},
      {513, 2, "/opt/z/ZD/GREEN.hex"},
      {514, 4, "/opt/z/ZDT/WHITE.hex"},
      {514, 5, "/opt/z/ZDT/BLACK.hex"},
      {513, -1, "/opt/z/ZD/RED.hex"},
      {513, 0, "/opt/z/ZD/RED.hex"},
      {513, 6, "/opt/z/ZD/RED.hex"},
      {513, 7, ""},
      {513, -2, ""},
      {515, 5, "/opt/z/ZDX/RED.hex"},
      {525, 2, "/opt/z/ZDTNV2/RED.hex"},
      {518, 0, "/opt/z/ZDTN/RED.hex"},
      {519, 0, "/opt/z/ZDXN/RED.hex"},
      {511, 0, ""},
      {526, 0, ""},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.typeCode << " colour " << c.colour);
    EXPECT_EQ(firmwareFilePath("/opt/z", c.typeCode, c.colour), c.path);
  }
  // An empty folder must give an empty path, not "/ZDX/RED.hex" at the root of the file system.
  EXPECT_EQ(firmwareFilePath("", 515, 0), "");
}

TEST(FlashGeometry, ByTypeCode) {
  struct Case {
    int typeCode;
    uint32_t codeSize;
    int blockSize;
  };
  const Case cases[] = {{512, 0x7E00, 128},   {514, 0x7E00, 128},   {517, 0xF800, 512},
                        {520, 0xF800, 512},   {522, 0xF800, 512},   {524, 0xF800, 512},
                        {515, 0x40000, 1024}, {516, 0x40000, 1024}, {518, 0x40000, 1024},
                        {519, 0x40000, 1024}, {521, 0x40000, 1024}, {523, 0x40000, 1024},
                        {525, 0x40000, 1024}};
  for (const Case& c : cases) {
    FlashGeometry g;
    // Stops the test on an unknown code, as g would then hold nothing worth comparing.
    ASSERT_TRUE(flashGeometryOfTypeCode(c.typeCode, g)) << c.typeCode;
    EXPECT_EQ(g.codeSize, c.codeSize) << c.typeCode;
    EXPECT_EQ(g.blockSize, c.blockSize) << c.typeCode;
  }
  // Starts from values no geometry has, so a refused code that still wrote to its output would
  // show.
  FlashGeometry unchanged{1, 2};
  EXPECT_FALSE(flashGeometryOfTypeCode(511, unchanged));
  EXPECT_FALSE(flashGeometryOfTypeCode(526, unchanged));
  EXPECT_EQ(unchanged.codeSize, 1u);
}

// The image is static so that the reference outlives the call. Every caller gets the same object,
// so a later call replaces what an earlier reference shows. A failed load marks the test as failed
// but still returns the image.
FirmwareImage& loaded(const std::string& text) {
  static FirmwareImage image;
  EXPECT_GE(image.loadText(text.data(), text.size()), 0);
  return image;
}

TEST(BlockReports, LayoutAndLengthPerGeometry) {
  // Data at the start of the last 128-byte block and in a 1024-byte block at 0x20000.
  using zd::test::hexRecord;
  // The linear address record sets the upper 16 bits to 2, so the 0x77 at offset 0 after it lands
  // at 0x20000.
  const FirmwareImage& image =
      loaded(hexRecord(0, 0, {0xDE, 0xAD, 0xBE, 0xEF}) + hexRecord(0, 0x7D80, {0x12, 0x34}) +
             zd::test::hexLinearAddress(2) + hexRecord(0, 0, {0x77}) + zd::test::hexEndRecord());
  // Has to hold the longest report built here, 64 header bytes and 1024 data bytes, 1088 in all.
  uint8_t report[kBootloaderMaxReport];

  const FlashGeometry small{0x7E00, 128};
  // 130 is 2 address bytes, low byte first, plus 128 data bytes, so the data of address 0 starts
  // at report[2].
  ASSERT_EQ(buildBlockReport(image, 0, small, report), 130);
  EXPECT_EQ(report[0], 0x00);
  EXPECT_EQ(report[1], 0x00);
  EXPECT_EQ(report[2], 0xDE);
  EXPECT_EQ(report[5], 0xEF);
  EXPECT_EQ(report[6], 0xFF) << "bytes the file did not supply go out as 0xFF";
  // The last block ends at the code size: 2 address bytes and 126 data bytes.
  ASSERT_EQ(buildBlockReport(image, 0x7D80, small, report), 128);
  EXPECT_EQ(report[0], 0x80);
  EXPECT_EQ(report[1], 0x7D);
  EXPECT_EQ(report[2], 0x12);
  EXPECT_EQ(report[3], 0x34);

  const FlashGeometry medium{0xF800, 512};
  // 64 header bytes plus 512 data bytes. 0xF600 is the last block (0xF800 - 0x200), and unlike the
  // last one of the small flash it goes out at full length.
  ASSERT_EQ(buildBlockReport(image, 0xF600, medium, report), 576);
  EXPECT_EQ(report[0], 0x00);
  EXPECT_EQ(report[1], 0xF6);
  EXPECT_EQ(report[2], 0x00);

  const FlashGeometry large{0x40000, 1024};
  // 0x20000 doesn't fit in two bytes: the header carries 00 00 02, low byte first, and the data
  // starts only at report[64].
  ASSERT_EQ(buildBlockReport(image, 0x20000, large, report), 1088);
  EXPECT_EQ(report[0], 0x00);
  EXPECT_EQ(report[1], 0x00);
  EXPECT_EQ(report[2], 0x02);
  for (int i = 3; i < 64; ++i) ASSERT_EQ(report[i], 0) << i;
  EXPECT_EQ(report[64], 0x77);
  EXPECT_EQ(report[65], 0xFF);

  EXPECT_TRUE(blockHasProgramData(image, 0, 128));
  EXPECT_TRUE(blockHasProgramData(image, 0x7D80, 128));
  // Nothing was supplied from 0x80 to 0xFF, so the block counts as empty although blocks before
  // and after it hold data.
  EXPECT_FALSE(blockHasProgramData(image, 0x80, 128));
  EXPECT_TRUE(blockHasProgramData(image, 0x20000, 1024));
  EXPECT_FALSE(blockHasProgramData(image, 0x20400, 1024));
}

// The last byte a geometry's blocks carry is where a firmware file's data must end: the last
// report of the smallest flash is cut two bytes short.
TEST(BlockReports, WritableEndIsWhatTheLastReportCarries) {
  struct Case {
    FlashGeometry geometry;
    uint32_t end;
  };
  // Only the 128-byte geometry ends early: 0x7E00 - 2 = 0x7DFE. An all-zero geometry has no
  // writable byte, so its end is 0.
  const Case cases[] = {
      {{0x7E00, 128}, 0x7DFE}, {{0xF800, 512}, 0xF800}, {{0x40000, 1024}, 0x40000}, {{0, 0}, 0}};
  const FirmwareImage& image = loaded(zd::test::hexEndRecord());
  uint8_t report[kBootloaderMaxReport];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.geometry.codeSize);
    EXPECT_EQ(writableEnd(c.geometry), c.end);
    // Without a block size there is no last block to build.
    if (c.geometry.blockSize == 0) continue;
    const uint32_t last = c.geometry.codeSize - uint32_t(c.geometry.blockSize);
    const int header = c.geometry.blockSize <= 256 ? 2 : 64;
    // Works the end out a second way, from the report's own length: 0x7D80 + (128 - 2) = 0x7DFE
    // for the small flash, 0xF600 + (576 - 64) = 0xF800 for the medium one.
    EXPECT_EQ(last + uint32_t(buildBlockReport(image, last, c.geometry, report) - header), c.end);
  }
}

TEST(BlockReports, SuppliedFFBytesAreNoProgramData) {
  // Two bytes of 0xFF at address 0x100, followed by the end record.
  const FirmwareImage& image = loaded(":02010000FFFFFF\n:00000001FF\n");
  // Presence records that the file supplied a byte, whatever its value, whereas the program data
  // check below also looks at the value.
  EXPECT_TRUE(image.presence()[0x100]);
  EXPECT_FALSE(blockHasProgramData(image, 0x100, 128));
}

TEST(BlockReports, Progress) {
  EXPECT_EQ(blockProgressPercent(0, 0x40000), 0);
  EXPECT_EQ(blockProgressPercent(0x20000, 0x40000), 50);
  // The percentage follows a block's address and rounds to the nearest whole number, so the last
  // block already reads 100.
  EXPECT_EQ(blockProgressPercent(0x3FC00, 0x40000), 100);  // 99.6 rounds up
  EXPECT_EQ(blockProgressPercent(0x7D00, 0x7E00), 99);     // 99.2
  EXPECT_EQ(blockProgressPercent(0x7D80, 0x7E00), 100);    // 99.6
  EXPECT_EQ(blockProgressPercent(0x80, 0x7E00), 0);        // 0.4
  EXPECT_EQ(blockProgressPercent(0x100, 0x7E00), 1);       // 0.79
}

TEST(LoaderTexts, StatesAndErrors) {
  EXPECT_STREQ(firmwareStateText(1), "Error");
  EXPECT_STREQ(firmwareStateText(2), "Programming...");
  EXPECT_STREQ(firmwareStateText(3), "Waiting...");
  EXPECT_STREQ(firmwareStateText(5), "Rebooting...");
  EXPECT_STREQ(firmwareStateText(6), "Rebooting...");
  // The digit is the state less 7: state 8 shows 1 and state 14 shows 7.
  EXPECT_STREQ(firmwareStateText(8), "Retry in...1");
  EXPECT_STREQ(firmwareStateText(14), "Retry in...7");
  EXPECT_STREQ(firmwareStateText(17), "Waiting.");
  EXPECT_STREQ(firmwareStateText(18), "Waiting..");
  EXPECT_STREQ(firmwareStateText(19), "Waiting...");
  // A number without a text gives an empty string, not a null pointer, which EXPECT_STREQ would
  // tell apart.
  EXPECT_STREQ(firmwareStateText(4), "");
  EXPECT_STREQ(firmwareStateText(255), "");
  // The text ends in a space because the support address is appended to it for display.
  EXPECT_STREQ(firmwareErrorText(1), "Fatal error, email ");
  EXPECT_STREQ(firmwareErrorText(6), "Error: Unplug / replug your MIDI Zandrel.");
  EXPECT_STREQ(firmwareErrorText(7), "Firmware key is missing");
  EXPECT_STREQ(firmwareErrorText(0), "");
}

TEST(UdevRule, CoversEveryBoxAndTheBootloader) {
  std::ifstream in(ZD_UDEV_RULE);
  ASSERT_TRUE(in) << ZD_UDEV_RULE;
  std::stringstream text;
  text << in.rdbuf();
  const std::string rule = text.str();
  EXPECT_NE(rule.find("SUBSYSTEM==\"hidraw\""), std::string::npos);
  EXPECT_NE(rule.find("ATTRS{idVendor}==\"16c0\""), std::string::npos);
  EXPECT_NE(rule.find("TAG+=\"uaccess\""), std::string::npos);
  // Taken from the program's own id list, so a product id added there without a matching rule
  // fails here.
  std::vector<int> ids(std::begin(kZandrelProductIds), std::end(kZandrelProductIds));
  ids.push_back(kBootloaderProductId);
  for (int id : ids) {
    char hex[8];
    // Four lower-case digits with leading zeros, the spelling the rule has to use for the search
    // to match.
    std::snprintf(hex, sizeof hex, "%04x", id);
    EXPECT_NE(rule.find(hex), std::string::npos) << hex;
  }
}

}  // namespace
