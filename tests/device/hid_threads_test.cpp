// The packet ring with a producer and a consumer thread, cancellation of a blocked write, a write
// the box took before it was dropped, one writer per box, and look-ups of the boxes while the
// list is rebuilt.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/hid_packet.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/threads_refused.h"
#include "tests/support/wait_limit.h"

namespace {

using zd::sim::Fault;
using zd::sim::Report;
using zd::test::HidRecorder;

TEST(HidPacketRingThreads, ProducerAndConsumerSeeEveryPacketInOrder) {
  auto ring = std::make_unique<CircularFifo<VL_HID_Packet, 255>>();
  constexpr int kCount = 200000;
  std::thread producer([&] {
    for (int i = 0; i < kCount;) {
      VL_HID_Packet p;
      std::memcpy(p.data, &i, sizeof i);
      p.device = i & 3;
      if (ring->push(p))
        ++i;
      else
        std::this_thread::yield();
    }
  });
  int expected = 0;
  bool inOrder = true;
  while (expected < kCount) {
    VL_HID_Packet p;
    if (!ring->pop(p)) {
      std::this_thread::yield();
      continue;
    }
    int got;
    std::memcpy(&got, p.data, sizeof got);
    if (got != expected || p.device != (expected & 3)) inOrder = false;
    ++expected;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(ring->empty());
}

TEST(HidManagerThreads, DroppingABoxCancelsAWriteBlockedOnIt) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  rig.hid.pollDevices();
  box->setWriteFault(zd::sim::Fault::Timeout);
  std::atomic<int> result{99};
  std::thread sender([&] {
    const uint8_t cmd[2] = {78, 0};
    result = rig.hid.sendReport(zd::test::boxNumberKey(), 0, cmd, 2, 60000);  // would wait a minute
  });
  // Drop the box only once the write is really waiting on it.
  ASSERT_TRUE(box->waitForHeldWrite(zd::test::kStateWaitMs));
  const auto dropped = std::chrono::steady_clock::now();
  rig.hid.free_all_hid();
  sender.join();
  // The cancel ended the write: it did not sit out its minute.
  EXPECT_LT(std::chrono::steady_clock::now() - dropped, std::chrono::seconds(30));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(box->written().empty());
}

// A box that takes a report and is dropped at once (as one that restarts on the reboot command
// leaves the bus): the drop comes before the transfer's result is handed to its send. The send
// still reports the report as sent, since the box took it.
TEST(HidManagerThreads, AReportTheBoxTookIsSentThoughTheBoxIsDroppedAtOnce) {
  zd::test::SimHidRig rig;
  class DroppedOnTakingAReport : public zd::sim::SimDevice {
   public:
    explicit DroppedOnTakingAReport(HID_Platform& hid) : SimDevice(0x0486, 0x0200), hid_(hid) {}
    // The drop's end; called on the test's thread, which holds the box to the end.
    void waitForTheDrop() {
      if (dropper_.joinable()) dropper_.join();
    }
    void onOutputReport(const Report&) override {
      // The drop begins while the transfer is still under way; it has ended the send's wait
      // before the transfer returns.
      dropper_ = std::thread([this] { hid_.closeDevice(0); });
      HidRecorder::waitUntil([this] { return hid_.typeCodeOfDevice(0) == 0; },
                             zd::test::kStateWaitMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }

   private:
    HID_Platform& hid_;
    std::thread dropper_;
  };
  auto box = std::make_shared<DroppedOnTakingAReport>(rig.hid);
  rig.bus.plug(box);
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 1);
  const uint8_t reboot[2] = {224, 0};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, reboot, 2, 10000), 2);
  box->waitForTheDrop();
  EXPECT_EQ(box->written(), (std::vector<Report>{{224, 0}}));
  EXPECT_EQ(rig.hid.typeCodeOfDevice(0), 0);
}

