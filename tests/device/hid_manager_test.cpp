// The HID manager on the simulated bus, driven by hand: filter, rescan events, transfers.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "device/hid_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/sim_hid_rig.h"

using zd::sim::Fault;
using zd::sim::SimDevice;
using zd::test::report;
using zd::test::SimHidRig;

namespace {

struct FilterCase {
  const char* name;
  int vendorId, productId, usagePage, usage;
  bool matches;
};

TEST(HidManagerFilter, TellsMatchingBoxesFromOthers) {
  const FilterCase cases[] = {
      {"first list entries", 0x16C0, 0x0486, 0xFFAB, 0x0200, true},
      {"last list entries", 0x16C0, 0x0475, 0xFFAB, 0x020D, true},
      {"middle entries", 0x16C0, 0x0472, 0xFFAB, 0x0207, true},
      {"other vendor", 0x16C1, 0x0486, 0xFFAB, 0x0200, false},
      {"unlisted product", 0x16C0, 0x0487, 0xFFAB, 0x0200, false},
      {"other usage page", 0x16C0, 0x0486, 0xFFAC, 0x0200, false},
      {"usage past the list", 0x16C0, 0x0486, 0xFFAB, 0x020E, false},
      {"usage before the list", 0x16C0, 0x0486, 0xFFAB, 0x01FF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimHidRig rig;
    rig.bus.plug(std::make_shared<SimDevice>(c.productId, c.usage, c.vendorId, c.usagePage));
    EXPECT_EQ(rig.hid.countDevices(kZandrelVendorId, kZandrelProductIds, 7, kZandrelUsagePage,
                                   kZandrelUsages, 14),
              c.matches ? 1 : 0);
    rig.hid.pollDevices();
    EXPECT_EQ(rig.hid.openCount.load(), c.matches ? 1 : 0);
    EXPECT_EQ(rig.hid.typeCodeOfDevice(0), c.matches ? c.usage : 0);
    EXPECT_EQ(rig.hid.productIdOfDevice(0), c.matches ? c.productId : 0);
  }
}

TEST(HidManagerFilter, ListTestAndWildcards) {
  EXPECT_FALSE(HID_Platform::isListedValue(1, nullptr, 3));
  EXPECT_FALSE(HID_Platform::isListedValue(0x0475, kZandrelProductIds, 6));  // count bounds it
  SimHidRig rig;
  rig.bus.plug(std::make_shared<SimDevice>(0x0486, 0x0200, 0x1234, 0x0001));
  // A wanted vendor id or usage page of 0 matches any.
  EXPECT_EQ(rig.hid.countDevices(0, kZandrelProductIds, 7, 0, kZandrelUsages, 14), 1);
  rig.bus.setEnumerationFails(true);
  EXPECT_EQ(rig.hid.countDevices(0, kZandrelProductIds, 7, 0, kZandrelUsages, 14), 0);
}

TEST(HidManagerRescan, FiveBoxesOpenFourAndReportALoss) {
  SimHidRig rig;
  for (int i = 0; i < 5; ++i) rig.plugBox(0x0200 + i);
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.hid.typeCodeOfDevice(i), 0x0200 + i);
  EXPECT_FALSE(rig.hid.isDeviceOpen(4));
  EXPECT_EQ(rig.recorder().events(), std::vector<int32_t>{int32_t(DeviceEvent::DevicesAdded)});
  // Five present never equals four open: every requested rescan reopens four and reports a
  // loss, though nothing was lost.
  for (int i = 0; i < 2; ++i) {
    rig.hid.rescanRequested = 1;
    rig.hid.pollDevices();
  }
  EXPECT_EQ(rig.recorder().events(), (std::vector<int32_t>{int32_t(DeviceEvent::DevicesAdded),
                                                           int32_t(DeviceEvent::DeviceLost),
                                                           int32_t(DeviceEvent::DeviceLost)}));
  EXPECT_EQ(rig.hid.openCount.load(), 4);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(3), 0x0203);
}

