// The settings file as the standalone program writes it: the exact text, the round trip through
// the reader, and a write that fails leaving the old file in place.
#include "app/settings_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/file_lock.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/temp_dir.h"

using zd::test::fakeEnv;
using zd::test::TempDir;

namespace {

std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SettingsHome {
  TempDir dir;
  AppFolders folders{fakeEnv({{"HOME", dir.str()}})};
  AppLog log{folders};
  AppSettings settings;
  NoteNamingSettings notes;

  std::filesystem::path dataFolder() const { return dir.path() / ".local/share/Velmoor"; }
  std::filesystem::path file() const { return dataFolder() / "ZD_Config.cfg"; }
  bool write() { return writeSettingsFile(folders, log, settings, notes); }
  // Every name in the data folder other than the log.
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dataFolder()))
      if (e.path().filename() != "ZDK_log.txt") names.push_back(e.path().filename().string());
    return names;
  }
};

}  // namespace

// The first start's values (a 500 x 303 window at the origin and every option at its default)
// give the file of the fixture, byte for byte.
TEST(SettingsWriter, FirstStartValuesGiveTheGoldenFile) {
  SettingsHome h;
  h.settings.lastx = 500;
  h.settings.lasty = 303;
  ASSERT_TRUE(h.write());
  EXPECT_EQ(fileText(h.file()), fileText(ZD_STANDALONE_TEST_DATA "/settings_first_start.cfg"));
  EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});  // no file left behind
}

TEST(SettingsWriter, EveryValueSurvivesARoundTripThroughTheReader) {
  SettingsHome h;
  AppSettings& s = h.settings;
  s.lastx = 833;
  s.lasty = 505;
  s.lastXPos = 12;
  s.lastYPos = -8;  // a negative top edge keeps its sign
  s.topMost = true;
  s.autoFollow = false;
  s.autoSave = false;
  s.showToolTips = false;
  s.filterMIDI = false;
  s.curDevice = 2;
  s.curJack = 3;
  s.sortBy = 4;
  h.notes.useNoteNumbers = true;
  h.notes.noteNaming = 5;
  ASSERT_TRUE(h.write());
  EXPECT_NE(fileText(h.file()).find("lastYPos;-8.000000\n"), std::string::npos);
  EXPECT_NE(fileText(h.file()).find("topMost;1.000000\n"), std::string::npos);

  AppSettings back;
  NoteNamingSettings backNotes;
  SettingsReadResult r = readSettingsFile(h.folders, back, backNotes);
  ASSERT_TRUE(r.fileRead);
  EXPECT_EQ(back.lastx, 833);
  EXPECT_EQ(back.lasty, 505);
  EXPECT_EQ(back.lastXPos, 12);
  EXPECT_EQ(back.lastYPos, -8);
  EXPECT_TRUE(back.topMost);
  EXPECT_FALSE(back.autoFollow);
  EXPECT_FALSE(back.autoSave);
  EXPECT_FALSE(back.showToolTips);
  EXPECT_FALSE(back.filterMIDI);
  EXPECT_EQ(r.curDevice, 2);
  EXPECT_EQ(r.curJack, 3);
  EXPECT_EQ(back.sortBy, 4);
  EXPECT_TRUE(backNotes.useNoteNumbers);
  EXPECT_EQ(backNotes.noteNaming, 5);
}

// The reset message's maker id: written only when set (the file of a first start keeps its
// fourteen lines), read back when valid, and a line that names no valid id changes nothing.
TEST(SettingsWriter, MakerIdIsKeptOnlyWhenSet) {
  SettingsHome h;
  ASSERT_TRUE(h.write());
  EXPECT_EQ(fileText(h.file()).find("resetMakerId"), std::string::npos);
  h.settings.resetMakerId = 0x00207F;
  ASSERT_TRUE(h.write());
  EXPECT_NE(fileText(h.file()).find("\nresetMakerId;8319\n"), std::string::npos);
  AppSettings back;
  NoteNamingSettings backNotes;
  readSettingsFile(h.folders, back, backNotes);
  EXPECT_EQ(back.resetMakerId, 0x00207F);

  for (const char* bad : {"resetMakerId;128\n", "resetMakerId;-5\n", "resetMakerId;8388608\n"}) {
    h.dir.write(".local/share/Velmoor/ZD_Config.cfg", bad);
    AppSettings kept;
    kept.resetMakerId = 0x000041;
    readSettingsFile(h.folders, kept, backNotes);
    EXPECT_EQ(kept.resetMakerId, 0x000041) << bad;
  }
}

TEST(SettingsWriter, ReplacesTheOldFileWhole) {
  SettingsHome h;
  h.dir.write(".local/share/Velmoor/ZD_Config.cfg", std::string(500, '#') + "\nsortBy;7\n");
  h.settings.sortBy = 1;
  ASSERT_TRUE(h.write());
  const std::string text = fileText(h.file());
  EXPECT_EQ(text, formatSettingsFile(h.settings, h.notes));
}

