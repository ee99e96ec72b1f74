// Header-only fixture for end-to-end tests of the device model: the HID manager on a simulated
// bus with simulated boxes, the plug-in's callbacks installed, and the I/O thread run on demand.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/device_model.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "tests/support/model_fixture.h"
#include "tests/support/box_numbers.h"
#include "tests/support/wait_limit.h"

namespace zd::test {

class SimModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    setDevicePort(nullptr);
    model = std::make_unique<DeviceModel>();
    model->fillDefaults();
    model->setHost(&host);
    setOwnerModel(model.get());
    HID_Platform& hid = hidManager();
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.stopRequested = 0;
    hid.rescanRequested = 1;
    hid.autoRescan = 1;
    hid.firmwareUpdateMode = 0;
    hid.expectedUsage = 0;
    hid.deviceEventCallback = &deviceStatusCallback;
    hid.packetCallback = &devicePacketCallback;
  }

  void TearDown() override {
    HID_Platform& hid = hidManager();
    hid.deviceEventCallback = nullptr;
    stopIo();
    hid.packetCallback = nullptr;
    hid.free_all_hid();
    hid.openCount = 0;
    hid.firmwareUpdateMode = 0;
    hid.expectedUsage = 0;
    hid.rescanRequested = 1;
    VL_HID_Packet p;
    while (hid.packetRing.pop(p)) {
    }
    hid.setBus(nullptr);
    setOwnerModel(nullptr);
    resetDeviceSelection();
  }

  // A box on the bus, on this USB port (empty: the bus tells none).
  std::shared_ptr<sim::SimBox> plug(int modelIndex, int unit,
                                    FirmwareVersion firmware = {2, 8, 2, 0},
                                    const std::string& port = {}) {
    auto box = sim::SimBox::make(modelIndex, unit, firmware);
    box->attach(&bus);
    bus.plug(box, port);
    hidManager().rescanRequested = 1;
    return box;
  }

  void startIo() {
    io = std::thread([] { hidIoThreadStart(nullptr); });
  }
  void stopIo() {
    if (!io.joinable()) return;
    hidManager().stopRequested = 1;
    io.join();
    hidManager().stopRequested = 0;
  }

  // Polls until the condition holds or timeoutMs passed.
  static bool waitFor(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs) {
    return waitUntil(condition, timeoutMs, 1);
  }

  // Runs the device pump as the editor's idle would until the condition holds.
  template <class Pump>
  static bool runPumpUntil(Pump& pump, const std::function<bool()>& condition,
                           int timeoutMs = kStateWaitMs) {
    return waitFor(
        [&] {
          pump.deviceIdlePump();
          return condition();
        },
        timeoutMs);
  }

  // Runs the device pump until the boxes' answers are in and taken: from one look on, no box on
  // the bus holds a report, none took a command (its answers come with it), nothing waits in the
  // packet ring while the I/O thread waits for the boxes, and a few pumps more ran since.
  template <class Pump>
  bool runPumpUntilSettled(Pump& pump, int timeoutMs = kStateWaitMs) {
    constexpr int kPumpsAfterAnswers = 5;
    bool marked = false;
    uint64_t markWrites = 0;
    int pumps = 0;
    return runPumpUntil(
        pump,
        [&] {
          HID_Platform& hid = hidManager();
          bool answered =
              hid.packetRing.empty() && (hid.ioLoopWaiting() || hid.openCount.load() == 0);
          uint64_t writes = 0;
          for (const auto& device : bus.devices()) {
            writes += device->writesTaken();
            if (device->pendingReports() > 0) answered = false;
          }
          if (!answered || (marked && writes != markWrites)) {
            marked = false;
            return false;
          }
          if (!marked) {
            marked = true;
            markWrites = writes;
            pumps = 0;
            return false;
          }
          return ++pumps >= kPumpsAfterAnswers;
        },
        timeoutMs);
  }

  // Whether the box has received a report with this first byte, counting from index from.
  static bool received(const sim::SimDevice& box, uint8_t code, size_t from = 0) {
    const auto w = box.written();
    for (size_t i = from; i < w.size(); ++i)
      if (!w[i].empty() && w[i][0] == code) return true;
    return false;
  }

  DeviceModelRecord recordCopy(int modelIndex, int unit) {
    auto guard = model->lock();
    return model->table().records[modelIndex * kUnitCount + unit];
  }

  sim::SimBus bus;
  RecordingHost host;
  std::unique_ptr<DeviceModel> model;
  std::thread io;
};

}  // namespace zd::test
