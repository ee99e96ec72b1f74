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

#include "platform/os/clock.h"
#include "platform/os/file_lock.h"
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

// Writers of one file take turns through a lock on its folder, held from the new file's creation
// to its rename (or removal). The lock goes with its program, also one that was killed.
constexpr int kTurnTries = 100;
constexpr int kTurnPollMs = 5;

bool waitForTurn(zd::os::FileLock& turn, const std::string& folder) {
  for (int i = 0; i < kTurnTries; ++i) {
    switch (turn.tryTake(folder)) {
      case zd::os::FileLock::Take::Taken: return true;
      case zd::os::FileLock::Take::Failed: return false;
      case zd::os::FileLock::Take::HeldElsewhere: zd::os::sleepMs(kTurnPollMs); break;
    }
  }
  return false;
}

// Opens the new file beside the target and gives its path in temp (-1 with errno set when none
// can be made). In its turn a writer writes through one name, the target's name with ".tmp": what
// a writer killed before its rename left there is no other writer's, and goes. Without a turn
// (another writer kept it too long, or the folder cannot be locked) the name is a fresh one, so
// that no writer's file is touched.
int createNewFile(const std::string& targetPath, const std::string& folder, zd::os::FileLock& turn,
                  std::string& temp) {
  if (waitForTurn(turn, folder)) {
    temp = targetPath + ".tmp";
    if (::unlink(temp.c_str()) == 0 || errno == ENOENT) {
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) return fd;
    }
  }
  std::string pattern = targetPath + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) temp = name.data();
  return fd;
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
  zd::os::FileLock turn;
  std::string temp;
  const int fd = createNewFile(target.path, targetFolder, turn, temp);
  if (fd < 0) {
    logFailure(log, "Settings not saved: cannot create a file in ", targetFolder, errno);
    return false;
  }
  int error = 0;
  if (::fchmod(fd, target.mode) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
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