// A send to a box whose write is held waits for it only up to its own time-out, and another box
// is not held up at all. Its report keeps its place behind the held write: once the box takes
// reports again and the held write goes through, it is written in its turn, before the next
// send's. When the held write fails (the box took nothing) it is withdrawn and never written.
TEST(HidManagerThreads, SendBehindAHeldWriteReturnsAtItsTimeoutAndWaitsItsTurn) {
  const struct {
    const char* what;
    Fault heldWriteEnds;  // what ends the held write
    int heldResult;
    std::vector<Report> written;
  } cases[] = {
      {"the box takes reports again", Fault::None, 2, {{1, 0}, {2, 0}, {4, 0}}},
      {"the held write fails", Fault::Error, -1, {{4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zd::test::SimHidRig rig;
    auto box = rig.plugBox(0x0200);
    auto other = rig.plugBox(0x0201);
    rig.hid.pollDevices();
    ASSERT_EQ(rig.hid.openCount.load(), 2);
    box->setWriteFault(Fault::Timeout);
    std::atomic<int> held{99}, behind{99};
    std::thread first([&] {
      const uint8_t r[2] = {1, 0};
      held = rig.hid.sendReport(zd::test::boxNumberKey(), 0, r, 2, 60000);
    });
    ASSERT_TRUE(box->waitForHeldWrite(zd::test::kStateWaitMs));
    std::thread second([&] {
      const uint8_t r[2] = {2, 0};
      behind = rig.hid.sendReport(zd::test::boxNumberKey(), 0, r, 2, 30);
    });
    EXPECT_TRUE(HidRecorder::waitUntil([&] { return behind != 99; }, 10000))
        << "the second send waited for the held write";
    EXPECT_EQ(held, 99);
    const uint8_t third[2] = {3, 0};
    EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 1, third, 2, 10000), 2);
    box->setWriteFault(c.heldWriteEnds);
    first.join();
    second.join();
    box->setWriteFault(Fault::None);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(held, c.heldResult);
    const uint8_t fourth[2] = {4, 0};
    EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, fourth, 2, 10000), 2);
    EXPECT_EQ(box->written(), c.written);
    EXPECT_EQ(other->written(), (std::vector<Report>{{3, 0}}));
  }
}

// A box whose every write the system completes late (it takes each report at once): sends in a
// row, each with a time-out far shorter than a write, each return, and every report reaches the
// box, in the order of the sends.
TEST(HidManagerThreads, SendsBehindWritesThatEndLateReachTheBoxInTurn) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  box->setWritesEndLate(120);
  rig.hid.pollDevices();
  ASSERT_EQ(rig.hid.openCount.load(), 1);
  std::vector<Report> sent;
  for (uint8_t i = 1; i <= 5; ++i) {
    const uint8_t r[2] = {i, 0};
    EXPECT_LE(rig.hid.sendReport(zd::test::boxNumberKey(), 0, r, 2, 15), 2);
    sent.push_back({i, 0});
  }
  EXPECT_TRUE(HidRecorder::waitUntil([&] { return box->written().size() >= sent.size(); },
                                     zd::test::kStateWaitMs))
      << box->written().size() << " of the reports reached the box";
  EXPECT_EQ(box->written(), sent);
}

// Threads that send to one box at once are served one after the other, and each gets its own
// transfer's result: none waits for a result that another send took.
TEST(HidManagerThreads, SendsFromManyThreadsEachGetTheirOwnResult) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  rig.hid.pollDevices();
  constexpr int kThreads = 4, kSends = 300;
  std::atomic<int> done{0}, wrong{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < kSends; ++i) {
        const uint8_t r[3] = {uint8_t(t), uint8_t(i), uint8_t(i >> 8)};
        if (rig.hid.sendReport(zd::test::boxNumberKey(), 0, r, 3, 60000) != 3) ++wrong;
        ++done;
      }
    });
  }
  EXPECT_TRUE(HidRecorder::waitUntil([&] { return done == kThreads * kSends; }, 60000))
      << "a send never returned";
  for (auto& s : senders) s.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(box->written().size(), size_t(kThreads * kSends));
}

