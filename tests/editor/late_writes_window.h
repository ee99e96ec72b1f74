// The window on the firmware rig with a box whose every write the system completes late (a
// loaded machine): what the window sends the box waits its turn behind the writes before it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "sim/sim_box.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/editor_harness.h"

namespace zd::test {

inline std::string lateWindowName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Standalone" : "PlugIn";
}

class LateWritesWindow : public ::testing::TestWithParam<bool>, protected FirmwarePageWindow {
 public:
  static constexpr int kZdxModel = 2;  // type code 515
  LateWritesWindow() : FirmwarePageWindow(GetParam()) {}
  void TearDown() override { finish(); }

  // A box (a ZDX unless another model is given) on port 1-1 whose every write ends this late,
  // open in the window and read, with nothing left waiting for it.
  std::shared_ptr<sim::SimBox> startWithLateBox(int lateMs, FirmwareVersion firmware,
                                                int model = kZdxModel) {
    // The window starts with no box (the harness waits for the boxes it plugged, none), then the
    // box comes.
    EXPECT_TRUE(h.start());
    wire(h.editor());
    auto box = sim::SimBox::make(model, 1, firmware);
    box->setWritesEndLate(lateMs);
    box->attach(&h.bus());
    h.bus().plug(box, "1-1");
    hidManager().rescanRequested = 1;
    EXPECT_TRUE(h.idleUntil([&] {
      if (h.deviceOf(box) < 0) hidManager().rescanRequested = 1;
      return h.deviceOf(box) >= 0;
    }));
    drain(*box);
    EXPECT_TRUE(h.settle());
    EXPECT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(box); }));
    return box;
  }
  // Until every report sent to the box so far has reached it: one more, sent behind them, went
  // through.
  void drain(const sim::SimBox& box) {
    const Report64 refresh = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, 0);
    for (int n = 0; n < kMaxOpenDevices; ++n) {
      const BoxAddress address = devicePort().addressOfDevice(n);
      if (address.deviceId.empty() || address.identity.typeCode != box.usage() ||
          address.identity.productId != box.productId())
        continue;
      EXPECT_GT(
          hidManager().sendReportToDevice(address.deviceId, refresh.data(), kReportSize, 120000),
          0);
    }
  }
  // The channel values the box took, in order.
  static std::vector<float> channelsTaken(const sim::SimBox& box) {
    std::vector<float> values;
    for (const sim::Report& r : EditorHarness::commands(box, CommandCode::SetChannel)) {
      float value = 0.f;
      std::memcpy(&value, r.data() + 4, sizeof value);
      values.push_back(value);
    }
    return values;
  }
};

}  // namespace zd::test
