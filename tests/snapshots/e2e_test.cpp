// End to end through a simulated box on the simulated bus, the HID I/O thread and the device
// pump with the report decoder: a snapshot is captured from the box, the box's configuration is
// changed, the snapshot is loaded, and a second capture shows the box's configuration back byte
// for byte. Once as the plug-in loads (into its model, pushed from the record) and once as the
// standalone program does (the image sent directly). A load reaches the box it was asked for
// wherever that box stands, or no box, while boxes leave. And the header of a loaded snapshot
// goes into the model while another thread saves the state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/snapshots/snapshot_fixture.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/pump_fakes.h"
#include "tests/support/state_save_thread.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "ui/snapshots/direct_snapshot_load.h"
#include "ui/snapshots/model_snapshot_load.h"
#include "ui/snapshots/snapshot_image.h"
#include "tests/support/wait_limit.h"

namespace zd::test {
namespace {

// The standalone program keeps no model: a recount and a refresh of every box is all it does
// when the set of boxes changes.
void standaloneDeviceEvents(int32_t event, zd::BoxNumberKey) {
  if (event != int32_t(DeviceEvent::DevicesAdded) && event != int32_t(DeviceEvent::DeviceLost))
    return;
  const int count = devicePort().openCount();
  deviceCount = count;
  chooseCurrentDevice(count > 0 ? 0 : -1);
  deviceCountRequest = count;
  for (int i = 0; i < count; ++i)
    sendDeviceCommand(CommandCode::Refresh, 1.0f / 127.0f, i, 3, true, 0);
}

// The capture's file reader with a step of the test's just before a file is read: the bus changes
// while a load is under way, after the load looked at its box and before it sends anything.
class ReaderWithAStep final : public SnapshotService {
 public:
  explicit ReaderWithAStep(SnapshotCapture& capture) : capture_(capture) {}
  bool snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) override {
    return capture_.snapshotCaptureStep(from, report);
  }
  void snapshotCaptureIdle() override { capture_.snapshotCaptureIdle(); }
  void snapshotFolderPath(char* buffer, int family, size_t size) override {
    capture_.snapshotFolderPath(buffer, family, size);
  }
  int snapshotReadFile(const char* path, const uint8_t currentStatusWords[8]) override {
    if (step) std::exchange(step, nullptr)();
    return capture_.snapshotReadFile(path, currentStatusWords);
  }
  const uint8_t* snapshotImageArea(ModelFamily family, size_t* size) override {
    return capture_.snapshotImageArea(family, size);
  }

  std::function<void()> step;

 private:
  SnapshotCapture& capture_;
};

struct Case {
  int model;
  bool plugin;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << (c.plugin ? "plug-in" : "standalone") << " model " << c.model;
}

// The simulated boxes with the I/O thread, and the device pump with the report decoder and the
// snapshot capture, loading as the plug-in or as the standalone program does.
class SnapshotPumpFixture : public SimModelFixture {
 protected:
  void setUpPump(bool plugin) {
    resetEditorState();
    editorOpened = true;
    pumpEnabled = true;
    windowOpen = true;
    appSettings().autoFollow = false;
    holdOffTimer().start(0);
    folders.setRoot(temp.str() + "/Snaps");
    capture.setListener(&outcomes);
    links.views = &window;
    links.firmware = &firmware;
    links.snapshots = &reader;
    if (plugin) {
      links.model = model.get();
      links.host = &host;
      modelLoad = std::make_unique<ModelSnapshotLoad>(*model, &host);
      links.snapshotLoad = modelLoad.get();
    } else {
      setOwnerModel(nullptr);
      hidManager().deviceEventCallback = &standaloneDeviceEvents;
      hidManager().packetCallback = nullptr;
      links.snapshotLoad = &directLoad;
    }
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder.get());
  }
  void TearDown() override {
    SimModelFixture::TearDown();
    resetEditorState();
    pendingSnapshotLoad.clear();
    appSettings().autoFollow = true;
  }

  bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs) {
    return runPumpUntil(*pump, condition, timeoutMs);
  }
  // The boxes' answers in and shown.
  void settle() { ASSERT_TRUE(runPumpUntilSettled(*pump)); }

  // Captures the box under name and returns the file's bytes.
  std::vector<uint8_t> captureAs(const std::string& name) {
    outcomes.outcomes.clear();
    EXPECT_EQ(capture.start(name, CaptureTarget::NewFile), CaptureStart::Started);
    EXPECT_TRUE(pumpUntil([&] { return !outcomes.outcomes.empty(); }));
    EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::Saved}));
    return readBytes(std::filesystem::path(folders.folderOf(SnapshotFolders::currentFamily())) /
                     (name + ".zdp"));
  }

  void command(CommandCode code, float value, int input) {
    sendDeviceCommand(code, value, 0, uint8_t(input), false, 0);
  }

  TempDir temp;
  AppFolders appFolders{fakeEnv({{"HOME", temp.str()}})};
  SnapshotFolders folders{appFolders};
  SnapshotCapture capture{folders};
  ReaderWithAStep reader{capture};
  RecordingOutcomes outcomes;
  std::unique_ptr<ModelSnapshotLoad> modelLoad;
  DirectSnapshotLoad directLoad;
  FakeEditorWindow window;
  FakeFirmwareListener firmware{window.journal};
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  std::unique_ptr<DevicePump> pump;
};

// The same, as the parameter's plugin flag says.
template <class Param>
class SnapshotPumpTest : public SnapshotPumpFixture, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    SnapshotPumpFixture::SetUp();
    setUpPump(this->GetParam().plugin);
  }
};

using SnapshotEndToEndTest = SnapshotPumpTest<Case>;

TEST_P(SnapshotEndToEndTest, ALoadedSnapshotBringsTheBoxsConfigurationBack) {
  const Case c = GetParam();
  auto box = plug(c.model, 2);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  // The device events count the box before they choose it, and a box of model 0 matches the
  // status word of no box: the box is shown and its own status (its colour) has been read.
  const std::string id = bus.deviceIdOf(box);
  ASSERT_TRUE(pumpUntil([&] {
    const DeviceStatusWord status = currentStatusWord();
    return shownBox().deviceId == id && status.modelIndex() == c.model && status.unit() == 2 &&
           statusCountdown.load() == -1;
  }));
  const int inputs = box->inputCount();
  if (c.plugin) {
    // The plug-in configures the inputs and the device level the user activated: all of them.
    for (int i = 0; i < inputs; ++i) model->toggleInputActive(devicePort().addressOfDevice(0), i);
    model->toggleInputActive(devicePort().addressOfDevice(0), 4);
  }
  // Input 0 holds a footswitch that the box does not sense.
  command(CommandCode::SetPedalSensing, 0.0f, 0);
  command(CommandCode::SetInputType, 3 / 127.0f, 0);
  ASSERT_NO_FATAL_FAILURE(settle());
  const std::vector<uint8_t> before = captureAs("live set");
  ASSERT_FALSE(before.empty());

  // The user changes the box.
  command(CommandCode::SetInputType, 1 / 127.0f, 0);
  command(CommandCode::SetChannel, 9 / 16.0f, 0);
  command(CommandCode::SetParameterNumber, 77 / 127.0f, 0);
  command(CommandCode::SetInvert, 1.0f, 0);
  command(CommandCode::SetSwapButtons, 4.0f, 0);
  command(CommandCode::SetPolarity, 2 / 65535.0f, inputs - 1);
  command(CommandCode::SetMinimum, 0.25f, inputs - 1);
  command(CommandCode::SetRouting, 0.0f, 1);
  command(CommandCode::SetLoopUsbMidi, 1.0f, 0);
  command(CommandCode::SelectInput, (inputs - 1) / 127.0f, inputs - 1);
  ASSERT_NO_FATAL_FAILURE(settle());
  const std::vector<uint8_t> changed = captureAs("changed");
  EXPECT_NE(changed, before) << "the change shows in a dump";

  pendingSnapshotLoad.set("live set.zdp", devicePort().addressOfDevice(highlightedBoxIcon()));
  ASSERT_TRUE(pumpUntil([] { return pendingSnapshotLoad.empty(); }));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(outcomes.outcomes.size() == 1) << "no failure announced";
  EXPECT_EQ(captureAs("after"), before);
  stopIo();
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SnapshotEndToEndTest,
                         ::testing::Values(Case{0, true}, Case{3, true}, Case{2, true},
                                           Case{8, true}, Case{11, true}, Case{0, false},
                                           Case{3, false}, Case{2, false}, Case{8, false},
                                           Case{11, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.plugin ? "PlugIn" : "Standalone") +
                                  "Model" + std::to_string(info.param.model);
                         });

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// A loaded snapshot's image and model header go into the current record as one step under the
// model lock, while the host's thread may be saving the state. Each load follows a save on the
// other thread that only the model lock orders with it, so under ThreadSanitizer this fails on
// every run when the load takes no lock.
class SnapshotHeaderLoadTest : public SimModelFixture {};

