// The simulated bus itself: enumeration, report queues, recorded writes, faults, unplugging.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/hid/report_wait.h"
#include "sim/sim_bus.h"
#include "tests/support/wait_limit.h"

using zd::sim::Fault;
using zd::sim::Report;
using zd::sim::SimBus;
using zd::sim::SimDevice;

namespace {

// A box that answers every report it receives with the same bytes.
class EchoBox : public SimDevice {
 public:
  EchoBox() : SimDevice(0x0486, 0x0200) {}
  void onOutputReport(const Report& payload) override { queueRaw(payload); }
};

TEST(SimBus, EnumeratesPluggedDevicesWithTheirIdentity) {
  SimBus bus;
  auto a = std::make_shared<SimDevice>(0x0471, 0x0203);
  auto b = std::make_shared<SimDevice>(0x0486, 0x0006, 0x046D, 0x0001);
  const std::string pathA = bus.plug(a);
  bus.plug(b);
  std::vector<zd::hid::InterfaceInfo> found;
  ASSERT_TRUE(bus.enumerate(found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].path, pathA);
  EXPECT_EQ(found[0].vendorId, 0x16C0);
  EXPECT_EQ(found[0].productId, 0x0471);
  EXPECT_EQ(found[0].usagePage, 0xFFAB);
  EXPECT_EQ(found[0].usage, 0x0203);
  EXPECT_EQ(found[1].vendorId, 0x046D);
  bus.unplug(a);
  ASSERT_TRUE(bus.enumerate(found));
  EXPECT_EQ(found.size(), 1u);
  EXPECT_EQ(bus.open(pathA), nullptr);
  bus.setEnumerationFails(true);
  EXPECT_FALSE(bus.enumerate(found));
}

// As the kernel numbers hidraw nodes, a device plugged after another left takes the lowest free
// number, and so that one's path; its device id is new, and opening by the old device's id finds
// nothing.
TEST(SimBus, PathsAreReusedAndDeviceIdsNever) {
  SimBus bus;
  auto first = std::make_shared<SimDevice>(0x0478, 0x0001);
  auto stays = std::make_shared<SimDevice>(0x0486, 0x0200);
  auto next = std::make_shared<SimDevice>(0x0478, 0x0001);
  const std::string path = bus.plug(first);
  bus.plug(stays);
  std::vector<zd::hid::InterfaceInfo> before;
  ASSERT_TRUE(bus.enumerate(before));
  bus.unplug(first);
  EXPECT_EQ(bus.plug(next), path);
  std::vector<zd::hid::InterfaceInfo> after;
  ASSERT_TRUE(bus.enumerate(after));
  ASSERT_EQ(after.size(), 2u);
  // The bus is enumerated in node order, as hidraw is: the device on the lower node comes first.
  const auto& taken = after[0];
  EXPECT_EQ(taken.path, before[0].path);
  EXPECT_NE(taken.deviceId, before[0].deviceId);
  EXPECT_EQ(after[1].deviceId, before[1].deviceId) << "a device that stays keeps its id";
  EXPECT_EQ(bus.openDevice(before[0]), nullptr) << "the device that left, not the one in its place";
  EXPECT_NE(bus.openDevice(taken), nullptr);
  bus.unplug(next);
  bus.plug(first);  // back again: a new id
  EXPECT_NE(bus.deviceIdOf(first), before[0].deviceId);
  EXPECT_NE(bus.deviceIdOf(first), taken.deviceId);
}

TEST(SimBus, ReadsQueuedReportsWithReportIdAndRecordsWrites) {
  SimBus bus;
  auto box = std::make_shared<EchoBox>();
  auto handle = bus.open(bus.plug(box));
  ASSERT_NE(handle, nullptr);
  uint8_t buf[65];
  EXPECT_EQ(handle->read(buf, 65, 1), 0);  // nothing queued
  box->queueReport({0x81, 2});             // padded to 64
  EXPECT_EQ(box->pendingReports(), 1u);
  EXPECT_EQ(handle->read(buf, 65, 100), 65);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0x81);
  EXPECT_EQ(buf[64], 0);
  const uint8_t out[4] = {0, 7, 8, 9};
  EXPECT_EQ(handle->write(out, 4, 100), 4);
  EXPECT_EQ(box->written(), std::vector<Report>{(Report{7, 8, 9})});
  EXPECT_TRUE(box->waitForWritten(1, 0));
  EXPECT_FALSE(box->waitForWritten(2, 1));
  // The echo box answered.
  EXPECT_EQ(handle->read(buf, 65, 100), 4);
  EXPECT_EQ(buf[3], 9);
  box->clearWritten();
  EXPECT_TRUE(box->written().empty());
}

TEST(SimBus, FaultsAndUnplugging) {
  SimBus bus;
  auto box = std::make_shared<SimDevice>(0x0486, 0x0200);
  auto handle = bus.open(bus.plug(box));
  uint8_t buf[65] = {};
  box->queueReport({1});
  box->setReadFault(Fault::Timeout);
  EXPECT_EQ(handle->read(buf, 65, 5), 0);  // held back
  box->setReadFault(Fault::Error);
  EXPECT_EQ(handle->read(buf, 65, 5), -1);
  box->setReadFault(Fault::None);
  EXPECT_EQ(handle->read(buf, 65, 5), 65);  // still there
  box->setWriteFault(Fault::Timeout);
  EXPECT_EQ(handle->write(buf, 65, 5), 0);
  box->setWriteFault(Fault::Error);
  EXPECT_EQ(handle->write(buf, 65, 5), -1);
  EXPECT_TRUE(box->written().empty());
  box->setWriteFault(Fault::None);
  bus.unplug(box);
  EXPECT_EQ(handle->write(buf, 65, 5), -1);
  EXPECT_EQ(handle->read(buf, 65, 5), -1);
  // Plugged in again, it opens afresh; it can also refuse to open.
  box->setOpenFails(true);
  const std::string path = bus.plug(box);
  EXPECT_EQ(bus.open(path), nullptr);
  box->setOpenFails(false);
  EXPECT_NE(bus.open(path), nullptr);
}

