/*
 * Checks how the settings file is read: which lines count, how their text becomes numbers and
 * flags, and what stays untouched when a line or the whole file is unusable. Most tests build a
 * SettingsHome, whose fake environment puts the data folder inside a temporary directory, write a
 * file there, run readSettingsFile, and compare the settings, the note naming and the returned
 * result. The last test needs no file and works on the process-wide note naming instead, so it has
 * to put back the value it flips.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "tests/support/app_fake_env.h"
#include "tests/support/pipe_deadline.h"
#include "tests/support/temp_dir.h"

using zd::test::fakeEnv;
using zd::test::TempDir;

namespace {

// The member order matters: folders is initialised from dir.str(), so dir must be declared, and
// thus built, before it.
struct SettingsHome {
  TempDir dir;
  AppFolders folders{fakeEnv({{"HOME", dir.str()}})};
  AppSettings settings;
  NoteNamingSettings notes;

  // Replaces the file but does not reset settings or notes, so a second call on the same object
  // shows what a file leaves alone.
  SettingsReadResult read(const std::string& content) {
    dir.write(".local/share/Velmoor/ZD_Config.cfg", content);
    return readSettingsFile(folders, settings, notes);
  }
};

}  // namespace

// Later tests lean on these values to tell an applied line from an ignored one. For example,
// autoFollow starts true, so finding it false proves that a line took effect.
TEST(Settings, DefaultsBeforeAnyFile) {
  AppSettings s;
  NoteNamingSettings n;
  EXPECT_EQ(s.lastx, 0);
  EXPECT_FALSE(s.topMost);
  EXPECT_TRUE(s.autoFollow);
  EXPECT_TRUE(s.autoSave);
  EXPECT_TRUE(s.showToolTips);
  EXPECT_TRUE(s.filterMIDI);
  EXPECT_EQ(s.sortBy, 0);
  EXPECT_EQ(n.noteNaming, 3);
  EXPECT_FALSE(n.useNoteNumbers);
  EXPECT_EQ(n.changed, 0);
}

// Calls readSettingsFile directly, because the helper's write would create the very folder and
// file whose absence is tested here.
TEST(Settings, CreatesTheDataFolderAndToleratesAMissingFile) {
  SettingsHome h;
  SettingsReadResult r = readSettingsFile(h.folders, h.settings, h.notes);
  EXPECT_FALSE(r.fileRead);
  struct stat st {};
  EXPECT_EQ(stat((h.dir.str() + "/.local/share/Velmoor").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(h.settings.autoFollow);
  EXPECT_EQ(h.notes.noteNaming, 3);
}

// A pipe in the settings file's place is no settings file: the reading returns at once, though
// no program holds the pipe's other end, and every value keeps its default.
TEST(Settings, APipeInTheFilesPlaceReadsAsNoFile) {
  SettingsHome h;
  // The folder is made by hand, since mkfifo does not create missing parents and the reading has
  // not run yet.
  std::filesystem::create_directories(h.dir.path() / ".local/share/Velmoor");
  const std::string pipe = h.dir.str() + "/.local/share/Velmoor/ZD_Config.cfg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  SettingsReadResult r;
  // Opening a pipe for reading normally blocks until some program opens it for writing, which is
  // the wait this call would expose.
  EXPECT_TRUE(zd::test::endsBesidePipe(pipe, zd::test::PipeUse::Reads, [&] {
    r = readSettingsFile(h.folders, h.settings, h.notes);
  })) << "the reading waited on the pipe";
  EXPECT_FALSE(r.fileRead);
  EXPECT_FALSE(h.settings.topMost);
  EXPECT_EQ(h.settings.lastx, 0);
  EXPECT_TRUE(h.settings.autoFollow);
  EXPECT_EQ(h.notes.noteNaming, 3);
}

// The flags are all given the opposite of their defaults, so none can pass by being skipped.
// Numbers come both with six decimals and bare, and both forms must read alike.
TEST(Settings, ReadsWhatTheWriterWrites) {
  SettingsHome h;
  SettingsReadResult r = h.read(
      "lastx;833.000000\nlasty;505.000000\nlastXPos;12.000000\nlastYPos;-8.000000\n"
      "topMost;1.000000\nfollow;0.000000\nuseNoteNumbers;1.000000\nautoSave;0\n"
      "showToolTips;0\nfilterMIDI;0\ncurDevice;2\ncurJack;3\nsortBy;1\nnoteNaming;5\n");
  EXPECT_TRUE(r.fileRead);
  EXPECT_EQ(h.settings.lastx, 833);
  EXPECT_EQ(h.settings.lasty, 505);
  EXPECT_EQ(h.settings.lastXPos, 12);
  EXPECT_EQ(h.settings.lastYPos, -8);
  EXPECT_TRUE(h.settings.topMost);
  EXPECT_FALSE(h.settings.autoFollow);
  EXPECT_TRUE(h.notes.useNoteNumbers);
  EXPECT_FALSE(h.settings.autoSave);
  EXPECT_FALSE(h.settings.showToolTips);
  EXPECT_FALSE(h.settings.filterMIDI);
  EXPECT_TRUE(r.hasCurDevice);
  EXPECT_EQ(r.curDevice, 2);
  EXPECT_EQ(h.settings.curDevice, 2);
  EXPECT_TRUE(r.hasCurJack);
  EXPECT_EQ(r.curJack, 3);
  EXPECT_EQ(h.settings.sortBy, 1);
  EXPECT_EQ(h.notes.noteNaming, 5);
  // Only bit 0 is looked at. The file sets both useNoteNumbers and noteNaming, so this does not
  // tell which of them raised it.
  EXPECT_EQ(h.notes.changed & 1, 1);
}

// Flags do not share one threshold: 0.3 leaves follow on but turns autoSave off, which is on again
// at 0.51. Integers are cut toward zero, so -12.9 gives -12 and 4.9 gives 4. Cases that start with
// lastx;5 separate a second line read as 0 from one that is ignored: -1e-400 is too small for a
// double and gives 0, while 0.001e311 is 1e308, which fits a double but neither a float nor an
// int, so the 5 stays.
TEST(Settings, ValueConversions) {
  struct Case {
    const char* line;
    // The lambdas capture nothing, so they convert to this plain function pointer. Those that
    // return a flag itself call load(), because their return type is deduced and an atomic cannot
    // be copied out.
    bool (*check)(const AppSettings&, const NoteNamingSettings&);
  } cases[] = {
      {"follow;0\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      {"follow;0.3\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.autoFollow.load(); }},
      {"autoSave;0.3\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoSave; }},
      {"autoSave;0.51\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.autoSave.load(); }},
      {"noteNaming;4.9\n",
       [](const AppSettings&, const NoteNamingSettings& n) { return n.noteNaming == 4; }},
      {"noteNaming;6\n",
       [](const AppSettings&, const NoteNamingSettings& n) {
         // A refused value must not raise a change mark either. Across these tests 2, 4 and 5 are
         // accepted, while 1 and 6 leave the default 3.
         return n.noteNaming == 3 && n.changed == 0;
       }},
      {"noteNaming;1\n",
       [](const AppSettings&, const NoteNamingSettings& n) { return n.noteNaming == 3; }},
      {"lastx;-12.9\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == -12; }},
      {"lastx;  7.5e2xyz\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 750; }},
      {"lastx;+4\n", [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 4; }},
      {"lastx;.5\n", [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      {"sortBy;2 trailing;ignored\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.sortBy == 2; }},
      // A line holding the key, a blank, a semicolon and the value.
      {"follow ;0\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      {";;topMost;;1\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.topMost.load(); }},
      // Not a number counts as 0.
      {"topMost;abc\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.topMost; }},
      {"follow;-\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      {"follow;inf\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      {"follow;0x10\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      // Numbers beyond a float or an int are ignored, not wrapped.
      {"follow;1e400\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.autoFollow.load(); }},
      {"lastx;3e9\n", [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      // A number too small for a double reads as 0, as any other number that rounds to 0.
      {"follow;1e-400\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return !s.autoFollow; }},
      {"lastx;5\nlastx;-1e-400\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      {"lastx;5\nlastx;0.000000000000000000000000000000000000001e-300x\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      {"lastx;5\nlastx;100000000000000000000000000000000000000000000000e-500\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      {"lastx;5\nlastx;0.001e311\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 5; }},
      {"lastx;1e39\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lastx == 0; }},
      // Keys are exact; a key without a value is no setting.
      {"TopMost;1\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.topMost; }},
      {"topMost\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.topMost; }},
      {"topMost;\n", [](const AppSettings& s, const NoteNamingSettings&) { return !s.topMost; }},
      {"topMost 1\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.topMost.load(); }},
      {"unknown;5\nlasty;9\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lasty == 9; }},
      {"lasty;1\nlasty;2\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lasty == 2; }},
      {"lasty;4\r\n", [](const AppSettings& s, const NoteNamingSettings&) { return s.lasty == 4; }},
      {"\n\n  \nlasty;5\n",
       [](const AppSettings& s, const NoteNamingSettings&) { return s.lasty == 5; }},
  };
  for (const Case& c : cases) {
    // A fresh home for each line, so that no value carries over from the case before.
    SettingsHome h;
    h.read(c.line);
    EXPECT_TRUE(c.check(h.settings, h.notes)) << c.line;
  }
}

TEST(Settings, NumbersIgnoreTheProcessLocale) {
  // A host may switch to a locale whose decimal separator is a comma.
  const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"};
  // Copied into a string at once, because a later setlocale call may overwrite the storage the
  // returned pointer refers to.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* name : locales) {
    // A locale that is not installed makes setlocale return null and change nothing, so it is
    // skipped rather than failed.
    if (!std::setlocale(LC_ALL, name)) continue;
    SettingsHome h;
    h.read("autoSave;0.6\nnoteNaming;4.9\nlastx;12.75\n");
    // This is the telling value: a parser that stopped at the point would read 0.6 as 0 and turn
    // autoSave off, while 4.9 and 12.75 come out as 4 and 12 either way.
    EXPECT_TRUE(h.settings.autoSave) << name;
    EXPECT_EQ(h.notes.noteNaming, 4) << name;
    EXPECT_EQ(h.settings.lastx, 12) << name;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow; the
  // EXPECT checks above do not end the test early.
  std::setlocale(LC_ALL, previous.c_str());
}

// The box may be -1 to 3 and the input 0 to 3, tested after the fraction is cut off: -1.5 becomes
// -1 and passes as a box, and -0.5 becomes 0 and passes as an input.
TEST(Settings, CurrentBoxAndInputAreRangeChecked) {
  struct Case {
    const char* content;
    bool hasDevice;
    int device;
    bool hasJack;
    int jack;
  } cases[] = {
      {"curDevice;1.7\ncurJack;3\n", true, 1, true, 3},
      {"curDevice;-1\ncurJack;0\n", true, -1, true, 0},
      {"curDevice;4\ncurJack;4\n", false, 0, false, 0},
      {"curDevice;-2\ncurJack;-1\n", false, 0, false, 0},
      {"curDevice;-1.5\ncurJack;-0.5\n", true, -1, true, 0},  // truncated toward zero first
      {"curDevice;999999\ncurJack;1e30\n", false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SettingsHome h;
    // Both start at 2, which no accepted case uses, so a 2 afterwards means the value from the
    // file was refused.
    h.settings.curDevice = 2;
    h.settings.curJack = 2;
    SettingsReadResult r = h.read(c.content);
    EXPECT_EQ(r.hasCurDevice, c.hasDevice) << c.content;
    EXPECT_EQ(r.hasCurJack, c.hasJack) << c.content;
    EXPECT_EQ(h.settings.curDevice, c.hasDevice ? c.device : 2) << c.content;
    EXPECT_EQ(h.settings.curJack, c.hasJack ? c.jack : 2) << c.content;
    // The result's number is compared only when its flag is set; without the flag it carries no
    // meaning for this test.
    if (c.hasDevice) {
      EXPECT_EQ(r.curDevice, c.device) << c.content;
    }
    if (c.hasJack) {
      EXPECT_EQ(r.curJack, c.jack) << c.content;
    }
  }
}

TEST(Settings, ReadingStopsAtALongLineAndAtTheEnd) {
  // A line of 70 characters ends the reading; earlier lines stay applied.
  {
    SettingsHome h;
    h.read("lastx;10\n" + std::string(70, 'x') + "\nlasty;20\n");
    EXPECT_EQ(h.settings.lastx, 10);
    EXPECT_EQ(h.settings.lasty, 0);
  }
  // 62 characters fit, 63 do not.
  {
    SettingsHome h;
    // Six characters of key and semicolon, 55 zeros and the 7 make 62. The 7 comes last, so a line
    // cut short would read as 0.
    std::string fits = "lastx;" + std::string(56 - 1, '0') + "7";
    ASSERT_EQ(fits.size(), 62u);
    h.read(fits + "\nlasty;3\n");
    EXPECT_EQ(h.settings.lastx, 7);
    EXPECT_EQ(h.settings.lasty, 3);
  }
  {
    SettingsHome h;
    std::string tooLong = "lastx;" + std::string(56, '0') + "7";
    ASSERT_EQ(tooLong.size(), 63u);
    h.read(tooLong + "\nlasty;3\n");
    // The line that is too long is not applied in part, and the lasty line after it is never
    // reached.
    EXPECT_EQ(h.settings.lastx, 0);
    EXPECT_EQ(h.settings.lasty, 0);
  }
  // A last line without its newline is not applied.
  {
    SettingsHome h;
    h.read("sortBy;1\nsortBy;2");
    EXPECT_EQ(h.settings.sortBy, 1);
  }
  // Keys absent from the file keep their values, also over a second reading.
  {
    SettingsHome h;
    h.read("topMost;1\nnoteNaming;2\n");
    // The second file names neither topMost nor noteNaming, so both must survive from the first
    // one.
    h.read("lastx;5\n");
    EXPECT_TRUE(h.settings.topMost);
    EXPECT_EQ(h.notes.noteNaming, 2);
    EXPECT_EQ(h.settings.lastx, 5);
  }
  // A line cut by a NUL byte is read up to it.
  {
    SettingsHome h;
    // The length is passed because a string built from the bare literal would end at the NUL: 7
    // characters, the NUL, then 2 and 9 more make 19. The 9 behind the NUL is dropped, giving 8
    // and not 89, and reading goes on with the next line.
    h.read(
        std::string("lasty;8\0"
                    "9\nsortBy;3\n",
                    19));
    EXPECT_EQ(h.settings.lasty, 8);
    EXPECT_EQ(h.settings.sortBy, 3);
  }
}

TEST(Settings, ToggleUseNoteNumbers) {
  NoteNamingSettings& n = noteNamingSettings();
  bool before = n.useNoteNumbers;
  // Cleared first, so that bit 0 found below can only come from the toggle.
  n.changed = 0;
  toggleUseNoteNumbers();
  EXPECT_EQ(n.useNoteNumbers, !before);
  EXPECT_EQ(n.changed & 1, 1);
  // The second toggle also restores the shared setting for whatever runs later in the process.
  toggleUseNoteNumbers();
  EXPECT_EQ(n.useNoteNumbers, before);
}
