/*
 * Runs one capture at a time and reads snapshot files back for loading. start() checks the name,
 * the box and the target file, fills in the capture's state and sends the request. The dump's
 * reports then arrive through snapshotCaptureStep(), which collects them in capture_ until
 * writeFile() can store them, while snapshotCaptureIdle() gives up when the box changed or the
 * dump stalls. A started capture finishes through end(), which frees the object for the next one.
 * Loading is separate: snapshotReadFile() fills load_, and snapshotImageArea() then hands out its
 * bytes.
 */
#include "ui/snapshots/snapshot_capture.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "platform/os/files.h"
#include "ui/snapshots/snapshot_names.h"

SnapshotCapture::SnapshotCapture(SnapshotFolders& folders) : folders_(folders) {}

void SnapshotCapture::announce(SnapshotOutcome outcome) {
  if (listener_ != nullptr) listener_->snapshotOutcome(outcome);
}

namespace {
// Whether anything (a file, a folder, a link, even a dangling one) has this path.
bool pathTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

CaptureStart SnapshotCapture::start(const std::string& name, CaptureTarget target) {
  return start(name, target, shownBox());
}

CaptureStart SnapshotCapture::start(const std::string& name, CaptureTarget target,
                                    const BoxAddress& box) {
  if (active_) return CaptureStart::Busy;
  if (!name.empty() && !isPlainFileName(name)) {
    announce(SnapshotOutcome::NotSaved);
    return CaptureStart::BadName;
  }
  // An address without a device id skips this test and gets model -1 below, so having no box at
  // all is announced as NotSaved and not as a box change.
  if (!box.deviceId.empty() && !isShownBoxOpen(box)) {
    announce(SnapshotOutcome::CancelledBoxChanged);
    return CaptureStart::NoBox;
  }
  const int model = box.deviceId.empty() ? -1 : modelIndexOfTypeCode(box.identity.typeCode);
  const ModelFamily family = model >= 0 ? modelFamily(model) : ModelFamily::Unknown;
  if (family == ModelFamily::Unknown) {
    announce(SnapshotOutcome::NotSaved);
    return CaptureStart::NoBox;
  }
  // Checked before the box is asked, so that no dump is requested for a name already taken. An
  // unnamed capture has no file name until writeFile() takes the time.
  if (target == CaptureTarget::NewFile && !name.empty()) {
    const std::string folder = folders_.folderOf(family);
    if (!folder.empty() && pathTaken(folder + "/" + snapshotFileNameFor(name))) {
      announce(SnapshotOutcome::NameInUse);
      return CaptureStart::NameInUse;
    }
  }
  target_ = target;
  family_ = family;
  name_ = name;
  // clear() also sets captureFamily back to ZD, so the family has to be set after it.
  capture_.clear();
  capture_.captureFamily = family;
  active_ = true;
  startedMs_ = zd::os::steadyMs();
  box_ = box;
  zd::BoxSends(box_).command(CommandCode::RequestSnapshot, 0.0f, 0, zd::Mirror::Yes);
  return CaptureStart::Started;
}

bool SnapshotCapture::boundBoxIsCurrent() const { return isShownBoxOpen(box_); }

// The state is released before the outcome is announced, so a listener may start the next capture
// from inside its callback. Callers therefore touch no capture state after end().
void SnapshotCapture::end(SnapshotOutcome outcome) {
  active_ = false;
  capture_.clearReceived();
  announce(outcome);
}

// Returns true only when the report came from the bound box during a capture and was handed to the
// image.
bool SnapshotCapture::snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) {
  if (!active_) return false;
  if (!boundBoxIsCurrent()) {
    end(SnapshotOutcome::CancelledBoxChanged);
    return false;
  }
  if (from.deviceId != box_.deviceId) return false;
  capture_.assemble(report);
  // The dump must describe a model of the bound box's family; anything else is not written.
  const int model = capture_.capturedModel;
  // This test has to come before complete(), which also answers true for a model outside the known
  // ones. It also ensures that the area filled is the one writeFile() saves, since a status report
  // can switch captureFamily.
  if (capture_.statusReceived &&
      (model < 0 || model >= kKnownModels || modelFamily(model) != family_)) {
    end(SnapshotOutcome::NotSaved);
  } else if (capture_.complete()) {
    writeFile();
  }
  return true;
}

void SnapshotCapture::snapshotCaptureIdle() {
  if (!active_) return;
  if (!boundBoxIsCurrent()) {
    end(SnapshotOutcome::CancelledBoxChanged);
  } else if (zd::os::steadyMs() - startedMs_ > kSnapshotCaptureTimeoutMs) {
    end(SnapshotOutcome::CancelledNoAnswer);
  }
}

void SnapshotCapture::writeFile() {
  const std::string folder = folders_.folderOf(family_);
  const std::string fileName =
      snapshotFileNameFor(name_.empty() ? snapshotTimeStamp(std::time(nullptr)) : name_);
  const std::string path = folder + "/" + fileName;
  // Without a folder the path would be "/name" at the file system's root, so an empty folder rules
  // out any file access below.
  const bool fits = !folder.empty() && path.size() < kPathCapacity;
  if (fits && target_ == CaptureTarget::NewFile && pathTaken(path)) {
    end(SnapshotOutcome::NameInUse);
    return;
  }
  if (!fits ||
      !zd::os::replaceFile(path, capture_.area(family_), SnapshotImage::areaSize(family_))) {
    end(SnapshotOutcome::NotSaved);
    return;
  }
  // Set before end(), so that the listener can already read the new name during the announcement.
  lastSaved_ = fileName;
  end(SnapshotOutcome::Saved);
}

void SnapshotCapture::snapshotFolderPath(char* buffer, int family, size_t size) {
  if (buffer == nullptr || size == 0) return;
  ModelFamily f = SnapshotFolders::currentFamily();
  // -1 asks for the current box's family. A number that matches none of the four families stays
  // Unknown and leaves the buffer an empty string.
  if (family != -1) {
    f = ModelFamily::Unknown;
    for (ModelFamily known :
         {ModelFamily::ZD, ModelFamily::ZDT, ModelFamily::ZDX, ModelFamily::ZDXN4})
      if (int(known) == family) f = known;
  }
  const std::string folder = folders_.folderOf(f);
  buffer[0] = 0;
  // A path that does not fit with its ending zero is left out whole, never cut short: 20
  // characters need a size of at least 21.
  if (folder.size() < size) std::snprintf(buffer, size, "%s", folder.c_str());
}

int SnapshotCapture::snapshotReadFile(const char* path, const uint8_t currentStatusWords[8]) {
  load_.clear();
  std::vector<uint8_t> bytes;
  int model = -1;
  if (path != nullptr &&
      zd::os::readWholeFile(path, zd::snapshot::kLargestFile, bytes) == zd::os::FileRead::Ok)
    model = load_.loadFile(bytes.data(), bytes.size());
  // A snapshot of another family never reaches the box.
  const int boxModel = currentStatusWords[2] & 0x0F;
  if (model >= 0 && modelFamily(model) != modelFamily(boxModel)) {
    load_.clear();
    model = -1;
  }
  if (model < 0) announce(SnapshotOutcome::NotLoaded);
  return model;
}

const uint8_t* SnapshotCapture::snapshotImageArea(ModelFamily family, size_t* size) {
  if (size != nullptr) *size = SnapshotImage::areaSize(family);
  return load_.area(family);
}
