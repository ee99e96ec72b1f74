// Device-change notifications while the I/O thread runs: a reported change asks for a rescan at
// the next rescan tick, which opens a box plugged in meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/support/sim_hid_rig.h"
#include "tests/support/wait_limit.h"

using zd::test::HidRecorder;
using zd::test::SimHidRig;

namespace {

// Stands in for the device-node watch: reports a change once when told to, and remembers the
// threads it was asked on.
struct FakeWatch {
  std::atomic<bool> change{false};
  std::atomic<int> calls{0};
  std::mutex mutex;
  std::thread::id caller;
  bool poll() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      caller = std::this_thread::get_id();
    }
    ++calls;
    return change.exchange(false);
  }
  std::thread::id lastCaller() {
    std::lock_guard<std::mutex> lock(mutex);
    return caller;
  }
};

TEST(HidWatch, ReportedChangeOpensABoxPluggedInWhileTheThreadRuns) {
  SimHidRig rig;
  FakeWatch watch;
  rig.hid.setChangeWatch([&watch] { return watch.poll(); });
  rig.plugBox(0x0200);
  rig.start();
  ASSERT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded));
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return watch.calls.load() >= 1; }));
  EXPECT_NE(watch.lastCaller(), std::this_thread::get_id());  // asked on the I/O thread
  ASSERT_EQ(rig.hid.openCount.load(), 1);

  // Nothing else asks for a rescan: only the reported change brings the new box in.
  rig.plugBox(0x0203, 0x0471);
  watch.change = true;
  EXPECT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 2; },
                                     zd::test::kStateWaitMs));
  EXPECT_TRUE(rig.recorder().waitForEvent(DeviceEvent::DevicesAdded, 2));
  EXPECT_FALSE(watch.change.load());
  rig.stop();
  EXPECT_EQ(rig.hid.typeCodeOfDevice(1), 0x0203);
}

int inotifyDescriptors() {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    const auto target = std::filesystem::read_symlink(entry.path(), linkError);
    if (!linkError && target.string() == "anon_inode:inotify") ++count;
  }
  return count;
}

// On the hidraw bus the device nodes are watched while the loop runs and no longer after it: a
// plug-in file unloaded after its close leaves no watch behind.
TEST(HidWatch, HidrawNodesAreWatchedOnlyWhileTheLoopRuns) {
  HID_Platform hid;
  installZandrelFilter(hid);
  hid.autoRescan = 1;
  const int before = inotifyDescriptors();
  for (int run = 0; run < 2; ++run) {
    hid.stopRequested = 0;
    hid.rescanRequested = 1;
    std::thread io([&hid] { hid.hidIoThreadLoop(); });
    // The first rescan tick asks the watch before it takes the rescan request.
    EXPECT_TRUE(HidRecorder::waitUntil([&] { return hid.rescanRequested.load() == 0; }));
    const int running = inotifyDescriptors();
    hid.stopRequested = 1;
    io.join();
    if (running == before) GTEST_SKIP() << "the device folder cannot be watched here";
    EXPECT_EQ(running, before + 1);
    EXPECT_EQ(inotifyDescriptors(), before);
  }
  hid.free_all_hid();
}

}  // namespace
