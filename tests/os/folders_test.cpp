/*
 * Checks how the user's and the system's base folders, the desktop, the module's own folder and
 * key file values are found. Most tests hand the lookups a fake environment, so the real user's
 * variables play no part, and write the files to be read into a temporary folder. The module tests
 * instead ask about the running executable and about a library loaded at run time.
 */
#include "platform/os/folders.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

using zd::test::fakeEnv;
using zd::test::TempDir;

TEST(OsFolders, XdgVariablesWinWhenAbsoluteElseHomeDefaults) {
  auto env = fakeEnv({{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}});
  EXPECT_EQ(zd::os::userDataHome(env), "/d");
  EXPECT_EQ(zd::os::userConfigHome(env), "/c");

  // Relative or empty values are not valid base directories.
  auto relative = fakeEnv({{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}});
  EXPECT_EQ(zd::os::userDataHome(relative), "/h/.local/share");
  EXPECT_EQ(zd::os::userConfigHome(relative), "/h/.config");
}

TEST(OsFolders, SystemDataFoldersFromXdgDataDirs) {
  using List = std::vector<std::string>;
  const List defaults{"/usr/local/share", "/usr/share"};
  // Order is kept, trailing slashes go, and empty, relative and repeated entries are dropped.
  // "/opt/share/::rel:/usr/share//:/opt/share" thus loses its empty and its relative entry, and
  // the last /opt/share repeats the first once that one's slash is gone, which leaves two folders.
  // The defaults apply only when no entry survives.
  const struct {
    std::optional<std::string> value;
    List folders;
  } cases[] = {
      {std::nullopt, defaults},
      {"", defaults},
      {":::", defaults},
      {"rel/share:also-rel", defaults},
      {"/opt/share", {"/opt/share"}},
      {"/opt/share/::rel:/usr/share//:/opt/share", {"/opt/share", "/usr/share"}},
      {"/", {"/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    // Unset leaves the variable out of the environment altogether, which is a different case from
    // one set to an empty string.
    auto env = c.value ? fakeEnv({{"XDG_DATA_DIRS", *c.value}}) : fakeEnv({});
    EXPECT_EQ(zd::os::systemDataFolders(env), c.folders);
  }
}

TEST(OsFolders, UserDirsEntryForms) {
  const std::string home = "/home/u";
  using namespace std::string_literals;
  struct Case {
    // A std::string, because some cases hold a NUL that would end a plain C string early.
    std::string text;
    const char* expected;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
      {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Dl\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"",
       "/home/u/Schreibtisch"},
      {"XDG_DESKTOP_DIR=\"/data/desk top\"\n", "/data/desk top"},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/u"},
      {"XDG_DESKTOP_DIR=\"$HOME/a\\\"b\\$c\"\n", "/home/u/a\"b$c"},
      // Nothing else is expanded or run: these forms are refused.
      {"XDG_DESKTOP_DIR=\"$(rm -rf /)/x\"\n", ""},
      {"XDG_DESKTOP_DIR=\"${HOME}/x\"\n", ""},
      {"XDG_DESKTOP_DIR=\"relative/x\"\n", ""},
      {"XDG_DESKTOP_DIR=$HOME/unquoted\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/unterminated\n", ""},
      {"XDG_DESKTOP_DIRX=\"$HOME/x\"\n", ""},
      // A NUL or another control character inside the quotes makes the entry invalid (a path
      // cut at the NUL would name another folder); a valid entry before it still counts.
      {"XDG_DESKTOP_DIR=\"$HOME/Desk\0top\"\n"s, ""},
      {"XDG_DESKTOP_DIR=\"/tmp\0/../home/u/Desktop\"\n"s, ""},
      {"XDG_DESKTOP_DIR=\"$HOME/Desk\\\0top\"\n"s, ""},
      {"XDG_DESKTOP_DIR=\"$HOME/a\tb\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/a\rb\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/a\x7f\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/N\x01ew\"\n", "/home/u/Old"},
      {"", ""},
  };
  // PrintToString writes control characters as escapes, so a failing case can be told from its
  // neighbours.
  for (const Case& c : cases)
    EXPECT_EQ(zd::os::parseUserDirsEntry(c.text, "XDG_DESKTOP_DIR", home), c.expected)
        << testing::PrintToString(c.text);
}

TEST(OsFolders, DesktopFromUserDirsFileElseDefault) {
  TempDir dir;
  auto env = fakeEnv({{"HOME", dir.str()}});
  EXPECT_EQ(zd::os::desktopFolder(env), dir.str() + "/Desktop");
  dir.write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  EXPECT_EQ(zd::os::desktopFolder(env), dir.str() + "/Bureau");
  // Without HOME the answer may depend on the machine, so only the link is checked: the desktop is
  // empty exactly when the home folder is.
  EXPECT_EQ(zd::os::desktopFolder(fakeEnv({})).empty(), zd::os::homeFolder(fakeEnv({})).empty());
}

TEST(OsFolders, ModuleFolderOfTheExecutable) {
  char exe[4096];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  EXPECT_EQ(zd::os::moduleFolder(), std::filesystem::path(exe).parent_path().string());
}

TEST(OsFolders, ModuleFolderOfASharedLibraryIsItsOwnFolder) {
  void* lib = dlopen(ZD_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Probe = const char* (*)();
  auto probe = reinterpret_cast<Probe>(dlsym(lib, "zd_module_probe_folder"));
  ASSERT_NE(probe, nullptr);
  std::string expected = std::filesystem::path(ZD_MODULE_PROBE_PATH).parent_path().string();
  // The returned text belongs to a static string inside the library, so it must be compared before
  // dlclose.
  EXPECT_EQ(probe(), expected);
  dlclose(lib);
}

TEST(OsFolders, MakeFoldersCreatesParents) {
  TempDir dir;
  std::string deep = dir.str() + "/a/b/c";
  EXPECT_TRUE(zd::os::makeFolders(deep));
  EXPECT_TRUE(zd::os::makeFolders(deep));  // an existing folder is fine
  struct stat st {};
  ASSERT_EQ(stat(deep.c_str(), &st), 0);
  // The mask drops the file type bits; the new folder must be open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  dir.write("file", "x");
  // A plain file is in the way, first as the folder itself and then as its parent.
  EXPECT_FALSE(zd::os::makeFolders(dir.str() + "/file"));
  EXPECT_FALSE(zd::os::makeFolders(dir.str() + "/file/sub"));
}

TEST(OsFolders, KeyFileKeepsTheThreeCasesApart) {
  TempDir dir;
  // HOME leads nowhere, so the key file can only be found through XDG_CONFIG_HOME.
  auto env = fakeEnv({{"HOME", "/nonexistent"}, {"XDG_CONFIG_HOME", dir.str()}});
  std::string value = "unchanged";
  EXPECT_EQ(zd::os::readKeyFileValue(env, "Vendor/Product", "SAPATH", value),
            zd::os::KeyLookup::KeyMissing);

  // The file exists but nothing follows the equals sign, which counts as a missing value and
  // leaves the caller's string untouched.
  dir.write("Vendor/Product.key", "OTHER=/x\nSAPATH=\n");
  EXPECT_EQ(zd::os::readKeyFileValue(env, "Vendor/Product", "SAPATH", value),
            zd::os::KeyLookup::ValueMissing);
  EXPECT_EQ(value, "unchanged");

  // The value runs from the first equals sign to the end of the line: spaces and a later equals
  // sign belong to it, and the carriage return does not.
  dir.write("Vendor/Product.key", "OTHER=/x\nSAPATH=/opt/with space/=sign\r\n");
  EXPECT_EQ(zd::os::readKeyFileValue(env, "Vendor/Product", "SAPATH", value),
            zd::os::KeyLookup::Found);
  EXPECT_EQ(value, "/opt/with space/=sign");

  // A folder where the key file should be is no key.
  std::filesystem::create_directories(dir.path() / "Vendor/Folder.key");
  EXPECT_EQ(zd::os::readKeyFileValue(env, "Vendor/Folder", "SAPATH", value),
            zd::os::KeyLookup::KeyMissing);
}
