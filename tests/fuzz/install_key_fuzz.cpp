// Fuzz target: any bytes as the install key file, read for the install folder the way the
// program finds its installed files. The answer always fits its buffer, is terminated, and is
// either the value of the key's line or the program's own folder. Any memory error, undefined
// behaviour or broken rule ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/app_folders.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

namespace {

void check(bool rule) {
  if (!rule) std::abort();
}

struct World {
  zd::test::TempDir dir;
  std::string file;
  World() { file = dir.write(std::string("config/") + kInstallKeyName + ".key", "").string(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  {
    std::ofstream out(world->file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A fresh lookup each time: the install folder is cached for the life of an AppFolders.
  AppFolders folders(zd::test::fakeEnv(
      {{"HOME", world->dir.str()}, {"XDG_CONFIG_HOME", world->dir.str() + "/config"}}));
  char module[kPathCapacity];
  folders.moduleFolder(module, sizeof module);
  char buffer[kPathCapacity + 8];
  std::memset(buffer, 'x', sizeof buffer);
  folders.installFolder(buffer, kPathCapacity);
  const size_t length = strnlen(buffer, kPathCapacity);
  check(length < kPathCapacity);
  check(buffer[kPathCapacity] == 'x');
  const std::string answer(buffer, length);
  if (answer != module) {
    // Else the value of a line "SAPATH=..." of the file.
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(!answer.empty() &&
          text.find(std::string(kInstallValueName) + "=" + answer) != std::string::npos);
  }
  return 0;
}
