#include "plugin/model_access.h"

#include <array>

#include "plugin/plugin_state.h"

// Stand-in binding until the device model is linked in.
namespace plugin_model {
namespace {
std::recursive_mutex modelMutex;
std::array<uint8_t, plugin_state::kTableBytes> table{};
}  // namespace

std::unique_lock<std::recursive_mutex> lockModel() {
  return std::unique_lock<std::recursive_mutex>(modelMutex);
}
uint8_t* recordBytes(int index) { return table.data() + index * plugin_state::kRecordBytes; }
void resetRecord(int model, int unit) {}
int lastInputOfModel(int model) {
  static constexpr int kInputs[13] = {1, 4, 3, 4, 1, 3, 4, 1, 4, 1, 4, 1, 4};
  return model >= 0 && model < 13 ? kInputs[model] - 1 : 0;
}
}  // namespace plugin_model
