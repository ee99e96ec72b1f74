// Fuzz target: any bytes as the settings file, read into the process-wide values the way the
// program reads it at start-up. The values it applied must be in their ranges (the current box
// and input as the reader reports them, the flags 0 or 1). Any memory error, undefined behaviour
// or value out of range ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_folders.h"
#include "app/settings.h"
#include "platform/os/folders.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

namespace {

struct World {
  zd::test::TempDir dir;
  AppFolders folders{zd::test::fakeEnv({{"HOME", dir.str()}, {"XDG_DATA_HOME", dir.str()}})};
  std::string path;
  World() {
    char folder[kPathCapacity];
    folders.appDataFolder(folder, sizeof folder);
    if (!folder[0] || !zd::os::makeFolders(folder)) std::abort();
    path = std::string(folder) + "/" + kSettingsFileName;
  }
};

void check(bool rule) {
  if (!rule) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  std::FILE* file = std::fopen(world->path.c_str(), "wb");
  if (!file) std::abort();
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);

  AppSettings settings;
  NoteNamingSettings notes;
  const SettingsReadResult r = readSettingsFile(world->folders, settings, notes);
  check(r.fileRead);
  if (r.hasCurDevice)
    check(r.curDevice >= -1 && r.curDevice <= 3 && settings.curDevice == r.curDevice);
  if (r.hasCurJack) check(r.curJack >= 0 && r.curJack <= 3 && settings.curJack == r.curJack);
  check(settings.curDevice >= -1 && settings.curDevice <= 3);
  check(settings.curJack >= 0 && settings.curJack <= 3);
  check(notes.noteNaming >= 2 && notes.noteNaming <= 5);
  return 0;
}
