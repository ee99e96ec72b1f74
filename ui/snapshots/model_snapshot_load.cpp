#include "ui/snapshots/model_snapshot_load.h"

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "ui/snapshots/snapshot_image.h"

namespace {

// The record of the box, or -1 when it has none.
int recordOf(const BoxAddress& box) {
  const int r = settingsIndexOfIdentity(box.identity.productId, box.identity.typeCode);
  return r >= 0 && r < kRecordCount ? r : -1;
}

// Whether the push of record r would configure anything: false while its active-input mask is 0.
bool configuresAnything(DeviceModel& model, int r) {
  auto guard = model.lock();
  return model.table().records[r].bytes[zd::layout::record::kActiveMask] != 0;
}

}  // namespace

SnapshotPush ModelSnapshotLoad::pushLoadedSnapshot(const BoxAddress& address, int modelIndex,
                                                   const uint8_t* area, size_t size) {
  const ModelFamily family = modelFamily(modelIndex);
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(family);
  // An image the record cannot take would leave it as it is: nothing is pushed as its load.
  if (area == nullptr || where.size == 0 || size != where.size) return SnapshotPush::Unfit;
  // The checks, the push and the refresh after it are of one box.
  zd::BoxSends box(address);
  // The image goes into the current record: only while the box is open and that record is its
  // own, never into the record of a box that took its place.
  const int r = recordOf(address);
  if (box.deviceNow() < 0 || r < 0 || r != currentRecordIndex.load()) return SnapshotPush::BoxGone;
  if (!configuresAnything(model_, r)) return SnapshotPush::InputsInactive;
  const bool headerLast = family == ModelFamily::ZD || family == ModelFamily::ZDT;
  const bool carriesHeader =
      headerLast && zd::snapshot::snapshotCarriesModelHeader(modelIndex, area[0]);
  model_.copySnapshotImageToRecord(family, area, size,
                                   carriesHeader ? area + where.headerAt : nullptr);
  model_.pushDeviceConfig(box, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  box.command(CommandCode::RefreshInput, 1.0f / 127.0f, uint8_t(currentInput.load()),
              zd::Mirror::Yes);
  return SnapshotPush::Sent;
}
