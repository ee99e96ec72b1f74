#include "ui/snapshots/model_snapshot_load.h"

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
  model_.pushDeviceConfig(device, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  sendDeviceCommand(CommandCode::RefreshInput, 1.0f / 127.0f, device, uint8_t(currentInput.load()),
                    false, 0);
}
