// The command path and the configuration push against simulated boxes on the simulated bus,
// through the HID manager: commands per second to the current box (mirror, and write by its
// device id), and one full pushAllDevices for four boxes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "tests/support/box_numbers.h"

namespace {

class NullHost final : public ModelHost {
 public:
  float getParameter() override { return parameter; }
  void setParameterAutomated(float value) override { parameter = value; }
  void updateDisplay() override {}
  float parameter = 0.0f;
};

// Boxes opened by the HID manager on a simulated bus, the owner model installed.
struct Rig {
  explicit Rig(const std::vector<int>& models) {
    resetDeviceSelection();
    model.fillDefaults();
    model.setHost(&host);
    setOwnerModel(&model);
    HID_Platform& hid = hidManager();
    hid.setBus(&bus);
    installZandrelFilter(hid);
    for (size_t i = 0; i < models.size(); ++i) {
      auto box = zd::sim::SimBox::make(models[i], int(i));
      bus.plug(box);
      boxes.push_back(box);
      auto guard = model.lock();
      model.table().records[models[i] * kUnitCount + int(i)].bytes[5] = 0x1F;
    }
    hid.rescanRequested = 1;
    hid.pollDevices();
    deviceCount = hid.openCount.load();
    chooseCurrentDevice(0);
    currentInput = 0;
    editorOpened = true;
    model.selectCurrentJack();
  }
  ~Rig() {
    HID_Platform& hid = hidManager();
    hid.free_all_hid();
    hid.openCount = 0;
    hid.setBus(nullptr);
    setOwnerModel(nullptr);
    resetDeviceSelection();
  }
  void clearWritten() {
    for (auto& b : boxes) b->clearWritten();
  }
  zd::sim::SimBus bus;
  NullHost host;
  DeviceModel model;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;
};

void BM_SendToCurrentBox(benchmark::State& state) {
  Rig rig({1});
  int n = 0;
  for (auto _ : state) {
    zd::sendToCurrentBox(CommandCode::SetChannel, float(n & 15) / 16.0f, 0);
    if ((++n & 4095) == 0) rig.clearWritten();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["commands/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SendToCurrentBox);

void BM_PushAllDevicesFourBoxes(benchmark::State& state) {
  Rig rig({1, 2, 7, 8});
  size_t reports = 0;
  for (auto _ : state) {
    rig.model.pushAllDevices();
    state.PauseTiming();
    for (auto& b : rig.boxes) reports += b->written().size();
    rig.clearWritten();
    state.ResumeTiming();
  }
  state.counters["reports/push"] = benchmark::Counter(double(reports) / double(state.iterations()));
}
BENCHMARK(BM_PushAllDevicesFourBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