TEST(HidManagerRescan, RescanOnlyOnRequestAndOnlyWhenTheCountChanged) {
  SimHidRig rig;
  rig.plugBox(0x0200);
  rig.hid.rescanRequested = 0;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 0);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.rescanRequested.load(), 0);
  EXPECT_EQ(rig.recorder().events(), std::vector<int32_t>{int32_t(DeviceEvent::DevicesAdded)});
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();  // same count: nothing reopened, nothing raised
  EXPECT_EQ(rig.recorder().events().size(), 1u);
  // Enumeration failing counts as no box: the boxes are closed and the loss reported.
  rig.bus.setEnumerationFails(true);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 0);
  EXPECT_FALSE(rig.hid.isDeviceOpen(0));
  EXPECT_EQ(rig.recorder().countOf(DeviceEvent::DeviceLost), 1u);
}

// A report carries the number its box had in the list it was read under. Once the list changed,
// the box that read it is found by its node: a box that stayed, under its number now; a box that
// left, none (even where a box of the same kind took its number). Under the list of now the
// number holds as it is.
TEST(HidManagerRescan, AReportReadUnderAnEarlierListFindsTheBoxThatReadIt) {
  SimHidRig rig;
  auto leaving = rig.plugBox(0x0201);
  rig.plugBox(0x0202);
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 2);
  const uint64_t earlier = rig.hid.listGeneration();
  std::string stayingId;
  int productId = 0, usage = 0;
  ASSERT_TRUE(rig.hid.addressOfDevice(1, productId, usage, stayingId));

  rig.bus.unplug(leaving);
  rig.plugBox(0x0201);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  ASSERT_NE(rig.hid.listGeneration(), earlier);
  int now = -1;
  std::string deviceId;
  ASSERT_TRUE(rig.hid.addressOfReport(1, earlier, now, productId, usage, deviceId))
      << "the report of the box that stayed went nowhere";
  EXPECT_EQ(deviceId, stayingId);
  EXPECT_EQ(usage, 0x0202);
  std::string atNow;
  ASSERT_TRUE(rig.hid.addressOfDevice(now, productId, usage, atNow));
  EXPECT_EQ(atNow, stayingId) << "the number given is another box's";
  EXPECT_FALSE(rig.hid.addressOfReport(0, earlier, now, productId, usage, deviceId))
      << "the report of the box that left went to " << deviceId;
  EXPECT_FALSE(rig.hid.addressOfReport(2, earlier, now, productId, usage, deviceId))
      << "a number no box had then named a box";
  ASSERT_TRUE(
      rig.hid.addressOfReport(0, rig.hid.listGeneration(), now, productId, usage, deviceId));
  EXPECT_EQ(now, 0);
}

// A box that does not open (no access yet right after it was plugged in) is neither opened nor
// counted: the rescans after it find the count unchanged, reopen nothing and report nothing.
TEST(HidManagerRescan, BoxThatDoesNotOpenIsSkippedAndNotCounted) {
  SimHidRig rig;
  auto locked = rig.plugBox(0x0200);
  locked->setOpenFails(true);
  rig.plugBox(0x0201);
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 1);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(0), 0x0201);
  EXPECT_EQ(rig.hid.countDevices(kZandrelVendorId, kZandrelProductIds, 7, kZandrelUsagePage,
                                 kZandrelUsages, 14),
            1);
  for (int i = 0; i < 2; ++i) {
    rig.hid.rescanRequested = 1;
    rig.hid.pollDevices();
  }
  EXPECT_EQ(rig.recorder().events(), std::vector<int32_t>{int32_t(DeviceEvent::DevicesAdded)});
  EXPECT_EQ(rig.hid.openCount.load(), 1);
  // Access granted: the next rescan opens it and reports the arrival.
  locked->setOpenFails(false);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.hid.openCount.load(), 2);
  EXPECT_EQ(rig.recorder().countOf(DeviceEvent::DevicesAdded), 2u);
}

std::vector<std::string> g_logLines;
void recordLog(const char* line) { g_logLines.emplace_back(line); }

