// The plug-in object in this process, on the simulated bus: who owns the device link, what the
// owner's close sends to the boxes, the restore's push, and the host calls the model makes.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_bus.h"
#include "tests/support/plugin_host.h"
#include "tests/support/threads_refused.h"
#include "tests/support/box_numbers.h"
#include "tests/support/wait_limit.h"

extern char** environ;

namespace {

using zd::sim::Report;
using zd::test::dispatch;
using zd::test::RecordingHost;

// Every report written to any box, in the order written across boxes.
struct WireLog {
  std::mutex mutex;
  std::vector<std::pair<int, Report>> reports;
  void add(int box, const Report& r) {
    std::lock_guard<std::mutex> lock(mutex);
    reports.emplace_back(box, r);
  }
  std::vector<std::pair<int, Report>> take() {
    std::lock_guard<std::mutex> lock(mutex);
    return reports;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex);
    reports.clear();
  }
};

class LoggedBox : public zd::sim::SimDevice {
 public:
  LoggedBox(int id, int productId, int usage, WireLog& log)
      : SimDevice(productId, usage), id_(id), log_(log) {}
  void onOutputReport(const Report& payload) override { log_.add(id_, payload); }

 private:
  int id_;
  WireLog& log_;
};

std::vector<int> closeSleeps;
void recordSleep(int ms) { closeSleeps.push_back(ms); }

Report commandBytes(uint8_t code, uint8_t input, uint8_t extra, float value) {
  const Report64 r = buildCommandReport(code, value, input, extra);
  return Report(r.begin(), r.end());
}

bool waitFor(bool (*cond)(), int ms) { return zd::test::waitUntil(cond, ms, 1); }

class PluginObjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static zd::test::IsolatedUserFolders folders;  // before any object reads its settings
  }
  void SetUp() override {
    RecordingHost::reset();
    forgetHostVendor();  // an earlier test's host is not this one's
    closeSleeps.clear();
    setPluginCloseSleep(&recordSleep);
    hidManager().setBus(&bus_);
  }
  void TearDown() override {
    for (AEffect* e : effects_) dispatch(e, effClose);
    hidManager().free_all_hid();
    deviceCount.store(0);
    hidManager().setBus(nullptr);
    setPluginCloseSleep(nullptr);
  }
  AEffect* create() {
    AEffect* e = pluginEntry(&RecordingHost::callback);
    if (e) effects_.push_back(e);
    return e;
  }
  void close(AEffect* e) {
    std::erase(effects_, e);
    dispatch(e, effClose);
  }
  static AGain* object(AEffect* e) { return static_cast<AGain*>(e->object); }
  // Plugs boxes in and opens them the way the I/O thread's rescan does.
  void plugBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      auto box = std::make_shared<LoggedBox>(i, kZandrelProductIds[0], 0x0201, log_);
      boxes_.push_back(box);
      bus_.plug(box);
    }
    hidManager().rescanRequested.store(
        1);  // an earlier I/O thread of this process may have taken it
    hidManager().pollDevices();
    ASSERT_EQ(hidManager().openCount.load(), count);
    ASSERT_EQ(deviceCount.load(), count);
  }

  zd::sim::SimBus bus_;
  WireLog log_;
  std::vector<std::shared_ptr<LoggedBox>> boxes_;
  std::vector<AEffect*> effects_;
};

