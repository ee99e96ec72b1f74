// Where a box's firmware file and its key are found: the user's own folder first, the install
// folder when its value names one, then the shared folders; and what the firmware page says
// when none holds the file.
#include "firmware/firmware_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

namespace {

using zd::test::fakeEnv;
using zd::test::TempDir;

constexpr int kZdx = 515;  // "ZDX/RED.hex"
constexpr int kZd = 513;   // named by colour: 3 is "ZD/YELLOW.hex"

// A home with the user's data folder, an install folder named by the install value and two
// shared data folders, all below one temporary folder.
struct FirmwareHome {
  explicit FirmwareHome(bool installNamed = true) {
    if (installNamed)
      dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=" + dir.str() + "/install\n");
    folders = std::make_unique<AppFolders>(fakeEnv(
        {{"HOME", dir.str()}, {"XDG_DATA_DIRS", dir.str() + "/local:" + dir.str() + "/share"}}));
  }
  std::string path(const std::string& relative) const { return dir.str() + "/" + relative; }

  TempDir dir;
  std::unique_ptr<AppFolders> folders;
};

constexpr const char* kUser = ".local/share/Velmoor/firmware/";
constexpr const char* kInstall = "install/";
constexpr const char* kLocal = "local/zandrel/firmware/";
constexpr const char* kShared = "share/zandrel/firmware/";

TEST(FirmwareFolders, TheFirstFolderHoldingTheFileWins) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // written, relative to the home
    int typeCode, colour;
    std::string found;  // relative; "" none
  };
  const std::string zdx = "ZDX/RED.hex";
  const Case cases[] = {
      {"only shared", {kShared + zdx}, kZdx, 0, kShared + zdx},
      {"the earlier shared folder first", {kShared + zdx, kLocal + zdx}, kZdx, 0, kLocal + zdx},
      {"install before shared", {kShared + zdx, kInstall + zdx}, kZdx, 0, kInstall + zdx},
      {"the user's own before all",
       {kShared + zdx, kInstall + zdx, kUser + zdx},
       kZdx,
       0,
       kUser + zdx},
      {"another model's file is not taken", {kUser + std::string("ZDT/RED.hex")}, kZdx, 0, ""},
      {"the colour names the file",
       {kShared + std::string("ZD/YELLOW.hex")},
       kZd,
       3,
       kShared + std::string("ZD/YELLOW.hex")},
      {"a colour past the files finds nothing", {kShared + std::string("ZD/RED.hex")}, kZd, 7, ""},
      {"no model, nothing", {kShared + zdx}, 600, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirmwareHome h;
    for (const std::string& f : c.files) h.dir.write(f, "x");
    EXPECT_EQ(findFirmwareFile(*h.folders, c.typeCode, c.colour),
              c.found.empty() ? "" : h.path(c.found));
  }
}

TEST(FirmwareFolders, AFolderOrAnUnreadableFileIsPassedOver) {
  FirmwareHome h;
  std::filesystem::create_directories(h.dir.path() / kUser / "ZDX/RED.hex");  // a folder
  h.dir.write(std::string(kLocal) + "ZDX/RED.hex", "x");
  std::filesystem::permissions(h.dir.path() / kLocal / "ZDX/RED.hex", std::filesystem::perms::none);
  h.dir.write(std::string(kShared) + "ZDX/RED.hex", "x");
  const std::string found = findFirmwareFile(*h.folders, kZdx, 0);
  if (::geteuid() == 0) {  // root reads whatever the mode says
    EXPECT_EQ(found, h.path(kLocal) + "ZDX/RED.hex");
  } else {
    EXPECT_EQ(found, h.path(kShared) + "ZDX/RED.hex");
  }
}

TEST(FirmwareFolders, TheInstallFolderCountsOnlyWhenItsValueNamesIt) {
  // Without the value the install folder is the program's own folder: no firmware folder.
  FirmwareHome h(false);
  for (const std::string& folder : h.folders->firmwareFolders())
    EXPECT_FALSE(folder.starts_with(h.path(kInstall))) << folder;
  h.dir.write(std::string(kShared) + "ZDX/RED.hex", "x");
  EXPECT_EQ(findFirmwareFile(*h.folders, kZdx, 0), h.path(kShared) + "ZDX/RED.hex");
}

TEST(FirmwareFolders, TheKeyOfTheFilesFolderElseTheFirstFolders) {
  const std::string file = std::string(kUser) + "ZDX/RED.hex";
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string firmware;  // the file the key is for; "" none
    std::string found;
  };
  const Case cases[] = {
      {"in the file's own firmware folder",
       {std::string(kShared) + "firmware.key", std::string(kUser) + "firmware.key"},
       file,
       std::string(kUser) + "firmware.key"},
      {"none in the file's folder: the shared one",
       {std::string(kShared) + "firmware.key"},
       file,
       std::string(kShared) + "firmware.key"},
      {"one in the model's folder beside the file is not read",
       {std::string(kUser) + "ZDX/firmware.key"},
       file,
       ""},
      {"in a shared file's folder, though the user has one",
       {std::string(kUser) + "firmware.key", std::string(kShared) + "firmware.key"},
       std::string(kShared) + "ZDX/RED.hex",
       std::string(kShared) + "firmware.key"},
      {"no file: the first folder's",
       {std::string(kShared) + "firmware.key", std::string(kInstall) + "firmware.key"},
       "",
       std::string(kInstall) + "firmware.key"},
      {"no key anywhere", {}, file, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirmwareHome h;
    for (const std::string& k : c.keys) h.dir.write(k, "key");
    EXPECT_EQ(findFirmwareKey(*h.folders, c.firmware.empty() ? "" : h.path(c.firmware)),
              c.found.empty() ? "" : h.path(c.found));
  }
}

TEST(FirmwareFolders, TheMissingTextNamesTheFileAndBothFolders) {
  {
    // No shared folder exists: the last one is named, where the package puts its files.
    FirmwareHome h;
    EXPECT_EQ(missingFirmwareText(*h.folders, kZdx, 0),
              "Firmware file ZDX/RED.hex is missing\nPut it in ~/.local/share/Velmoor/firmware "
              "or " +
                  h.path("share/zandrel/firmware"));
    // The first shared folder that exists is named.
    std::filesystem::create_directories(h.dir.path() / kLocal);
    EXPECT_EQ(missingFirmwareText(*h.folders, kZd, 3),
              "Firmware file ZD/YELLOW.hex is missing\nPut it in ~/.local/share/Velmoor/firmware "
              "or " +
                  h.path("local/zandrel/firmware"));
    EXPECT_EQ(missingFirmwareText(*h.folders, kZd, 7), "No firmware file for this device");
  }
  {
    // A data folder outside the home is written out whole.
    TempDir dir;
    AppFolders folders(fakeEnv(
        {{"HOME", "/home/nobody"}, {"XDG_DATA_HOME", dir.str()}, {"XDG_DATA_DIRS", "/usr/share"}}));
    EXPECT_EQ(missingFirmwareText(folders, kZdx, 0),
              "Firmware file ZDX/RED.hex is missing\nPut it in " + dir.str() +
                  "/Velmoor/firmware or /usr/share/zandrel/firmware");
  }
}

}  // namespace
