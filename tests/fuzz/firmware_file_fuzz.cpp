// Fuzz target: the firmware file, from the loader to the box. The first input byte picks the box
// (one of the three flash geometries) and how the rest makes the deciphered text of its firmware
// file: taken as it is, or read as records (type, address, count and data bytes) that are written
// out as lines with good checksums, so that the search reaches the rules past the checksum
// (addresses, overlaps, the flash's end, the first block) as often as the checksum itself.
//
// The loader: the text is loaded as text, as the bytes of a firmware file (deciphered with a fixed
// key into whatever text comes out) and enciphered and loaded back as a file, which must give what
// the text gave; a success always has its end record and data only inside the image. Nothing
// after the end record is read: a text that loads gives the same program with any bytes after
// it.
//
// The worker: the text, enciphered, is the box's firmware file and a real programmer runs an
// update of a box whose reboot command brings up a simulated bootloader. Whatever the bytes:
//   - the box is never sent the reboot command (224) for a file that fails a check, and its
//     bootloader never sees a block;
//   - a file that passes is programmed, and the flash equals a plain reading of its records.
// The plain reading below is this target's own statement of what a valid file is: one record per
// line of at most 1024 characters (blanks, tabs and carriage returns may follow it), hex digits
// that sum to 0, data of types 0 only inside the flash the box's blocks carry and never supplied
// twice, an end record after which nothing is read, and program data in the first block.
// Any memory error, undefined behaviour or broken rule ends the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_cipher.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "sim/sim_bootloader.h"
#include "sim/sim_bus.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/box_numbers.h"
#include "tests/support/firmware_files.h"
#include "tests/support/temp_dir.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

FirmwareImage& image() {
  static FirmwareImage* shared = new FirmwareImage;  // 32 MiB, reused by every input
  return *shared;
}

const FirmwareCipher& cipher() {
  static FirmwareCipher* shared = [] {
    auto* c = new FirmwareCipher;
    zd::test::setTestKey(*c);
    return c;
  }();
  return *shared;
}

int checkedLoad(int result) {
  const FirmwareImage& i = image();
  check(result >= FirmwareImage::kNoEndRecord);
  check(i.dataEnd() <= FirmwareImage::kImageSize);
  if (result >= 0) check(i.endOfFile() && result == i.byteTotal());
  if (result == FirmwareImage::kParseFailed) check(i.errorLine() > 0);
  return result;
}

// The end of a file: a text that loads loads the same program with any bytes after it (the
// padding of the file's last cipher block, blank lines, another record).
void checkEndOfFile(const std::string& text, int asText, const uint8_t* tail, size_t tailSize) {
  if (asText < 0) return;
  FirmwareImage& i = image();
  const uint32_t end = i.dataEnd();
  const std::vector<uint8_t> bytes(i.image(), i.image() + end);
  const std::vector<uint8_t> present(i.presence(), i.presence() + end);
  const std::string longer = text + std::string(reinterpret_cast<const char*>(tail), tailSize);
  check(checkedLoad(i.loadText(longer.data(), longer.size())) == asText);
  check(i.dataEnd() == end && std::equal(bytes.begin(), bytes.end(), i.image()) &&
        std::equal(present.begin(), present.end(), i.presence()));
}

void checkLoader(const char* text, size_t size, const uint8_t* tail, size_t tailSize) {
  const int asText = checkedLoad(image().loadText(text, size));
  checkEndOfFile(std::string(text, size), asText, tail, tailSize);
  checkedLoad(image().loadText(text, size));
  const int line = image().errorLine();
  const uint32_t end = image().dataEnd();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  checkedLoad(image().loadEnciphered(bytes, size, cipher()));
  // Whole blocks encipher and decipher back to the same text.
  if (size % FirmwareCipher::kBlockSize == 0) {
    std::vector<uint8_t> file(bytes, bytes + size);
    cipher().encipher(file.data(), file.size());
    check(checkedLoad(image().loadEnciphered(file.data(), file.size(), cipher())) == asText);
    check(image().errorLine() == line && image().dataEnd() == end);
  }
}

// ---- The plain reading of a firmware file: the program it holds, or nothing when invalid.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

using Program = std::map<uint32_t, uint8_t>;

// The bytes of a record's hex digits, after its colon; nothing when a digit is not hex.
std::optional<std::vector<uint8_t>> recordBytes(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int hi = hexDigit(digits[i]), lo = hexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(uint8_t(hi * 16 + lo));
  }
  return bytes;
}

