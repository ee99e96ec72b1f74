// The device pump on a packet ring filled by hand: when it runs, what it hands to the capture
// and the decoder, the firmware request, the update mode, the recovery watch and snapshot loads.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/editor/decoder_fixture.h"
#include "ui/editor/device_pump.h"

namespace zd::test {
namespace {

class PumpTest : public DecoderTest {
 protected:
  // As the snapshot page asks: the load is for the current box.
  static void requestLoad(const char* name) {
    pendingSnapshotLoad.set(name, devicePort().addressOfDevice(highlightedBoxIcon()));
  }
  void SetUp() override {
    DecoderTest::SetUp();
    ring = std::make_unique<PacketRing>();
    pump = std::make_unique<DevicePump>(*ring, links, decoder.get());
  }
  void push(int box, const Report64& r) {
    VL_HID_Packet p;
    std::memcpy(p.data, r.data(), 64);
    p.device = box;
    ASSERT_TRUE(ring->push(p));
  }
  size_t queued() {
    size_t n = 0;
    PacketRing copy;  // count by draining into a second ring and back
    VL_HID_Packet p;
    while (ring->pop(p)) {
      copy.push(p);
      ++n;
    }
    while (copy.pop(p)) ring->push(p);
    return n;
  }

  std::unique_ptr<PacketRing> ring;
  std::unique_ptr<DevicePump> pump;
};

// While the window is closed the ring keeps what it holds; with no box open, what it holds is
// from boxes that left: it leaves the ring undecoded (the idle can rest), and no load is done.
TEST_F(PumpTest, NothingIsDecodedWithoutABoxOrWhileDisabled) {
  requestLoad("a.zdp");
  pumpEnabled = false;
  push(0, rep(0x8E));
  EXPECT_EQ(pump->deviceIdlePump(), 0);
  EXPECT_EQ(queued(), 1u);
  pumpEnabled = true;
  push(0, rep(0x81));
  EXPECT_EQ(pump->deviceIdlePump(), 2);
  EXPECT_EQ(queued(), 0u);
  EXPECT_TRUE(snapshots.reads.empty());
  EXPECT_TRUE(snapshots.captureOffers.empty());
  EXPECT_TRUE(journal().lines.empty());
  addCurrentBox(1, 0);
  push(0, rep(0x8E));
  pumpEnabled = false;
  EXPECT_EQ(pump->deviceIdlePump(), 0);
  EXPECT_EQ(queued(), 1u);
  pumpEnabled = true;
  pendingSnapshotLoad.clear();
  EXPECT_EQ(pump->deviceIdlePump(), 1);
  EXPECT_EQ(queued(), 0u);
  EXPECT_TRUE(journal().has("window.invalidate"));
}

TEST_F(PumpTest, DuringAFirmwareUpdateOneReportLeavesPerCall) {
  addCurrentBox(1, 0);
  for (int i = 0; i < 3; ++i) push(0, rep(0x8E));
  firmwareUpdateRunning = true;
  EXPECT_EQ(pump->deviceIdlePump(), 1);
  EXPECT_EQ(queued(), 2u);
  EXPECT_EQ(pump->deviceIdlePump(), 1);
  EXPECT_EQ(queued(), 1u);
  EXPECT_TRUE(journal().lines.empty());
}

TEST_F(PumpTest, CaptureTakesTheCurrentBoxsReports) {
  twoBoxes(0);
  snapshots.capturing = true;
  push(0, rep(0x8E));
  push(1, rep(0x9A));
  push(0, rep(0x8F, {{4, 0x21}}));
  EXPECT_EQ(pump->deviceIdlePump(), 3);
  EXPECT_EQ(snapshots.captureOffers, (std::vector<uint8_t>{0x8E, 0x9A, 0x8F}));
  EXPECT_FALSE(journal().has("window.invalidate"));
  EXPECT_EQ(win->tests.rows.size(), 1u);  // another box's report is still decoded
  EXPECT_EQ(firmwarePageRequest.load(), 0x23);
}

TEST_F(PumpTest, FirmwareRequestMakesItsBoxCurrent) {
  twoBoxes(0);
  push(1, rep(0x8F, {{4, 0xFF}}));
  pump->deviceIdlePump();
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(firmwarePageRequest.load(), 1);  // (0xFF + 2) modulo 256
}

// A three-input box 0 is current when the four-input box 1 is touched (0x8F) and reports the
// type of its input 1 in the same idle: the type lands in box 1's record, box 0's stays as it
// was. The status report that follows shows box 1 chosen in the device chooser.
TEST_F(PumpTest, AfterATouchTheBoxsReportsGoToItsOwnRecord) {
  addCurrentBox(2, 0, 0);
  port.addBox(1, 1);
  deviceCount = 2;
  const DeviceModelRecord box0 = recordOf(2, 0);
  push(1, rep(0x8F, {{4, 0x11}}));
  push(1, rep(0x81, {{1, 1}, {4, 0}, {5, 1}, {8, 3}}));
  pump->deviceIdlePump();
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(0, std::memcmp(recordOf(2, 0).bytes, box0.bytes, sizeof box0.bytes));
  EXPECT_EQ(recordOf(1, 1).jack(1)[zd::layout::jack::kInputType], 3);
  journal().clear();
  push(1, rep(0x82, {{4, 12}, {6, 0x11}}));
  pump->deviceIdlePump();
  EXPECT_EQ(journal().starting("chooser.select"), (std::vector<std::string>{"chooser.select 1 0"}));
}

TEST_F(PumpTest, PacketsWithoutAValidBoxNumberAreDropped) {
  addCurrentBox(1, 0);
  VL_HID_Packet p;
  p.data[0] = 0x8E;
  for (int device : {-1, 4, 1000}) {
    p.device = device;
    ring->push(p);
  }
  EXPECT_EQ(pump->deviceIdlePump(), 3);
  EXPECT_TRUE(snapshots.captureOffers.empty());
  EXPECT_TRUE(journal().lines.empty());
}

TEST_F(PumpTest, WithoutAnEditorReportsAreOnlyOfferedToTheCapture) {
  addCurrentBox(1, 0);
  pump->setDecoder(nullptr);
  push(0, rep(0x8E));
  EXPECT_EQ(pump->deviceIdlePump(), 1);
  EXPECT_EQ(snapshots.captureOffers.size(), 1u);
  EXPECT_TRUE(journal().lines.empty());
}

// A port whose box 1 answers with the bootloader's type code.
class BootloaderPort : public FakeDevicePort {
 public:
  int typeCodeOfDevice(int device) override {
    return device == 1 ? kBootloaderTypeCode : FakeDevicePort::typeCodeOfDevice(device);
  }
};

TEST_F(PumpTest, RecoveryWatchSeesABootloader) {
  BootloaderPort bootPort;
  setDevicePort(&bootPort);
  bootPort.addBox(1, 0);
  bootPort.addBox(1, 1);
  deviceCount = 2;
  pump->deviceIdlePump();
  EXPECT_EQ(recoveryWatch.load(), 0);  // not armed
  recoveryWatch = -1;
  pump->deviceIdlePump();
  EXPECT_EQ(recoveryWatch.load(), 1);
  deviceCount = 1;
  recoveryWatch = -1;
  pump->deviceIdlePump();
  EXPECT_EQ(recoveryWatch.load(), -1);  // box 1 no longer counted
  setDevicePort(&port);
}

TEST_F(PumpTest, AnIdleTakesAtMostARingfulWhileABoxKeepsSending) {
  addCurrentBox(1, 0);
  constexpr int kBound = DevicePump::kMostReportsPerIdle;
  ASSERT_LE(kBound, PacketRing::kCapacity);
  FloodingSnapshots flood(*ring, 2 * kBound + 7);
  DecoderLinks floodLinks = links;
  floodLinks.snapshots = &flood;
  DevicePump floodPump(*ring, floodLinks, decoder.get());
  std::vector<int> taken;
  for (int idle = 0; idle < 4; ++idle) taken.push_back(floodPump.deviceIdlePump());
  EXPECT_EQ(taken, (std::vector<int>{kBound, kBound, 7, 0}));
  EXPECT_EQ(flood.captureOffers.size(), size_t(2 * kBound + 7));
}

class PumpSnapshotTest : public PumpTest {
 protected:
  void SetUp() override {
    PumpTest::SetUp();
    addCurrentBox(1, 2, 1);
    win->openSnapshots(true);
    snapshots.area.assign(860, 0);
    snapshots.area[0] = 12;
    snapshots.area[2] = 0x21;
    snapshots.area[8 + zd::layout::jack::kInputType] = 5;  // jack 0 input type
    char folder[kPathCapacity] = {};
    folders->appDataFolder(folder, sizeof folder);
    std::filesystem::create_directories(folder);
    port.clearWritten();
  }
  std::string logText() {
    char folder[kPathCapacity] = {};
    folders->appDataFolder(folder, sizeof folder);
    std::ifstream in(std::string(folder) + "/ZDK_log.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(PumpSnapshotTest, LoadCopiesPushesAndRefreshes) {
  recordOf(1, 2).bytes[zd::layout::record::kActiveMask] = 0x01;  // the user activated input 0
  snapshots.files["/snaps/ZDT/live set.zdp"] = 1;
  requestLoad("live set.zdp");
  pump->deviceIdlePump();
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  EXPECT_EQ(recordOf(1, 2).jack(0)[zd::layout::jack::kInputType], 5);
  // The parameter is set to 1.0; the mirrored RefreshInput then moves it on as every command does.
  EXPECT_NE(std::find(host.automated.begin(), host.automated.end(), 1.0f), host.automated.end());
  EXPECT_EQ(pageRequest.load(), 0);
  const auto w = port.describeWritten();
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w.front(), "cmd 78 in 1 v 1");  // the push of the record
  EXPECT_EQ(w.back(), "cmd 2 in 1 v 0.00787402");
}

TEST_F(PumpSnapshotTest, TypeMismatchDropsTheRequestWithoutLoading) {
  uint8_t words[8] = {12, 0, 0x22, 0, 0, 0, 0, 0};  // the status says model 2, the box is model 1
  setCurrentStatusWords(words);
  snapshots.files["/snaps/ZDT/a.zdp"] = 1;
  requestLoad("a.zdp");
  pump->deviceIdlePump();
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  EXPECT_TRUE(snapshots.reads.empty());
  EXPECT_TRUE(port.written().empty());
}

TEST_F(PumpSnapshotTest, UnreadableFileIsDroppedWithALogLine) {
  requestLoad("missing.zdp");
  pump->deviceIdlePump();
  pump->deviceIdlePump();
  EXPECT_EQ(snapshots.reads.size(), 1u);
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  EXPECT_NE(logText().find("Snapshot could not be read: /snaps/ZDT/missing.zdp"),
            std::string::npos);
  EXPECT_TRUE(port.written().empty());
}

TEST_F(PumpSnapshotTest, PathTooLongIsDropped) {
  requestLoad(std::string(255, 'x').c_str());
  pump->deviceIdlePump();
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  EXPECT_TRUE(snapshots.reads.empty());
  EXPECT_NE(logText().find("Snapshot not loaded"), std::string::npos);
}

TEST_F(PumpSnapshotTest, CaptureNameIsSeparateFromTheLoadRequest) {
  snapshotCaptureName.set("new capture");
  pump->deviceIdlePump();
  EXPECT_TRUE(snapshots.reads.empty());
  char name[kSnapshotNameCapacity];
  EXPECT_TRUE(snapshotCaptureName.get(name, sizeof name));
  EXPECT_STREQ(name, "new capture");
  snapshotCaptureName.clear();
}

}  // namespace
}  // namespace zd::test
