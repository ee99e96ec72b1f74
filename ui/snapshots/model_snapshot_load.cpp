#include "ui/snapshots/model_snapshot_load.h"

#include "device/box_sends.h"
#include "device/device_model.h"
#include "device/selection.h"
#include "ui/snapshots/snapshot_image.h"

void ModelSnapshotLoad::pushLoadedSnapshot(int device, int modelIndex, const uint8_t* area,
                                           size_t size) {
  const ModelFamily family = modelFamily(modelIndex);
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(family);
  const bool headerLast = family == ModelFamily::ZD || family == ModelFamily::ZDT;
  const bool carriesHeader = headerLast && area != nullptr && size == where.size &&
                             zd::snapshot::snapshotCarriesModelHeader(modelIndex, area[0]);
  model_.copySnapshotImageToRecord(family, area, size,
                                   carriesHeader ? area + where.headerAt : nullptr);
  zd::BoxSends box(device);  // the push and the refresh after it go to one box
  model_.pushDeviceConfig(box, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  box.command(CommandCode::RefreshInput, 1.0f / 127.0f, uint8_t(currentInput.load()),
              zd::Mirror::Yes);
}