// A drop while sends wait on a held write ends them all at once; none writes anything.
TEST(HidManagerThreads, DropEndsTheHeldWriteAndTheSendsBehindIt) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  rig.hid.pollDevices();
  box->setWriteFault(Fault::Timeout);
  std::atomic<int> results[2] = {99, 99};
  std::thread senders[2];
  for (int i = 0; i < 2; ++i) {
    senders[i] = std::thread([&, i] {
      const uint8_t r[2] = {uint8_t(i), 0};
      results[i] = rig.hid.sendReport(zd::test::boxNumberKey(), 0, r, 2, 60000);
    });
    if (i == 0) {
      ASSERT_TRUE(box->waitForHeldWrite(zd::test::kStateWaitMs));
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the second is waiting too
  rig.hid.closeDevice(0);
  EXPECT_TRUE(HidRecorder::waitUntil([&] { return results[0] != 99 && results[1] != 99; }, 10000));
  box->setWriteFault(Fault::None);  // releases whatever still waited, should the test fail
  for (auto& t : senders) t.join();
  EXPECT_EQ(results[0], 0);
  EXPECT_LE(results[1], 0);
  EXPECT_TRUE(box->written().empty());
}

// A box plugged in while the system gives no thread: the I/O thread opens it and its device
// event sends to it as ever, and each send fails instead of ending the process, from the I/O
// thread and from any other. Once threads are given again the box's sends reach it.
TEST(HidManagerThreads, WithoutAThreadForItsWritesABoxsSendsFailUntilOneIsGiven) {
  zd::test::SimHidRig rig;
  const HID_Platform::RescanClock quick{50, 50};
  rig.hid.setRescanClock(quick);
  HID_Platform* hid = &rig.hid;
  std::atomic<int> greeted{99};
  rig.recorder().setEventAction([hid, &greeted](int32_t event) {
    if (event != int32_t(DeviceEvent::DevicesAdded)) return;
    const uint8_t greeting[4] = {1, 0, 0, 1};
    greeted = hid->sendReport(zd::test::boxNumberKey(), 0, greeting, 4, 1000);
  });
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::IoThreadStarted));
  std::shared_ptr<zd::sim::SimDevice> box;
  {
    zd::test::ThreadsRefused refused;
    ASSERT_TRUE(refused.active());
    box = rig.plugBox(0x0200);
    rig.hid.rescanRequested = 1;
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return greeted != 99; }, zd::test::kStateWaitMs));
    EXPECT_EQ(greeted, -1);
    const uint8_t sent[2] = {2, 0};
    EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, sent, 2, 1000), -1);
  }
  EXPECT_EQ(rig.hid.openCount.load(), 1);
  const uint8_t later[2] = {3, 0};
  EXPECT_EQ(rig.hid.sendReport(zd::test::boxNumberKey(), 0, later, 2, 10000), 2);
  rig.stop();
  EXPECT_EQ(box->written(), (std::vector<Report>{{3, 0}}));
}

