// Firmware file loading: a full-size firmware file (the largest flash, 256 KiB of program in
// 16-byte records, about 720 KB enciphered) deciphered and parsed into the image, the two steps
// apart, and memcpy of the same bytes as the yardstick. Throughput is in bytes of the file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_image.h"
#include "tests/support/firmware_files.h"

namespace {

// The benchmarks below share one prepared input, built on first use before their timed loops
// start: 0x40000 program bytes from address 0 become 16,384 data records of 16 bytes, kept both as
// plain text and enciphered. That lets deciphering and parsing be timed together or apart.
struct FullSizeFile {
  FirmwareCipher cipher;
  std::string text;
  std::vector<uint8_t> file;
  FullSizeFile() {
    zd::test::Program program;
    zd::test::addBytes(program, 0, 0x40000);
    text = zd::test::hexText(program, 16);
    // The key must be set before enciphering, since the same cipher object later deciphers the
    // file.
    zd::test::setTestKey(cipher);
    file = zd::test::encipherText(text, cipher);
  }
};

const FullSizeFile& fullSizeFile() {
  static const FullSizeFile f;
  return f;
}

// One image is constructed at the first load and reused, so every later load starts with the
// previous contents in place.
FirmwareImage& image() {
  static FirmwareImage i;
  return i;
}

void BM_FirmwareDecipherAndParse(benchmark::State& state) {
  const FullSizeFile& f = fullSizeFile();
  for (auto _ : state) {
    const int total = image().loadEnciphered(f.file.data(), f.file.size(), f.cipher);
    // The load returns the number of program bytes, which must equal the 0x40000 put in.
    if (total != 0x40000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.file.size()));
}
BENCHMARK(BM_FirmwareDecipherAndParse)->Unit(benchmark::kMicrosecond);

void BM_FirmwareDecipherOnly(benchmark::State& state) {
  const FullSizeFile& f = fullSizeFile();
  std::vector<uint8_t> work(f.file.size());
  for (auto _ : state) {
    // Deciphering overwrites its buffer, so each pass needs a fresh enciphered copy. The copy is
    // timed too; BM_MemcpyFirmwareFile shows its share.
    std::memcpy(work.data(), f.file.data(), work.size());
    f.cipher.decipher(work.data(), work.size());
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.file.size()));
}
BENCHMARK(BM_FirmwareDecipherOnly)->Unit(benchmark::kMicrosecond);

void BM_FirmwareParseOnly(benchmark::State& state) {
  const FullSizeFile& f = fullSizeFile();
  for (auto _ : state) {
    const int total = image().loadText(f.text.data(), f.text.size());
    if (total != 0x40000) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(total);
  }
  // Counts bytes of the plain text, the input of this step, not of the enciphered file.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_FirmwareParseOnly)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFirmwareFile(benchmark::State& state) {
  const FullSizeFile& f = fullSizeFile();
  std::vector<uint8_t> work(f.file.size());
  for (auto _ : state) {
    std::memcpy(work.data(), f.file.data(), work.size());
    benchmark::DoNotOptimize(work.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.file.size()));
}
BENCHMARK(BM_MemcpyFirmwareFile)->Unit(benchmark::kMicrosecond);

}  // namespace
