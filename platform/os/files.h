// Whole-file reads and writes for the small files the editor keeps (snapshots, settings): a
// reader that opens only regular files and never more than a limit, and a writer that replaces a
// file by writing a temporary file beside it, flushing it to the disk and renaming it over the
// old one, so that a crash or a full disk never leaves a half-written file in its place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zd::os {

// A regular file (or a link to one) that opens for reading: a folder that happens to carry the
// name is no file.
bool isReadableFile(const std::string& path);

// Makes the regular file at path empty, creating it when missing (mode 0666 less the umask).
// False when it cannot be made, or when a pipe, device or folder has its name: that is left
// alone, and a pipe without a reader does not hang the caller.
bool makeEmptyFile(const std::string& path);

// A folder (or a link to one).
bool isFolder(const std::string& path);

// How openRegularFile opens a file.
enum class RegularOpen {
  Read,     // for reading
  Append,   // for writing at its end; created when missing
  Replace,  // for writing from its start; created when missing, emptied once opened
};

// A descriptor of the regular file at path (or of the file a link names), which the caller
// closes; -1 when it cannot be opened. The open never waits: a pipe, a device or a folder of
// the name gives -1 (errno EINVAL) and is left as it is, so that a pipe without its other end
// hangs nothing and no device is emptied. A file it creates gets createMode less the umask.
int openRegularFile(const std::string& path, RegularOpen how, unsigned createMode = 0644);

// Writes all bytes to the descriptor, going on after interruptions and short writes; false when
// a write failed.
bool writeAll(int fd, const void* data, size_t size);

enum class FileRead {
  Ok,          // the whole file is in the buffer
  Missing,     // it cannot be opened, or it is not a regular file
  TooLarge,    // it holds more than the limit (the buffer holds nothing)
  ReadFailed,  // reading it failed
};

// Reads the regular file at path whole, when it holds at most maxBytes.
FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Reads the first count bytes of the regular file at path (fewer when it is shorter).
FileRead readFileStart(const std::string& path, size_t count, std::vector<uint8_t>& out);

// Replaces the file at path with exactly these bytes (new files get mode 0600). False when the
// temporary file cannot be created, written, flushed or renamed; the old file is then untouched
// and no temporary file is left behind. The temporary file's name starts with a dot.
bool replaceFile(const std::string& path, const uint8_t* data, size_t size);

enum class FileRename { Ok, Exists, Failed };

// Renames a file unless a file or folder of the new name exists already.
FileRename renameNoReplace(const std::string& from, const std::string& to);

}  // namespace zd::os