TEST_F(PluginObjectTest, OnlyTheFirstObjectOwnsTheDeviceLink) {
  AEffect* first = create();
  AEffect* second = create();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(object(first)->isOwner());
  EXPECT_FALSE(object(second)->isOwner());
  EXPECT_EQ(ownerPlugin(), object(first));
  EXPECT_EQ(hidManager().deviceEventCallback.load(), DeviceEventCallback(&deviceStatusCallback));
  EXPECT_EQ(hidManager().packetCallback.load(), &devicePacketCallback);
  EXPECT_EQ(hidManager().usagePage, 0xFFAB);
  EXPECT_EQ(hidManager().productIdCount, 7);
  EXPECT_EQ(hidManager().usageCount, 14);

  dispatch(first, effMainsChanged, 0, 1);
  EXPECT_TRUE(waitFor([] { return hidManager().threadEnded.load() == 0; }, zd::test::kStateWaitMs));
  dispatch(second, effMainsChanged, 0, 1);
  // The later object's window says the plug-in is already running; the owner's does not.
  EXPECT_TRUE(object(first)->pluginEditor()->ownsDeviceLink());
  EXPECT_FALSE(object(second)->pluginEditor()->ownsDeviceLink());

  // The later object's close leaves the device link alone.
  close(second);
  EXPECT_EQ(hidManager().threadEnded.load(), 0);
  EXPECT_EQ(hidManager().deviceEventCallback.load(), DeviceEventCallback(&deviceStatusCallback));
  close(first);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  EXPECT_EQ(ownerPlugin(), nullptr);
  EXPECT_EQ(hidManager().deviceEventCallback.load(), nullptr);
}

TEST_F(PluginObjectTest, CloseSendsSetActiveInputsThenDisconnectToEveryBox) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  plugBoxes(2);
  log_.clear();
  close(e);
  const std::vector<std::pair<int, Report>> wire = log_.take();
  const Report r78 = commandBytes(78, 0, 1, 0.0f);
  const Report r0 = commandBytes(0, 0, 1, 0.0f);
  const std::vector<std::pair<int, Report>> expected = {{0, r78}, {1, r78}, {0, r0}, {1, r0}};
  EXPECT_EQ(wire, expected);
  // The boxes are closed and a later owner starts from an empty set.
  EXPECT_FALSE(hidManager().isDeviceOpen(0));
  EXPECT_EQ(hidManager().openCount.load(), 0);
  EXPECT_EQ(deviceCount.load(), 0);
  EXPECT_TRUE(closeSleeps.empty());
}

TEST_F(PluginObjectTest, SnapshotRootIsInTheDataFolder) {
  create();
  EXPECT_EQ(snapshotRoot(), std::string(std::getenv("XDG_DATA_HOME")) + "/Velmoor/Snaps");
}

// While the data folder is unknown (here: a data home too long for a path) there is no snapshot
// root, rather than one at the top of the file system; a later object finds it once it is known.
TEST_F(PluginObjectTest, SnapshotRootStaysEmptyWhileTheDataFolderIsUnknown) {
  const std::string dataHome = std::getenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", ("/" + std::string(300, 'd')).c_str(), 1);
  char known[kPathCapacity] = {};
  appFolders().appDataFolder(known, sizeof known);
  if (known[0]) {
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    GTEST_SKIP() << "this process already knows its data folder";
  }
  create();
  EXPECT_EQ(snapshotRoot(), "");
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  create();
  EXPECT_EQ(snapshotRoot(), dataHome + "/Velmoor/Snaps");
}

// A host whose process may start no thread more: the owner's resume starts no device link, the
// log says why, and the host's call returns; the owner's close then has no thread to stop.
TEST_F(PluginObjectTest, WithoutAThreadTheOwnerGoesOnWithoutItsDeviceLink) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  {
    zd::test::ThreadsRefused refused;
    ASSERT_TRUE(refused.active());
    dispatch(e, effMainsChanged, 0, 1);
  }
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  std::ifstream file(appFolders().dataFilePath(kLogFileName));
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("ERROR: The device link cannot start, the system gives it no thread: "
                     "Resource temporarily unavailable"),
            std::string::npos)
      << log;
  close(e);
  EXPECT_EQ(ownerPlugin(), nullptr);
}

TEST_F(PluginObjectTest, LaterObjectSendsNothingAtClose) {
  AEffect* owner = create();
  AEffect* later = create();
  ASSERT_TRUE(owner && later);
  plugBoxes(1);
  log_.clear();
  close(later);
  EXPECT_TRUE(log_.take().empty());
  EXPECT_EQ(hidManager().openCount.load(), 1);
}

