// The user's preferences: the settings file "ZD_Config.cfg" in the data folder as both programs
// read it, the values it sets, and the note-naming settings that note fields follow.
#pragma once
#include <atomic>
#include <cstdint>

#include "app/app_folders.h"

// Process-wide preferences. Several threads read them (the decoder on the I/O thread follows
// `autoFollow`), so each is atomic.
struct AppSettings {
  std::atomic<int32_t> lastx{0};     // standalone window width
  std::atomic<int32_t> lasty{0};     // standalone window height
  std::atomic<int32_t> lastXPos{0};  // standalone window left edge
  std::atomic<int32_t> lastYPos{0};  // standalone window top edge
  std::atomic<bool> topMost{false};
  std::atomic<bool> autoFollow{true};  // follow the box and input the user touches
  std::atomic<bool> autoSave{true};
  std::atomic<bool> showToolTips{true};
  std::atomic<bool> filterMIDI{true};
  std::atomic<int32_t> sortBy{0};  // order of the snapshot list
  // The last "curDevice" (-1..3) and "curJack" (0..3) values read; the current box and input
  // themselves belong to the device link, which takes them from readSettingsFile's result.
  std::atomic<int32_t> curDevice{0};
  std::atomic<int32_t> curJack{0};
  // The maker's three-byte manufacturer id that the standalone program's reset message carries,
  // packed first byte highest (00 20 7F is 0x00207F); -1 while none is set. Each byte is a MIDI
  // data byte (0 to 0x7F).
  std::atomic<int32_t> resetMakerId{-1};
};

// Whether a packed manufacturer id is one resetMakerId may hold.
bool isValidResetMakerId(int32_t packed);

AppSettings& appSettings();

// How note fields show notes: the octave number of middle C and whether plain note numbers are
// shown instead of names. Bit 0 of `changed` is set by every writer; the editor's idle clears
// it and shows the note fields again.
struct NoteNamingSettings {
  std::atomic<int32_t> noteNaming{3};  // 2..5
  std::atomic<bool> useNoteNumbers{false};
  std::atomic<int32_t> changed{0};
};

NoteNamingSettings& noteNamingSettings();

// useNoteNumbers = !useNoteNumbers, and bit 0 of changed set.
void toggleUseNoteNumbers();

// What one reading of the settings file found beyond the values it stored.
struct SettingsReadResult {
  bool fileRead = false;      // the file was read
  bool hasCurDevice = false;  // a valid "curDevice" line was applied
  int32_t curDevice = 0;
  bool hasCurJack = false;  // a valid "curJack" line was applied
  int32_t curJack = 0;
};

// Creates the data folder, then reads the settings file into the process-wide values. Values
// whose keys are absent keep what they had. Lines are "key;value"; reading stops at a line of
// 63 or more characters and at the end of the file (a last line without its newline is not
// applied). Numbers are read the same in every locale. Only a regular file is read (its first
// MiB), and without waiting: a pipe, a device or a folder of the name reads as no file.
SettingsReadResult readSettingsFile();
SettingsReadResult readSettingsFile(AppFolders& folders, AppSettings& settings,
                                    NoteNamingSettings& notes);
