#include "firmware/run_lock.h"

#include "platform/os/folders.h"

std::string FirmwareRunLock::path() const {
  char folder[kPathCapacity];
  folders_.appDataFolder(folder, sizeof folder);
  if (!folder[0]) return {};
  return std::string(folder) + "/" + kRunLockName;
}

FirmwareRunLock::Take FirmwareRunLock::tryTake() {
  char folder[kPathCapacity];
  folders_.appDataFolder(folder, sizeof folder);
  if (!folder[0] || !zd::os::makeFolders(folder)) return Take::Failed;
  return lock_.tryTake(path());
}
