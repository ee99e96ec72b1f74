// The standalone HID worker on the simulated bus: the I/O loop on its own thread, the device
// events it raises and the recount that selects the current box and refreshes every box.
#include "standalone/hid_worker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "device/command.h"
#include "device/device_port.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "sim/sim_bus.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/threads_refused.h"

using zd::sim::Report;
using zd::sim::SimDevice;

namespace {

bool waitFor(const std::function<bool()>& condition) {
  return zd::test::HidRecorder::waitUntil(condition);
}

// The command reports with this code that a box received.
std::vector<Report> commands(const SimDevice& box, CommandCode code) {
  std::vector<Report> found;
  for (const Report& r : box.written())
    if (!r.empty() && r[0] == uint8_t(code)) found.push_back(r);
  return found;
}

float valueOf(const Report& r) { return zd::le::bitsFloat(zd::le::get32(r.data() + 4)); }

int autoUpdateQueries = 0;
bool countedAutoUpdate() {
  ++autoUpdateQueries;
  return true;
}

class HidWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    setDevicePort(nullptr);
    setModelMirror(nullptr);
    HID_Platform& hid = hidManager();
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.autoRescan = 1;
    hid.rescanRequested = 1;
    hid.firmwareUpdateMode = 0;
    hid.expectedUsage = 0;
    HostDeviceEvents::install(&events);
    hid.deviceEventCallback = &HostDeviceEvents::callback;
    chooseCurrentDevice(0);
    autoUpdateQueries = 0;
  }
  void TearDown() override {
    worker.stop();
    HostDeviceEvents::install(nullptr);
    HID_Platform& hid = hidManager();
    hid.free_all_hid();
    hid.openCount = 0;
    hid.firmwareUpdateMode = 0;
    hid.expectedUsage = 0;
    hid.rescanRequested = 1;
    hid.setChangeWatch(nullptr);
    hid.setBus(nullptr);
    resetDeviceSelection();
  }

  std::shared_ptr<SimDevice> plug(int usage, int productId) {
    auto box = std::make_shared<SimDevice>(productId, usage);
    bus.plug(box);
    return box;
  }
  std::vector<int> sleeps() {
    std::lock_guard<std::mutex> lock(sleepMutex);
    return sleepsMs;
  }

  zd::sim::SimBus bus;
  std::mutex sleepMutex;
  std::vector<int> sleepsMs;
  HostDeviceEvents events{[this](int ms) {
    std::lock_guard<std::mutex> lock(sleepMutex);
    sleepsMs.push_back(ms);
  }};
  HidWorker worker{hidManager()};
};

}  // namespace

// While the system gives no thread the worker does not start, and says so; it starts once a
// thread is given.
TEST_F(HidWorkerTest, WithoutAThreadTheWorkerDoesNotStart) {
  {
    zd::test::ThreadsRefused refused;
    ASSERT_TRUE(refused.active());
    EXPECT_FALSE(worker.start());
    EXPECT_FALSE(worker.running());
  }
  EXPECT_TRUE(worker.start());
  EXPECT_TRUE(worker.running());
}

// The first pass rescans and opens both boxes; the stored current box (1) stays current, hears
// SelectInput, and both boxes are asked for their state, the current one with its input + 3.
TEST_F(HidWorkerTest, StartWithTwoBoxesKeepsTheStoredBoxAndRefreshesBoth) {
  auto box0 = plug(0x0200, 0x0486);
  auto box1 = plug(0x0203, 0x0471);
  chooseCurrentDevice(1);
  currentInput = 2;
  worker.start();
  ASSERT_TRUE(waitFor([&] {
    return !commands(*box0, CommandCode::Refresh).empty() &&
           !commands(*box1, CommandCode::Refresh).empty();
  }));
  EXPECT_EQ(deviceCount.load(), 2);
  EXPECT_EQ(deviceCountRequest.load(), 2);
  EXPECT_EQ(statusCountdown.load(), 2);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(currentFirmware().packed(), (FirmwareVersion{1, 0, 0, 0}).packed());

  auto select = commands(*box1, CommandCode::SelectInput);
  ASSERT_EQ(select.size(), 1u);
  EXPECT_EQ(select[0][1], 2);
  EXPECT_FLOAT_EQ(valueOf(select[0]), 2.0f / 127.0f);
  EXPECT_TRUE(commands(*box0, CommandCode::SelectInput).empty());
  EXPECT_EQ(commands(*box1, CommandCode::Refresh)[0][1], 5);
  EXPECT_EQ(commands(*box0, CommandCode::Refresh)[0][1], 1);
  EXPECT_FLOAT_EQ(valueOf(commands(*box0, CommandCode::Refresh)[0]), 1.0f / 127.0f);
  // SelectInput reaches the current box before its Refresh.
  EXPECT_EQ(box1->written()[0][0], uint8_t(CommandCode::SelectInput));
}

