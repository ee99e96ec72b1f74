#include "ui/editor/device_pump.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/app_log.h"
#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_views.h"
#include "ui/snapshots/snapshot_service.h"

DevicePump::DevicePump(PacketRing& ring, const DecoderLinks& links, ReportDecoder* decoder)
    : ring_(ring), links_(links), decoder_(decoder) {}

int DevicePump::deviceIdlePump() {
  // The window takes the box the device events chose since the last idle (its box left), through
  // the door.
  if (decoder_ != nullptr)
    decoder_->door().pass(FollowRequest(FollowRequest::Kind::BoxLeft));
  else
    takeChosenBox();
  // A running capture is timed and watched for a change of box even while no box is open.
  if (links_.snapshots != nullptr) links_.snapshots->snapshotCaptureIdle();
  if (!pumpEnabled.load()) return 0;
  // With no box open, what the ring still holds was read from boxes that have left: nobody's.
  // It leaves the ring, so that an idle with nothing to do can rest.
  if (deviceCount.load() == 0) return dropReportsOfGoneBoxes();
  // The count's bound, then a request held while the window was not at rest, once it is. The
  // bound counts up to the moment the window last found the ring empty: the answers read in time
  // are taken before a count ends without them, however late the window idles.
  if (decoder_ != nullptr) {
    if (ring_.empty()) decoder_->door().pass(FollowRequest(FollowRequest::Kind::ReportsTaken));
    decoder_->door().pass(FollowRequest(FollowRequest::Kind::Release));
  }
  int taken = 0;
  VL_HID_Packet packet;
  do {
    performSnapshotLoad();
    if (anyOpenBoxOfTypeCode(kBootloaderTypeCode,
                             std::min(deviceCount.load(), int(kMaxOpenDevices)))) {
      int armed = -1;
      recoveryWatch.compare_exchange_strong(armed, 1);
    }
    if (!ring_.pop(packet)) {
      if (decoder_ != nullptr)
        decoder_->door().pass(FollowRequest(FollowRequest::Kind::ReportsTaken));
      break;
    }
    ++taken;
    // During a firmware update one report leaves the ring per call and none is decoded.
    if (firmwareUpdateRunning.load()) break;
    if (packet.device < 0 || packet.device >= kMaxOpenDevices) continue;
    // A report carries the number its box had in the list it was read under, which may name
    // another box once the list changed. It goes to the box that read it, by that box's number and
    // address now: a box still on the bus keeps its reports across a rescan, and only a report of
    // a box that left is nobody's.
    BoxAddress from;
    int device = packet.device;
    if (!devicePort().addressOfReport(device, packet.listGeneration, from) || device < 0 ||
        device >= kMaxOpenDevices)
      continue;
    const uint8_t box = uint8_t(device);
    const bool captured =
        links_.snapshots != nullptr && links_.snapshots->snapshotCaptureStep(from, packet.data);
    if (static_cast<ReportId>(packet.data[0]) == ReportId::FirmwareRequest) {
      // The box that asked becomes the box shown and its page is asked for in repair mode with
      // the model it should have, as one step through the decoder's follow gate.
      const int page = (packet.data[4] + 2) & 0xFF;
      if (decoder_ != nullptr)
        decoder_->followFirmwareRequest(from, page);
      else
        firmwarePageRequest = page;
    } else if (!captured && decoder_ != nullptr && pumpEnabled.load()) {
      Report64 report;
      std::memcpy(report.data(), packet.data, report.size());
      decoder_->handleDeviceReport(box, from, report);
    }
  } while (deviceCount.load() != 0 && taken < kMostReportsPerIdle);
  return taken;
}

int DevicePump::dropReportsOfGoneBoxes() {
  int dropped = 0;
  VL_HID_Packet packet;
  while (dropped < kMostReportsPerIdle && ring_.pop(packet)) ++dropped;
  return dropped;
}

void DevicePump::dropSnapshotLoad(const char* why, const char* detail, SnapshotOutcome outcome) {
  pendingSnapshotLoad.clear();
  if (links_.views != nullptr && links_.views->snapshotPage() != nullptr)
    links_.views->snapshotPage()->snapshotLoadFailed(outcome);
  AppLog& log = links_.log != nullptr ? *links_.log : appLog();
  log.appendLogLine(why, detail);
}

void DevicePump::performSnapshotLoad() {
  char name[kSnapshotNameCapacity];
  // The box the page showed when the user asked: the load is checked against it and goes to it
  // alone, by its device id, wherever it stands in the list by then.
  BoxAddress box;
  if (!pendingSnapshotLoad.get(name, sizeof name, &box)) return;
  SnapshotService* snapshots = links_.snapshots;
  if (snapshots == nullptr) return;

  char folder[kSnapshotNameCapacity] = {};
  snapshots->snapshotFolderPath(folder, -1, sizeof folder);
  const std::string path = std::string(folder) + "/" + name;
  if (folder[0] == 0 || path.size() > kSnapshotNameCapacity - 1) {
    dropSnapshotLoad("Snapshot not loaded, no path for ", name);
    return;
  }
  // The file is read for the current box's family: that box must still be the one asked for.
  if (!isShownBox(box)) {
    dropSnapshotLoad("Snapshot not loaded, its box is no longer the current box: ", name);
    return;
  }
  const int typeCode = box.identity.typeCode;
  if (typeCode == 0 || typeCode != typeCodeOfModel(-1)) {
    dropSnapshotLoad("Snapshot not loaded, the box does not match its model: ", name);
    return;
  }
  uint8_t words[8];
  currentStatusWords(words);
  const int model = snapshots->snapshotReadFile(path.c_str(), words);
  if (model < 0) {
    dropSnapshotLoad("Snapshot could not be read: ", path.c_str());
    return;
  }
  // The plug-in's model or the standalone program's direct push takes it to the box. A box the
  // plug-in configures no input of would hear nothing of it: the page stays and says so.
  if (SnapshotLoadTarget* target = links_.snapshotLoad) {
    size_t size = 0;
    const uint8_t* area = snapshots->snapshotImageArea(modelFamily(model), &size);
    switch (target->pushLoadedSnapshot(box, model, area, size)) {
      case SnapshotPush::Sent: break;
      case SnapshotPush::InputsInactive:
        dropSnapshotLoad("Snapshot not loaded, no input of the box is active: ", name,
                         SnapshotOutcome::InputsInactive);
        return;
      case SnapshotPush::BoxGone:
        dropSnapshotLoad("Snapshot not loaded, its box left: ", name);
        return;
      case SnapshotPush::Unfit:
        dropSnapshotLoad("Snapshot not loaded, its image does not fit the box's model: ", name);
        return;
    }
  }
  pendingSnapshotLoad.clear();
  if (links_.views != nullptr && links_.views->snapshotPage() != nullptr) pageRequest = 0;
}