bool sumsToZero(const std::vector<uint8_t>& bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return sum % 256 == 0;
}

std::optional<Program> plainReading(std::string_view text, const FlashGeometry& geometry) {
  Program program;
  uint64_t base = 0;
  // The file ends in NUL bytes that fill its last cipher block: they are no line of its text.
  while (!text.empty() && text.back() == 0) text.remove_suffix(1);
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    const size_t lineLength = feed == std::string_view::npos ? text.size() : feed + 1;
    std::string_view line = text.substr(0, feed == std::string_view::npos ? text.size() : feed);
    text.remove_prefix(lineLength);
    // An end record: ':', count 0, the address, type 1 and the checksum; nothing after it is
    // read, whatever the line holds.
    if (line.size() >= 11 && line[0] == ':' && line.substr(7, 2) == "01") {
      const auto bytes = recordBytes(line.substr(1, 10));
      if (!bytes || (*bytes)[0] != 0 || !sumsToZero(*bytes)) return std::nullopt;
      const uint32_t address = uint32_t((*bytes)[1]) << 8 | (*bytes)[2];
      if (base + address >= 0x1000000) return std::nullopt;
      // The reset vector lives in the first block: a file with nothing there is no program.
      for (const auto& [at, value] : program)
        if (at < uint32_t(geometry.blockSize) && value != 0xFF) return program;
      return std::nullopt;
    }
    if (lineLength > FirmwareImage::kMaxLineBytes) return std::nullopt;
    if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == 0; }))
      continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
      line.remove_suffix(1);
    if (line.size() < 11 || line[0] != ':') return std::nullopt;
    const auto bytes = recordBytes(line.substr(1));
    if (!bytes) return std::nullopt;
    const size_t count = (*bytes)[0];
    if (bytes->size() != count + 5 || !sumsToZero(*bytes)) return std::nullopt;
    const uint32_t address = uint32_t((*bytes)[1]) << 8 | (*bytes)[2];
    const uint8_t type = (*bytes)[3];
    if (base + address + count >= 0x1000000) return std::nullopt;
    if (type == 0) {
      for (size_t i = 0; i < count; ++i) {
        const uint32_t at = uint32_t(base + address + i);
        if (at >= writableEnd(geometry) || program.count(at) != 0) return std::nullopt;
        program[at] = (*bytes)[4 + i];
      }
    } else if (type == 1) {
      return std::nullopt;  // an end record with data
    } else if (type == 2 || type == 4) {
      if (count != 2) return std::nullopt;
      const uint32_t value = uint32_t((*bytes)[4]) << 8 | (*bytes)[5];
      base = type == 2 ? uint64_t(value) * 16 : uint64_t(value) << 16;
    }
  }
  return std::nullopt;  // no end record
}

// ---- One box, whose reboot command brings up its bootloader on the bus.
class FuzzBox final : public DevicePort {
 public:
  static constexpr const char* kDeviceId = "fuzz-box";
  int openCount() override { return rebootSent ? 0 : 1; }
  int productIdOfDevice(int device) override { return device == 0 ? 0x0470 : 0; }
  int typeCodeOfDevice(int device) override { return device == 0 ? typeCode : 0; }
  BoxAddress addressOfDevice(int device) override {
    return {identityOfDevice(device), device == 0 ? kDeviceId : ""};
  }
  int deviceWithId(const std::string& id) override {
    return id == kDeviceId && !rebootSent ? 0 : -1;
  }
  int sendReportToDevice(const std::string& id, const uint8_t* data, int length,
                         int timeoutMs) override {
    return deviceWithId(id) == 0 ? sendReport(zd::test::boxNumberKey(), 0, data, length, timeoutMs)
                                 : -1;
  }
  int sendReport(zd::BoxNumberKey, int device, const uint8_t* data, int, int) override {
    if (device == 0 && data[0] == uint8_t(CommandCode::RebootToBootloader)) {
      rebootSent = true;
      if (bootloader) bus->plug(bootloader);
    }
    return 64;
  }
  int typeCode = 0;
  bool rebootSent = false;
  zd::sim::SimBus* bus = nullptr;
  std::shared_ptr<zd::sim::SimBootloader> bootloader;
};

struct World {
  zd::test::TempDir dir;
  std::unique_ptr<AppFolders> folders;
  zd::sim::SimBus bus;
  FuzzBox box;
  std::unique_ptr<FirmwareProgrammer> programmer;

