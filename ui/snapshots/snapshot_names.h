// Names of snapshot files. A snapshot is a file "<name>.zdp" (the extension in any case) in its
// family's folder; the list shows it by its name without that extension, dots and all. Names never
// leave the family folder: a name the user types is refused when it is empty, starts with a dot
// (which also covers "." and ".."), or holds a path separator or one of the characters that
// other systems refuse in file names (\ / : ? " < > |).
#pragma once
#include <ctime>
#include <string>
#include <string_view>

inline constexpr std::string_view kSnapshotExtension = ".zdp";

enum class SnapshotNameCheck { Ok, Empty, Refused };

// A name the user typed for a new snapshot or a rename.
SnapshotNameCheck checkSnapshotName(std::string_view name);

// The longest name, in bytes, that the name entry takes for a snapshot of the folder: its file
// (the name and ".zdp") must fit a file name and the path (folder, "/", file) 259 characters.
size_t snapshotNameLimit(const std::string& folder);

// Whether a character is a control character (below 0x20, or DEL).
inline bool isControlCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// Whether a name can stand for a file in the family folder: not empty, no leading dot, no path
// separator. Names found in the folder and names the user typed both pass; nothing else does.
bool isPlainFileName(std::string_view name);

// Whether a file of the folder is a snapshot: a plain file name ending in ".zdp" in any case.
bool isSnapshotFileName(std::string_view fileName);

// The file name a snapshot is saved under: the name with ".zdp" appended unless it ends in it.
std::string snapshotFileNameFor(std::string_view name);

// The file name without its ".zdp" (in any case), as the list shows it: "Song 1.2.zdp" shows as
// "Song 1.2".
std::string snapshotDisplayName(std::string_view fileName);

// The local time as "%Y%m%d_%H%M%S" (for instance 20240131_235959): the name of a snapshot saved
// without one.
std::string snapshotTimeStamp(std::time_t when);
