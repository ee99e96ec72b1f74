/*
 * Looks up the data, module, desktop and install folders, keeps each in a fixed-size slot, and
 * builds file paths and marker tests on top of them. An empty slot means "not known yet", so a
 * folder that could not be found is looked up again at the next request. A request takes the lock,
 * fills the slot if needed and copies it to the caller's buffer; the path-building methods then
 * work on that local copy with the lock released. The marker tests ask the process-wide instance
 * about the install folder and keep their first answer.
 */
#include "app/app_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os/files.h"
#include "platform/os/open.h"

namespace {

// Stores a path in a slot when it fits whole; a cut path would name another place, so a path
// that does not fit leaves the slot empty.
void storePath(char (&slot)[kPathCapacity], const std::string& path) {
  // The terminator needs a byte too: 259 characters fill the slot exactly, 260 are refused.
  if (path.empty() || path.size() >= kPathCapacity) return;
  std::memcpy(slot, path.c_str(), path.size() + 1);
}

}  // namespace

AppFolders::AppFolders() : AppFolders(zd::os::processEnvironment()) {}

// The lookup is kept because folders are resolved on demand. Nothing changes it after
// construction, which lets firmwareFolders and homeFolder use it without the lock.
AppFolders::AppFolders(zd::os::EnvLookup env) : env_(std::move(env)) {}

void AppFolders::copyOut(const char* slot, char* buffer, size_t size) const {
  if (!buffer || size == 0) return;
  size_t n = strnlen(slot, kPathCapacity - 1);
  // Cuts to the caller's buffer: a 20-character path and a size of 10 give 9 characters and the
  // terminator.
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, slot, n);
  buffer[n] = '\0';
}

void AppFolders::fillDataFolder() {
  if (dataFolder_[0]) return;
  std::string home = zd::os::userDataHome(env_);
  if (!home.empty()) storePath(dataFolder_, home + "/Velmoor");
}

void AppFolders::fillModuleFolder() {
  if (!moduleFolderPath_[0]) storePath(moduleFolderPath_, zd::os::moduleFolder());
}

void AppFolders::fillDesktopFolder() {
  if (!desktopFolderPath_[0]) storePath(desktopFolderPath_, zd::os::desktopFolder(env_));
}

// slot must be the array that fill writes. fill runs with the lock held and the mutex is not
// recursive, so a fill method must not call a public folder method; installFolder calls
// fillModuleFolder directly for the same reason.
void AppFolders::serve(void (AppFolders::*fill)(), const char* slot, char* buffer, size_t size) {
  std::lock_guard<std::mutex> guard(lock_);
  (this->*fill)();
  copyOut(slot, buffer, size);
}

void AppFolders::appDataFolder(char* buffer, size_t size) {
  serve(&AppFolders::fillDataFolder, dataFolder_, buffer, size);
}

std::string AppFolders::dataFilePath(const char* name) {
  char folder[kPathCapacity];
  appDataFolder(folder, sizeof folder);
  if (!folder[0]) return {};
  return std::string(folder) + "/" + name;
}

bool AppFolders::makeDataFolder() {
  char folder[kPathCapacity];
  appDataFolder(folder, sizeof folder);
  return folder[0] && zd::os::makeFolders(folder);
}

void AppFolders::moduleFolder(char* buffer, size_t size) {
  serve(&AppFolders::fillModuleFolder, moduleFolderPath_, buffer, size);
}

void AppFolders::desktopFolder(char* buffer, size_t size) {
  serve(&AppFolders::fillDesktopFolder, desktopFolderPath_, buffer, size);
}

void AppFolders::installFolder(char* buffer, size_t size) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!installFolderPath_[0]) {
    std::string value;
    switch (zd::os::readKeyFileValue(env_, kInstallKeyName, kInstallValueName, value)) {
      case zd::os::KeyLookup::KeyMissing:
        // No key: the module folder is the install folder for the rest of the process.
        fillModuleFolder();
        // installFolderNamed_ stays false here, so firmwareFolders does not list the module folder
        // as an install folder.
        std::memcpy(installFolderPath_, moduleFolderPath_, kPathCapacity);
        break;
      case zd::os::KeyLookup::ValueMissing:
        // The key without its value: answer with the module folder and ask again next time.
        fillModuleFolder();
        copyOut(moduleFolderPath_, buffer, size);
        return;
      case zd::os::KeyLookup::Found:
        // The capacity counts the terminator, so 254 characters is the longest value accepted.
        // That is below kPathCapacity, so storePath then refuses only an empty value, which leaves
        // the slot empty and the result empty.
        if (value.size() >= kInstallValueCapacity) {  // does not fit the value buffer
          fillModuleFolder();
          copyOut(moduleFolderPath_, buffer, size);
          return;
        }
        storePath(installFolderPath_, value);
        installFolderNamed_ = installFolderPath_[0] != 0;
        break;
    }
  }
  copyOut(installFolderPath_, buffer, size);
}

