// The I/O loop running on its own thread over simulated boxes.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>

#include "tests/support/sim_hid_rig.h"
#include "tests/support/wait_limit.h"

using zd::sim::Fault;
using zd::test::HidRecorder;
using zd::test::report;
using zd::test::SimHidRig;

namespace {

int32_t code(DeviceEvent e) { return int32_t(e); }

TEST(HidIoThread, OpensBoxesAtOnceAndDeliversTheirReports) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  auto b = rig.plugBox(0x0203, 0x0471);
  a->queueReport(report({0x81, 0xA0}));
  b->queueReport(report({0x82, 0xB0}));
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForPackets(2));
  rig.stop();
  const auto events = rig.recorder().events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], code(DeviceEvent::IoThreadStarted));
  EXPECT_EQ(events[1], code(DeviceEvent::DevicesAdded));
  EXPECT_EQ(events.back(), code(DeviceEvent::IoThreadEnded));
  EXPECT_EQ(rig.hid.threadEnded.load(), 1);
  // Each report reached the ring and the packet callback with its device number.
  std::set<std::pair<int, int>> seen;
  VL_HID_Packet p;
  while (rig.hid.packetRing.pop(p)) seen.insert({p.device, p.data[1]});
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 0xA0}, {1, 0xB0}}));
  seen.clear();
  for (const auto& q : rig.recorder().packets()) seen.insert({q.device, q.data[1]});
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 0xA0}, {1, 0xB0}}));
}

TEST(HidIoThread, FiveBoxesGiveFourOpenAndALoss) {
  SimHidRig rig;
  for (int i = 0; i < 5; ++i) rig.plugBox(0x0200 + i);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  EXPECT_EQ(rig.hid.openCount.load(), 4);
  // A device-change notification asks for a rescan: five present, four open, a loss reported.
  rig.hid.rescanRequested = 1;
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DeviceLost));
  rig.stop();
  EXPECT_EQ(rig.hid.openCount.load(), 4);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(3), 0x0203);
}

TEST(HidIoThread, EventCallbackMaySendToTheBoxes) {
  // The callback runs with no list lock held: sending from it reaches every open box.
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  auto b = rig.plugBox(0x0201);
  HID_Platform* hid = &rig.hid;
  rig.recorder().setEventAction([hid](int32_t event) {
    if (event != int32_t(DeviceEvent::DevicesAdded)) return;
    for (int i = 0; i < hid->openCount.load(); ++i) {
      const uint8_t cmd[8] = {1, uint8_t(i), 0, 1};
      hid->sendReport(zd::test::boxNumberKey(), i, cmd, 8, 15);
    }
  });
  rig.start();
  EXPECT_TRUE(a->waitForWritten(1, zd::test::kStateWaitMs));
  EXPECT_TRUE(b->waitForWritten(1, zd::test::kStateWaitMs));
  rig.stop();
  EXPECT_EQ(a->written()[0], (zd::sim::Report{1, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(b->written()[0], (zd::sim::Report{1, 1, 0, 1, 0, 0, 0, 0}));
}

TEST(HidIoThread, FailedReadDropsTheBoxAndTheOthersRenumber) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  auto b = rig.plugBox(0x0201);
  auto c = rig.plugBox(0x0202);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  rig.hid.autoRescan = 0;  // keep the failing box out once it is dropped
  b->setReadFault(Fault::Error);
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DeviceLost));
  EXPECT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.rescanRequested.load() == 1; }));
  EXPECT_EQ(rig.hid.openCount.load(), 2);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(0), 0x0200);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(1), 0x0202);
  // The third box now reports as device 1.
  c->queueReport(report({0x90}));
  ASSERT_TRUE(HidRecorder::waitUntil([&] {
    for (const auto& p : rig.recorder().packets())
      if (p.data[0] == 0x90) return true;
    return false;
  }));
  rig.stop();
  for (const auto& p : rig.recorder().packets()) {
    if (p.data[0] == 0x90) {
      EXPECT_EQ(p.device, 1);
    }
  }
  EXPECT_EQ(rig.recorder().countOf(DeviceEvent::DeviceLostDuringUpdate), 0u);
}

