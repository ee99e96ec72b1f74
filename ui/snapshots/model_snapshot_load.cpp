#include "ui/snapshots/model_snapshot_load.h"

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "ui/snapshots/snapshot_image.h"

namespace {

// Whether the push of the box's record would configure anything: true unless the box has a
// record whose active-input mask is 0 (a box without one is left to the push, which skips it).
bool configuresAnything(DeviceModel& model, const zd::BoxSends& box) {
  const DeviceIdentity& identity = box.address().identity;
  auto guard = model.lock();
  const int r = settingsIndexOfIdentity(identity.productId, identity.typeCode);
  if (r < 0 || r >= kRecordCount) return true;
  return model.table().records[r].bytes[zd::layout::record::kActiveMask] != 0;
}

}  // namespace

SnapshotPush ModelSnapshotLoad::pushLoadedSnapshot(int device, int modelIndex, const uint8_t* area,
                                                   size_t size) {
  // The check, the push and the refresh after it are of one box.
  zd::BoxSends box(device);
  if (!configuresAnything(model_, box)) return SnapshotPush::InputsInactive;
  const ModelFamily family = modelFamily(modelIndex);
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(family);
  const bool headerLast = family == ModelFamily::ZD || family == ModelFamily::ZDT;
  const bool carriesHeader = headerLast && area != nullptr && size == where.size &&
                             zd::snapshot::snapshotCarriesModelHeader(modelIndex, area[0]);
  model_.copySnapshotImageToRecord(family, area, size,
                                   carriesHeader ? area + where.headerAt : nullptr);
  model_.pushDeviceConfig(box, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  box.command(CommandCode::RefreshInput, 1.0f / 127.0f, uint8_t(currentInput.load()),
              zd::Mirror::Yes);
  return SnapshotPush::Sent;
}