TEST(HidManagerRescan, FirmwareUpdateEvents) {
  struct Case {
    const char* name;
    int before, after;            // boxes present at the two rescans
    uint16_t expected;            // expectedUsage at the second rescan
    std::vector<int32_t> events;  // raised by the second rescan
    int openCountAfter;
    bool modeAfter;
  };
  const Case cases[] = {
      {"more boxes, no expected usage",
       1,
       2,
       0,
       {int32_t(DeviceEvent::DevicesBackAfterUpdate)},
       2,
       false},
      {"more boxes, box 0 is the expected one",
       0,
       1,
       0x0200,
       {int32_t(DeviceEvent::ExpectedDeviceArrived)},
       0,
       true},
      {"more boxes, box 0 is another", 0, 1, 0x0205, {}, 1, true},
      {"more boxes, box 0 of the expected usage was open before", 1, 2, 0x0200, {}, 2, true},
      {"fewer boxes", 2, 1, 0, {int32_t(DeviceEvent::DeviceLostDuringUpdate)}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimHidRig rig;
    std::vector<std::shared_ptr<SimDevice>> boxes;
    for (int i = 0; i < c.before; ++i) boxes.push_back(rig.plugBox(0x0200 + i));
    rig.hid.pollDevices();
    rig.recorder().reset();
    while (int(boxes.size()) > c.after) {
      rig.bus.unplug(boxes.back());
      boxes.pop_back();
    }
    for (int i = int(boxes.size()); i < c.after; ++i) boxes.push_back(rig.plugBox(0x0200 + i));
    rig.hid.firmwareUpdateMode = 1;
    rig.hid.expectedUsage = c.expected;
    g_logLines.clear();
    setHidLogHook(&recordLog);
    rig.hid.rescanRequested = 1;
    rig.hid.pollDevices();
    setHidLogHook(nullptr);
    EXPECT_EQ(rig.recorder().events(), c.events);
    EXPECT_EQ(rig.hid.openCount.load(), c.openCountAfter);
    EXPECT_EQ(rig.hid.firmwareUpdateMode.load() != 0, c.modeAfter);
    EXPECT_EQ(rig.hid.expectedUsage.load(), 0);
    // The boxes stay open in the list even when openCount is set to 0.
    EXPECT_TRUE(rig.hid.isDeviceOpen(0));
    // Only the boxes that left were closed, each with the update-mode log line; the boxes that
    // stayed are open as they were.
    std::vector<std::string> closing;
    for (int i = c.after; i < c.before; ++i) closing.push_back("Drop_hid...");
    EXPECT_EQ(g_logLines, closing);
  }
}

TEST(HidManagerRescan, LossOutsideUpdateModeIsReported) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  rig.plugBox(0x0201);
  rig.hid.pollDevices();
  rig.bus.unplug(a);
  rig.hid.rescanRequested = 1;
  rig.hid.pollDevices();
  EXPECT_EQ(rig.recorder().events(), (std::vector<int32_t>{int32_t(DeviceEvent::DevicesAdded),
                                                           int32_t(DeviceEvent::DeviceLost)}));
  EXPECT_EQ(rig.hid.typeCodeOfDevice(0), 0x0201);
}

class HidManagerTransfers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) boxes.push_back(rig.plugBox(0x0200 + i));
    rig.hid.pollDevices();
    ASSERT_EQ(rig.hid.openCount.load(), 4);
  }
  SimHidRig rig;
  std::vector<std::shared_ptr<SimDevice>> boxes;
};

TEST_F(HidManagerTransfers, ReadsOneReportWithoutItsId) {
  boxes[2]->queueReport(report({0x81, 1, 2, 3}));
  uint8_t buf[64] = {};
  EXPECT_EQ(rig.hid.receiveReport(2, buf, 64, 50), 64);
  EXPECT_EQ(buf[0], 0x81);
  EXPECT_EQ(buf[3], 3);
  // Nothing queued: a timeout.
  EXPECT_EQ(rig.hid.receiveReport(2, buf, 64, 5), 0);
}

TEST_F(HidManagerTransfers, ShortReportYieldsOnlyItsBytes) {
  boxes[0]->queueRaw({9, 8, 7});
  uint8_t buf[64];
  std::memset(buf, 0xEE, sizeof buf);
  EXPECT_EQ(rig.hid.receiveReport(0, buf, 64, 50), 3);
  EXPECT_EQ(buf[2], 7);
  EXPECT_EQ(buf[3], 0xEE);
  // A longer report than asked for is cut to the length.
  boxes[0]->queueReport(report({1, 2, 3, 4}));
  EXPECT_EQ(rig.hid.receiveReport(0, buf, 2, 50), 2);
}