std::vector<std::string> AppFolders::firmwareFolders() {
  std::vector<std::string> folders;
  char folder[kPathCapacity];
  appDataFolder(folder, sizeof folder);
  if (folder[0]) folders.push_back(std::string(folder) + "/" + kUserFirmwareFolder);
  installFolder(folder, sizeof folder);
  // Read after installFolder, which is what sets the flag. The lock is taken again because
  // installFolder released it on return.
  bool named;
  {
    std::lock_guard<std::mutex> guard(lock_);
    named = installFolderNamed_;
  }
  if (named && folder[0]) folders.push_back(folder);
  // A shared folder of "/" becomes "" first, giving "/zandrel/firmware" and not a path with two
  // slashes.
  for (const std::string& shared : zd::os::systemDataFolders(env_))
    folders.push_back((shared == "/" ? "" : shared) + "/" + kSharedFirmwareFolder);
  return folders;
}

std::string AppFolders::homeShortened(const std::string& path) const {
  const std::string home = homeFolder();
  // With home "/home/u", "/home/u/a" becomes "~/a". "/home/user/a" fails the slash test and stays
  // whole, as does the home folder itself; a home of "/" shortens nothing.
  if (home.size() > 1 && path.size() > home.size() && path.starts_with(home) &&
      path[home.size()] == '/')
    return "~" + path.substr(home.size());
  return path;
}

bool AppFolders::installFileExists(const char* name) {
  if (!name) return false;
  char folder[kPathCapacity];
  installFolder(folder, sizeof folder);
  if (!folder[0]) return false;
  return zd::os::isReadableFile(std::string(folder) + "/" + name);
}

std::string AppFolders::desktopOrDataFilePath(const char* name, bool* onDesktop) {
  // Set before any return, so the caller's flag is defined even when the result is empty.
  if (onDesktop) *onDesktop = false;
  if (!name || !name[0]) return {};
  char folder[kPathCapacity];
  desktopFolder(folder, sizeof folder);
  if (folder[0] && zd::os::isFolder(folder)) {
    if (onDesktop) *onDesktop = true;
    return std::string(folder) + "/" + name;
  }
  appDataFolder(folder, sizeof folder);
  if (!folder[0]) return {};
  std::error_code ec;
  // The error_code overload keeps a failure from throwing. The path is returned either way, so a
  // caller learns of a missing folder only when it opens the file.
  std::filesystem::create_directories(folder, ec);
  return std::string(folder) + "/" + name;
}

void AppFolders::copyLogToDesktop() {
  char data[kPathCapacity];
  char desktop[kPathCapacity];
  appDataFolder(data, sizeof data);
  desktopFolder(desktop, sizeof desktop);
  if (!data[0] || !desktop[0]) return;
  std::string source = std::string(data) + "/" + kLogFileName;
  std::string destination = std::string(desktop) + "/" + kLogFileName;
  copyFileBinary(source.c_str(), destination.c_str());
}

AppFolders& appFolders() {
  static AppFolders folders;
  return folders;
}

bool CachedMarker::test(AppFolders& folders) {
  // Threads arriving during the first test wait for it to finish, so the load below sees its
  // answer. The folders argument matters only to the call that runs the test.
  std::call_once(tested_, [&] { present_.store(folders.installFileExists(fileName_)); });
  return present_.load();
}

bool isAdminMode() {
  static CachedMarker marker("admin.zdk");
  return marker.test(appFolders());
}

bool isAutoUpdateEnabled() {
  static CachedMarker marker("autoUpdate.zdk");
  return marker.test(appFolders());
}

bool isExperimentalEnabled() {
  static CachedMarker marker("experimental.zdk");
  return marker.test(appFolders());
}

void copyFileBinary(const char* sourcePath, const char* destinationPath) {
  if (!sourcePath || !destinationPath) return;
  using zd::os::RegularOpen;
  // Regular files only, and no open waits: a pipe at either path hangs nothing.
  const int in = zd::os::openRegularFile(sourcePath, RegularOpen::Read);
  if (in >= 0) {
    struct stat a {
    }, b{};
    // Device and inode together identify a file, so links to the same file are caught as well.
    // This must come before the Replace open, which empties the destination.
    if (::fstat(in, &a) == 0 && ::stat(destinationPath, &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino) {
      ::close(in);  // the same file: emptying the destination would lose it
      return;
    }
  }
  const int out = zd::os::openRegularFile(destinationPath, RegularOpen::Replace);
  if (in >= 0 && out >= 0) {
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(in, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      // End of file, a read error and a failed write all end the loop alike; the caller is not
      // told which.
      if (n <= 0 || !zd::os::writeAll(out, chunk, size_t(n))) break;
    }
  }
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
}

void revealInExplorer(const char* path) {
  if (!path) return;
  std::string full(path);
  size_t slash = full.rfind('/');
  if (slash == std::string::npos) return;
  // "/a/b.txt" opens "/a". For "/b.txt" the slash is at 0 and the substring would be empty, so the
  // root is named outright.
  zd::os::openDocument(slash == 0 ? std::string("/") : full.substr(0, slash));
}
