// The snapshots of one model family as the snapshot page lists them: the rows found in the
// family's folder, their order ("Recent" or "A-Z"), the selected row and the file operations on
// it (rename, delete). The list is emptied after every change on disk and scanned again when
// it is next shown. The selected row survives a rescan by its file name and, per family, by the
// index remembered in snapshotSelections(). GUI thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "ui/snapshots/snapshot_folders.h"
#include "ui/snapshots/snapshot_outcome.h"

// One row.
struct PresetEntry {
  uint8_t modelByte = 0;        // byte 2 of the file: model index (low nibble) and unit
  uint8_t configVersion = 255;  // byte 0 of the file; 255 when it cannot be read
  int64_t modifiedTime = 0;     // seconds since 1970
  std::string fileName;         // as found in the folder, extension included
  std::string displayName;      // the file name without its ".zdp"
};

enum class SnapshotSort { Recent = 0, AToZ = 1 };

// The row to select after a rescan, per family 0..13 (-1 none); other families keep nothing.
class SnapshotSelections {
 public:
  static constexpr int kFamilies = 14;
  int get(ModelFamily family) const;
  void set(ModelFamily family, int row);
  void reset();

 private:
  int rows_[kFamilies] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
SnapshotSelections& snapshotSelections();

class SnapshotList {
 public:
  // sortMode starts as the settings' "sortBy".
  explicit SnapshotList(SnapshotFolders& folders,
                        SnapshotSelections& selections = snapshotSelections());

  const std::vector<PresetEntry>& entries() const { return entries_; }
  ModelFamily family() const { return family_; }
  int selected() const { return selected_; }
  bool hasSelection() const { return selected_ >= 0 && selected_ < int(entries_.size()); }
  SnapshotSort sortMode() const { return sort_; }

  // Fills a row from the file of that name in the family's folder (presetEntryLoad).
  PresetEntry loadEntry(ModelFamily family, const std::string& fileName);
  // Lists the family's snapshot files (presetFolderScan); returns how many files were seen,
  // listed or not. A file is listed when it can be read and its model belongs to the family.
  int scan(ModelFamily family);
  // Orders the rows and finds the selected file again (presetSort).
  void sort();
  void setSortMode(SnapshotSort mode);
  // When the list is empty: scans the family, sorts, and selects the remembered row.
  void refreshIfEmpty(ModelFamily family);
  // Empties the list; the next refreshIfEmpty scans again.
  void clear() { entries_.clear(); }

  // Selects a row (-1 none) and remembers it for the family and by its file name.
  void select(int row);
  void rememberSelection();
  // The selected row's file name, empty without one.
  std::string selectedFileName() const;
  // The selected row's full path, empty without one.
  std::string selectedPath();

  // Renames the selected snapshot to the name the user entered (".zdp" appended unless it ends
  // in it); the renamed row stays selected. The list is emptied when something changed.
  SnapshotOutcome renameSelected(const std::string& enteredName);
  // Deletes the selected snapshot; when the remembered row was the last one it moves up by one.
  SnapshotOutcome deleteSelected();
  // Forgets the row remembered for the family (an overwrite puts the file first in "Recent").
  void forgetRememberedRow() { selections_.set(family_, -1); }
  // A capture of the family completed: a new file comes first in "Recent", so the remembered
  // row moves down by one. The list is emptied.
  void noteSaved();

 private:
  SnapshotFolders& folders_;
  SnapshotSelections& selections_;
  std::vector<PresetEntry> entries_;
  ModelFamily family_ = ModelFamily::Unknown;
  int selected_ = -1;
  std::string selectedName_;
  SnapshotSort sort_ = SnapshotSort::Recent;
};
