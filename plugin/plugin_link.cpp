#include "plugin/plugin_link.h"

#include <atomic>

#include "app/app_folders.h"
#include "app/settings.h"

namespace plugin_link {

void configure(AGain* owner) {}
void release() {}
void start() {}
void stop() {}

void readSettings() { readSettingsFile(); }

std::string snapshotRootFolder() {
  char folder[kPathCapacity] = {};
  appFolders().appDataFolder(folder, sizeof folder);
  if (folder[0] == 0) return {};
  std::string root = std::string(folder) + "/Snaps";
  return root.size() < kPathCapacity ? root : std::string();
}

bool autoFollow() { return appSettings().autoFollow.load(); }
void setAutoFollow(bool value) { appSettings().autoFollow.store(value); }

void pushRestoredModel() {}

}  // namespace plugin_link