// One thread looks up boxes 0 to 3 in every way there is while rescans rebuild the list with the
// boxes in another order each time: every look-up sees one whole box or none, never the product
// id of one and the model of the other.
TEST(HidManagerThreads, LookUpsSeeWholeBoxesWhileTheListIsRebuilt) {
  zd::sim::SimBus bus;
  HID_Platform& hid = hidManager();
  hid.setBus(&bus);
  installZandrelFilter(hid);
  setDevicePort(nullptr);
  // Model 1 unit 0 (record 7) and model 2 unit 3 (record 17).
  auto a = std::make_shared<zd::sim::SimDevice>(0x0470, typeCodeOfModel(1));
  auto b = std::make_shared<zd::sim::SimDevice>(0x0473, typeCodeOfModel(2));
  bus.plug(a);
  bus.plug(b);
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0}, lookUps{0};
  std::thread looker([&] {
    const uint8_t report[2] = {1, 0};
    while (!stop) {
      for (int d = 0; d < 4; ++d) {
        for (int k = 0; k < 16; ++k) {
          const int r = settingsIndexOfDevice(d);
          if (r != -1 && r != 7 && r != 17) ++mixed;
        }
        int pid = 0, usage = 0;
        if (hid.identityOfDevice(d, pid, usage) &&
            settingsIndexOfIdentity(pid, usage) != (pid == 0x0470 ? 7 : 17))
          ++mixed;
        (void)hid.typeCodeOfDevice(d);
        (void)hid.productIdOfDevice(d);
        (void)hid.isDeviceOpen(d);
        (void)productSlotOfDevice(d);
        (void)inputCountOfDevice(d);
        (void)hid.sendReport(zd::test::boxNumberKey(), d, report, 2, 5);
        ++lookUps;
      }
    }
  });
  for (int i = 0; i < 100000 || lookUps < 20000; ++i) {
    auto& moved = i % 2 ? a : b;
    bus.unplug(moved);
    hid.rescanRequested = 1;
    hid.pollDevices();
    bus.plug(moved);
    hid.rescanRequested = 1;
    hid.pollDevices();
  }
  stop = true;
  looker.join();
  EXPECT_EQ(mixed, 0);
  hid.free_all_hid();
  hid.openCount = 0;
  hid.rescanRequested = 1;
  hid.deviceEventCallback = nullptr;
  hid.setBus(nullptr);
}

// A box whose writes the system completes late has reports waiting their turn (each send gave up
// long before its write) when another box comes or goes: the rescan keeps the box as it is, its
// writer and every report waiting, so all of them reach it once each and in order, and the box is
// never missing from the list meanwhile. Only the box that came is opened.
TEST(HidManagerThreads, ARescanKeepsTheBoxesThatStayWithTheirWaitingReports) {
  for (const bool arrives : {true, false}) {
    SCOPED_TRACE(arrives ? "another box arrives" : "another box leaves");
    zd::test::SimHidRig rig;
    rig.hid.setRescanClock({50, 50});
    auto box = std::make_shared<zd::sim::SimDevice>(0x0486, 0x0200);
    box->setWritesEndLate(100);
    rig.bus.plug(box, "1-1");
    auto other = std::make_shared<zd::sim::SimDevice>(0x0486, 0x0201);
    if (!arrives) rig.bus.plug(other, "1-2");
    rig.start();
    ASSERT_TRUE(HidRecorder::waitUntil(
        [&] { return rig.hid.openCount.load() == (arrives ? 1 : 2); }, 10000));
    const std::string id = rig.bus.deviceIdOf(box);
    const uint64_t opensBefore = rig.hid.boxOpens();
    std::atomic<bool> watching{true};
    std::atomic<int> missing{0};
    std::thread watcher([&] {
      while (watching)
        if (rig.hid.deviceWithId(id) < 0) ++missing;
    });
    std::vector<Report> sent;
    for (uint8_t i = 1; i <= 20; ++i) {
      const uint8_t r[2] = {i, 0};
      EXPECT_LE(rig.hid.sendReportToDevice(id, r, 2, 15), 2);
      sent.push_back({i, 0});
    }
    ASSERT_LT(box->written().size(), sent.size()) << "no report waited when the box changed";
    if (arrives)
      rig.bus.plug(other, "1-2");
    else
      rig.bus.unplug(other);
    rig.hid.rescanRequested = 1;
    EXPECT_TRUE(HidRecorder::waitUntil(
        [&] { return rig.hid.openCount.load() == (arrives ? 2 : 1); }, 10000));
    EXPECT_TRUE(HidRecorder::waitUntil([&] { return box->written().size() >= sent.size(); }, 30000))
        << box->written().size() << " of the reports reached the box";
    watching = false;
    watcher.join();
    rig.stop();
    EXPECT_EQ(box->written(), sent);
    EXPECT_EQ(missing, 0) << "the box was missing from the list during the rescan";
    EXPECT_EQ(rig.hid.boxOpens() - opensBefore, arrives ? 1u : 0u);
    // The box that stayed was not opened again on its port; one that came was, on its own.
    EXPECT_FALSE(rig.hid.boxOpenedOnPortSince("1-1", opensBefore, ""));
    EXPECT_EQ(rig.hid.boxOpenedOnPortSince("1-2", opensBefore, ""), arrives);
  }
}

