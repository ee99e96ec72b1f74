// Probes of a box's writer through the HID manager with the I/O thread running, as a user's
// sends meet a box whose writes the system completes late: another box taking the first place in
// the list while reports wait, and a report that must never outlive its send behind a write that
// found the box gone.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/hid_platform.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/wait_limit.h"

namespace {

using zd::sim::Report;
using zd::test::HidRecorder;

constexpr int kCommandMs = 15;  // a command's time-out

// One report of a push: its number in the first two bytes.
Report numbered(int n) { return {uint8_t(n & 0xFF), uint8_t(n >> 8)}; }

// Sends a report through the manager; the report as the box records it.
Report send(HID_Platform& hid, const std::string& id, int n, int timeoutMs) {
  const Report r = numbered(n);
  hid.sendReportToDevice(id, r.data(), int(r.size()), timeoutMs);
  return r;
}

// What each box received once a last report, sent behind everything, went through.
void drain(HID_Platform& hid, const std::string& id) {
  const uint8_t last[2] = {0xFF, 0xFF};
  EXPECT_EQ(hid.sendReportToDevice(id, last, 2, 120000), 2);
}

// A box whose writes end 100 ms late has twenty reports waiting when the box before it in the list
// is pulled and another comes up on the node that one left (first in the bus's order): the box
// keeps its writer through the change, takes all twenty once and in order, and never leaves the
// list; the newcomer gets none of them.
TEST(WriterProbe, AnotherBoxTakingTheFirstPlaceLeavesTheWaitingReportsToTheirBox) {
  zd::test::SimHidRig rig;
  rig.hid.setRescanClock({50, 50});
  auto first = rig.plugBox(0x0200, 0x0470);
  auto box = std::make_shared<zd::sim::SimDevice>(0x0486, 0x0202);
  box->setWritesEndLate(100);
  rig.bus.plug(box, "1-2");
  rig.start();
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 2; }));
  const std::string id = rig.bus.deviceIdOf(box);
  const std::string firstPath = rig.bus.pathOf(first);
  std::atomic<bool> watching{true};
  std::atomic<int> missing{0};
  std::thread watcher([&] {
    while (watching)
      if (rig.hid.deviceWithId(id) < 0) ++missing;
  });
  std::vector<Report> sent;
  for (int n = 1; n <= 20; ++n) sent.push_back(send(rig.hid, id, n, kCommandMs));
  ASSERT_LT(box->written().size(), sent.size()) << "nothing waited when the boxes changed";
  rig.bus.unplug(first);
  auto newcomer = rig.plugBox(0x0201, 0x0471);
  ASSERT_EQ(rig.bus.pathOf(newcomer), firstPath);
  rig.hid.rescanRequested = 1;
  EXPECT_TRUE(HidRecorder::waitUntil([&] {
    return rig.hid.deviceWithId(rig.bus.deviceIdOf(newcomer)) >= 0 && rig.hid.openCount.load() == 2;
  }));
  drain(rig.hid, id);
  sent.push_back({0xFF, 0xFF});
  watching = false;
  watcher.join();
  rig.stop();
  EXPECT_EQ(box->written(), sent);
  EXPECT_TRUE(newcomer->written().empty());
  EXPECT_EQ(missing, 0) << "the box was missing from the list";
}

// A box whose writes end 100 ms late has five reports waiting when it is pulled out; a report that
// must never outlive its send (a firmware run's reboot command) is sent behind them. The first
// write that finds the box gone ends its writer: the report is withdrawn, never written, and its
// send says so at once, though the list still holds the box (no rescan came yet).
TEST(WriterProbe, AReportBehindAWriteThatFoundTheBoxGoneIsWithdrawn) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  box->setWritesEndLate(100);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  const std::string id = rig.bus.deviceIdOf(box);
  for (int n = 1; n <= 5; ++n) send(rig.hid, id, n, kCommandMs);
  rig.bus.unplug(box);
  const uint8_t reboot[2] = {0xE0, 0};
  bool withdrawn = false;
  EXPECT_EQ(rig.hid.sendReportOrWithdraw(id, reboot, 2, 20000, withdrawn), -1);
  EXPECT_TRUE(withdrawn) << "the report may have reached the box";
  EXPECT_GE(rig.hid.deviceWithId(id), 0);
  EXPECT_LT(box->written().size(), 5u);
}

}  // namespace
