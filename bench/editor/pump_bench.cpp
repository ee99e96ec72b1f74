// Reports decoded per second through the device pump and the report decoder: mixed live and
// status traffic from four boxes, as the HID I/O thread leaves it in the packet ring, with the
// recording window, the device model and a port that accepts every command. Four boxes at full
// speed send about 4,000 reports a second; items_per_second is the figure to hold against that.
// And one idle under a flood that never ends: how long the idle keeps the host's GUI thread.
#include <benchmark/benchmark.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/support/pump_fakes.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "tests/support/box_numbers.h"

namespace {

using namespace zd::test;

class FourBoxPort : public DevicePort {
 public:
  int openCount() override { return 4; }
  int productIdOfDevice(int d) override { return d >= 0 && d < 4 ? 0x0470 + d : 0; }
  int typeCodeOfDevice(int d) override { return d >= 0 && d < 4 ? typeCodeOfModel(1) : 0; }
  int sendReport(zd::BoxNumberKey, int, const uint8_t*, int length, int) override { return length; }
  // Box n's device id is the digit n.
  BoxAddress addressOfDevice(int d) override {
    return {identityOfDevice(d), d >= 0 && d < 4 ? std::string(1, char('0' + d)) : std::string()};
  }
  int deviceWithId(const std::string& id) override {
    return id.size() == 1 && id[0] >= '0' && id[0] <= '3' ? id[0] - '0' : -1;
  }
  int sendReportToDevice(const std::string& id, const uint8_t*, int length, int) override {
    return deviceWithId(id) >= 0 ? length : -1;
  }
};

// One second of traffic in miniature: per box, live events (eight records, levels and switch
// states), input-state levels, and status reports.
std::vector<VL_HID_Packet> mixedTraffic() {
  std::vector<VL_HID_Packet> out;
  for (int n = 0; n < 200; ++n) {
    VL_HID_Packet p;
    p.device = n % 4;
    switch (n % 10) {
      case 0:
        p.data[0] = 0x82;
        p.data[4] = 12;
        p.data[6] = uint8_t(0x01 | (p.device << 4));
        break;
      case 5:
        p.data[0] = 0x94;
        p.data[4] = 12;
        p.data[6] = uint8_t(0x01 | (p.device << 4));
        p.data[16] = 2;
        p.data[17] = 8;
        p.data[20] = 4;
        p.data[21] = 0x0F;
        break;
      case 3: {
        p.data[0] = 0x81;
        p.data[1] = 0;
        p.data[2] = 7;
        const float level = 0.5f;
        std::memcpy(p.data + 4, &level, 4);
        std::memcpy(p.data + 8, &level, 4);
        break;
      }
      default:
        for (int k = 0; k < 8; ++k) {
          uint8_t* e = p.data + 8 * k;
          e[1] = uint8_t((k % 4) << 1);
          e[2] = uint8_t(n + k);
          e[4] = k == 0 && n % 20 == 1 ? 0x01 : 0x04;  // now and then a touch that may follow
        }
        break;
    }
    out.push_back(p);
  }
  return out;
}

// The pump and decoder of an editor with four boxes, the recording window and the device model;
// snapshots, when given, take the place of the capture.
struct PumpRig {
  explicit PumpRig(bool pagesOpen) {
    setDevicePort(&port);
    model->fillDefaults();
    model->setHost(&host);
    setOwnerModel(model.get());
    if (pagesOpen) {
      window.openRouting(false);
      window.openTransformer(true);
      window.openMonitor(true);
    }
    links.views = &window;
    links.model = model.get();
    links.host = &host;
    links.firmware = &firmware;
    useSnapshots(&snapshots);
    resetDeviceSelection();
    resetEditorState();
    deviceCount = 4;
    chooseCurrentDevice(0);
    setCurrentFirmware({2, 8, 2, 0});
    appSettings().autoFollow = true;
    pumpEnabled = true;
    windowOpen = true;
  }
  void useSnapshots(SnapshotService* service) {
    links.snapshots = service;
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(ring, links, decoder.get());
  }
  ~PumpRig() {
    setOwnerModel(nullptr);
    setDevicePort(nullptr);
    resetDeviceSelection();
    resetEditorState();
  }

  FourBoxPort port;
  std::unique_ptr<DeviceModel> model = std::make_unique<DeviceModel>();
  PlainModelHost host;
  FakeEditorWindow window;
  FakeSnapshots snapshots;
  FakeFirmwareListener firmware{window.journal};
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  PacketRing ring;
  std::unique_ptr<DevicePump> pump;
};

void BM_PumpDecodeMixedFourBoxes(benchmark::State& state) {
  PumpRig rig(state.range(0) != 0);
  const auto traffic = mixedTraffic();
  int64_t reports = 0;
  for (auto _ : state) {
    for (const auto& p : traffic) rig.ring.push(p);
    reports += rig.pump->deviceIdlePump();
    state.PauseTiming();
    rig.window.journal.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(reports);
  state.counters["times_4000_per_s"] =
      benchmark::Counter(double(reports) / 4000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PumpDecodeMixedFourBoxes)->Arg(0)->Arg(1)->ArgName("pages");

// One idle while a box keeps sending live events without end: the idle takes what it may and
// returns. Its time is how long a host's GUI thread waits in the editor's idle under a flood.
void BM_PumpIdleUnderAFlood(benchmark::State& state) {
  PumpRig rig(false);
  FloodingSnapshots flood(rig.ring, std::numeric_limits<int>::max(), mixedTraffic()[1]);
  rig.useSnapshots(&flood);
  int64_t reports = 0;
  for (auto _ : state) {
    reports += rig.pump->deviceIdlePump();
    state.PauseTiming();
    rig.window.journal.clear();
    flood.captureOffers.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(reports);
  state.counters["reports_per_idle"] = double(reports) / double(state.iterations());
}
BENCHMARK(BM_PumpIdleUnderAFlood);

}  // namespace