TEST_F(SnapshotHeaderLoadTest, HeaderCopyIsGuardedAgainstAStateSave) {
  // ZDT2 of configuration version 12: its snapshot carries the model header after the jacks.
  constexpr int kModel = 3;
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(modelFamily(kModel));
  ASSERT_GE(where.size, where.headerAt + zd::layout::header::kSize);
  const int record = kModel * kUnitCount + 3;
  plug(kModel, 3);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  {
    auto guard = model->lock();
    model->table().records[record].bytes[zd::layout::record::kActiveMask] = 0x01;
  }
  currentRecordIndex = record;
  const BoxAddress box = devicePort().addressOfDevice(0);
  std::vector<uint8_t> area(where.size, 0);
  area[0] = 12;  // configuration version
  ModelSnapshotLoad load{*model, &host};

  constexpr int kLoads = 20;
  {
    StateSaveThread hostThread(*model);
    for (int i = 0; i < kLoads; ++i) {
      for (size_t b = 0; b < zd::layout::header::kSize; ++b)
        area[where.headerAt + b] = uint8_t(i + b);
      area[where.jacksAt] = uint8_t(i);
      hostThread.save();
      EXPECT_EQ(load.pushLoadedSnapshot(box, kModel, area.data(), area.size()), SnapshotPush::Sent);
    }
    EXPECT_EQ(hostThread.saves(), kLoads);
  }
  const DeviceModelRecord loaded = recordCopy(kModel, 3);
  EXPECT_EQ(loaded.header()[0], uint8_t(kLoads - 1));
  EXPECT_EQ(loaded.header()[zd::layout::header::kSize - 1],
            uint8_t(kLoads - 1 + zd::layout::header::kSize - 1));
  EXPECT_EQ(loaded.jack(0)[0], uint8_t(kLoads - 1));
}

// An image that is not one of the model's family (none, or one of another size) is no load: both
// ways of loading say so, send the box nothing and leave the record as it was.
TEST_F(SnapshotHeaderLoadTest, AnImageOfAnotherSizeIsRefusedWithNothingSent) {
  constexpr int kZdx = 2;
  const int record = kZdx * kUnitCount;
  auto box = plug(kZdx, 0);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  // The I/O thread asks the new box for its state; once it has stopped, whatever the box
  // receives comes from the loads. The box stays open.
  stopIo();
  {
    auto guard = model->lock();
    model->table().records[record].bytes[zd::layout::record::kActiveMask] = 0x01;
  }
  currentRecordIndex = record;
  const BoxAddress address = devicePort().addressOfDevice(0);
  const size_t size = zd::snapshot::snapshotLayout(modelFamily(kZdx)).size;
  std::vector<uint8_t> tooShort(size - 1, 0x55);
  const DeviceModelRecord before = recordCopy(kZdx, 0);
  ModelSnapshotLoad modelLoad{*model, &host};
  DirectSnapshotLoad directLoad;
  struct Image {
    const uint8_t* area;
    size_t size;
  };
  for (SnapshotLoadTarget* load : {static_cast<SnapshotLoadTarget*>(&modelLoad),
                                   static_cast<SnapshotLoadTarget*>(&directLoad)}) {
    for (const Image image : {Image{nullptr, size}, Image{tooShort.data(), tooShort.size()}}) {
      box->clearWritten();
      EXPECT_EQ(load->pushLoadedSnapshot(address, kZdx, image.area, image.size),
                SnapshotPush::Unfit);
      EXPECT_TRUE(box->written().empty());
    }
  }
  const DeviceModelRecord after = recordCopy(kZdx, 0);
  EXPECT_EQ(std::memcmp(after.bytes, before.bytes, sizeof before.bytes), 0);
}

