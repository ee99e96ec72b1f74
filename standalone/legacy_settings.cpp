/*
 * Turns the data-folder search path into candidate folders, then takes the first whose settings
 * file opens for reading. The target is checked before that search, and its folder is made only
 * once a source is found, so a start with nothing to copy leaves the disk untouched.
 */
#include "standalone/legacy_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

bool readable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::vector<std::string> allUsersDataFolders(const zd::os::EnvLookup& env) {
  std::string dirs = kDefaultDataDirs;
  if (env) {
    if (std::optional<std::string> value = env("XDG_DATA_DIRS"); value && !value->empty())
      dirs = *value;
  }
  std::vector<std::string> folders;
  size_t start = 0;
  // An entry ends at the next colon or at the end of the text: for "/a:/b" start goes 0, 3, 6, and
  // 6 is past the length 5.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string entry = dirs.substr(start, end - start);
    while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
    if (!entry.empty() && entry.front() == '/') folders.push_back(entry + "/Velmoor");
    start = end + 1;
  }
  return folders;
}

bool copyLegacySettings(AppFolders& folders, const zd::os::EnvLookup& env) {
  char data[kPathCapacity];
  folders.appDataFolder(data, sizeof data);
  if (!data[0]) return false;
  const std::string target = std::string(data) + "/" + kLegacySettingsFileName;
  struct stat existing {};
  // lstat does not follow links, so even a dangling link at the target counts as existing.
  if (::lstat(target.c_str(), &existing) == 0) return false;  // never overwrite
  for (const std::string& folder : allUsersDataFolders(env)) {
    const std::string source = folder + "/" + kLegacySettingsFileName;
    if (!readable(source)) continue;
    if (!zd::os::makeFolders(data)) return false;
    copyFileBinary(source.c_str(), target.c_str());
    return true;
  }
  return false;
}
