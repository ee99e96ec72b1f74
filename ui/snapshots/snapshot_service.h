// What the device pump asks of the snapshot subsystem: the capture that takes a box's dump
// report by report, the family folders and the file reader that fills the snapshot image, and
// what the snapshot page leaves for others: the snapshot to load and its box (performed by the
// pump) and the name a running capture saves under.
#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "device/catalogue.h"
#include "device/device_port.h"
#include "ui/snapshots/snapshot_outcome.h"

inline constexpr size_t kSnapshotNameCapacity = 260;

// A name handed between the snapshot page and its users, guarded so that any thread may set or
// take it. Empty means none.
class SnapshotName {
 public:
  void set(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    copy(name);
  }
  void clear() { set(""); }
  bool empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return name_[0] == 0;
  }
  // Copies the name (cut to capacity - 1) into out; returns false when none is set.
  bool get(char* out, size_t capacity) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (capacity == 0) return false;
    const size_t n = strnlen(name_, capacity - 1);
    std::memcpy(out, name_, n);
    out[n] = 0;
    return name_[0] != 0;
  }

 private:
  void copy(const char* name) {
    if (name == nullptr) name = "";
    const size_t n = strnlen(name, kSnapshotNameCapacity - 1);
    std::memcpy(name_, name, n);
    name_[n] = 0;
  }
  mutable std::mutex mutex_;
  char name_[kSnapshotNameCapacity] = {};
};

// A snapshot to load and the box it is for, handed from the snapshot page to the device pump
// under one lock: the box is the one the page showed when the user asked (its device id with its
// type), and the load goes to that box alone, or to none.
class SnapshotLoadRequest {
 public:
  void set(const char* name, const BoxAddress& box) {
    std::lock_guard<std::mutex> lock(mutex_);
    name_.set(name);
    box_ = box;
  }
  void clear() { set("", BoxAddress{}); }
  bool empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return name_.empty();
  }
  // As SnapshotName::get; box (when not null) takes the box the load is for.
  bool get(char* out, size_t capacity, BoxAddress* box) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (box != nullptr) *box = box_;
    return name_.get(out, capacity);
  }

 private:
  mutable std::mutex mutex_;
  SnapshotName name_;
  BoxAddress box_;
};

// The snapshot to load, set by the snapshot page; the device pump loads it and clears it.
inline SnapshotLoadRequest pendingSnapshotLoad;
// The name the running capture saves its file under, set by the snapshot page before it asks
// the box for its dump.
inline SnapshotName snapshotCaptureName;

// The name entry the editor's idle opens or closes: 1 open it for a new snapshot, 2 open it to
// rename the selected one, 0 close it (once it has taken the focus), -1 nothing asked.
inline std::atomic<int> snapshotNameRequest{-1};

// The snapshot subsystem's services.
class SnapshotService {
 public:
  // False when no capture runs or the report is not from the capture's box (from: the address of
  // the box that sent it); otherwise the capture takes the report (writing the file once
  // complete) and the report must not be decoded.
  virtual bool snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) = 0;
  // Writes the family's snapshot folder into buffer (at most size bytes, terminated); family -1
  // is the current box's. An empty result means the folder is not known.
  virtual void snapshotFolderPath(char* buffer, int family, size_t size) = 0;
  // Reads the file into the snapshot image area of its family, as the file holds it; returns
  // the file's model index, or -1 when it cannot be read or is no snapshot of the current box's
  // family.
  virtual int snapshotReadFile(const char* path, const uint8_t currentStatusWords[8]) = 0;
  // The image area of a family (bytes and count); null when the family has none.
  virtual const uint8_t* snapshotImageArea(ModelFamily family, size_t* size) = 0;
  // Run once per editor idle, whether or not a box is open: a running capture is cancelled once
  // its box is no longer the current box or its dump takes too long.
  virtual void snapshotCaptureIdle() {}

 protected:
  ~SnapshotService() = default;
};

// What became of a loaded snapshot: sent to the box; refused because the plug-in configures none
// of the box's inputs yet (its record's active-input mask is 0), so that the box would hear
// nothing of it; refused because the box left (BoxGone), or in the plug-in is no longer the
// current box, into whose record the image would go; or refused because the image is not one of
// the model's family (Unfit: no image, or one of another size). A refused load sent nothing and
// left the record as it was; a box that leaves while its load is being sent gets the rest of it
// no more.
enum class SnapshotPush { Sent, InputsInactive, BoxGone, Unfit };

// How a loaded snapshot reaches the box. The plug-in copies the image into its model and pushes
// the record; the standalone program, which keeps no model, sends the image itself. The program
// picks one at start-up.
class SnapshotLoadTarget {
 public:
  // After snapshotReadFile returned modelIndex: area and size are the family's image, box the
  // box the load is for; every report goes to that box by its device id.
  virtual SnapshotPush pushLoadedSnapshot(const BoxAddress& box, int modelIndex,
                                          const uint8_t* area, size_t size) = 0;

 protected:
  ~SnapshotLoadTarget() = default;
};

// The snapshot page (PresetManager), as far as status reports touch it.
class SnapshotPageView {
 public:
  // Empties the snapshot list and redraws it.
  virtual void refreshList() = 0;
  // A load the page asked for was dropped: the file could not be read or does not fit the box
  // (SnapshotOutcome::NotLoaded), or the box's inputs are not active yet (InputsInactive).
  virtual void snapshotLoadFailed(SnapshotOutcome why) = 0;

 protected:
  ~SnapshotPageView() = default;
};
