/*
 * Checks names for snapshot files and converts between their typed, file and shown forms. One
 * extension test that ignores case serves the folder filter, the appending and the stripping, so
 * "A.ZDP" gets no second ending and is shown as "A".
 */
#include "ui/snapshots/snapshot_names.h"

#include <algorithm>
#include <cctype>

#include "app/app_folders.h"

namespace {

constexpr std::string_view kRefusedCharacters = "\\/:?\"<>|";
constexpr size_t kLongestFileName = 255;

bool endsWithExtension(std::string_view name) {
  if (name.size() < kSnapshotExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSnapshotExtension.size());
  // The name's side alone is lowered, so kSnapshotExtension has to stay in lower case.
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kSnapshotExtension[i]) return false;
  return true;
}

}  // namespace

SnapshotNameCheck checkSnapshotName(std::string_view name) {
  if (name.empty()) return SnapshotNameCheck::Empty;
  if (name.front() == '.' || name.find_first_of(kRefusedCharacters) != std::string_view::npos ||
      std::any_of(name.begin(), name.end(), isControlCharacter))
    return SnapshotNameCheck::Refused;
  return SnapshotNameCheck::Ok;
}

size_t snapshotNameLimit(const std::string& folder) {
  const size_t longest = kLongestFileName - kSnapshotExtension.size();
  if (folder.empty()) return longest;
  // Counts the "/" and the extension beside the folder. At a path limit of 259, a folder of 100
  // bytes uses 105 and leaves 154. The test for 0 comes before the subtraction, which would
  // otherwise wrap around in size_t.
  const size_t used = folder.size() + 1 + kSnapshotExtension.size();
  return used >= kPathCapacity - 1 ? 0 : std::min(longest, kPathCapacity - 1 - used);
}

// Looser than checkSnapshotName: a file found in the folder may hold characters such as ":" that a
// typed name may not.
bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool isSnapshotFileName(std::string_view fileName) {
  return isPlainFileName(fileName) && endsWithExtension(fileName);
}

std::string snapshotFileNameFor(std::string_view name) {
  std::string file(name);
  if (!endsWithExtension(name)) file += kSnapshotExtension;
  return file;
}

std::string snapshotDisplayName(std::string_view fileName) {
  if (endsWithExtension(fileName)) fileName.remove_suffix(kSnapshotExtension.size());
  return std::string(fileName);
}

std::string snapshotTimeStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}