// A load into B is held at its first report while A, ahead of B, leaves: B and C move down one
// number, and C now has the number the load began with. Every report of the load still reaches
// B; C gets nothing but the push and refresh that follow the loss. As the plug-in loads (the
// record pushed, then a refresh) and as the standalone program does (the image sent directly).
class SnapshotLoadIntoAMovingBox : public SimModelFixture,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(SnapshotLoadIntoAMovingBox, EveryReportReachesTheBoxItWasLoadedInto) {
  const bool plugin = GetParam();
  constexpr int kZdx = 2;
  auto a = plug(1, 0);
  auto b = plug(kZdx, 0);
  auto c = plug(8, 0);
  const int record = kZdx * kUnitCount;
  if (plugin) {
    auto guard = model->lock();
    model->table().records[record].bytes[zd::layout::record::kActiveMask] = 0x17;
  } else {
    setOwnerModel(nullptr);
    hidManager().deviceEventCallback = &standaloneDeviceEvents;
    hidManager().packetCallback = nullptr;
  }
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));
  chooseCurrentDevice(1);
  currentRecordIndex = record;
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(modelFamily(kZdx));
  std::vector<uint8_t> area(where.size, 0);
  area[0] = 12;  // configuration version
  for (int j = 0; j < where.jacks; ++j)
    area[where.jacksAt + size_t(j) * zd::layout::jack::kSize + zd::layout::jack::partOffset(1)] =
        uint8_t(0x40 + j);
  const DeviceModelRecord cBefore = c->configuration();
  ModelSnapshotLoad modelLoad{*model, &host};
  DirectSnapshotLoad directLoad;
  SnapshotLoadTarget& load = plugin ? static_cast<SnapshotLoadTarget&>(modelLoad) : directLoad;

  const BoxAddress intoB = devicePort().addressOfDevice(1);
  b->holdWrites(true);
  std::thread loading([&] { load.pushLoadedSnapshot(intoB, kZdx, area.data(), area.size()); });
  ASSERT_TRUE(b->waitForHeldWrite(kStateWaitMs));
  c->clearWritten();
  bus.unplug(a);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  b->holdWrites(false);
  loading.join();
  ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));

  const DeviceModelRecord cAfter = c->configuration();
  EXPECT_EQ(std::memcmp(cAfter.bytes, cBefore.bytes, sizeof cBefore.bytes), 0);
  std::vector<int> codes;
  for (const sim::Report& r : c->written()) codes.push_back(r[0]);
  // The plug-in pushes C's record (no input active) and refreshes it; the standalone refreshes.
  const std::vector<int> own =
      plugin ? std::vector<int>{int(CommandCode::SetActiveInputs), int(CommandCode::Refresh)}
             : std::vector<int>{int(CommandCode::Refresh)};
  EXPECT_EQ(codes, own);
  const DeviceModelRecord loaded = b->configuration();
  for (int j = 0; j < where.jacks; ++j) EXPECT_EQ(loaded.part(size_t(j), 1)[0], 0x40 + j) << j;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SnapshotLoadIntoAMovingBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PlugIn" : "Standalone");
                         });

// Three ZDXs A, B and C, B current and a snapshot loaded into it through the device pump. While
// the file is read (after the load looked at its box), A, ahead of B, or B itself leaves, and the
// boxes behind move down one number. The load reaches B wherever it stands, or no box at all:
// neither the other boxes nor, in the plug-in, their records get anything of it, and a load
// that did not happen says so.
struct LeavingCase {
  bool plugin;
  bool loadsBoxLeaves;
};
void PrintTo(const LeavingCase& c, std::ostream* os) {
  *os << (c.plugin ? "plug-in, " : "standalone, ") << (c.loadsBoxLeaves ? "B" : "A") << " leaves";
}

using SnapshotLoadWhileABoxLeaves = SnapshotPumpTest<LeavingCase>;

