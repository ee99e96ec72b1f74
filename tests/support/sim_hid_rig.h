// A HID manager on a simulated bus, configured with the boxes' filter, with recorders for the
// device events and the packets it reports. The callbacks are plain functions, so the recorders
// are process-wide; one rig at a time. Header-only: link zd_sim.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/hid_platform.h"
#include "sim/sim_bus.h"
#include "tests/support/box_numbers.h"
#include "tests/support/wait_limit.h"

namespace zd::test {

// Collects device events and packets from the manager's callbacks.
class HidRecorder {
 public:
  static HidRecorder& instance() {
    static HidRecorder recorder;
    return recorder;
  }
  static void onEvent(int32_t event, BoxNumberKey) { instance().addEvent(event); }
  static void onPacket(const VL_HID_Packet* packet) { instance().addPacket(*packet); }

  void reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    packets_.clear();
    onEvent_ = nullptr;
  }
  // Runs on the I/O thread for every event, after it was recorded.
  void setEventAction(std::function<void(int32_t)> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    onEvent_ = std::move(action);
  }
  std::vector<int32_t> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  std::vector<VL_HID_Packet> packets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return packets_;
  }
  size_t countOf(DeviceEvent event) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_t(std::count(events_.begin(), events_.end(), int32_t(event)));
  }
  // Waits until pred() holds, checking every 2 ms.
  static bool waitUntil(const std::function<bool()>& pred, int timeoutMs = kStateWaitMs) {
    return zd::test::waitUntil(pred, timeoutMs);
  }
  bool waitForEvent(DeviceEvent event, size_t count = 1, int timeoutMs = kStateWaitMs) const {
    return waitUntil([&] { return countOf(event) >= count; }, timeoutMs);
  }
  bool waitForPackets(size_t count, int timeoutMs = kStateWaitMs) const {
    return waitUntil([&] { return packets().size() >= count; }, timeoutMs);
  }

 private:
  void addEvent(int32_t event) {
    std::function<void(int32_t)> action;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(event);
      action = onEvent_;
    }
    if (action) action(event);
  }
  void addPacket(const VL_HID_Packet& packet) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      packets_.push_back(packet);
    }
  }
  mutable std::mutex mutex_;
  std::vector<int32_t> events_;
  std::vector<VL_HID_Packet> packets_;
  std::function<void(int32_t)> onEvent_;
};

// A configured manager on its own simulated bus; the I/O thread runs between start() and stop().
class SimHidRig {
 public:
  SimHidRig() {
    HidRecorder::instance().reset();
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.autoRescan = 1;
    hid.deviceEventCallback = &HidRecorder::onEvent;
    hid.packetCallback = &HidRecorder::onPacket;
  }
  ~SimHidRig() {
    stop();
    hid.deviceEventCallback = nullptr;
    hid.packetCallback = nullptr;
    hid.free_all_hid();
    bus.unplugAll();
  }

  // A box with the given USB type code (usage) and product id.
  std::shared_ptr<sim::SimDevice> plugBox(int usage, int productId = 0x0486) {
    auto box = std::make_shared<sim::SimDevice>(productId, usage);
    bus.plug(box);
    return box;
  }

  void start() {
    hid.stopRequested = 0;
    thread_ = std::thread([this] { hid.hidIoThreadLoop(); });
  }
  void stop() {
    if (!thread_.joinable()) return;
    hid.stopRequested = 1;
    thread_.join();
  }
  HidRecorder& recorder() { return HidRecorder::instance(); }

  sim::SimBus bus;
  HID_Platform hid;

 private:
  std::thread thread_;
};

// One 64-byte report whose first bytes are the given values.
inline sim::Report report(std::initializer_list<uint8_t> head) {
  sim::Report r(head);
  r.resize(64, 0);
  return r;
}

}  // namespace zd::test
