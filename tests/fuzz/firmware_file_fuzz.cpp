// Fuzz target: the firmware file loader. Every input is loaded three ways: as deciphered text, as
// the bytes of a firmware file (deciphered with a fixed key into whatever text comes out), and as
// text enciphered and then loaded as a file, which must give what the text gave. Any memory
// error, undefined behaviour, a load that reports success without its end record, data past the
// image or a disagreement between the two text paths ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_image.h"

namespace {

FirmwareImage& image() {
  static FirmwareImage* shared = new FirmwareImage;  // 32 MiB, reused by every input
  return *shared;
}

const FirmwareCipher& cipher() {
  static FirmwareCipher* shared = [] {
    auto* c = new FirmwareCipher;
    const uint8_t key[] = "fuzzing-key-1";
    c->setKey(key, sizeof key - 1);
    return c;
  }();
  return *shared;
}

void check(bool condition) {
  if (!condition) std::abort();
}

int checkedLoad(int result) {
  const FirmwareImage& i = image();
  check(result >= FirmwareImage::kNoEndRecord);
  check(i.dataEnd() <= FirmwareImage::kImageSize);
  if (result >= 0) check(i.endOfFile() && result == i.byteTotal());
  if (result == FirmwareImage::kParseFailed) check(i.errorLine() > 0);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const int asText = checkedLoad(image().loadText(text, size));
  const int line = image().errorLine();
  const uint32_t end = image().dataEnd();

  checkedLoad(image().loadEnciphered(data, size, cipher()));

  // Whole blocks encipher and decipher back to the same text.
  if (size % FirmwareCipher::kBlockSize == 0) {
    std::vector<uint8_t> file(data, data + size);
    cipher().encipher(file.data(), file.size());
    check(checkedLoad(image().loadEnciphered(file.data(), file.size(), cipher())) == asText);
    check(image().errorLine() == line && image().dataEnd() == end);
  }
  return 0;
}
