#include "platform/os/process_list.h"

#include <dirent.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/os/files.h"

namespace zd::os {

namespace {

// A program's path is at most this long: the first word of a command line needs no more.
constexpr size_t kMostCommandBytes = 4096;
constexpr size_t kMostNameBytes = 256;  // a command name is 15 characters

// A process folder's name is its id: digits only.
bool isProcessId(const char* name, int& pid) {
  if (name[0] == 0) return false;
  long value = 0;
  for (const char* c = name; *c != 0; ++c) {
    if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    value = value * 10 + (*c - '0');
    if (value > 0x7FFFFFFF) return false;
  }
  pid = int(value);
  return true;
}

// The start of a process's file; empty when it cannot be read (the process ended, or the file
// is not what the process file system makes it).
std::string readStart(const std::string& path, size_t count) {
  std::vector<uint8_t> bytes;
  if (readFileStart(path, count, bytes) != FileRead::Ok) return {};
  return std::string(bytes.begin(), bytes.end());
}

// The file name of a path: what follows its last slash (or backslash, for programs started
// with a Windows path through a compatibility layer).
std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<ProcessEntry> runningProcesses(const char* procRoot) {
  std::vector<ProcessEntry> list;
  DIR* dir = opendir(procRoot);
  if (dir == nullptr) return list;
  const std::string root = procRoot;
  while (const dirent* entry = readdir(dir)) {
    int pid = 0;
    if (!isProcessId(entry->d_name, pid)) continue;
    const std::string folder = root + "/" + entry->d_name;
    std::string command = readStart(folder + "/cmdline", kMostCommandBytes);
    command = command.substr(0, command.find('\0'));
    std::string name = baseName(command);
    if (name.empty()) {
      name = readStart(folder + "/comm", kMostNameBytes);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    }
    if (name.empty()) continue;  // ended meanwhile, or unreadable
    list.push_back({pid, name});
  }
  closedir(dir);
  return list;
}

}  // namespace zd::os
