/*
 * Checks that a manual clock drives steadyMs while in scope and that real time returns once it
 * ends.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include "tests/support/manual_clock.h"

TEST(Clock, ManualSourceReplacesSteadyClockUntilReleased) {
  int64_t before = zd::os::steadyMs();
  {
    zd::test::ManualClock clock(5);
    EXPECT_EQ(zd::os::steadyMs(), 5);
    clock.advance(10);
    EXPECT_EQ(zd::os::steadyMs(), 15);
  }
  EXPECT_GE(zd::os::steadyMs(), before);
}
