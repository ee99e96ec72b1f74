/*
 * Lists one family's snapshot files and acts on the selected one. refreshIfEmpty() scans the
 * folder, sorts the rows and restores the selection, which is kept both as a row per family in the
 * shared SnapshotSelections and as a file name. Rename, delete and save don't patch the rows: they
 * adjust the remembered selection and call clear(), leaving the new order to the next refresh.
 */
#include "ui/snapshots/snapshot_list.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/settings.h"
#include "device/selection.h"
#include "platform/os/files.h"
#include "ui/snapshots/snapshot_names.h"

namespace fs = std::filesystem;

namespace {
// Byte 0 (configuration version) and byte 2 (model and unit) are all a row needs of its file.
constexpr size_t kHeadBytes = 3;
}  // namespace

// A family outside the table reads as -1, the same as no selection, and set() ignores it.
int SnapshotSelections::get(ModelFamily family) const {
  const int f = int(family);
  return f >= 0 && f < kFamilies ? rows_[f] : -1;
}

void SnapshotSelections::set(ModelFamily family, int row) {
  const int f = int(family);
  if (f >= 0 && f < kFamilies) rows_[f] = row;
}

void SnapshotSelections::reset() { std::fill(std::begin(rows_), std::end(rows_), -1); }

SnapshotSelections& snapshotSelections() {
  static SnapshotSelections selections;
  return selections;
}

SnapshotList::SnapshotList(SnapshotFolders& folders, SnapshotSelections& selections)
    : folders_(folders),
      selections_(selections),
      sort_(appSettings().sortBy.load() == 1 ? SnapshotSort::AToZ : SnapshotSort::Recent) {}

// When the head cannot be read, the entry comes back with only its names filled in, and scan()
// decides whether it becomes a row. A missing file time does not stop the entry from being listed.
PresetEntry SnapshotList::loadEntry(ModelFamily family, const std::string& fileName) {
  PresetEntry entry;
  entry.fileName = fileName;
  entry.displayName = snapshotDisplayName(fileName);
  const std::string path = folders_.folderOf(family) + "/" + fileName;
  std::vector<uint8_t> head;
  if (zd::os::readFileStart(path, kHeadBytes, head) != zd::os::FileRead::Ok ||
      head.size() < kHeadBytes)
    return entry;
  entry.configVersion = head[0];
  entry.modelByte = head[2];
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (!ec) {
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    entry.modifiedTime = std::chrono::duration_cast<std::chrono::seconds>(since1970).count();
  }
  return entry;
}

// Returns how many snapshot files the folder holds, including those left out of the rows, so the
// result can exceed the number of entries. The rows are left unsorted.
int SnapshotList::scan(ModelFamily family) {
  family_ = family;
  entries_.clear();
  const std::string folder = folders_.folderOf(family);
  if (folder.empty()) return 0;
  int seen = 0;
  std::error_code ec;
  // The error_code forms keep the loop from throwing on file system errors: a folder that cannot
  // be opened gives no rows, and an error midway keeps those found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isSnapshotFileName(name)) continue;
    ++seen;
    PresetEntry entry = loadEntry(family, name);
    const int model = entry.modelByte & 0x0F;
    if (entry.configVersion != 255 && model < kKnownModels && modelFamily(model) == family)
      entries_.push_back(std::move(entry));
  }
  return seen;
}

void SnapshotList::sort() {
  // Equal keys fall back to the file name, so that the order never changes between scans.
  if (sort_ == SnapshotSort::Recent) {
    std::sort(entries_.begin(), entries_.end(), [](const PresetEntry& a, const PresetEntry& b) {
      if (a.modifiedTime != b.modifiedTime) return a.modifiedTime > b.modifiedTime;
      return a.fileName < b.fileName;
    });
  } else {
    std::sort(entries_.begin(), entries_.end(), [](const PresetEntry& a, const PresetEntry& b) {
      if (a.displayName != b.displayName) return a.displayName < b.displayName;
      return a.fileName < b.fileName;
    });
  }
  // The selection follows its file, not its row number: if the selected file moves from row 0 to
  // row 4, both the selected and the stored row become 4. Without a match both stay as they were.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].fileName != selectedName_) continue;
    selected_ = int(i);
    selections_.set(family_, int(i));
  }
}

void SnapshotList::setSortMode(SnapshotSort mode) {
  if (mode == sort_) return;
  sort_ = mode;
  sort();
}

// An empty list is scanned again on each call, so a folder without usable snapshots is read every
// time.
void SnapshotList::refreshIfEmpty(ModelFamily family) {
  if (!entries_.empty() && family == family_) return;
  scan(family);
  sort();
  // The remembered row; past the end (rows gone behind the list's back) the last row.
  const int remembered = std::min(selections_.get(family), int(entries_.size()) - 1);
  if (remembered >= 0) selected_ = remembered;
  if (!hasSelection()) selected_ = -1;
  rememberSelection();
}

void SnapshotList::select(int row) {
  selected_ = row >= 0 && row < int(entries_.size()) ? row : -1;
  selections_.set(family_, selected_);
  rememberSelection();
}

// Without a selection the former name is kept.
void SnapshotList::rememberSelection() {
  if (hasSelection()) selectedName_ = entries_[size_t(selected_)].fileName;
}

std::string SnapshotList::selectedFileName() const {
  return hasSelection() ? entries_[size_t(selected_)].fileName : std::string();
}

std::string SnapshotList::selectedPath() {
  if (!hasSelection()) return {};
  const std::string folder = folders_.folderOf(family_);
  return folder.empty() ? std::string() : folder + "/" + selectedFileName();
}

SnapshotOutcome SnapshotList::renameSelected(const std::string& enteredName) {
  const std::string from = selectedPath();
  if (from.empty() || checkSnapshotName(enteredName) != SnapshotNameCheck::Ok)
    return SnapshotOutcome::NotRenamed;
  const std::string fileName = snapshotFileNameFor(enteredName);
  const std::string to = folders_.folderOf(family_) + "/" + fileName;
  if (to.size() >= kPathCapacity) return SnapshotOutcome::NotRenamed;
  switch (zd::os::renameNoReplace(from, to)) {
    case zd::os::FileRename::Exists: return SnapshotOutcome::NameInUse;
    case zd::os::FileRename::Failed: return SnapshotOutcome::NotRenamed;
    case zd::os::FileRename::Ok: break;
  }
  // Set before the list is cleared, so that the next sort() finds the row under its new name.
  selectedName_ = fileName;
  clear();
  return SnapshotOutcome::Renamed;
}

SnapshotOutcome SnapshotList::deleteSelected() {
  const std::string path = selectedPath();
  std::error_code ec;
  // remove() returns false without an error when the file is already gone, which is also reported
  // as NotDeleted.
  if (path.empty() || !fs::remove(path, ec) || ec) return SnapshotOutcome::NotDeleted;
  const int last = int(entries_.size()) - 1;
  // Deleting the last of four rows moves the stored row from 3 to 2, and deleting the only row
  // gives -1. Elsewhere the number stays and then means the row that followed.
  if (selections_.get(family_) == last) selections_.set(family_, last - 1);
  clear();
  return SnapshotOutcome::Deleted;
}

// With the newest first, a new file takes row 0 and pushes the selected one down, so a stored 2
// becomes 3. A selected file that sort() finds by name overrides this number at the next refresh.
void SnapshotList::noteSaved() {
  selections_.set(family_, selections_.get(family_) + 1);
  clear();
}
