#include "plugin/model_access.h"

#include <array>
#include <atomic>

#include "plugin/plugin_state.h"

// Stand-in binding until the device model is linked in.
namespace plugin_model {
namespace {
std::mutex modelMutex;
std::array<uint8_t, plugin_state::kTableBytes> table{};
std::atomic<int> current{0};
}  // namespace

std::unique_lock<std::mutex> lockModel() { return std::unique_lock<std::mutex>(modelMutex); }
uint8_t* recordBytes(int index) { return table.data() + index * plugin_state::kRecordBytes; }
void resetRecord(int model, int unit) {}
int lastInputOfModel(int model) {
  static constexpr int kInputs[13] = {1, 4, 3, 4, 1, 3, 4, 1, 4, 1, 4, 1, 4};
  return model >= 0 && model < 13 ? kInputs[model] - 1 : 0;
}
int currentRecordIndex() { return current.load(); }
void setCurrentRecordIndex(int index) { current.store(index); }
}  // namespace plugin_model
