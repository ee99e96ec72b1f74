// The writer of the settings file "ZD_Config.cfg": the standalone program stores its window
// geometry and the user's options there when it exits, in the form readSettingsFile reads.
#pragma once
#include <string>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"

// The file's text: fourteen "key;value" lines, each ended by "\n", always in the same order, and
// a fifteenth, "resetMakerId", only while that setting holds a maker id.
// Geometry, topMost, follow and useNoteNumbers are written with six decimals (lastx;833.000000),
// autoSave, showToolTips and filterMIDI as 0 or 1, the rest as decimal integers. Numbers are
// written the same in every locale.
std::string formatSettingsFile(const AppSettings& settings, const NoteNamingSettings& notes);

// Creates the data folder, writes the text to a new file beside the settings file and renames
// it over the old one, so that no reader ever sees half a file and a write that fails (full
// disk, folder not writable) leaves the old file as it was. Writers take turns through a lock on
// the folder and write through one name ("ZD_Config.cfg.tmp"), so that what a killed writer left
// goes with the next write and no other writer's file is touched; a writer that finds no turn
// within half a second writes through a fresh name. A read-only file is left as it is;
// a symbolic link in the file's place is followed and the file it names replaced (the link
// stays); the replaced file keeps its mode. A failure or a skipped write is written to the log
// and gives false.
bool writeSettingsFile(AppFolders& folders, AppLog& log, const AppSettings& settings,
                       const NoteNamingSettings& notes);
// The same with the process-wide folders, log and settings.
bool writeSettingsFile();
