// The folders every part of the editor works in (per-user data folder, install folder, desktop,
// the folder of this module), computed once per process, and the marker files of the install
// folder that switch optional behaviour on.
#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os/folders.h"

inline constexpr size_t kPathCapacity = 260;  // 259 characters and a terminator

// Where the install-folder value lives and what it is called.
inline constexpr const char* kInstallKeyName = "Velmoor/MIDI Zandrel";
inline constexpr const char* kInstallValueName = "SAPATH";
inline constexpr size_t kInstallValueCapacity = 255;  // bytes including the terminator

inline constexpr const char* kLogFileName = "ZDK_log.txt";
// Firmware files: the user's own folder below the data folder, and the package's folder below
// each shared data folder.
inline constexpr const char* kUserFirmwareFolder = "firmware";
inline constexpr const char* kSharedFirmwareFolder = "zandrel/firmware";
inline constexpr const char* kSettingsFileName = "ZD_Config.cfg";

class AppFolders {
 public:
  // Folders come from the process environment unless a test gives its own lookup.
  AppFolders();
  explicit AppFolders(zd::os::EnvLookup env);
  AppFolders(const AppFolders&) = delete;
  AppFolders& operator=(const AppFolders&) = delete;

  // Each fills its cache slot when it is empty, then copies at most size - 1 characters into
  // the buffer and terminates it; a null buffer only fills the cache. An empty result means the
  // folder is not known (no home folder, or a path longer than 259 characters).
  void appDataFolder(char* buffer, size_t size);  // data home + "/Velmoor"
  void installFolder(char* buffer, size_t size);  // the install value, else the module folder
  void moduleFolder(char* buffer, size_t size);   // folder of the executable or plug-in file
  void desktopFolder(char* buffer, size_t size);
  // A file of the data folder: data folder + "/" + name; empty when the data folder is not known.
  std::string dataFilePath(const char* name);
  // Makes the data folder when it is missing; false when it is not known or cannot be made.
  bool makeDataFolder();

  // Where firmware files and their key are looked for, first match first: the user's own folder
  // (data folder + "/firmware"), the install folder when the install value names one, then
  // "zandrel/firmware" in each shared data folder ($XDG_DATA_DIRS, by default /usr/local/share
  // and /usr/share). Folders that are not known are left out.
  std::vector<std::string> firmwareFolders();
  // The user's home folder as the folders above see it; empty when not known.
  std::string homeFolder() const { return zd::os::homeFolder(env_); }
  // The path for people to read: a path below the home folder starts with "~".
  std::string homeShortened(const std::string& path) const;

  // True when install folder + "/" + name is a regular file (or a link to one) that opens for
  // reading.
  bool installFileExists(const char* name);

  // Where a file meant for the desktop goes: the desktop folder when it exists, otherwise the
  // data folder (created when missing); *onDesktop tells which. Empty when neither is known.
  std::string desktopOrDataFilePath(const char* name, bool* onDesktop);

  // Copies the log file of the data folder to the desktop.
  void copyLogToDesktop();

  // Folder of the local manual; empty until the editor fills it (under manualLock()).
  char manualFolder[kPathCapacity] = {};
  std::mutex& manualLock() { return lock_; }

 private:
  void copyOut(const char* slot, char* buffer, size_t size) const;
  // Fills a slot when it is empty and copies it out, under the lock.
  void serve(void (AppFolders::*fill)(), const char* slot, char* buffer, size_t size);
  void fillDataFolder();
  void fillModuleFolder();
  void fillDesktopFolder();

  zd::os::EnvLookup env_;
  std::mutex lock_;  // guards the slots; threads may ask for a folder at the same time
  char dataFolder_[kPathCapacity] = {};
  char installFolderPath_[kPathCapacity] = {};
  char desktopFolderPath_[kPathCapacity] = {};
  char moduleFolderPath_[kPathCapacity] = {};
  bool installFolderNamed_ = false;  // the install value named the install folder
};

// The process-wide folders, created with every slot empty on first use.
AppFolders& appFolders();

// One marker file of the install folder, tested at the first call only; later calls return
// that first answer even when the file has come or gone since.
class CachedMarker {
 public:
  explicit CachedMarker(const char* fileName) : fileName_(fileName) {}
  bool test(AppFolders& folders);

 private:
  const char* fileName_;
  std::once_flag tested_;
  std::atomic<bool> present_{false};
};

bool isAdminMode();            // "admin.zdk": service mode of the firmware page
bool isAutoUpdateEnabled();    // "autoUpdate.zdk": boxes with old firmware update themselves
bool isExperimentalEnabled();  // "experimental.zdk": an update stays offered when current

// Copies a regular file's bytes to a regular file; the destination is created (or emptied) even
// when the source cannot be read. Copying a file onto itself leaves it untouched, and a pipe or a
// device at either path is left alone without waiting on it.
void copyFileBinary(const char* sourcePath, const char* destinationPath);

// Opens the file manager on the folder that holds the file.
void revealInExplorer(const char* path);