TEST_F(HidWorkerTest, AStoredBoxThatIsNotThereGivesWayToBoxZero) {
  auto box = plug(0x0200, 0x0486);
  chooseCurrentDevice(3);
  currentInput = 2;
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*box, CommandCode::Refresh).empty(); }));
  EXPECT_EQ(highlightedBoxIcon(), 0);
  EXPECT_EQ(currentInput.load(), 0);
  EXPECT_EQ(commands(*box, CommandCode::SelectInput)[0][1], 0);
  EXPECT_EQ(commands(*box, CommandCode::Refresh)[0][1], 3);
}

// Unplugging the current box: the loss stops the window's attention request and the recount
// makes box 0 current.
TEST_F(HidWorkerTest, LosingTheCurrentBoxSelectsBoxZero) {
  auto box0 = plug(0x0200, 0x0486);
  auto box1 = plug(0x0203, 0x0471);
  chooseCurrentDevice(1);
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*box1, CommandCode::Refresh).empty(); }));
  EXPECT_FALSE(events.takeAttentionStop());
  box0->clearWritten();

  bus.unplug(box1);
  ASSERT_TRUE(waitFor([&] { return !commands(*box0, CommandCode::Refresh).empty(); }));
  EXPECT_EQ(deviceCount.load(), 1);
  EXPECT_EQ(highlightedBoxIcon(), 0);
  EXPECT_TRUE(events.takeAttentionStop());
  EXPECT_FALSE(events.takeAttentionStop());  // once per request
}

// Two firmware updates in one run with automatic updates on: each return of the box waits
// 2000 ms and then sets the colour again of the box the run programmed (back under a new device
// id), not of the box shown; the marker is asked for only once. A box lost during the update is
// counted at once (the update may fail and never bring it back).
TEST_F(HidWorkerTest, BoxBackFromAnUpdateGetsItsColourAfterTheWait) {
  auto stays = plug(0x0200, 0x0486);
  auto updated = plug(0x0203, 0x0471);
  chooseCurrentDevice(0);
  currentInput = 1;
  autoUpdateEnabledQuery = &countedAutoUpdate;
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*updated, CommandCode::Refresh).empty(); }));

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    firmwarePageRequest = 5;
    hidManager().firmwareUpdateMode = 1;
    stays->clearWritten();
    // The run programmed the box of usage 0x0203 in colour 1 (product id 0x0471), which is owed
    // colour 3.
    zd::ProgrammedBox programmed{0x0203, 1, {bus.deviceIdOf(updated)}, bus.deviceIdOf(updated)};
    programmed.newColour = 3;
    zd::awaitReturnOf(programmed);
    bus.unplug(updated);
    // Event 5: the count follows the bus, and the box left is asked for its status.
    ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !commands(*stays, CommandCode::Refresh).empty(); }));
    EXPECT_TRUE(commands(*stays, CommandCode::SetDeviceColor).empty());
    stays->clearWritten();

    updated = plug(0x0203, 0x0471);
    hidManager().rescanRequested = 1;
    ASSERT_TRUE(waitFor([&] { return !commands(*stays, CommandCode::Refresh).empty(); }));
    EXPECT_EQ(sleeps(), std::vector<int>(size_t(run), 2000));
    EXPECT_TRUE(commands(*stays, CommandCode::SetDeviceColor).empty()) << "the box shown got it";
    auto colour = commands(*updated, CommandCode::SetDeviceColor);
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0][1], 1);
    EXPECT_FLOAT_EQ(valueOf(colour[0]), 3.0f / 65535.0f);
    EXPECT_EQ(firmwarePageRequest.load(), -1);
    EXPECT_EQ(zd::endAwaitedReturn().end, zd::ReturnEnd::Welcomed);
    EXPECT_TRUE(events.takeAttentionStop());
    EXPECT_EQ(deviceCount.load(), 2);
  }
  EXPECT_EQ(autoUpdateQueries, 1);
}

