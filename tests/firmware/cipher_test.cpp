// The firmware files' cipher: the published Blowfish test data (in the cipher's own block order
// and turned into the files' order), and the key file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/firmware_cipher.h"
#include "tests/support/firmware_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the firmware cipher against published Blowfish vectors and against its own inverse. Hex
// text from the table becomes bytes, and reversing each half of a block gives the files' order, so
// a single table serves both block orders. The later tests cover partial blocks, refused key
// lengths and keys read from a file. A cipher needs an accepted key before it changes any bytes.
std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  // Takes two digits at a time; a single digit left at the end is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The files keep each half of a block little-endian.
std::vector<uint8_t> fileOrder(std::vector<uint8_t> block) {
  // Reverses the bytes within each 4-byte half and leaves the halves in place: 4EF99745 6198DD78
  // becomes 4597F94E 78DD9861. The block must have at least 8 bytes. Applying it twice restores
  // the block.
  std::swap(block[0], block[3]);
  std::swap(block[1], block[2]);
  std::swap(block[4], block[7]);
  std::swap(block[5], block[6]);
  return block;
}

// All three are hex text. The key's length follows from its string, so "F0" is a key of one byte.
struct Vector {
  const char* key;
  const char* clear;
  const char* cipher;
};

// Published test data: 8-byte keys, and the variable-length key set (the key's first n bytes
// of F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677 on FEDCBA9876543210).
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1D2C3B4A5968778695A4B3C", "FEDCBA9876543210", "884F80625060B8B4"},
    {"F0E1D2C3B4A5968778695A4B3C2D", "FEDCBA9876543210", "1F85031C19E11968"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

TEST(FirmwareCipher, PublishedVectorsInBothBlockOrders) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(std::string(v.key) + " " + v.clear);
    const auto key = fromHex(v.key);
    // A new cipher for each vector, so no state from the previous key can affect the result.
    FirmwareCipher cipher;
    ASSERT_TRUE(cipher.setKey(key.data(), key.size()));

    auto block = fromHex(v.clear);
    // Works in place: the same buffer holds the clear block, then the cipher block, then the clear
    // block again.
    cipher.encipherStandard(block.data(), block.size());
    EXPECT_EQ(block, fromHex(v.cipher));
    cipher.decipherStandard(block.data(), block.size());
    EXPECT_EQ(block, fromHex(v.clear));

    // The files' order applies to both sides: the input is the published cipher block with its
    // halves reversed, and the output is the clear block reversed the same way.
    auto fileBlock = fileOrder(fromHex(v.cipher));
    cipher.decipher(fileBlock.data(), fileBlock.size());
    EXPECT_EQ(fileBlock, fileOrder(fromHex(v.clear)));
  }
}

TEST(FirmwareCipher, RoundTripLeavesPartialBlockAndNeedsAKey) {
  FirmwareCipher cipher;
  std::vector<uint8_t> bytes(25);  // three whole blocks and one byte after them
  // Varied values, wrapped to a byte: index 7 gives 259, stored as 3.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37);
  const auto original = bytes;

  cipher.encipher(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, original) << "nothing happens without a key";

  zd::test::setTestKey(cipher);
  cipher.encipher(bytes.data(), bytes.size());
  EXPECT_NE(bytes, original);
  // Byte 24 lies past the three whole blocks and must come through unchanged, with no padding
  // added.
  EXPECT_EQ(bytes.back(), original.back());
  cipher.decipher(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, original);
}

TEST(FirmwareCipher, KeyLengthsOutsideTheScheduleAreRefused) {
  FirmwareCipher cipher;
  // One byte more than the longest accepted key, 56; the calls below pass different lengths of
  // this same buffer.
  const std::vector<uint8_t> key(57, 'k');
  EXPECT_FALSE(cipher.setKey(key.data(), 0));
  EXPECT_FALSE(cipher.setKey(key.data(), 57));
  EXPECT_TRUE(cipher.setKey(key.data(), 56));
  // Must follow the accepted 56-byte key: only then does the hasKey() check below show that a
  // refusal also clears an earlier key.
  EXPECT_FALSE(cipher.setKey(nullptr, 8));
  EXPECT_FALSE(cipher.hasKey()) << "a refused key leaves no key behind";
}

TEST(FirmwareCipher, KeyFileIsItsFirstLine) {
  zd::test::TempDir dir;
  // Writes the content as a key file and tells whether a new cipher accepts it.
  const auto keyed = [&](const std::string& content) {
    const std::string path = dir.write("firmware.key", content).string();
    FirmwareCipher cipher;
    return cipher.setKeyFromFile(path.c_str());
  };
  // The same key with any line end enciphers alike.
  FirmwareCipher plain, fromFile;
  zd::test::setTestKey(plain);
  // Were the carriage return or the second line taken into the key, the two ciphers would give
  // different bytes.
  const std::string path =
      dir.write("k2", std::string(zd::test::kTestFirmwareKey) + "\r\nsecond line\n").string();
  ASSERT_TRUE(fromFile.setKeyFromFile(path.c_str()));
  uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8];
  std::memcpy(b, a, 8);
  plain.encipher(a, 8);
  fromFile.encipher(b, 8);
  // Equal output from equal input stands in for comparing the keys themselves.
  EXPECT_EQ(0, std::memcmp(a, b, 8));

  EXPECT_TRUE(keyed("Rq7\n"));
  // A key of the full 56 bytes needs no line end after it.
  EXPECT_TRUE(keyed(std::string(56, 'x')));
  EXPECT_FALSE(keyed(""));
  // An empty first line is refused; the search doesn't go on to the next line.
  EXPECT_FALSE(keyed("\nkey on the second line\n"));
  // A line that is too long is refused, not cut to 56 bytes.
  EXPECT_FALSE(keyed(std::string(57, 'x') + "\n"));
  FirmwareCipher none;
  EXPECT_FALSE(none.setKeyFromFile((dir.str() + "/missing.key").c_str()));
}

}  // namespace
