// Where snapshots live: one folder per model family ("ZD", "ZDT", "ZDX", "ZDXN4") under the
// snapshot root, by default the data folder's "Snaps". Folders are created when asked for.
#pragma once
#include <mutex>
#include <string>

#include "app/app_folders.h"
#include "device/catalogue.h"

class SnapshotFolders {
 public:
  explicit SnapshotFolders(AppFolders& folders = appFolders());
  SnapshotFolders(const SnapshotFolders&) = delete;
  SnapshotFolders& operator=(const SnapshotFolders&) = delete;

  // The root of the family folders (the program sets it at start-up; empty: the data folder's
  // "Snaps").
  void setRoot(const std::string& root);
  std::string root();

  // The family's folder, created with its parents; empty when the family has no folder, the
  // root is not known or the path would not fit in 259 characters.
  std::string folderOf(ModelFamily family);

  // The family of the current box: by its USB type code, else by the model its status names.
  static ModelFamily currentFamily();

  // The folder name of a family, empty for none.
  static const char* familyFolderName(ModelFamily family);

 private:
  AppFolders& folders_;
  std::mutex mutex_;
  std::string root_;  // guarded by mutex_
};
