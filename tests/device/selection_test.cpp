// The window's choice of a box by its address while the I/O thread rebuilds the list of open
// boxes: the box's number is looked up and the box chosen in one step, so that the device
// chooser's highlighted icon (and the number the settings store) never names another box than
// the one chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/device_port.h"
#include "device/selection.h"
#include "tests/support/box_numbers.h"
#include "tests/support/thread_gate.h"
#include "tests/support/wait_limit.h"

namespace zd::test {
namespace {

// Boxes in a list that closes up when one leaves (the boxes behind it take lower numbers), as the
// HID manager's does. The first look-up of the watched device id is held after it found its
// number, until the test lets it go.
class ShiftingPort final : public DevicePort {
 public:
  void add(const std::string& id, int unit) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back({{0x0470 + unit, 516}, id});
  }
  void remove(const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(boxes_, [&](const BoxAddress& box) { return box.deviceId == id; });
  }
  void holdLookUpOf(const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_ = id;
    gate.arm();
  }

  int openCount() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(boxes_.size());
  }
  int productIdOfDevice(int device) override { return addressOfDevice(device).identity.productId; }
  int typeCodeOfDevice(int device) override { return addressOfDevice(device).identity.typeCode; }
  BoxAddress addressOfDevice(int device) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return device >= 0 && device < int(boxes_.size()) ? boxes_[size_t(device)] : BoxAddress{};
  }
  int deviceWithId(const std::string& id) override {
    int found = -1;
    bool watched = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (size_t n = 0; n < boxes_.size(); ++n)
        if (!id.empty() && boxes_[n].deviceId == id) found = int(n);
      watched = id == watched_;
    }
    if (watched) gate.pass();  // only the first passer is held
    return found;
  }
  int sendReport(BoxNumberKey, int, const uint8_t*, int length, int) override { return length; }

  ThreadGate gate;

 private:
  std::mutex mutex_;
  std::vector<BoxAddress> boxes_;
  std::string watched_;
};

class BoxChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    setDevicePort(&port);
  }
  void TearDown() override {
    port.gate.release();
    setDevicePort(nullptr);
    resetDeviceSelection();
  }
  ShiftingPort port;
};

// A shown, B touched: the window follows B while B leaves. Between the look-up of B's number and
// the choice, the I/O thread's device events count the boxes again (C takes B's number) and
// choose the box shown anew. However the two meet, the highlighted icon is the chosen box's.
TEST_F(BoxChoice, ALookUpAndTheChoiceAreOneStep) {
  port.add("A", 0);
  port.add("B", 1);
  port.add("C", 2);
  deviceCount = 3;
  chooseCurrentDevice(0);
  const BoxAddress b = port.addressOfDevice(1);
  port.holdLookUpOf("B");

  std::thread window([&] { followShownBox(b); });
  ASSERT_TRUE(port.gate.waitUntilHeld(kStateWaitMs));
  port.remove("B");
  deviceCount = 2;
  // The device events as the I/O thread runs them: the box shown stays under its new number, or
  // box 0 is chosen once it left.
  std::future<void> deviceEvents = std::async(std::launch::async, [&] {
    int shown = port.deviceWithId(chosenDeviceId());
    if (shown < 0) shown = 0;
    rechooseCurrentDevice(shown);
  });
  // They may run to their end while the window's look-up is held, or wait for it: either way is
  // right, and the result must be too. (Waiting here gives them the chance.)
  deviceEvents.wait_for(std::chrono::milliseconds(200));
  port.gate.release();
  window.join();
  deviceEvents.get();

  const int icon = highlightedBoxIcon();
  ASSERT_GE(icon, 0);
  EXPECT_EQ(port.addressOfDevice(icon).deviceId, chosenDeviceId())
      << "the highlighted icon names another box than the one chosen";
  EXPECT_EQ(boxNumberToStore(), icon);
}

}  // namespace
}  // namespace zd::test