TEST_F(PluginObjectTest, CakewalkHostWaitsOneSecondAtCloseEvenWithoutBoxes) {
  RecordingHost::setVendor("Cakewalk, Inc");
  AEffect* e = pluginEntry(&RecordingHost::callback);
  ASSERT_TRUE(e);
  EXPECT_TRUE(hostIsCakewalk());
  EXPECT_FALSE(hostIsCockos());
  dispatch(e, effClose);
  EXPECT_EQ(closeSleeps, std::vector<int>{1000});
}

TEST_F(PluginObjectTest, CockosHostIsRecognisedByItsExactVendorString) {
  RecordingHost::setVendor("");  // a host without a vendor string
  create();
  RecordingHost::setVendor("Cockos Inc");
  create();
  EXPECT_FALSE(hostIsCockos());
  EXPECT_FALSE(hostIsCakewalk());
  RecordingHost::setVendor("Cockos");
  create();
  EXPECT_TRUE(hostIsCockos());
  EXPECT_FALSE(hostIsCakewalk());
}

// A plug-in inserted again after the owner's close owns the device link again, and finds a box
// plugged in while no plug-in ran, as the first owner of the process does.
TEST_F(PluginObjectTest, PluginInsertedAgainGetsItsDeviceLinkBack) {
  AEffect* first = create();
  ASSERT_TRUE(first);
  dispatch(first, effMainsChanged, 0, 1);
  ASSERT_TRUE(waitFor(
      [] {
        return hidManager().threadEnded.load() == 0 && hidManager().rescanRequested.load() == 0;
      },
      zd::test::kStateWaitMs));
  close(first);
  ASSERT_EQ(hidManager().threadEnded.load(), 1);
  ASSERT_EQ(hidManager().openCount.load(), 0);

  auto box = std::make_shared<LoggedBox>(0, kZandrelProductIds[0], 0x0201, log_);
  bus_.plug(box);
  AEffect* again = create();
  ASSERT_TRUE(again);
  EXPECT_TRUE(object(again)->isOwner());
  dispatch(again, effMainsChanged, 0, 1);
  EXPECT_TRUE(waitFor([] { return hidManager().threadEnded.load() == 0; }, zd::test::kStateWaitMs));
  EXPECT_TRUE(waitFor([] { return deviceCount.load() == 1; }, zd::test::kStateWaitMs));
  close(again);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
}

TEST_F(PluginObjectTest, RestorePushesEveryBoxThenRefreshesThem) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  plugBoxes(2);
  chooseCurrentDevice(1);
  currentInput.store(2);
  std::vector<uint8_t> chunk = zd::test::getChunk(e);
  log_.clear();
  EXPECT_EQ(zd::test::setChunk(e, chunk), 1);
  const auto wire = log_.take();
  ASSERT_GE(wire.size(), 4u);
  // Both boxes got their push, and the last two reports are the refreshes in box order.
  int pushed[2] = {0, 0};
  for (size_t i = 0; i + 2 < wire.size(); ++i) ++pushed[wire[i].first];
  EXPECT_GT(pushed[0], 0);
  EXPECT_GT(pushed[1], 0);
  const auto& last0 = wire[wire.size() - 2];
  const auto& last1 = wire[wire.size() - 1];
  EXPECT_EQ(last0, std::make_pair(0, commandBytes(1, 1, 0, 1.0f / 127.0f)));
  EXPECT_EQ(last1, std::make_pair(1, commandBytes(1, 2 + 3, 0, 1.0f / 127.0f)));
  // The decoder counts the boxes' status answers down from the number of boxes.
  EXPECT_EQ(statusCountdown.load(), 2);
}