// A write that cannot be completed keeps the old file, leaves no temporary file behind and says
// so in the log.
TEST(SettingsWriter, AFailedWriteKeepsTheOldFile) {
  const std::string old = "sortBy;3\n";

  {  // the file system takes only a few bytes (as when the disk is full)
    SettingsHome h;
    h.dir.write(".local/share/Velmoor/ZD_Config.cfg", old);
    h.log.appendLogLine("start", nullptr);  // the log exists before the limit
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = h.write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(fileText(h.file()), old);
    EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
  }
  {  // the name is taken by a folder: the rename fails
    SettingsHome h;
    std::filesystem::create_directories(h.file() / "inside");
    EXPECT_FALSE(h.write());
    EXPECT_TRUE(std::filesystem::is_directory(h.file() / "inside"));
    EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
    EXPECT_NE(fileText(h.dataFolder() / "ZDK_log.txt").find("Settings not saved: "),
              std::string::npos);
  }
  {  // the data folder cannot be created: a file stands where it should be
    SettingsHome h;
    h.dir.write(".local/share/Velmoor", "a file");
    EXPECT_FALSE(h.write());
    EXPECT_EQ(fileText(h.dataFolder()), "a file");
  }
}

// A read-only settings file is left as it was (and the log says why); a symbolic link in its
// place stays a link and the file it names is replaced; a replaced file keeps its mode.
TEST(SettingsWriter, ReadOnlyFilesStayAndLinksAreFollowed) {
  namespace fs = std::filesystem;
  const std::string old = "sortBy;3\n";
  {
    SettingsHome h;
    h.dir.write(".local/share/Velmoor/ZD_Config.cfg", old);
    fs::permissions(h.file(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(h.write());
    EXPECT_EQ(fileText(h.file()), old);
    EXPECT_EQ(fs::status(h.file()).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
    EXPECT_NE(fileText(h.dataFolder() / "ZDK_log.txt").find("read-only"), std::string::npos);
  }
  {
    SettingsHome h;
    h.dir.write("dotfiles/zandrel.cfg", old);
    const fs::path target = h.dir.path() / "dotfiles/zandrel.cfg";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::create_directories(h.dataFolder());
    fs::create_symlink("../../../dotfiles/zandrel.cfg", h.file());
    h.settings.sortBy = 2;
    ASSERT_TRUE(h.write());
    EXPECT_TRUE(fs::is_symlink(h.file()));
    EXPECT_EQ(fileText(target), formatSettingsFile(h.settings, h.notes));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(target.parent_path()))
      beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"zandrel.cfg"});  // no temporary file left
  }
  {  // a link that leads nowhere: nothing is written, the link stays
    SettingsHome h;
    fs::create_directories(h.dataFolder());
    fs::create_symlink(h.dir.path() / "missing/zandrel.cfg", h.file());
    EXPECT_FALSE(h.write());
    EXPECT_TRUE(fs::is_symlink(h.file()));
  }
}

// A writer killed between its new file and the rename (here by the file-size signal while it
// writes) leaves the old file whole, and the next write takes away what it left.
TEST(SettingsWriter, WhatAKilledWriterLeftGoesWithTheNextWrite) {
  SettingsHome h;
  const std::string old = "sortBy;3\n";
  h.dir.write(".local/share/Velmoor/ZD_Config.cfg", old);
  h.settings.sortBy = 5;
  for (int kill = 0; kill < 3; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);
      rlimit tight{};
      getrlimit(RLIMIT_FSIZE, &tight);
      tight.rlim_cur = 40;
      setrlimit(RLIMIT_FSIZE, &tight);
      std::signal(SIGXFSZ, SIG_DFL);
      h.write();
      _exit(0);  // not reached: the write is cut off by the signal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(fileText(h.file()), old);
  }
  ASSERT_TRUE(h.write());
  EXPECT_EQ(fileText(h.file()), formatSettingsFile(h.settings, h.notes));
  EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
}

// A writer in its turn (another program holding the folder's lock, its new file beside the
// settings file) keeps its file: a write meanwhile goes through a file of its own, and only a
// write in a later turn takes the file away.
TEST(SettingsWriter, AWriterInItsTurnKeepsItsFile) {
  SettingsHome h;
  h.dir.write(".local/share/Velmoor/ZD_Config.cfg", "sortBy;3\n");
  const std::filesystem::path live = h.dataFolder() / "ZD_Config.cfg.tmp";
  {
    zd::os::FileLock turn;
    ASSERT_EQ(turn.tryTake(h.dataFolder().string()), zd::os::FileLock::Take::Taken);
    h.dir.write(".local/share/Velmoor/ZD_Config.cfg.tmp", "lastx;8");
    h.settings.sortBy = 6;
    ASSERT_TRUE(h.write());
    EXPECT_EQ(fileText(h.file()), formatSettingsFile(h.settings, h.notes));
    EXPECT_EQ(fileText(live), "lastx;8");
    std::vector<std::string> names = h.folderNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ZD_Config.cfg", "ZD_Config.cfg.tmp"}));
  }
  // Its program ended without the rename: the file is left over now.
  h.settings.sortBy = 7;
  ASSERT_TRUE(h.write());
  EXPECT_EQ(fileText(h.file()), formatSettingsFile(h.settings, h.notes));
  EXPECT_EQ(h.folderNames(), std::vector<std::string>{"ZD_Config.cfg"});
}
