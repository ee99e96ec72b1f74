/*
 * Works out where a family's snapshots are stored. folderOf() joins root() and the family's folder
 * name, makes the folder and returns its path, or an empty string that callers must test for. The
 * root is the one set through setRoot(), or else "Snaps" in the data folder, looked up anew on
 * each call.
 */
#include "ui/snapshots/snapshot_folders.h"

#include "device/selection.h"
#include "platform/os/folders.h"

SnapshotFolders::SnapshotFolders(AppFolders& folders) : folders_(folders) {}

void SnapshotFolders::setRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  root_ = root;
}

std::string SnapshotFolders::root() {
  {
    // The inner block ends the lock before the data folder is looked up, so the mutex is held only
    // while root_ is read.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!root_.empty()) return root_;
  }
  char data[kPathCapacity] = {};
  folders_.appDataFolder(data, sizeof data);
  if (data[0] == 0) return {};
  return std::string(data) + "/Snaps";
}

const char* SnapshotFolders::familyFolderName(ModelFamily family) {
  switch (family) {
    case ModelFamily::ZD: return "ZD";
    case ModelFamily::ZDT: return "ZDT";
    case ModelFamily::ZDX: return "ZDX";
    case ModelFamily::ZDXN4: return "ZDXN4";
    default: return "";
  }
}

std::string SnapshotFolders::folderOf(ModelFamily family) {
  const char* name = familyFolderName(family);
  const std::string base = root();
  if (name[0] == 0 || base.empty()) return {};
  const std::string folder = base + "/" + name;
  if (folder.size() >= kPathCapacity) return {};
  // A folder that cannot be made shows in the file operation that follows.
  zd::os::makeFolders(folder);
  return folder;
}

ModelFamily SnapshotFolders::currentFamily() {
  const int model = modelIndexOfTypeCode(chosenBox().identity.typeCode);
  return modelFamily(model >= 0 ? model : -1);
}
