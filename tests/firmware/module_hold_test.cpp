// A host may unload a plug-in file once it closed the plug-in's last object, while a firmware run
// still writes a box on the plug-in's thread: the file stays loaded from the run's start on, and
// the run ends as it would have.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "firmware/firmware_cipher.h"
#include "tests/support/firmware_files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FirmwareModule, AFileUnloadedDuringARunStaysUntilTheRunEnds) {
  zd::test::TempDir home;
  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  zd::test::Program program;
  zd::test::addBytes(program, 0, 64);
  const auto file = zd::test::encipherText(zd::test::hexText(program), cipher);
  home.write("data/Velmoor/firmware/firmware.key", std::string(zd::test::kTestFirmwareKey) + "\n");
  home.write("data/Velmoor/firmware/ZDX/RED.hex", std::string(file.begin(), file.end()));

  void* plugin = dlopen(ZD_RUN_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  using Start = int (*)(const char*);
  auto start = reinterpret_cast<Start>(dlsym(plugin, "zd_run_probe_start"));
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start(home.str().c_str()), 1);
  // The host lets go of the file while the bootloader holds the run's first block.
  ASSERT_EQ(dlclose(plugin), 0);
  void* still = dlopen(ZD_RUN_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(still, nullptr) << "the file was unloaded under the run";
  using Finish = int (*)();
  auto finish = reinterpret_cast<Finish>(dlsym(still, "zd_run_probe_finish"));
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish(), 1);
}

}  // namespace
