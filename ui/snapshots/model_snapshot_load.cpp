#include "ui/snapshots/model_snapshot_load.h"

#include <algorithm>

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
  // The checks, the push and the refresh after it are of one box, and the image goes into that
  // box's own record, whichever record is current by then: only while the box is open.
  zd::BoxSends box(address);
  const int r = recordOf(address);
  if (box.deviceNow() < 0 || r < 0) return SnapshotPush::BoxGone;
  if (!configuresAnything(model_, r)) return SnapshotPush::InputsInactive;
  const bool headerLast = family == ModelFamily::ZD || family == ModelFamily::ZDT;
  const bool carriesHeader =
      headerLast && zd::snapshot::snapshotCarriesModelHeader(modelIndex, area[0]);
  model_.copySnapshotImageToRecord(address, family, area, size,
                                   carriesHeader ? area + where.headerAt : nullptr);
  model_.pushDeviceConfig(box, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  // The box is the one shown (the load is for the box shown): the input shown is asked for.
  box.command(CommandCode::RefreshInput, 1.0f / 127.0f,
              uint8_t(std::max(0, zd::shownTarget().input)), zd::Mirror::Yes);
  return SnapshotPush::Sent;
}
