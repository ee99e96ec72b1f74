// The packet ring with a producer and a consumer thread, and cancellation of a blocked write.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "device/hid_packet.h"
#include "tests/support/sim_hid_rig.h"

namespace {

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
    result = rig.hid.sendReport(0, cmd, 2, 60000);  // would wait a minute
  });
  // Drop the box only once the write is really waiting on it.
  ASSERT_TRUE(box->waitForHeldWrite(10000));
  const auto dropped = std::chrono::steady_clock::now();
  rig.hid.free_all_hid();
  sender.join();
  // The cancel ended the write: it did not sit out its minute.
  EXPECT_LT(std::chrono::steady_clock::now() - dropped, std::chrono::seconds(30));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(box->written().empty());
}

}  // namespace
