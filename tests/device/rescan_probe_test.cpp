// Probes of the rescan that keeps the boxes that stay: more boxes than can be open, and a box that
// leaves with reports waiting while another comes up under its device node.
#include <gtest/gtest.h>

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

}  // namespace
