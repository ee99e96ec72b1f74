// The consumer's wake: woken only while it rests, once per rest, and never left resting on a
// delivery it has not looked at.
#include "device/consumer_wake.h"

#include <gtest/gtest.h>

namespace {

int wakeCalls = 0;
void countWake() { ++wakeCalls; }

TEST(ConsumerWake, ADeliveryBeforeTheRestRefusesItAndTheNextOneWakesOnce) {
  wakeCalls = 0;
  ConsumerWake wake;
  wake.setCallback(&countWake);
  // Delivered while the consumer works (after its last look): it looks again instead of resting.
  wake.delivered();
  EXPECT_FALSE(wake.tryRest());
  EXPECT_EQ(wakeCalls, 0) << "a working consumer is not woken";
  // Nothing new since: it rests, and the next delivery wakes it, once.
  EXPECT_TRUE(wake.tryRest());
  EXPECT_EQ(wakeCalls, 0);
  wake.delivered();
  EXPECT_EQ(wakeCalls, 1);
  wake.delivered();
  EXPECT_EQ(wakeCalls, 1) << "woken once per rest";
  // Woken, it works and finds what was delivered; then it may rest again and be woken again.
  wake.resume();
  EXPECT_TRUE(wake.takeDelivered());
  EXPECT_FALSE(wake.takeDelivered());
  EXPECT_TRUE(wake.tryRest());
  wake.delivered();
  EXPECT_EQ(wakeCalls, 2);
  wake.setCallback(nullptr);
}

}  // namespace
