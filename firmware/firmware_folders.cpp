#include "firmware/firmware_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "firmware/firmware_cipher.h"
#include "firmware/firmware_programmer.h"

namespace {

// A regular file (or a link to one) that opens for reading: a folder with the file's name is no
// firmware file.
bool readableFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string firstFileIn(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + name;
    if (readableFile(path)) return path;
  }
  return {};
}

// The home folder written "~" at the start of a path below it.
std::string shortened(const std::string& path, const std::string& home) {
  if (home.size() > 1 && path.size() > home.size() && path.compare(0, home.size(), home) == 0 &&
      path[home.size()] == '/')
    return "~" + path.substr(home.size());
  return path;
}

}  // namespace

std::string findFirmwareFile(AppFolders& folders, int typeCode, int colourIndex) {
  const std::string name = firmwareFileName(typeCode, colourIndex);
  return name.empty() ? std::string() : firstFileIn(folders.firmwareFolders(), name);
}

std::string findFirmwareKey(AppFolders& folders, const std::string& firmwarePath) {
  const size_t slash = firmwarePath.rfind('/');
  if (slash != std::string::npos && slash >= 2) {
    // "<folder>/<model>/<colour>.hex": the key lies in <folder>.
    const size_t modelSlash = firmwarePath.rfind('/', slash - 1);
    if (modelSlash != std::string::npos) {
      const std::string beside = firmwarePath.substr(0, modelSlash + 1) + kFirmwareKeyFileName;
      if (readableFile(beside)) return beside;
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
  std::string sharedFolder = shared.empty() ? std::string() : shared.back();
  for (const std::string& folder : shared) {
    if (isFolder(folder)) {
      sharedFolder = folder;
      break;
    }
  }
  std::string where;
  if (data[0])
    where = shortened(std::string(data) + "/" + kUserFirmwareFolder, folders.homeFolder());
  if (!sharedFolder.empty()) where += (where.empty() ? "" : " or ") + sharedFolder;
  return "Firmware file " + name + " is missing\nPut it in " + where;
}