// A box that takes nothing for a while: a report whose write timed out (the box did not take it)
// leaves the reports queued behind it stale, and they are withdrawn, never written, also once the
// box takes reports again; the next report sent then reaches it.
TEST(HidManagerThreads, ReportsBehindAWriteTheBoxDidNotTakeAreWithdrawn) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0200);
  rig.hid.pollDevices();
  const std::string id = rig.bus.deviceIdOf(box);
  box->setWriteFault(Fault::Timeout);
  std::atomic<int> first{99};
  std::thread sender([&] {
    const uint8_t r[2] = {1, 0};
    first = rig.hid.sendReportToDevice(id, r, 2, 2000);
  });
  ASSERT_TRUE(box->waitForHeldWrite(10000));
  // Each gives up while the first is held; written later, each would have half a second.
  for (uint8_t i = 2; i <= 3; ++i) {
    const uint8_t r[2] = {i, 0};
    EXPECT_EQ(rig.hid.sendReportToDevice(id, r, 2, 500), 0);
  }
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return first != 99; }, 10000));
  box->setWriteFault(Fault::None);  // the box takes reports again
  sender.join();
  EXPECT_EQ(first, 0);
  const uint8_t next[2] = {4, 0};
  EXPECT_EQ(rig.hid.sendReportToDevice(id, next, 2, 10000), 2);
  EXPECT_EQ(box->written(), (std::vector<Report>{{4, 0}}));
}

// A report that must not outlive its send: behind reports that wait their turn, it is withdrawn
// when its time-out passes, and never reaches the box once those went through; on a free box its
// send waits for its late write's end and says that the box took it.
TEST(HidManagerThreads, AReportThatNeverOutlivesItsSendIsWithdrawnOrWaitedFor) {
  for (const bool behindOthers : {true, false}) {
    SCOPED_TRACE(behindOthers ? "behind reports waiting their turn" : "on a free box");
    zd::test::SimHidRig rig;
    auto box = rig.plugBox(0x0200);
    box->setWritesEndLate(120);
    rig.hid.pollDevices();
    const std::string id = rig.bus.deviceIdOf(box);
    std::vector<Report> sent;
    for (uint8_t i = 1; behindOthers && i <= 10; ++i) {
      const uint8_t r[2] = {i, 0};
      EXPECT_LE(rig.hid.sendReportToDevice(id, r, 2, 15), 2);
      sent.push_back({i, 0});
    }
    const uint8_t own[2] = {0xE0, 0};
    bool withdrawn = !behindOthers;
    const int result = rig.hid.sendReportOrWithdraw(id, own, 2, 100, withdrawn);
    EXPECT_EQ(withdrawn, behindOthers);
    EXPECT_EQ(result, behindOthers ? 0 : 2);
    if (!behindOthers) sent.push_back({0xE0, 0});
    const uint8_t last[2] = {0x7F, 0};
    EXPECT_LE(rig.hid.sendReportToDevice(id, last, 2, 15), 2);
    sent.push_back({0x7F, 0});
    EXPECT_TRUE(
        HidRecorder::waitUntil([&] { return box->written().size() >= sent.size(); }, 30000));
    EXPECT_EQ(box->written(), sent);
  }
}

}  // namespace
