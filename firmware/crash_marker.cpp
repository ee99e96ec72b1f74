#include "firmware/crash_marker.h"

#include <cstdio>

#include "firmware/run_lock.h"
#include "platform/os/folders.h"

std::string CrashMarker::path() const {
  char folder[kPathCapacity];
  folders_.appDataFolder(folder, sizeof folder);
  if (!folder[0]) return {};
  return std::string(folder) + "/" + kCrashMarkerName;
}

bool CrashMarker::create() const {
  char folder[kPathCapacity];
  folders_.appDataFolder(folder, sizeof folder);
  if (!folder[0] || !zd::os::makeFolders(folder)) return false;
  std::FILE* file = std::fopen(path().c_str(), "wb");
  if (file == nullptr) return false;
  return std::fclose(file) == 0;
}

bool CrashMarker::remove() const {
  const std::string p = path();
  return !p.empty() && std::remove(p.c_str()) == 0;
}

bool CrashMarker::exists() const {
  const std::string p = path();
  if (p.empty()) return false;
  std::FILE* file = std::fopen(p.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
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
