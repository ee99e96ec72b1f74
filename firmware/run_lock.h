// The lock of a firmware run: every run holds it from its start to its end, so that one program
// at a time (the standalone program, a plug-in in a host, a second copy of either) writes a box
// or its bootloader. It is an exclusive lock on the file "ZDK_update.lock" in the data folder,
// which every program of the user sees; a second lock object of the same program is kept out
// like another program.
#pragma once
#include <string>

#include "app/app_folders.h"
#include "platform/os/file_lock.h"

inline constexpr const char* kRunLockName = "ZDK_update.lock";

class FirmwareRunLock {
 public:
  using Take = zd::os::FileLock::Take;

  explicit FirmwareRunLock(AppFolders& folders = appFolders()) : folders_(folders) {}

  // Takes the lock without waiting (the data folder is made when missing). Failed: there is no
  // data folder to hold it.
  Take tryTake();
  void release() { lock_.release(); }
  bool held() const { return lock_.held(); }
  // Its path; empty when the data folder is not known.
  std::string path() const;

 private:
  AppFolders& folders_;
  zd::os::FileLock lock_;
};