TEST(HidIoThread, RescanAfterALossReopensTheRest) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  rig.plugBox(0x0201);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  // The first rescan counted the boxes and opened them: two enumerations.
  ASSERT_EQ(rig.bus.enumerations(), 2);
  rig.bus.unplug(a);
  // The failed read reports the loss; the rescan it requests finds the same count and stays quiet.
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DeviceLost));
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.bus.enumerations() >= 3; }));
  rig.stop();
  EXPECT_EQ(rig.bus.enumerations(), 3) << "the same count reopens nothing";
  EXPECT_EQ(rig.hid.rescanRequested.load(), 0);
  EXPECT_EQ(
      rig.recorder().events(),
      (std::vector<int32_t>{code(DeviceEvent::IoThreadStarted), code(DeviceEvent::DevicesAdded),
                            code(DeviceEvent::DeviceLost), code(DeviceEvent::IoThreadEnded)}));
  EXPECT_EQ(rig.hid.openCount.load(), 1);
  EXPECT_EQ(rig.hid.typeCodeOfDevice(0), 0x0201);
}

TEST(HidIoThread, FailedReadInUpdateModeRaisesFiveAndNoRescan) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  rig.hid.firmwareUpdateMode = 1;
  a->setReadFault(Fault::Error);
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DeviceLostDuringUpdate));
  rig.stop();
  EXPECT_EQ(rig.hid.openCount.load(), 0);
  EXPECT_EQ(rig.hid.rescanRequested.load(), 0);
  EXPECT_EQ(rig.recorder().countOf(DeviceEvent::DeviceLost), 0u);
}

TEST(HidIoThread, WriteTimeoutReturnsZeroAndTheNextWriteIsClean) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  a->setWriteFault(Fault::Timeout);
  const uint8_t first[64] = {10, 1, 0, 1};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, first, 64, 15), 0);
  a->setWriteFault(Fault::None);
  uint8_t second[64] = {20, 2, 0, 1};
  second[63] = 0x77;
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, second, 64, 15), 64);
  rig.stop();
  ASSERT_EQ(a->written().size(), 1u);
  EXPECT_EQ(a->written()[0], zd::sim::Report(second, second + 64));
  EXPECT_EQ(rig.hid.openCount.load(), 1);  // a write timeout drops nothing
}

TEST(HidIoThread, FullRingDropsTheNewestButTheCallbackSeesIt) {
  SimHidRig rig;
  auto a = rig.plugBox(0x0200);
  for (int i = 0; i < 300; ++i) a->queueReport(report({uint8_t(i & 0x7F), uint8_t(i >> 7), 7}));
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForPackets(300, zd::test::kStateWaitMs));
  rig.stop();
  auto seq = [](const VL_HID_Packet& p) { return p.data[0] | (p.data[1] << 7); };
  const auto packets = rig.recorder().packets();
  for (int i = 0; i < 300; ++i) EXPECT_EQ(seq(packets[size_t(i)]), i);
  // Nothing drained the ring: it holds the first 255, the 256th and later were dropped.
  VL_HID_Packet p;
  int n = 0;
  while (rig.hid.packetRing.pop(p)) EXPECT_EQ(seq(p), n++);
  EXPECT_EQ(n, 255);
}

// A plug-in closed and inserted again stops the loop, closes the boxes and starts the loop anew:
// its first pass is a rescan tick again, so the boxes come back at once (not after the hundred
// idle passes, five seconds, of a tick count carried over from the last run).
TEST(HidIoThread, RestartedLoopRescansAtItsFirstPass) {
  SimHidRig rig;
  rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  rig.stop();
  rig.hid.free_all_hid();  // what the owner's close does after the loop ended
  rig.hid.openCount = 0;
  rig.hid.rescanRequested = 1;
  rig.recorder().reset();
  rig.start();
  EXPECT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded, 1, zd::test::kStateWaitMs));
  rig.stop();
  EXPECT_EQ(rig.hid.openCount.load(), 1);
}

