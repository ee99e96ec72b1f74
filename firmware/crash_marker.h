// The crash marker: an empty file "ZDK_crash.tmp" in the data folder that the firmware worker
// creates when a run starts and deletes only after a complete update. A marker found at the
// next start of the editor means that an update was interrupted or failed, unless a run holds
// the run lock (run_lock.h): then the marker is that run's, in this program or another.
#pragma once
#include <string>

#include "app/app_folders.h"

inline constexpr const char* kCrashMarkerName = "ZDK_crash.tmp";

class CrashMarker {
 public:
  explicit CrashMarker(AppFolders& folders = appFolders()) : folders_(folders) {}

  // Its path; empty when the data folder is not known.
  std::string path() const;
  // Creates the data folder when needed and the marker empty (an old one is truncated). A pipe
  // or anything else but a regular file of the marker's name is left alone: false.
  bool create() const;
  bool remove() const;
  // A regular file of the marker's name: a pipe is no marker.
  bool exists() const;
  // The editor's look at start: a marker that no run under way holds is taken away (true: it
  // was there; the editor then tells the user); while a run holds the run lock the marker is
  // left alone and false returned.
  bool takeLeftBehind() const;

 private:
  AppFolders& folders_;
};