// A device whose writes end late takes each report at once and returns only later, as a hidraw
// node whose write the kernel completes late; its handles say that their writes may not end on
// time.
TEST(SimBus, WritesThatEndLate) {
  SimBus bus;
  auto box = std::make_shared<SimDevice>(0x0486, 0x0200);
  box->setWritesEndLate(60);
  auto handle = bus.open(bus.plug(box));
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->writesEndOnTime());
  uint8_t buf[65] = {0, 7};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(handle->write(buf, 65, 5), 65) << "taken, whatever the time-out";
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  ASSERT_EQ(box->written().size(), 1u);
  box->setWritesEndLate(0);
  EXPECT_TRUE(bus.open(bus.pathOf(box))->writesEndOnTime());
}

TEST(SimBusThreads, CancelAndUnplugReleaseBlockedTransfers) {
  SimBus bus;
  auto box = std::make_shared<SimDevice>(0x0486, 0x0200);
  auto handle = bus.open(bus.plug(box));
  handle->cancel();  // no transfer running: no effect on the next one
  box->queueReport({5});
  uint8_t buf[65];
  EXPECT_EQ(handle->read(buf, 65, 100), 65);

  std::atomic<int> readResult{99};
  std::thread reader([&] { readResult = handle->read(buf, 65, 60000); });
  while (readResult == 99) {
    handle->cancel();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  reader.join();
  EXPECT_EQ(readResult, 0);

  box->setWriteFault(Fault::Timeout);
  std::atomic<int> writeResult{99};
  const uint8_t out[2] = {0, 1};
  std::thread writer([&] { writeResult = handle->write(out, 2, 60000); });
  ASSERT_TRUE(
      box->waitForHeldWrite(zd::test::kStateWaitMs));  // unplug only once the write is waiting
  const auto unplugged = std::chrono::steady_clock::now();
  bus.unplug(box);
  writer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - unplugged, std::chrono::seconds(30));
  EXPECT_EQ(writeResult, -1);
  EXPECT_TRUE(box->written().empty());
}

// A simulated box can be waited on as a device node is: its descriptor is readable exactly while
// a read would not wait (a report can be taken, the read fails, the box is gone).
TEST(SimBus, ReadinessFollowsWhatAReadWouldDo) {
  SimBus bus;
  auto box = std::make_shared<SimDevice>(0x0486, 0x0200);
  auto handle = bus.open(bus.plug(box));
  ASSERT_NE(handle, nullptr);
  ASSERT_GE(handle->readyDescriptor(), 0);
  zd::hid::ReportWait wait;
  zd::hid::Handle* handles[1] = {handle.get()};
  bool ready[1] = {};
  auto readyNow = [&] { return wait.wait(handles, 1, ready, 0) == 1 && ready[0]; };
  uint8_t buf[65];
  EXPECT_FALSE(readyNow());
  box->queueReport({0x81});
  box->queueReport({0x82});
  EXPECT_TRUE(readyNow());
  EXPECT_EQ(handle->read(buf, 65, 0), 65);
  EXPECT_TRUE(readyNow()) << "one report is still queued";
  box->setReadFault(Fault::Timeout);
  EXPECT_FALSE(readyNow()) << "the fault holds the report back";
  box->setReadFault(Fault::Error);
  EXPECT_TRUE(readyNow());
  box->setReadFault(Fault::None);
  EXPECT_EQ(handle->read(buf, 65, 0), 65);
  EXPECT_EQ(buf[1], 0x82);
  EXPECT_FALSE(readyNow());
  bus.unplug(box);
  EXPECT_TRUE(readyNow());
  EXPECT_EQ(handle->read(buf, 65, 0), -1);
}

// One wait covers several boxes: it sleeps until any of them has a report, or until another
// thread wakes it.
TEST(SimBusThreads, OneWaitEndsWithAReportOfAnyBoxOrAWake) {
  SimBus bus;
  auto a = std::make_shared<SimDevice>(0x0486, 0x0200);
  auto b = std::make_shared<SimDevice>(0x0471, 0x0201);
  auto ha = bus.open(bus.plug(a));
  auto hb = bus.open(bus.plug(b));
  zd::hid::ReportWait wait;
  zd::hid::Handle* handles[2] = {ha.get(), hb.get()};
  bool ready[2] = {};
  std::thread box([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b->queueReport({0x90});
  });
  EXPECT_EQ(wait.wait(handles, 2, ready, -1), 1);  // no time limit: only the report ends it
  box.join();
  EXPECT_FALSE(ready[0]);
  EXPECT_TRUE(ready[1]);
  uint8_t buf[65];
  ASSERT_EQ(hb->read(buf, 65, 0), 65);

  std::atomic<bool> waiting{true};
  std::thread waker([&] {
    while (waiting) {  // keep waking until the wait has ended (it may not have begun yet)
      wait.wake();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_EQ(wait.wait(handles, 2, ready, -1), 0);
  waiting = false;
  waker.join();
  EXPECT_FALSE(ready[0] || ready[1]);
}

}  // namespace
