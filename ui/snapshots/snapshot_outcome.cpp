/*
 * Maps an outcome to its fixed notice text; the strings are literals, so they stay valid and the
 * caller frees nothing.
 */
#include "ui/snapshots/snapshot_outcome.h"

const char* snapshotOutcomeText(SnapshotOutcome outcome) {
  // Without a default case a compiler can warn when a new outcome has no text here.
  switch (outcome) {
    case SnapshotOutcome::Saved: return "Snapshot Saved";
    case SnapshotOutcome::NotSaved: return "Snapshot Not Saved";
    case SnapshotOutcome::CancelledBoxChanged: return "Snapshot Cancelled: Box Changed";
    case SnapshotOutcome::CancelledNoAnswer: return "Snapshot Cancelled: No Answer";
    case SnapshotOutcome::NotLoaded: return "Snapshot Not Loaded";
    case SnapshotOutcome::InputsInactive: return "Not Loaded: Activate The Inputs First";
    case SnapshotOutcome::Renamed: return "Snapshot Renamed";
    case SnapshotOutcome::NotRenamed: return "Snapshot Not Renamed";
    case SnapshotOutcome::NameInUse: return "Name Already Used";
    case SnapshotOutcome::Deleted: return "Snapshot Deleted";
    case SnapshotOutcome::NotDeleted: return "Snapshot Not Deleted";
  }
  // Reached for a value outside the enum; the caller still gets a string and not null.
  return "";
}
