// Probes of the rescan that keeps the boxes that stay: more boxes than can be open, a box that
// leaves with reports waiting while another comes up under its device node, and a box pulled out
// while another comes in, between two rescans or during one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_platform.h"
#include "tests/support/wait_limit.h"
#include "tests/support/sim_hid_rig.h"

namespace {

using zd::sim::Report;
using zd::test::HidRecorder;

// Five boxes on the bus, four open; the first leaves and the fifth takes its place. Then another
// box comes up first in the bus's order (on the node number the first left free): the four open
// boxes stay open, and the newcomer waits for a free place.
TEST(RescanProbe, AnOpenBoxIsNeverClosedForOneThatCame) {
  zd::test::SimHidRig rig;
  std::vector<std::shared_ptr<zd::sim::SimDevice>> boxes;
  for (int i = 0; i < 5; ++i) boxes.push_back(rig.plugBox(0x0200 + i));
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 4);
  // Box 0 leaves: its read fails, the I/O thread closes it, and the next rescan opens box 4.
  rig.bus.unplug(boxes[0]);
  rig.hid.closeDevice(0);
  rig.hid.openCount.fetch_sub(1);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 4);
  ASSERT_GE(rig.hid.deviceWithId(rig.bus.deviceIdOf(boxes[4])), 0);
  auto newcomer = rig.plugBox(0x0205);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 4);
  for (int i = 1; i < 5; ++i)
    EXPECT_GE(rig.hid.deviceWithId(rig.bus.deviceIdOf(boxes[size_t(i)])), 0) << i;
  EXPECT_LT(rig.hid.deviceWithId(rig.bus.deviceIdOf(newcomer)), 0);
  const uint8_t r[2] = {7, 0};
  EXPECT_EQ(rig.hid.sendReportToDevice(rig.bus.deviceIdOf(boxes[4]), r, 2, 1000), 2);
}

// A box leaves with reports waiting for their turn behind writes the system completes late, and
// another device comes up on its device node: none of the waiting reports reaches the newcomer.
TEST(RescanProbe, ReportsWaitingForABoxThatLeftGoNowhere) {
  zd::test::SimHidRig rig;
  rig.hid.setRescanClock({50, 50});
  auto box = rig.plugBox(0x0200);
  box->setWritesEndLate(100);
  rig.start();
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; },
                                     zd::test::kStateWaitMs));
  const std::string id = rig.bus.deviceIdOf(box);
  const std::string path = rig.bus.pathOf(box);
  for (uint8_t i = 1; i <= 10; ++i) {
    const uint8_t r[2] = {i, 0};
    rig.hid.sendReportToDevice(id, r, 2, 15);
  }
  rig.bus.unplug(box);
  auto next = rig.plugBox(0x0200);
  ASSERT_EQ(rig.bus.pathOf(next), path);
  rig.hid.rescanRequested = 1;
  ASSERT_TRUE(HidRecorder::waitUntil(
      [&] { return rig.hid.deviceWithId(rig.bus.deviceIdOf(next)) >= 0; }, zd::test::kStateWaitMs));
  const uint8_t mine[2] = {0x55, 0};
  EXPECT_EQ(rig.hid.sendReportToDevice(rig.bus.deviceIdOf(next), mine, 2, 10000), 2);
  rig.stop();
  EXPECT_EQ(next->written(), (std::vector<Report>{{0x55, 0}}));
  EXPECT_LT(box->written().size(), 10u);
}

// The bus as the manager sees it, with a hook run before each listing (the bus changes between
// the rescan's count and its opening of the boxes).
class HookedBus final : public zd::hid::Bus {
 public:
  explicit HookedBus(zd::sim::SimBus& bus) : bus_(bus) {}
  bool enumerate(std::vector<zd::hid::InterfaceInfo>& out) override {
    ++listings;
    if (beforeListing) beforeListing(listings);
    return bus_.enumerate(out);
  }
  std::unique_ptr<zd::hid::Handle> open(const std::string& path) override {
    return bus_.open(path);
  }
  std::unique_ptr<zd::hid::Handle> openDevice(const zd::hid::InterfaceInfo& info) override {
    return bus_.openDevice(info);
  }
  std::function<void(int)> beforeListing;
  int listings = 0;

 private:
  zd::sim::SimBus& bus_;
};

struct SwapCase {
  const char* name;
  bool duringTheRescan;  // else between two rescans
  bool updating;         // a firmware run lets boxes leave
};

class BoxPulledWhileAnotherCame : public ::testing::TestWithParam<SwapCase> {};

// Two boxes open on 1-1 and 1-2; the one on 1-1 is pulled out and comes up on 1-3 (a box moved to
// another port, or a plug storm), before the rescan or between its count and its opening of the
// boxes. The rescan opens the one that came and closes the one that left, and
// says both: a box came (the device events look for a box back from its update among them) and
// one left.
TEST_P(BoxPulledWhileAnotherCame, OneRescanSaysBoth) {
  zd::test::SimHidRig rig;
  HookedBus hooked(rig.bus);
  rig.hid.setBus(&hooked);
  auto moved = std::make_shared<zd::sim::SimDevice>(0x0486, 0x0202);
  rig.bus.plug(moved, "1-1");
  auto other = std::make_shared<zd::sim::SimDevice>(0x0486, 0x0202);
  rig.bus.plug(other, "1-2");
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 2);
  const std::string left = rig.bus.deviceIdOf(moved);
  rig.hid.firmwareUpdateMode = GetParam().updating ? 1 : 0;
  rig.recorder().reset();
  rig.bus.unplug(moved);
  const auto plugElsewhere = [&] { rig.bus.plug(moved, "1-3"); };
  if (GetParam().duringTheRescan) {
    // The rescan counts one box fewer, and lists the one that came as it opens the boxes.
    const int countedAt = hooked.listings + 1;
    hooked.beforeListing = [countedAt, &plugElsewhere](int listing) {
      if (listing == countedAt + 1) plugElsewhere();
    };
  } else {
    plugElsewhere();
  }
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  hooked.beforeListing = nullptr;
  const std::string came = rig.bus.deviceIdOf(moved);
  EXPECT_GE(rig.hid.deviceWithId(came), 0) << "the box that came is not open";
  EXPECT_LT(rig.hid.deviceWithId(left), 0) << "the box that left is still listed";
  EXPECT_EQ(rig.hid.openCount.load(), 2);
  const DeviceEvent arrival =
      GetParam().updating ? DeviceEvent::DevicesBackAfterUpdate : DeviceEvent::DevicesAdded;
  const DeviceEvent loss =
      GetParam().updating ? DeviceEvent::DeviceLostDuringUpdate : DeviceEvent::DeviceLost;
  EXPECT_EQ(rig.recorder().countOf(arrival), 1u);
  EXPECT_EQ(rig.recorder().countOf(loss), 1u);
  rig.hid.firmwareUpdateMode = 0;
  rig.hid.setBus(&rig.bus);
}

INSTANTIATE_TEST_SUITE_P(Probe, BoxPulledWhileAnotherCame,
                         ::testing::Values(SwapCase{"BetweenRescans", false, false},
                                           SwapCase{"DuringARescan", true, false},
                                           SwapCase{"BetweenRescansInAnUpdate", false, true},
                                           SwapCase{"DuringARescanInAnUpdate", true, true}),
                         [](const ::testing::TestParamInfo<SwapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
