/*
 * Searches the firmware folders in their given order for a box's file and for its key, and words
 * the message for when the file is not found. Nothing is cached: each call asks for the folder
 * list and looks at the disk again.
 */
#include "firmware/firmware_folders.h"

#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_programmer.h"
#include "platform/os/files.h"

namespace {

std::string firstFileIn(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + name;
    if (zd::os::isReadableFile(path)) return path;
  }
  return {};
}

}  // namespace

std::string findFirmwareFile(AppFolders& folders, int typeCode, int colourIndex) {
  const std::string name = firmwareFileName(typeCode, colourIndex);
  return name.empty() ? std::string() : firstFileIn(folders.firmwareFolders(), name);
}

std::string findFirmwareKey(AppFolders& folders, const std::string& firmwarePath) {
  const size_t slash = firmwarePath.rfind('/');
  // At least 2 leaves room for a model folder name and a slash before it; a shorter path, or one
  // without a slash, goes straight to the folder search.
  if (slash != std::string::npos && slash >= 2) {
    // "<folder>/<model>/<colour>.hex": the key lies in <folder>.
    const size_t modelSlash = firmwarePath.rfind('/', slash - 1);
    if (modelSlash != std::string::npos) {
      // The slash is kept: "/f/M/red.hex" has its model slash at 2, which gives "/f/" and the
      // key's name.
      const std::string beside = firmwarePath.substr(0, modelSlash + 1) + kFirmwareKeyFileName;
      if (zd::os::isReadableFile(beside)) return beside;
    }
  }
  return firstFileIn(folders.firmwareFolders(), kFirmwareKeyFileName);
}

std::string missingFirmwareText(AppFolders& folders, int typeCode, int colourIndex) {
  const std::string name = firmwareFileName(typeCode, colourIndex);
  if (name.empty()) return "No firmware file for this device";
  char data[kPathCapacity];
  folders.appDataFolder(data, sizeof data);
  std::vector<std::string> shared;
  for (const std::string& folder : folders.firmwareFolders())
    if (folder.ends_with(std::string("/") + kSharedFirmwareFolder)) shared.push_back(folder);
  // The last shared folder stands in when none exists yet; the loop below replaces it with the
  // first that does.
  std::string sharedFolder = shared.empty() ? std::string() : shared.back();
  for (const std::string& folder : shared) {
    if (zd::os::isFolder(folder)) {
      sharedFolder = folder;
      break;
    }
  }
  std::string where;
  if (data[0]) where = folders.homeShortened(std::string(data) + "/" + kUserFirmwareFolder);
  if (!sharedFolder.empty()) where += (where.empty() ? "" : " or ") + sharedFolder;
  return "Firmware file " + name + " is missing\nPut it in " + where;
}
