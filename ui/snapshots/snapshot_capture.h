// The snapshot capture and the snapshot files: asks the current box for its dump, collects the
// dump's reports into the capture image and, once the dump is complete, writes it as a snapshot
// file of the box's family; reads a snapshot file back into the load image for the device pump.
//
// A capture is bound to the box it started on, by its address (its device id: an identical box
// that takes its number is another box): a change of the current box cancels it, and so does a
// dump that is not complete within kSnapshotCaptureTimeoutMs. A cancelled capture writes nothing,
// so one file never mixes two boxes. Each capture starts from a zeroed image with nothing received,
// and captures and loads use separate images. Every outcome goes to the listener. GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "ui/snapshots/snapshot_folders.h"
#include "ui/snapshots/snapshot_image.h"
#include "ui/snapshots/snapshot_outcome.h"
#include "ui/snapshots/snapshot_service.h"

// A full dump is 22 reports at most, which a box at full speed sends in well under 100 ms even
// with the editor's idle in between; a capture still incomplete after this long has failed.
inline constexpr int64_t kSnapshotCaptureTimeoutMs = 3000;

enum class CaptureStart {
  Started,    // command 96 went to the box
  Busy,       // a capture already runs; its own outcome follows
  NoBox,      // no current box of a known model (announced as NotSaved), or the box the work
              // began on is no longer the box shown (announced as CancelledBoxChanged)
  BadName,    // the name cannot name a file in the family folder (announced as NotSaved)
  NameInUse,  // a new snapshot's name is taken (announced as NameInUse)
};

// Whether a capture saves a new snapshot, which never replaces a file, or overwrites one.
enum class CaptureTarget { NewFile, Replace };

class SnapshotCapture final : public SnapshotService {
 public:
  explicit SnapshotCapture(SnapshotFolders& folders);
  SnapshotCapture(const SnapshotCapture&) = delete;
  SnapshotCapture& operator=(const SnapshotCapture&) = delete;

  void setListener(SnapshotOutcomeListener* listener) { listener_ = listener; }
  SnapshotFolders& folders() { return folders_; }

  // Starts a capture of the box shown (shownBox): the file is saved under name (".zdp" appended
  // unless it ends in it; an empty name is replaced by the local time, for instance
  // 20240131_235959), and the box is sent CommandCode::RequestSnapshot. A new snapshot whose file
  // exists already (also one that appears while the dump comes in) is not saved: "Name Already
  // Used".
  CaptureStart start(const std::string& name, CaptureTarget target);
  // The same for the box a piece of work began on (an overwrite asked while it was shown): a box
  // that is no longer the box shown is not asked, and the capture ends at once as cancelled.
  CaptureStart start(const std::string& name, CaptureTarget target, const BoxAddress& box);
  bool active() const { return active_; }
  // The file the last completed capture wrote (its name in the family folder).
  const std::string& lastSavedFile() const { return lastSaved_; }

  // SnapshotService.
  bool snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) override;
  void snapshotCaptureIdle() override;
  void snapshotFolderPath(char* buffer, int family, size_t size) override;
  int snapshotReadFile(const char* path, const uint8_t currentStatusWords[8]) override;
  const uint8_t* snapshotImageArea(ModelFamily family, size_t* size) override;

  const SnapshotImage& captureImage() const { return capture_; }
  const SnapshotImage& loadImage() const { return load_; }

 private:
  bool boundBoxIsCurrent() const;
  void writeFile();
  void end(SnapshotOutcome outcome);
  void announce(SnapshotOutcome outcome);

  SnapshotFolders& folders_;
  SnapshotOutcomeListener* listener_ = nullptr;
  SnapshotImage capture_;
  SnapshotImage load_;
  bool active_ = false;
  std::string name_;
  CaptureTarget target_ = CaptureTarget::NewFile;
  std::string lastSaved_;
  // The box the capture is bound to.
  BoxAddress box_;
  ModelFamily family_ = ModelFamily::Unknown;
  int64_t startedMs_ = 0;
};
