// Fuzz target: any text as user-dirs.dirs, read for the desktop folder straight from the text and
// through the file in a configuration folder. A folder found is absolute and holds no control
// character; the file gives what the text gives. Any memory error, undefined behaviour or broken
// rule ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/os/folders.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

namespace {

void check(bool rule) {
  if (!rule) std::abort();
}

struct World {
  zd::test::TempDir dir;
  zd::os::EnvLookup env = zd::test::fakeEnv({{"HOME", dir.str()}});
  std::string file;
  World() { file = dir.write(".config/user-dirs.dirs", "").string(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string home = world->dir.str();
  const std::string found = zd::os::parseUserDirsEntry(text, "XDG_DESKTOP_DIR", home);
  if (!found.empty()) {
    check(found[0] == '/');
    for (char c : found) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }

  {
    std::ofstream out(world->file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const std::string desktop = zd::os::desktopFolder(world->env);
  check(desktop == (found.empty() ? home + "/Desktop" : found) || text.size() > 64 * 1024);
  return 0;
}
