// What a snapshot action came to, as the snapshot page announces it in its fading notice. Every
// outcome is the real one: a file that could not be written, deleted or renamed is announced as
// such, never as done.
#pragma once

enum class SnapshotOutcome {
  Saved,                // "Snapshot Saved"
  NotSaved,             // the file could not be created or written, or no box could be asked
  CancelledBoxChanged,  // the current box changed while its dump was coming in
  CancelledNoAnswer,    // the box's dump did not complete in time
  NotLoaded,            // the file cannot be read, or is not a snapshot of the box's family
  InputsInactive,       // the plug-in configures none of the box's inputs yet: nothing was sent
  Renamed,              // "Snapshot Renamed"
  NotRenamed,           // the rename failed
  NameInUse,            // a snapshot of the new name exists already; nothing was renamed
  Deleted,              // "Snapshot Deleted"
  NotDeleted,           // the delete failed
};

// The notice text of an outcome.
const char* snapshotOutcomeText(SnapshotOutcome outcome);

// Hears the outcome of every capture, load, rename and delete (the snapshot page, through the
// editor). GUI thread.
class SnapshotOutcomeListener {
 public:
  virtual void snapshotOutcome(SnapshotOutcome outcome) = 0;

 protected:
  ~SnapshotOutcomeListener() = default;
};
