#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/app_open_recorder.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

using zd::test::fakeEnv;
using zd::test::TempDir;

namespace {

std::string get(AppFolders& f, void (AppFolders::*which)(char*, size_t)) {
  char buffer[kPathCapacity];
  (f.*which)(buffer, sizeof buffer);
  return buffer;
}

// A home folder with the XDG defaults below it.
struct Home {
  TempDir dir;
  AppFolders folders{fakeEnv({{"HOME", dir.str()}})};
  std::string config() const { return dir.str() + "/.config"; }
  void writeKey(const std::string& content) const {
    dir.write(".config/Velmoor/MIDI Zandrel.key", content);
  }
};

}  // namespace

TEST(AppFolders, DataAndDesktopFollowXdg) {
  TempDir dir;
  AppFolders folders(fakeEnv({{"HOME", dir.str()}, {"XDG_DATA_HOME", dir.str() + "/data"}}));
  EXPECT_EQ(get(folders, &AppFolders::appDataFolder), dir.str() + "/data/Velmoor");
  EXPECT_EQ(get(folders, &AppFolders::desktopFolder), dir.str() + "/Desktop");

  AppFolders defaults(fakeEnv({{"HOME", dir.str()}}));
  EXPECT_EQ(get(defaults, &AppFolders::appDataFolder), dir.str() + "/.local/share/Velmoor");
}

TEST(AppFolders, InstallFolderThreeCases) {
  Home home;
  const std::string module = get(home.folders, &AppFolders::moduleFolder);
  ASSERT_FALSE(module.empty());

  // Key and value present: the value, cached.
  {
    Home h;
    h.writeKey("SAPATH=/opt/velmoor/zandrel\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), "/opt/velmoor/zandrel");
    h.writeKey("SAPATH=/elsewhere\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), "/opt/velmoor/zandrel");
  }
  // Key without the value: the module folder every time, nothing cached, so a value added later
  // is found.
  {
    Home h;
    h.writeKey("OTHER=1\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), module);
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), module);
    h.writeKey("SAPATH=/opt/later\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), "/opt/later");
  }
  // No key: the module folder, cached for the process.
  {
    Home h;
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), module);
    h.writeKey("SAPATH=/opt/too/late\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), module);
  }
  // A value that does not fit the 255-byte value buffer counts as missing.
  {
    Home h;
    h.writeKey("SAPATH=/" + std::string(254, 'x') + "\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), module);
    h.writeKey("SAPATH=/" + std::string(253, 'x') + "\n");
    EXPECT_EQ(get(h.folders, &AppFolders::installFolder), "/" + std::string(253, 'x'));
  }
}

TEST(AppFolders, FirmwareFoldersUserFirstThenNamedInstallThenShared) {
  using List = std::vector<std::string>;
  // No install value: the module folder (beside the program) is no firmware folder.
  {
    Home h;
    EXPECT_EQ(h.folders.firmwareFolders(),
              (List{h.dir.str() + "/.local/share/Velmoor/firmware",
                    "/usr/local/share/zandrel/firmware", "/usr/share/zandrel/firmware"}));
  }
  // An install value: searched after the user's own folder.
  {
    TempDir dir;
    dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=/opt/zandrel\n");
    AppFolders folders(fakeEnv({{"HOME", dir.str()},
                                {"XDG_DATA_HOME", dir.str() + "/data"},
                                {"XDG_DATA_DIRS", "/opt/share:/:rel"}}));
    EXPECT_EQ(folders.firmwareFolders(),
              (List{dir.str() + "/data/Velmoor/firmware", "/opt/zandrel",
                    "/opt/share/zandrel/firmware", "/zandrel/firmware"}));
  }
}

TEST(AppFolders, CopiesAreBoundedAndTerminated) {
  TempDir dir;
  // A data folder of exactly 259 characters.
  std::string base = dir.str() + "/";
  base += std::string(259 - base.size() - std::strlen("/Velmoor"), 'd');
  AppFolders folders(fakeEnv({{"HOME", dir.str()}, {"XDG_DATA_HOME", base}}));
  std::string expected = base + "/Velmoor";
  ASSERT_EQ(expected.size(), 259u);

  char exact[260];
  std::memset(exact, '#', sizeof exact);
  folders.appDataFolder(exact, sizeof exact);
  EXPECT_EQ(std::string(exact), expected);

  char small[8];
  std::memset(small, '#', sizeof small);
  folders.appDataFolder(small, sizeof small);
  EXPECT_EQ(std::string(small), expected.substr(0, 7));

  folders.appDataFolder(nullptr, 0);  // only fills the cache
  char none[1] = {'#'};
  folders.appDataFolder(none, 0);
  EXPECT_EQ(none[0], '#');

  // One character more does not fit: no folder rather than a cut one.
  AppFolders tooLong(fakeEnv({{"HOME", dir.str()}, {"XDG_DATA_HOME", base + "e"}}));
  EXPECT_EQ(get(tooLong, &AppFolders::appDataFolder), "");
}

TEST(AppFolders, MarkersAreTestedOnce) {
  Home h;
  TempDir install;
  h.writeKey("SAPATH=" + install.str() + "\n");
  install.write("admin.zdk", "");
  install.write("experimental.zdk", "");

  CachedMarker admin("admin.zdk"), autoUpdate("autoUpdate.zdk"), experimental("experimental.zdk");
  EXPECT_TRUE(admin.test(h.folders));
  EXPECT_FALSE(autoUpdate.test(h.folders));
  EXPECT_TRUE(experimental.test(h.folders));

  std::filesystem::remove(install.path() / "admin.zdk");
  install.write("autoUpdate.zdk", "");
  EXPECT_TRUE(admin.test(h.folders));
  EXPECT_FALSE(autoUpdate.test(h.folders));
  EXPECT_TRUE(h.folders.installFileExists("autoUpdate.zdk"));  // the uncached test sees it
  EXPECT_FALSE(h.folders.installFileExists("admin.zdk"));
  EXPECT_FALSE(h.folders.installFileExists(nullptr));
}

// A marker counts only as a regular file: a folder of that name, or a link to one, turns nothing
// on; a link to a regular file does.
TEST(AppFolders, OnlyARegularFileIsAMarker) {
  Home h;
  TempDir install;
  h.writeKey("SAPATH=" + install.str() + "\n");
  std::filesystem::create_directories(install.path() / "admin.zdk");
  std::filesystem::create_directories(install.path() / "folder");
  std::filesystem::create_directory_symlink(install.path() / "folder",
                                            install.path() / "autoUpdate.zdk");
  install.write("file", "");
  std::filesystem::create_symlink(install.path() / "file", install.path() / "experimental.zdk");
  EXPECT_FALSE(h.folders.installFileExists("admin.zdk"));
  EXPECT_FALSE(h.folders.installFileExists("autoUpdate.zdk"));
  EXPECT_TRUE(h.folders.installFileExists("experimental.zdk"));
}

// A file meant for the desktop goes there when the desktop folder exists, else into the data
// folder, which is created when needed.
TEST(AppFolders, DesktopFileFallsBackToTheDataFolder) {
  Home h;
  bool onDesktop = true;
  EXPECT_EQ(h.folders.desktopOrDataFilePath("x.csv", &onDesktop),
            h.dir.str() + "/.local/share/Velmoor/x.csv");
  EXPECT_FALSE(onDesktop);
  EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / ".local/share/Velmoor"));
  std::filesystem::create_directories(h.dir.path() / "Desktop");
  EXPECT_EQ(h.folders.desktopOrDataFilePath("x.csv", &onDesktop), h.dir.str() + "/Desktop/x.csv");
  EXPECT_TRUE(onDesktop);
}

