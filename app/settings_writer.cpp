#include "app/settings_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/os/folders.h"

namespace {

// "%f" of the value converted to float: six decimals, no grouping, '.' in every locale.
void appendFixed(std::string& out, std::string_view key, float value) {
  char text[64];
  auto [end, ec] =
      std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 6);
  if (ec != std::errc()) end = text;  // cannot happen for a float in 64 characters
  out.append(key).append(";").append(text, end).append("\n");
}

void appendInteger(std::string& out, std::string_view key, long value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) end = text;
  out.append(key).append(";").append(text, end).append("\n");
}

void appendFlag(std::string& out, std::string_view key, bool value) {
  out.append(key).append(value ? ";1\n" : ";0\n");
}

// Writes every byte; false with errno set when the file takes no more.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

void logFailure(AppLog& log, const char* what, const std::string& path, int error) {
  std::string detail = path + ": " + std::strerror(error);
  log.appendLogLine(what, detail.c_str());
}

}  // namespace

std::string formatSettingsFile(const AppSettings& s, const NoteNamingSettings& notes) {
  std::string out;
  out.reserve(256);
  appendFixed(out, "lastx", float(s.lastx.load()));
  appendFixed(out, "lasty", float(s.lasty.load()));
  appendFixed(out, "lastXPos", float(s.lastXPos.load()));
  appendFixed(out, "lastYPos", float(s.lastYPos.load()));
  appendFixed(out, "topMost", s.topMost.load() ? 1.f : 0.f);
  appendFixed(out, "follow", s.autoFollow.load() ? 1.f : 0.f);
  appendFixed(out, "useNoteNumbers", notes.useNoteNumbers.load() ? 1.f : 0.f);
  appendFlag(out, "autoSave", s.autoSave.load());
  appendFlag(out, "showToolTips", s.showToolTips.load());
  appendFlag(out, "filterMIDI", s.filterMIDI.load());
  appendInteger(out, "curDevice", s.curDevice.load());
  appendInteger(out, "curJack", s.curJack.load());
  appendInteger(out, "sortBy", s.sortBy.load());
  appendInteger(out, "noteNaming", notes.noteNaming.load());
  // Set by hand or by `zandrel --reset-maker-id`; kept for the next run.
  if (const int32_t maker = s.resetMakerId.load(); isValidResetMakerId(maker))
    appendInteger(out, "resetMakerId", maker);
  return out;
}

namespace {

// Where the text goes: the settings file itself, or the file a symbolic link in its place names
// (the link stays). Its mode is kept; a new file is private to the user.
struct Target {
  std::string path;
  mode_t mode = S_IRUSR | S_IWUSR;
};

// False (logged) when the file must be left alone: it is read-only, it is no regular file, or
// the link in its place leads nowhere.
bool resolveTarget(AppLog& log, const std::string& path, Target& target) {
  target.path = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return true;  // a first start: a new file
    logFailure(log, "Settings not saved: ", path, errno);
    return false;
  }
  if (S_ISLNK(link.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
      logFailure(log, "Settings not saved: the link leads nowhere: ", path, errno);
      return false;
    }
    target.path = resolved;
    std::free(resolved);
  }
  struct stat st {};
  if (::stat(target.path.c_str(), &st) != 0) {
    logFailure(log, "Settings not saved: ", target.path, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    log.appendLogLine("Settings not saved: not a regular file: ", target.path.c_str());
    return false;
  }
  // A file the user made read-only stays as it is, also for a user whom the system would let
  // replace it (the owner of the folder, root).
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  if ((st.st_mode & kAnyWrite) == 0 || ::access(target.path.c_str(), W_OK) != 0) {
    log.appendLogLine("Settings not saved: the file is read-only: ", target.path.c_str());
    return false;
  }
  target.mode = st.st_mode & 07777;
  return true;
}

}  // namespace

bool writeSettingsFile(AppFolders& folders, AppLog& log, const AppSettings& settings,
                       const NoteNamingSettings& notes) {
  char folder[kPathCapacity];
  folders.appDataFolder(folder, sizeof folder);
  if (!folder[0]) {
    log.appendLogLine("Settings not saved: the data folder is unknown", nullptr);
    return false;
  }
  if (!zd::os::makeFolders(folder)) {
    logFailure(log, "Settings not saved: cannot create ", folder, errno);
    return false;
  }
  Target target;
  if (!resolveTarget(log, std::string(folder) + "/" + kSettingsFileName, target)) return false;
  const std::string text = formatSettingsFile(settings, notes);

  // The new file sits beside the file it replaces, so that the rename stays within one file
  // system.
  const size_t slash = target.path.rfind('/');
  const std::string targetFolder = slash == std::string::npos ? "." : target.path.substr(0, slash);
  std::string pattern = target.path + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    logFailure(log, "Settings not saved: cannot create a file in ", targetFolder, errno);
    return false;
  }
  int error = 0;
  if (::fchmod(fd, target.mode) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.data(), target.path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.data());
    logFailure(log, "Settings not saved: ", target.path, error);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool writeSettingsFile() {
  return writeSettingsFile(appFolders(), appLog(), appSettings(), noteNamingSettings());
}