// The box a firmware run programmed, back while the manager is no longer in its update mode
// (another box that came meanwhile ended it): found as an ordinary arrival, it is welcomed all the
// same and gets the colour it is owed.
TEST_F(HidWorkerTest, ABoxBackFoundAsAnOrdinaryArrivalIsWelcomed) {
  auto stays = plug(0x0200, 0x0486);
  auto updated = plug(0x0203, 0x0471);
  autoUpdateEnabledQuery = &countedAutoUpdate;
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*updated, CommandCode::Refresh).empty(); }));
  zd::ProgrammedBox programmed{0x0203, 1, {bus.deviceIdOf(updated)}, bus.deviceIdOf(updated)};
  programmed.newColour = 3;
  zd::awaitReturnOf(programmed);
  bus.unplug(updated);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  ASSERT_EQ(hidManager().firmwareUpdateMode.load(), 0);

  updated = plug(0x0203, 0x0471);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([&] { return !commands(*updated, CommandCode::SetDeviceColor).empty(); }));
  EXPECT_TRUE(commands(*stays, CommandCode::SetDeviceColor).empty());
  EXPECT_EQ(zd::endAwaitedReturn().end, zd::ReturnEnd::Welcomed);
  EXPECT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  autoUpdateEnabledQuery = nullptr;
}

TEST_F(HidWorkerTest, NoColourWithoutAnAwaitedReturnOrWithoutAutomaticUpdates) {
  auto box = plug(0x0200, 0x0486);
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*box, CommandCode::Refresh).empty(); }));
  worker.stop();

  struct Case {
    int colour;
    bool awaited;
    bool automatic;
  };
  for (Case c : {Case{-1, true, true}, Case{3, false, true}, Case{3, true, false}}) {
    HostDeviceEvents handler([this](int ms) { sleepsMs.push_back(ms); });
    pendingDeviceColour = c.colour;
    zd::ProgrammedBox programmed{0x0200, -1, {}, ""};
    programmed.newColour = c.colour;
    if (c.awaited) zd::awaitReturnOf(programmed);
    autoUpdateEnabledQuery = c.automatic ? +[] { return true; } : +[] { return false; };
    box->clearWritten();
    handler.handle(int32_t(DeviceEvent::DevicesBackAfterUpdate), zd::test::boxNumberKey());
    EXPECT_TRUE(commands(*box, CommandCode::SetDeviceColor).empty());
    EXPECT_EQ(commands(*box, CommandCode::Refresh).size(), 1u);  // the recount still runs
    zd::endAwaitedReturn();
  }
  EXPECT_TRUE(sleeps().empty());
}

// The box that comes back with the type the firmware page waits for is sent into its
// bootloader; nothing is recounted. Events without an action send nothing.
TEST_F(HidWorkerTest, ExpectedBoxIsRebootedAndQuietEventsSendNothing) {
  auto box = plug(0x0205, 0x0486);
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*box, CommandCode::Refresh).empty(); }));
  worker.stop();
  box->clearWritten();
  for (DeviceEvent quiet :
       {DeviceEvent::IoThreadStarted, DeviceEvent::IoThreadEnded, DeviceEvent(6), DeviceEvent(99)})
    events.handle(int32_t(quiet), zd::test::boxNumberKey());
  EXPECT_TRUE(box->written().empty());

  events.handle(int32_t(DeviceEvent::ExpectedDeviceArrived), zd::test::boxNumberKey());
  ASSERT_EQ(box->written().size(), 1u);
  EXPECT_EQ(box->written()[0][0], uint8_t(CommandCode::RebootToBootloader));
  EXPECT_EQ(box->written()[0][1], 0);
}

// A box plugged in while the program runs is noticed through the device-change watch: the
// rescan opens it and the recount refreshes both boxes.
TEST_F(HidWorkerTest, DeviceChangeBringsInABoxPluggedInLater) {
  std::atomic<bool> changed{false};
  hidManager().setChangeWatch([&changed] { return changed.exchange(false); });
  auto first = plug(0x0200, 0x0486);
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*first, CommandCode::Refresh).empty(); }));
  first->clearWritten();

  auto later = plug(0x0204, 0x0472);
  changed = true;
  ASSERT_TRUE(waitFor([&] { return !commands(*later, CommandCode::Refresh).empty(); }));
  EXPECT_EQ(deviceCount.load(), 2);
  EXPECT_EQ(commands(*first, CommandCode::Refresh)[0][1], 3);
  EXPECT_EQ(commands(*later, CommandCode::Refresh)[0][1], 1);
}

// Stopping clears the callback before the loop ends, so the thread-ended event reaches nobody,
// and the worker can be stopped twice.
TEST_F(HidWorkerTest, StopEndsTheLoopSilently) {
  auto box = plug(0x0200, 0x0486);
  worker.start();
  ASSERT_TRUE(waitFor([&] { return !commands(*box, CommandCode::Refresh).empty(); }));
  worker.stop();
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(hidManager().deviceEventCallback.load(), nullptr);
  EXPECT_EQ(hidManager().threadEnded.load(), 1);
  worker.stop();
}
