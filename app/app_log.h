// The editor's log file "ZDK_log.txt" in the data folder, to which any thread appends one
// time-stamped line at a time, and the binary data recording.
#pragma once
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

#include "app/app_folders.h"

inline constexpr size_t kRecordingNameCapacity = 256;

class AppLog {
 public:
  explicit AppLog(AppFolders& folders = appFolders()) : folders_(folders) {}
  AppLog(const AppLog&) = delete;
  AppLog& operator=(const AppLog&) = delete;

  // Appends "<local time> <message><detail>\n" to the log, or only "\n" when message is null.
  // The line is written whole with one append, so lines of different threads never mix. A data
  // folder that does not exist yet is made first; a log that still cannot be opened, or that is
  // no regular file (a pipe, a device), loses the line: nothing waits on it.
  void appendLogLine(const char* message, const char* detail);

  // Opens the data recording at path (binary, truncating). False when a recording is already
  // open, the path does not fit, or the file cannot be opened; a failed open can be retried.
  bool openDataRecording(const char* path);

  // Closes the recording and forgets its path.
  void closeDataRecording();

  // The open recording's path (empty when none) and its stream; used on the GUI thread.
  char recordingName[kRecordingNameCapacity] = {};
  std::ofstream recordingStream;

 private:
  AppFolders& folders_;
};

// The process-wide log.
AppLog& appLog();

// One log line as appendLogLine writes it: "%Y-%m-%d.%H:%M:%S" in local time (the C locale's
// form of "%Y-%m-%d.%X" whatever locale the host has set), a blank, message and detail, "\n".
std::string formatLogLine(std::time_t when, const char* message, const char* detail);
