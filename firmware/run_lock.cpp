/*
 * Answers Failed without trying the lock when the path is empty or the folder cannot be made.
 */
#include "firmware/run_lock.h"

std::string FirmwareRunLock::path() const { return folders_.dataFilePath(kRunLockName); }

FirmwareRunLock::Take FirmwareRunLock::tryTake() {
  const std::string p = path();
  if (p.empty() || !folders_.makeDataFolder()) return Take::Failed;
  return lock_.tryTake(p);
}
