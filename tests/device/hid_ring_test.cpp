// The packet ring on one thread: capacity, order, the free slot.
#include <gtest/gtest.h>

#include "device/hid_packet.h"

namespace {

VL_HID_Packet numbered(int n) {
  VL_HID_Packet p;
  p.data[0] = uint8_t(n);
  p.data[63] = uint8_t(n >> 8);
  p.device = n % 4;
  return p;
}

TEST(HidPacketRing, HoldsTwoHundredFiftyFiveAndKeepsOrder) {
  CircularFifo<VL_HID_Packet, 255> ring;
  VL_HID_Packet out;
  EXPECT_TRUE(ring.empty());
  EXPECT_FALSE(ring.pop(out));
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(ring.push(numbered(i))) << i;
  EXPECT_FALSE(ring.push(numbered(255)));  // the 256th is dropped
  ASSERT_TRUE(ring.pop(out));
  EXPECT_EQ(out.data[0], 0);
  EXPECT_TRUE(ring.push(numbered(256)));  // one pop makes room for one
  EXPECT_FALSE(ring.push(numbered(257)));
  for (int i = 1; i <= 256; ++i) {
    if (i == 255) continue;  // the dropped one never arrives
    ASSERT_TRUE(ring.pop(out));
    EXPECT_EQ(out.data[0] | (out.data[63] << 8), i);
    EXPECT_EQ(out.device, i % 4);
  }
  EXPECT_TRUE(ring.empty());
  // Wrapping round many times keeps working.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(ring.push(numbered(i)));
    ASSERT_TRUE(ring.pop(out));
    ASSERT_EQ(out.data[0], uint8_t(i));
  }
}

TEST(HidPacketRing, ClearDropsWhatIsQueued) {
  CircularFifo<VL_HID_Packet, 255> ring;
  for (int i = 0; i < 10; ++i) ring.push(numbered(i));
  ring.clear();
  EXPECT_TRUE(ring.empty());
  VL_HID_Packet out;
  EXPECT_FALSE(ring.pop(out));
}

TEST(HidPacketRing, NewPacketIsCleared) {
  VL_HID_Packet p;
  EXPECT_EQ(p.device, 0);
  for (uint8_t b : p.data) EXPECT_EQ(b, 0);
}

}  // namespace