  World() {
    dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=" + dir.str() + "/install\n");
    dir.write("install/firmware.key", std::string(zd::test::kTestFirmwareKey) + "\n");
    folders = std::make_unique<AppFolders>(
        zd::test::fakeEnv({{"HOME", dir.str()}, {"XDG_DATA_HOME", dir.str() + "/data"}}));
    hidManager().setBus(&bus);
    setDevicePort(&box);
    box.bus = &bus;
    FirmwareProgrammerLinks links;
    links.folders = folders.get();
    links.timing.rebootWaitMs = 0;
    links.timing.searchPauseMs = 0;
    links.timing.searchRetries = 2;
    links.timing.slowSearchMs = 60000;
    links.timing.foundWaitMs = 0;
    links.timing.writeRetryPauseMs = 0;
    links.timing.firstBlockTimeoutMs = 2000;
    links.timing.blockTimeoutMs = 2000;
    links.timing.startReportTimeoutMs = 200;
    programmer = std::make_unique<FirmwareProgrammer>(links);
  }
};

// The rest of the input as records: a kind byte (type in bits 0-2, a carriage return before the
// line feed with bit 3), the address's two bytes, a count byte (count modulo 33) and the data.
// An end record closes the text unless the first kind byte has bit 4 set.
std::string recordsText(const uint8_t* data, size_t size) {
  std::string text;
  size_t i = 0;
  while (i + 4 <= size) {
    const uint8_t kind = data[i];
    const uint32_t address = uint32_t(data[i + 1]) << 8 | data[i + 2];
    const size_t count = std::min<size_t>(data[i + 3] % 33, size - (i + 4));
    const std::vector<uint8_t> bytes(data + i + 4, data + i + 4 + count);
    i += 4 + count;
    text += zd::test::hexRecord(kind & 7, address, bytes, (kind & 8) != 0 ? "\r\n" : "\n");
  }
  if (size == 0 || (data[0] & 0x10) == 0) text += zd::test::hexEndRecord();
  return text;
}

struct Box {
  int typeCode;
  const char* file;
};
constexpr Box kBoxes[] = {{513, "ZD/RED.hex"}, {517, "ZD2/RED.hex"}, {515, "ZDX/RED.hex"}};

void checkWorker(World& world, const Box& which, const std::string& text) {
  const auto enciphered = zd::test::encipherText(text, cipher());
  world.dir.write(std::string("install/") + which.file,
                  std::string(enciphered.begin(), enciphered.end()));
  FlashGeometry geometry;
  check(flashGeometryOfTypeCode(which.typeCode, geometry));
  // The file is a whole number of cipher blocks: what the worker reads ends in the zero bytes
  // that filled the last block.
  std::string file = text;
  file.resize(enciphered.size(), '\0');
  const std::optional<Program> expected = plainReading(file, geometry);

  world.bus.unplugAll();
  world.box.typeCode = which.typeCode;
  world.box.rebootSent = false;
  world.box.bootloader = zd::sim::SimBootloader::forTypeCode(which.typeCode);
  chooseCurrentDevice(0);
  deviceCount = 1;
  firmwareRecoveryMode = 0;
  check(world.programmer->startFirmwareUpdate(-1, 0));
  world.programmer->waitForRun();
  firmwareUpdateRunning = false;
  hidManager().firmwareUpdateMode = 0;

  const zd::sim::SimBootloader& loader = *world.box.bootloader;
  if (!expected) {
    check(!world.box.rebootSent);
    check(loader.blockAddresses().empty() && !loader.started());
    return;
  }
  check(world.box.rebootSent);
  check(loader.started() && loader.rejectedReports() == 0);
  check(!world.programmer->boxLeftInBootloader());
  std::vector<uint8_t> flash(geometry.codeSize, 0xFF);
  for (const auto& [at, value] : *expected) flash[at] = value;
  check(loader.flash() == flash);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  if (size == 0) return 0;
  const Box& which = kBoxes[data[0] % std::size(kBoxes)];
  const bool asRecords = (data[0] / std::size(kBoxes)) % 2 != 0;
  const std::string text = asRecords
                               ? recordsText(data + 1, size - 1)
                               : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  // The tail: the input's last bytes, up to 64 of them.
  const size_t tail = std::min<size_t>(size, 64);
  checkLoader(text.data(), text.size(), data + size - tail, tail);
  checkWorker(*world, which, text);
  return 0;
}