// A chunk of an older release is saved back in the current layout: the user's later changes to
// the models that release did not know (10 to 12) survive the next save and restore.
TEST_F(PluginObjectTest, AMigratedChunkIsSavedInTheCurrentLayout) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  std::vector<uint8_t> legacy(plugin_state::kLegacyBytes, 0);
  legacy[plugin_state::kVersionOffset] = 10;
  ASSERT_EQ(zd::test::setChunk(e, legacy), 1);
  constexpr int kModel10Record = 10 * plugin_state::kUnitsPerModel + 2;
  constexpr size_t kChangedByte = zd::layout::record::kJacks + zd::layout::jack::kInputType;
  uint8_t changed = 0;
  {
    auto lock = processDeviceModel().lock();
    uint8_t& b = processDeviceModel().table().records[kModel10Record].bytes[kChangedByte];
    changed = b = static_cast<uint8_t>(b + 1);
  }
  const std::vector<uint8_t> saved = zd::test::getChunk(e);
  ASSERT_EQ(saved.size(), plugin_state::kStateBytes);
  EXPECT_EQ(saved[plugin_state::kVersionOffset], plugin_state::kCurrentVersion);
  ASSERT_EQ(zd::test::setChunk(e, saved), 1);
  auto lock = processDeviceModel().lock();
  EXPECT_EQ(processDeviceModel().table().records[kModel10Record].bytes[kChangedByte], changed);
}

// A chunk's record index outside the table never reaches the model, not even for the moment the
// rest of the chunk takes to copy: a thread reading the index meanwhile only sees valid ones.
TEST_F(PluginObjectTest, ARecordIndexOutsideTheTableNeverReachesTheModel) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  std::vector<uint8_t> chunk = zd::test::getChunk(e);
  ASSERT_EQ(chunk.size(), plugin_state::kStateBytes);
  chunk[plugin_state::kCurrentRecordOffset] = 200;
  std::atomic<bool> done{false};
  std::atomic<int> worst{0};
  std::thread reader([&] {
    while (!done.load()) worst.store(std::max(worst.load(), currentRecordIndex.load()));
  });
  for (int i = 0; i < 50; ++i) zd::test::setChunk(e, chunk);
  done.store(true);
  reader.join();
  EXPECT_LT(worst.load(), kRecordCount);
  EXPECT_EQ(currentRecordIndex.load(), 0);
}

// A preset the host loads into an object refused while the owner runs reaches neither the
// owner's state nor the boxes.
TEST_F(PluginObjectTest, ARefusedObjectsRestoreSendsNothingAndKeepsTheOwnersState) {
  AEffect* owner = create();
  AEffect* refused = create();
  ASSERT_TRUE(owner && refused);
  ASSERT_FALSE(object(refused)->isOwner());
  plugBoxes(1);
  const std::vector<uint8_t> owned = zd::test::getChunk(owner);
  std::vector<uint8_t> preset = owned;
  preset[plugin_state::kCurrentRecordOffset] = 9;
  preset[plugin_state::kTableOffset + 100] ^= 0xFF;
  log_.clear();
  EXPECT_EQ(zd::test::setChunk(refused, preset), 1);
  EXPECT_TRUE(log_.take().empty());
  EXPECT_EQ(zd::test::getChunk(owner), owned);
}

TEST_F(PluginObjectTest, IgnoredChunkSendsNothing) {
  AEffect* e = create();
  plugBoxes(1);
  std::vector<uint8_t> chunk = zd::test::getChunk(e);
  chunk[6] = 3;
  log_.clear();
  EXPECT_EQ(zd::test::setChunk(e, chunk), 1);
  EXPECT_TRUE(log_.take().empty());
}

TEST_F(PluginObjectTest, ModelChangesReachTheHostAsParameterZero) {
  AEffect* e = create();
  plugBoxes(1);
  chooseCurrentDevice(0);
  currentInput.store(0);
  ownerModel()->selectCurrentJack();
  RecordingHost::clear();
  sendDeviceCommand(CommandCode::Refresh, 1.0f / 127.0f, 0, 1, false, 0);
  int automate = 0;
  for (const zd::test::HostCall& c : RecordingHost::calls()) {
    if (c.opcode == audioMasterAutomate) {
      ++automate;
      EXPECT_EQ(c.index, 0);
      EXPECT_FLOAT_EQ(c.opt, 0.001f);
    }
  }
  EXPECT_EQ(automate, 1);
  EXPECT_EQ(RecordingHost::count(audioMasterUpdateDisplay), 1);
  EXPECT_FLOAT_EQ(object(e)->getParameter(0), 0.001f);
}

