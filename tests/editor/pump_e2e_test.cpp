#include <gtest/gtest.h>
TEST(PumpEndToEnd, Pending) {}
