/*
 * Forwards the plug-in frame's requests to the process-wide device model and to a global current
 * record index. The record functions do not take the lock themselves, so callers hold the result
 * of lockModel around them.
 */
#include "plugin/model_access.h"

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"

namespace plugin_model {

std::unique_lock<std::mutex> lockModel() { return processDeviceModel().lock(); }

uint8_t* recordBytes(int index) { return processDeviceModel().table().records[index].bytes; }

void forgetLiveWriters(int index) { processDeviceModel().forgetLiveWriters(index); }

void resetRecord(int model, int unit) {
  if (model < 0 || model >= kModelCount || unit < 0 || unit >= kUnitCount) return;
  // Records lie model by model, kUnitCount to each, so unit 0 of model 1 has index kUnitCount.
  resetRecordDefaults(processDeviceModel().table().records[model * kUnitCount + unit], model, unit);
}

int lastInputOfModel(int model) {
  if (model < 0 || model >= kKnownModels) return 0;
  const int inputs = inputCountOfFamily(modelFamily(model));
  return inputs > 0 ? inputs - 1 : 0;
}

int currentRecordIndex() { return ::currentRecordIndex.load(); }
void setCurrentRecordIndex(int index) { ::currentRecordIndex.store(index); }

}  // namespace plugin_model