TEST_F(PluginObjectTest, ChunkCallsFromAnotherThreadWhileTheDeviceLinkRuns) {
  AEffect* e = create();
  dispatch(e, effMainsChanged, 0, 1);
  auto box = std::make_shared<LoggedBox>(0, kZandrelProductIds[1], 0x0202, log_);
  bus_.plug(box);
  std::thread host([&] {
    for (int i = 0; i < 20; ++i) {
      std::vector<uint8_t> c = zd::test::getChunk(e);
      zd::test::setChunk(e, c);
    }
  });
  for (int i = 0; i < 20; ++i) {
    dispatch(e, effEditIdle);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  host.join();
  EXPECT_EQ(zd::test::getChunk(e).size(), 201164u);
}

// The host may restore a chunk on its own thread while the GUI thread asks for the editor's size:
// every rectangle the GUI thread sees is one whole size, never half of one and half of another.
TEST_F(PluginObjectTest, EditorSizeAskedOnTheGuiThreadWhileChunksArriveOnAnother) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  std::vector<uint8_t> small = zd::test::getChunk(e);
  ASSERT_EQ(small.size(), 201164u);
  std::vector<uint8_t> large = small;
  const float one = 1.0f, two = 2.0f;
  std::memcpy(small.data(), &one, 4);  // the block is little-endian, as is this machine
  std::memcpy(large.data(), &two, 4);
  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int i = 0; i < 40; ++i) zd::test::setChunk(e, i % 2 ? large : small);
    done.store(true);
  });
  int torn = 0;
  while (!done.load()) {
    ERect* r = nullptr;
    dispatch(e, effEditGetRect, 0, 0, &r);
    ASSERT_NE(r, nullptr);
    const int right = r->right, bottom = r->bottom;
    if (!((right == 500 && bottom == 300) || (right == 1000 && bottom == 600))) ++torn;
  }
  host.join();
  EXPECT_EQ(torn, 0);
}

// Two slots filled at once on two host threads: exactly one object owns the device link.
TEST_F(PluginObjectTest, ObjectsBuiltOnTwoThreadsAtOnceHaveOneOwner) {
  AEffect* made[2] = {nullptr, nullptr};
  std::thread other([&] { made[1] = pluginEntry(&RecordingHost::callback); });
  made[0] = pluginEntry(&RecordingHost::callback);
  other.join();
  ASSERT_TRUE(made[0] && made[1]);
  effects_.push_back(made[0]);
  effects_.push_back(made[1]);
  EXPECT_NE(object(made[0])->isOwner(), object(made[1])->isOwner());
  AEffect* owner = object(made[0])->isOwner() ? made[0] : made[1];
  EXPECT_EQ(ownerPlugin(), object(owner));
  std::thread later([&] { dispatch(made[0], effMainsChanged, 0, 1); });
  dispatch(made[1], effMainsChanged, 0, 1);
  later.join();
  EXPECT_TRUE(waitFor([] { return hidManager().threadEnded.load() == 0; }, zd::test::kStateWaitMs));
  close(owner == made[0] ? made[1] : made[0]);
  close(owner);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  EXPECT_EQ(ownerPlugin(), nullptr);
}

// A host may exit without closing the owning plug-in while its I/O thread runs: the process still
// ends cleanly, for the plug-in object built into a program (on the simulated bus, a box open) and
// for the plug-in file loaded by one.
TEST(PluginExitTest, HostExitingWithoutCloseEndsCleanly) {
  for (std::string plugin : {std::string(), std::string(ZD_PLUGIN_FILE)}) {
    std::string helper = ZD_EXIT_HELPER;
    char* argv[] = {helper.data(), plugin.empty() ? nullptr : plugin.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << (plugin.empty() ? "built in" : plugin) << ": signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << plugin;
    }
  }
}

}  // namespace
