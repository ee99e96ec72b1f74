#include "app/app_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/files.h"
#include "platform/os/folders.h"

std::string formatLogLine(std::time_t when, const char* message, const char* detail) {
  std::string line;
  if (message) {
    std::tm local{};
    char stamp[80] = {};
    if (localtime_r(&when, &local)) {
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d.%02d:%02d:%02d", local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }
    line = stamp;
    line += ' ';
    line += message;
    if (detail) line += detail;
  }
  line += '\n';
  return line;
}

void AppLog::appendLogLine(const char* message, const char* detail) {
  char folder[kPathCapacity];
  folders_.appDataFolder(folder, sizeof folder);
  if (!folder[0]) return;
  std::string path = std::string(folder) + "/" + kLogFileName;
  std::string line = formatLogLine(std::time(nullptr), message, detail);

  // Only a regular file takes the line: a pipe or a device of the log's name is passed over
  // without waiting on it, and the line is lost.
  int fd = zd::os::openRegularFile(path, zd::os::RegularOpen::Append);
  // The first line of a first run comes before anything else made the data folder: make it.
  if (fd < 0 && errno == ENOENT && zd::os::makeFolders(folder))
    fd = zd::os::openRegularFile(path, zd::os::RegularOpen::Append);
  if (fd < 0) return;
  zd::os::writeAll(fd, line.data(), line.size());
  ::close(fd);
}

bool AppLog::openDataRecording(const char* path) {
  if (recordingName[0] || !path) return false;
  size_t length = std::strlen(path);
  if (length == 0 || length >= kRecordingNameCapacity) return false;
  recordingStream.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!recordingStream.is_open() || !recordingStream.good()) {
    recordingStream.close();
    recordingStream.clear();
    return false;  // nothing recorded: a later attempt may succeed
  }
  std::memcpy(recordingName, path, length + 1);
  return true;
}

void AppLog::closeDataRecording() {
  if (recordingStream.is_open()) recordingStream.close();
  recordingStream.clear();
  recordingName[0] = '\0';
}

AppLog& appLog() {
  static AppLog log;
  return log;
}
