#include "firmware/crash_marker.h"

#include <cstdio>

#include "firmware/run_lock.h"
#include "platform/os/files.h"

std::string CrashMarker::path() const { return folders_.dataFilePath(kCrashMarkerName); }

bool CrashMarker::create() const {
  const std::string p = path();
  if (p.empty() || !folders_.makeDataFolder()) return false;
  return zd::os::makeEmptyFile(p);
}

bool CrashMarker::remove() const {
  const std::string p = path();
  return !p.empty() && std::remove(p.c_str()) == 0;
}

bool CrashMarker::exists() const {
  const std::string p = path();
  return !p.empty() && zd::os::isReadableFile(p);
}

bool CrashMarker::takeLeftBehind() const {
  if (!exists()) return false;  // nothing is made to find that out
  // Held while the marker is looked at again and removed, so that no run starts in between.
  FirmwareRunLock lock(folders_);
  if (lock.tryTake() == FirmwareRunLock::Take::HeldElsewhere) return false;
  if (!exists()) return false;  // the run that held it ended with a complete update
  remove();                     // the user is told also when it cannot go
  return true;
}