TEST(AppFolders, CopyLogToDesktop) {
  Home h;
  std::filesystem::create_directories(h.dir.path() / "Desktop");
  // Without a log file the desktop gets an empty one.
  h.folders.copyLogToDesktop();
  ASSERT_TRUE(std::filesystem::exists(h.dir.path() / "Desktop/ZDK_log.txt"));
  EXPECT_EQ(h.dir.read("Desktop/ZDK_log.txt"), "");

  std::string log(100000, 'L');
  log[5] = '\0';
  h.dir.write(".local/share/Velmoor/ZDK_log.txt", log);
  h.folders.copyLogToDesktop();
  EXPECT_EQ(h.dir.read("Desktop/ZDK_log.txt"), log);
}

TEST(AppFolders, CopyFileBinary) {
  TempDir dir;
  auto src = dir.write("src.bin", std::string("a\0b\r\n", 5));
  auto dst = dir.write("dst.bin", "old content that is longer");
  copyFileBinary(src.c_str(), dst.c_str());
  EXPECT_EQ(dir.read("dst.bin"), std::string("a\0b\r\n", 5));

  // Onto itself: the file stays whole.
  copyFileBinary(src.c_str(), src.c_str());
  EXPECT_EQ(dir.read("src.bin"), std::string("a\0b\r\n", 5));

  // A missing source still leaves an empty destination.
  copyFileBinary((dir.str() + "/missing").c_str(), dst.c_str());
  EXPECT_TRUE(std::filesystem::exists(dst));
  EXPECT_EQ(dir.read("dst.bin"), "");
}

TEST(AppFolders, RevealOpensTheContainingFolder) {
  zd::test::OpenRecorder recorder;
  auto& opened = recorder.requests();
  revealInExplorer("/home/u/.local/share/Velmoor/ZDK_log.txt");
  revealInExplorer("/top.txt");
  revealInExplorer("no-folder.txt");
  revealInExplorer(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "/home/u/.local/share/Velmoor"}));
  EXPECT_EQ(opened[1], (std::vector<std::string>{"xdg-open", "/"}));
}