TEST_F(HidManagerTransfers, DeviceNumbersAndLengthLimits) {
  uint8_t buf[600] = {};
  EXPECT_EQ(rig.hid.receiveReport(4, buf, 64, 5), -1);
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 4, buf, 64, 5), -1);  // no fifth node
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, buf, 516, 5), -1);
  EXPECT_EQ(rig.hid.receiveReport(0, buf, 516, 5), -1);
  EXPECT_EQ(boxes[0]->written().size(), 0u);
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, buf, 515, 5), 515);
  boxes[0]->queueRaw(zd::sim::Report(515, 0x5A));
  EXPECT_EQ(rig.hid.receiveReport(0, buf, 515, 50), 515);
  // -1 addresses box 0.
  const uint8_t cmd[3] = {78, 0, 1};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), -1, cmd, 3, 5), 3);
  boxes[0]->queueReport(report({0x42}));
  EXPECT_EQ(rig.hid.receiveReport(-1, buf, 64, 50), 64);
  EXPECT_EQ(buf[0], 0x42);
  EXPECT_EQ(boxes[0]->written().back(), (zd::sim::Report{78, 0, 1}));
}

TEST_F(HidManagerTransfers, WriteTimeoutReturnsZeroAndTheNextWriteIsClean) {
  boxes[1]->setWriteFault(Fault::Timeout);
  const uint8_t first[4] = {1, 2, 3, 4};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 1, first, 4, 15), 0);
  EXPECT_TRUE(boxes[1]->written().empty());
  boxes[1]->setWriteFault(Fault::None);
  const uint8_t second[4] = {5, 6, 7, 8};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 1, second, 4, 15), 4);
  EXPECT_EQ(boxes[1]->written(), std::vector<zd::sim::Report>{(zd::sim::Report{5, 6, 7, 8})});
}

TEST_F(HidManagerTransfers, FailuresWriteTheErrorLine) {
  boxes[3]->setWriteFault(Fault::Error);
  const uint8_t cmd[1] = {1};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 3, cmd, 1, 15), -1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "err " + std::to_string(EIO) + ": " + std::strerror(EIO) + "\n");
}

TEST_F(HidManagerTransfers, ClosingRenumbersAndFreeAllEmptiesTheList) {
  rig.hid.closeDevice(1);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(1), 0x0202);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(2), 0x0203);
  EXPECT_FALSE(rig.hid.isDeviceOpen(3));
  rig.hid.closeDevice(7);  // nothing there
  rig.hid.free_all_hid();
  EXPECT_FALSE(rig.hid.isDeviceOpen(0));
  EXPECT_EQ(rig.hid.openCount.load(), 4);  // free_all_hid leaves the count alone
  uint8_t buf[64];
  EXPECT_EQ(rig.hid.receiveReport(0, buf, 64, 5), -1);
}

TEST(HidManagerErrorLine, FormatsErrnoAndItsText) {
  ::testing::internal::CaptureStdout();
  errno = ENODEV;
  HID_Platform::logLastWindowsError();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "err " + std::to_string(ENODEV) + ": No such device\n");
}

TEST(HoldOffTimerTest, RunsUntilMoreThanTheLimitHasPassed) {
  zd::test::ManualClock clock(5000);
  HoldOffTimer timer;
  EXPECT_FALSE(timer.isRunning());
  timer.start(100);
  clock.advance(100);
  EXPECT_TRUE(timer.isRunning());  // exactly at the limit: still running
  clock.advance(1);
  EXPECT_FALSE(timer.isRunning());
  clock.set(5000);  // even if time seemed to go back, it stays expired until restarted
  EXPECT_FALSE(timer.isRunning());
  timer.restart();  // the limit stays
  clock.advance(100);
  EXPECT_TRUE(timer.isRunning());
  clock.advance(1);
  EXPECT_FALSE(timer.isRunning());
}

TEST(HoldOffTimerTest, ProcessWideTimerFollowsTheEditorsStart) {
  zd::test::ManualClock clock(0);
  holdOffTimer().start(500);
  clock.advance(500);
  EXPECT_TRUE(holdOffTimer().isRunning());
  clock.advance(1);
  EXPECT_FALSE(holdOffTimer().isRunning());
}

}  // namespace
