#include "ui/snapshots/model_snapshot_load.h"

#include "device/device_model.h"
#include "device/selection.h"

void ModelSnapshotLoad::pushLoadedSnapshot(int device, int modelIndex, const uint8_t* area,
                                           size_t size) {
  model_.copySnapshotImageToRecord(modelFamily(modelIndex), area, size);
  model_.pushDeviceConfig(device, true, -1);
  if (host_ != nullptr) host_->setParameterAutomated(1.0f);
  sendDeviceCommand(CommandCode::RefreshInput, 1.0f / 127.0f, device, uint8_t(currentInput.load()),
                    false, 0);
}