TEST(HidIoThread, StopEndsTheLoopWithoutBoxes) {
  SimHidRig rig;
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::IoThreadStarted));
  EXPECT_EQ(rig.hid.threadEnded.load(), 0);
  rig.stop();
  EXPECT_EQ(rig.hid.threadEnded.load(), 1);
  EXPECT_EQ(rig.recorder().events(), (std::vector<int32_t>{code(DeviceEvent::IoThreadStarted),
                                                           code(DeviceEvent::IoThreadEnded)}));
}

// With nothing to do the loop sleeps: a silent box is not read at all, a report is read the moment
// it comes, and a stop ends the wait at once (the next rescan tick is an hour away).
TEST(HidIoThread, SleepsUntilAReportOrAStop) {
  SimHidRig rig;
  const HID_Platform::RescanClock hourly{3600000, 3600000};
  rig.hid.setRescanClock(hourly);
  auto box = rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  const uint64_t reads = box->readsBegun();
  box->queueReport(report({0x81, 1}));
  ASSERT_TRUE(rig.recorder().waitForPackets(1));
  box->queueReport(report({0x81, 2}));
  ASSERT_TRUE(rig.recorder().waitForPackets(2));
  EXPECT_EQ(box->readsBegun(), reads + 2) << "the silent box was read between its reports";

  rig.hid.stopRequested = 1;
  const bool ended = HidRecorder::waitUntil([&] { return rig.hid.threadEnded.load() == 1; },
                                            zd::test::kStateWaitMs);
  EXPECT_TRUE(ended) << "the stop did not end the wait";
  if (!ended) box->queueReport(report({0x81, 3}));  // a report ends it, so that the test ends
  rig.stop();
  EXPECT_EQ(rig.recorder().countOf(DeviceEvent::IoThreadEnded), 1u);
}

// After a wake the loop sleeps again: once the boxes were opened, once a box was closed and once
// the stop flag was written (without stopping), the silent boxes leave the loop asleep. Over the
// next second it begins at most the wait that the wake ended and the one after it (the next
// rescan tick is an hour away); a wake that is never taken back has it begin thousands.
TEST(HidIoThread, SleepsAgainAfterAWake) {
  SimHidRig rig;
  const HID_Platform::RescanClock hourly{3600000, 3600000};
  rig.hid.setRescanClock(hourly);
  rig.plugBox(0x0200);
  rig.plugBox(0x0203, 0x0471);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  struct Wake {
    const char* what;
    std::function<void()> act;
  };
  const Wake wakes[] = {
      {"the boxes opened", [] {}},  // by the start's rescan tick
      {"a box closed", [&] { rig.hid.closeDevice(1); }},
      {"the stop flag written", [&] { rig.hid.stopRequested = 0; }},
  };
  for (const Wake& wake : wakes) {
    SCOPED_TRACE(wake.what);
    const uint64_t before = rig.hid.ioLoopWaits();
    wake.act();
    EXPECT_FALSE(HidRecorder::waitUntil([&] { return rig.hid.ioLoopWaits() > before + 2; }, 1000))
        << rig.hid.ioLoopWaits() - before << " waits";
  }
  rig.stop();
}

// A box plugged in while the loop sleeps, with a device-change notification (a rescan request),
// is opened by the next rescan tick, and its reports are waited for with the others'.
TEST(HidIoThread, ABoxPluggedInWhileTheLoopSleepsIsFoundByTheNextRescan) {
  SimHidRig rig;
  const HID_Platform::RescanClock quick{200, 200};
  rig.hid.setRescanClock(quick);
  rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  auto late = rig.plugBox(0x0203, 0x0471);
  rig.hid.rescanRequested = 1;
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded, 2, zd::test::kStateWaitMs));
  EXPECT_EQ(rig.hid.openCount.load(), 2);
  late->queueReport(report({0x8F}));
  ASSERT_TRUE(rig.recorder().waitForPackets(1));
  rig.stop();
  EXPECT_EQ(rig.recorder().packets()[0].device, 1);
}

}  // namespace