TEST_P(SnapshotLoadWhileABoxLeaves, OnlyTheBoxItWasAskedForGetsIt) {
  const LeavingCase c = GetParam();
  window.openSnapshots(true);
  const auto recordBytes = [&](int record) {
    auto guard = model->lock();
    const DeviceModelRecord& r = model->table().records[record];
    return std::vector<uint8_t>(r.bytes, r.bytes + sizeof r.bytes);
  };
  constexpr int kZdx = 2;
  std::vector<std::shared_ptr<sim::SimBox>> boxes = {plug(kZdx, 0), plug(kZdx, 1), plug(kZdx, 2)};
  // Box i has unit i: its record is kZdx * kUnitCount + i. The plug-in configures every input.
  const int recordOfB = kZdx * kUnitCount + 1;
  if (c.plugin) {
    auto guard = model->lock();
    for (int i = 0; i < 3; ++i)
      model->table().records[kZdx * kUnitCount + i].bytes[zd::layout::record::kActiveMask] = 0x17;
  }
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(waitFor([&] { return received(*boxes[2], uint8_t(CommandCode::Refresh)); }));
  chooseCurrentDevice(1);
  currentRecordIndex = recordOfB;
  ASSERT_TRUE(pumpUntil([] { return currentStatusWord().modelIndex() == kZdx; }));
  ASSERT_NO_FATAL_FAILURE(settle());

  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(ModelFamily::ZDX);
  std::vector<uint8_t> file(where.size, 0);
  file[0] = 12;  // configuration version
  file[2] = uint8_t(kZdx | (1 << 4));
  for (int j = 0; j < where.jacks; ++j)
    file[where.jacksAt + size_t(j) * zd::layout::jack::kSize + zd::layout::jack::partOffset(1)] =
        uint8_t(0x40 + j);
  writeBytes(std::filesystem::path(folders.folderOf(ModelFamily::ZDX)) / "set.zdp", file);

  const size_t leavingAt = c.loadsBoxLeaves ? 1 : 0;
  const std::shared_ptr<sim::SimBox> leaving = boxes[leavingAt];
  std::vector<size_t> others;
  for (size_t i : {size_t(0), size_t(2)})
    if (i != leavingAt) others.push_back(i);
  std::vector<DeviceModelRecord> before;
  std::vector<std::vector<uint8_t>> recordsBefore;
  for (size_t i : others) {
    before.push_back(boxes[i]->configuration());
    if (c.plugin) recordsBefore.push_back(recordBytes(kZdx * kUnitCount + int(i)));
  }
  reader.step = [&] {
    for (const auto& box : boxes) box->clearWritten();
    bus.unplug(leaving);
    hidManager().rescanRequested = 1;
    // The boxes are counted again and each one left is refreshed: the loss is handled.
    EXPECT_TRUE(waitFor([&] {
      if (deviceCountRequest.load() != 2) return false;
      for (const auto& box : boxes)
        if (box != leaving && !received(*box, uint8_t(CommandCode::Refresh))) return false;
      return true;
    }));
  };
  pendingSnapshotLoad.set("set.zdp", devicePort().addressOfDevice(1));
  ASSERT_TRUE(pumpUntil([] { return pendingSnapshotLoad.empty(); }));
  ASSERT_NO_FATAL_FAILURE(settle());

  for (size_t k = 0; k < others.size(); ++k) {
    SCOPED_TRACE(others[k]);
    const DeviceModelRecord now = boxes[others[k]]->configuration();
    EXPECT_EQ(std::memcmp(now.bytes, before[k].bytes, sizeof now.bytes), 0);
    if (c.plugin) {
      EXPECT_EQ(recordBytes(kZdx * kUnitCount + int(others[k])), recordsBefore[k]);
    }
  }
  const bool failed = window.journal.has("snapshots.loadFailed Snapshot Not Loaded");
  EXPECT_EQ(failed, c.loadsBoxLeaves);
  if (c.loadsBoxLeaves) return;
  const DeviceModelRecord loaded = boxes[1]->configuration();
  for (int j = 0; j < where.jacks; ++j) EXPECT_EQ(loaded.part(size_t(j), 1)[0], 0x40 + j) << j;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SnapshotLoadWhileABoxLeaves,
                         ::testing::Values(LeavingCase{true, false}, LeavingCase{true, true},
                                           LeavingCase{false, false}, LeavingCase{false, true}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) {
                           return std::string(info.param.plugin ? "PlugIn" : "Standalone") +
                                  (info.param.loadsBoxLeaves ? "ItsBoxLeaves"
                                                             : "TheBoxAheadLeaves");
                         });

}  // namespace
}  // namespace zd::test
