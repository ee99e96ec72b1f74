// The device-node watch on a temporary folder standing in for /dev.
#include "platform/os/device_watch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(DeviceWatch, ReportsHidrawNodesComingGoingAndChangingOnceEach) {
  zd::test::TempDir dev;
  zd::os::DeviceWatch watch(dev.str());
  ASSERT_TRUE(watch.ok());
  EXPECT_FALSE(watch.poll());

  const fs::path node = dev.write("hidraw7", "");
  EXPECT_TRUE(watch.poll());
  EXPECT_FALSE(watch.poll());  // the events were taken by the first call

  fs::permissions(node, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(watch.poll());

  fs::remove(node);
  EXPECT_TRUE(watch.poll());
  EXPECT_FALSE(watch.poll());
}

TEST(DeviceWatch, OtherNamesAreNotReported) {
  zd::test::TempDir dev;
  zd::os::DeviceWatch watch(dev.str());
  ASSERT_TRUE(watch.ok());
  for (const char* name : {"ttyS0", "hidra", "xhidraw0", "usb"}) {
    const fs::path other = dev.write(name, "");
    fs::remove(other);
  }
  EXPECT_FALSE(watch.poll());
  // Many events at once, one of them a hidraw node: taken in one call.
  for (int i = 0; i < 200; ++i) dev.write("event" + std::to_string(i), "");
  dev.write("hidraw0", "");
  EXPECT_TRUE(watch.poll());
  EXPECT_FALSE(watch.poll());
}

TEST(DeviceWatch, AFolderThatCannotBeWatchedReportsNothing) {
  zd::test::TempDir dev;
  zd::os::DeviceWatch watch((dev.path() / "missing").string());
  EXPECT_FALSE(watch.ok());
  dev.write("missing/hidraw0", "");
  EXPECT_FALSE(watch.poll());
}
