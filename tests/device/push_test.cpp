#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_packet.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/updated_box.h"
#include "tests/support/model_fixture.h"

using Lines = std::vector<std::string>;

namespace {

class Push : public zd::test::ModelFixture {
 protected:
  Lines pushed(int device, bool select, int which) {
    port.clearWritten();
    model->pushDeviceConfig(devicePort().addressOfDevice(device), select, which);
    return port.describeWritten();
  }
};

// The reports of one input with sensing on, polarity 0, swap off.
Lines inputLines(int i, bool extendedHeader) {
  const std::string in = " in " + std::to_string(i);
  Lines l{"raw 0x84" + in + " p 0"};
  for (int p = 0; p < 4; ++p) {
    l.push_back("raw 0x80" + in + " p " + std::to_string(p));
    l.push_back("cmd 69" + in + " v 0");
  }
  if (extendedHeader) l.push_back("raw 0x86 in 0 p 0");
  l.push_back("cmd 42" + in + " v 0");
  l.push_back("cmd 11" + in + " v 1");
  l.push_back("cmd 2" + in + " v 1");
  return l;
}

void append(Lines& a, const Lines& b) { a.insert(a.end(), b.begin(), b.end()); }

TEST_F(Push, MaskZeroSendsOnlyTheActiveInputs) {
  addCurrentBox(1, 0);
  EXPECT_EQ(pushed(0, true, -1), (Lines{"cmd 78 in 0 v 1"}));
}

TEST_F(Push, OneInputNotActiveSendsOnlyTheSelection) {
  addCurrentBox(1, 0);
  recordOf(1, 0).bytes[5] = 0x01;
  EXPECT_EQ(pushed(0, true, 2), (Lines{"cmd 78 in 1 v 1", "cmd 76 in 0 v 0"}));
  EXPECT_EQ(recordOf(1, 0).bytes[2], 0x01) << "unit 0, family 1";
}

// The record's current input may come from a snapshot file or the host's project: the box is
// only ever asked to select an input it has.
TEST_F(Push, SelectionNamesOnlyAnInputOfTheBox) {
  addCurrentBox(2, 0);  // ZDX: three inputs
  DeviceModelRecord& r = recordOf(2, 0);
  r.bytes[5] = 0x01;
  struct Case {
    uint8_t stored;
    const char* sent;
  };
  const Case cases[] = {
      {2, "cmd 76 in 0 v 0.015748"}, {3, "cmd 76 in 0 v 0"}, {255, "cmd 76 in 0 v 0"}};
  for (const Case& c : cases) {
    r.bytes[1] = c.stored;
    EXPECT_EQ(pushed(0, true, 3), (Lines{"cmd 78 in 1 v 1", c.sent})) << int(c.stored);
  }
}

TEST_F(Push, DeviceBlockOfAFamily1Box) {
  addCurrentBox(1, 5);  // ZDT: defaults model 1, so no model header
  DeviceModelRecord& r = recordOf(1, 5);
  r.bytes[0] = 12;
  r.bytes[3] = 0x48;
  r.bytes[5] = 0x10;
  r.bytes[6] = 0x21;
  r.bytes[7] = 0x35;
  EXPECT_EQ(pushed(0, false, 4),
            (Lines{"cmd 78 in 16 v 1", "raw 0x89 in 0 p 0", "cmd 94 in 0 v 1", "cmd 82 in 0 v 1"}));
  const auto written = port.written();
  EXPECT_EQ(written[1].bytes[4], 0x21);
  EXPECT_EQ(written[1].bytes[5], 0x35);
  EXPECT_EQ(written[1].timeoutMs, kRawReportTimeoutMs);
  EXPECT_EQ(written[0].timeoutMs, kCommandTimeoutMs);
  EXPECT_EQ(r.bytes[2], 0x51);
}

TEST_F(Push, EverythingOfAOneInputBox) {
  addCurrentBox(7, 1);  // ZDN: family 0, defaults model 7
  DeviceModelRecord& r = recordOf(7, 1);
  r.bytes[5] = 0x11;
  r.live(0)[1] = 0x7F;
  Lines expected{"cmd 78 in 17 v 1",  "cmd 76 in 0 v 0", "raw 0x89 in 0 p 0", "cmd 94 in 0 v 0",
                 "raw 0x86 in 0 p 0", "cmd 86 in 0 v 1", "cmd 82 in 0 v 0"};
  append(expected, inputLines(0, true));  // status version 12 and model 7: extended features
  EXPECT_EQ(pushed(0, true, -1), expected);
  const auto written = port.written();
  EXPECT_EQ(written[7].bytes[5], 0x7F) << "live cell byte 1";
  EXPECT_EQ(written[8].bytes[4], 4) << "part 0 byte 0";
  EXPECT_EQ(written[4].bytes[4], 0x0F) << "USB routing";
  EXPECT_EQ(r.bytes[2], 0x10);
}

TEST_F(Push, ThreeInputBoxWithExtendedFeatures) {
  addCurrentBox(5, 0);  // ZDXN: family 2, status version 12
  DeviceModelRecord& r = recordOf(5, 0);
  r.bytes[0] = 12;
  r.bytes[5] = 0x15;  // inputs 0, 2 and the device block
  r.jack(1)[5] = 3;
  r.jack(2)[1] = 0;  // sensing off: the input type goes instead
  r.jack(2)[2] = 6;
  r.jack(2)[4] = 2;
  r.jack(2)[6] = 4;
  Lines expected{"cmd 78 in 21 v 1", "cmd 76 in 0 v 0",   "raw 0x89 in 0 p 0",
                 "cmd 94 in 0 v 0",  "cmd 104 in 0 v 0",  "cmd 104 in 1 v 0.0117647",
                 "cmd 104 in 2 v 0", "raw 0x86 in 0 p 0", "cmd 86 in 0 v 1",
                 "cmd 82 in 0 v 0"};
  append(expected, inputLines(0, true));
  expected.push_back("raw 0x84 in 2 p 0");
  for (int p = 0; p < 4; ++p) {
    expected.push_back("raw 0x80 in 2 p " + std::to_string(p));
    expected.push_back("cmd 69 in 2 v 4");
  }
  expected.push_back("raw 0x86 in 0 p 0");
  expected.push_back("cmd 42 in 2 v 3.05180e-05");
  expected.push_back("cmd 10 in 2 v 0.0472441");
  Lines got = pushed(0, true, -1);
  // Compare the small values by number rather than by their printed form.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (expected[i].rfind("cmd 42 in 2", 0) == 0) continue;
    EXPECT_EQ(got[i], expected[i]) << i;
  }
  EXPECT_FLOAT_EQ(port.written()[got.size() - 2].value(), 2.0f / 65535.0f);
}

TEST_F(Push, FamilyAndInputsComeFromTheBoxBeingPushed) {
  addCurrentBox(0, 0);  // current: a one-input box
  port.addBox(12, 2);   // ZDTNV2: four inputs
  deviceCount = 2;
  DeviceModelRecord& r = recordOf(12, 2);
  r.bytes[5] = 0x0F;
  Lines got = pushed(1, false, -1);
  int inputsPushed = 0;
  for (const std::string& l : got)
    if (l.rfind("raw 0x84", 0) == 0) ++inputsPushed;
  EXPECT_EQ(inputsPushed, 4);
  EXPECT_EQ(r.bytes[2], 0x21) << "unit 2, family 1";
  for (const auto& w : port.written()) EXPECT_EQ(w.device, 1);
}

TEST_F(Push, BoxWithoutRecordAndBadArguments) {
  addCurrentBox(1, 0);
  EXPECT_TRUE(pushed(3, true, -1).empty());
  EXPECT_TRUE(pushed(-1, true, -1).empty());
  EXPECT_TRUE(pushed(0, true, 7).empty());
}

TEST_F(Push, PushAllDevicesThenRefreshesEveryBox) {
  addCurrentBox(1, 0, 2);
  port.addBox(0, 1);
  deviceCount = 2;
  port.clearWritten();
  model->pushAllDevices();
  EXPECT_EQ(port.describeWritten(), (Lines{"cmd 78 in 0 v 1", "cmd 78 in 0 v 1",
                                           "cmd 1 in 5 v 0.00787402", "cmd 1 in 1 v 0.00787402"}));
  const auto w = port.written();
  EXPECT_EQ(w[2].device, 0);
  EXPECT_EQ(w[3].device, 1);
}

// A port whose box fails its nth report, by leaving or by refusing that one report; it counts
// the reports offered to a box (by number, or by a device id that names one).
class FailingPort : public zd::test::FakeDevicePort {
 public:
  FailingPort(int failing, bool leaves) : failing_(failing), leaves_(leaves) {}
  int sendReport(zd::BoxNumberKey key, int device, const uint8_t* data, int length,
                 int timeoutMs) override {
    if (++offered != failing_)
      return FakeDevicePort::sendReport(key, device, data, length, timeoutMs);
    if (leaves_) setOpen(device, false);
    return -1;
  }
  int offered = 0;

 private:
  const int failing_;
  const bool leaves_;
};

// A push stops at the first report that its box, gone, cannot take; a report that a box still
// there refuses is passed over, as a failed write always was.
TEST_F(Push, APushStopsOnceItsBoxIsGoneButNotAtARefusedReport) {
  addCurrentBox(1, 0);
  recordOf(1, 0).bytes[5] = 0x1F;
  const size_t whole = pushed(0, true, -1).size();
  ASSERT_GT(whole, 3u);
  for (const bool leaves : {true, false}) {
    SCOPED_TRACE(leaves ? "the box leaves" : "the box refuses one report");
    FailingPort failing(3, leaves);
    failing.addBox(1, 0);
    setDevicePort(&failing);
    model->pushDeviceConfig(devicePort().addressOfDevice(0), true, -1);
    setDevicePort(&port);
    EXPECT_EQ(failing.offered, leaves ? 3 : int(whole));
    EXPECT_EQ(failing.written().size(), leaves ? 2u : whole - 1);
  }
}

TEST_F(Push, ToggleInputActiveFlipsTheBitAndPushesThatInput) {
  addCurrentBox(1, 0);
  port.clearWritten();
  model->toggleInputActive(devicePort().addressOfDevice(0), 1);
  EXPECT_EQ(recordOf(1, 0).bytes[5], 0x02);
  const Lines got = port.describeWritten();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "cmd 78 in 2 v 1");
  EXPECT_EQ(got[1], "raw 0x84 in 1 p 0");
  model->toggleInputActive(devicePort().addressOfDevice(0), 1);
  EXPECT_EQ(recordOf(1, 0).bytes[5], 0x00);
  model->toggleInputActive(devicePort().addressOfDevice(0), 5);
  model->toggleInputActive(devicePort().addressOfDevice(2), 0);
  EXPECT_EQ(recordOf(1, 0).bytes[5], 0x00);
}

// Device events and live values.
class Callbacks : public zd::test::ModelFixture {};

// The count follows the bus at once, also when the box leaves for its bootloader during a
// firmware update (which may fail and never bring it back).
TEST_F(Callbacks, LossOfTheLastBoxWithTheEditorOpened) {
  for (const DeviceEvent lost : {DeviceEvent::DeviceLost, DeviceEvent::DeviceLostDuringUpdate}) {
    SCOPED_TRACE(int(lost));
    port.clearBoxes();
    addCurrentBox(1, 0);
    editorOpened = true;
    currentRecordIndex = 7;
    ASSERT_EQ(deviceCount.load(), 1);
    port.setOpen(0, false);
    port.clearWritten();
    deviceStatusCallback(int32_t(lost));
    EXPECT_EQ(deviceCount.load(), 0);
    EXPECT_EQ(deviceCountRequest.load(), 0);
    EXPECT_EQ(highlightedBoxIcon(), 0);
    EXPECT_EQ(currentRecordIndex.load(), 7);
    auto guard = model->lock();
    EXPECT_EQ(model->currentRecord(), nullptr);
    EXPECT_TRUE(port.written().empty());
  }
}

TEST_F(Callbacks, ArrivalReselectsTheSavedRecordAndPushesEveryBox) {
  port.addBox(0, 0);
  port.addBox(1, 3);
  editorOpened = true;
  currentRecordIndex = 1 * 7 + 3;
  recordOf(1, 3).bytes[1] = 2;
  recordOf(1, 3).bytes[5] = 0x01;
  deviceStatusCallback(int32_t(DeviceEvent::DevicesAdded));
  EXPECT_EQ(deviceCount.load(), 2);
  EXPECT_EQ(statusCountdown.load(), 2);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_EQ(currentFirmware().packed(), (FirmwareVersion{1, 0, 0, 0}.packed()));
  const auto w = port.written();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w[0].describe(), "cmd 78 in 0 v 1");
  EXPECT_EQ(w[0].device, 0);
  EXPECT_EQ(w[1].describe(), "cmd 78 in 1 v 1");
  EXPECT_EQ(w[1].device, 1);
  EXPECT_EQ(w[w.size() - 2].describe(), "cmd 1 in 1 v 0.00787402");
  EXPECT_EQ(w.back().describe(), "cmd 1 in 5 v 0.00787402");
  // A second event while the count runs counts afresh: every box is asked for its state again,
  // and the answers to the first asking read before it are nobody's.
  startStatusCount(1);
  deviceStatusCallback(int32_t(DeviceEvent::ListChanged));
  EXPECT_EQ(statusCountdown.load(), 2);
}

TEST_F(Callbacks, UnknownRecordFallsBackToBoxZeroAndBadInputsToZero) {
  port.addBox(1, 0);
  editorOpened = true;
  currentRecordIndex = 100;
  recordOf(1, 0).bytes[1] = 9;  // not an input of this box
  deviceStatusCallback(int32_t(DeviceEvent::DevicesAdded));
  EXPECT_EQ(highlightedBoxIcon(), 0);
  EXPECT_EQ(currentRecordIndex.load(), 7);
  EXPECT_EQ(currentInput.load(), 0);
}

TEST_F(Callbacks, BeforeTheEditorOpenedNothingIsReselected) {
  port.addBox(1, 0);
  deviceStatusCallback(int32_t(DeviceEvent::DevicesAdded));
  EXPECT_EQ(highlightedBoxIcon(), -1);
  EXPECT_EQ(deviceCount.load(), 1);
  EXPECT_EQ(port.describeWritten(), (Lines{"cmd 78 in 0 v 1", "cmd 1 in 1 v 0.00787402"}));
}

TEST_F(Callbacks, IgnoredEventsAndTheBootloaderEvent) {
  addCurrentBox(1, 0);
  port.clearWritten();
  for (DeviceEvent e : {DeviceEvent::IoThreadStarted, DeviceEvent::IoThreadEnded})
    deviceStatusCallback(int32_t(e));
  deviceStatusCallback(99);
  EXPECT_TRUE(port.written().empty());
  EXPECT_EQ(deviceCountRequest.load(), -1);
  host.parameter = 0.25f;
  deviceStatusCallback(int32_t(DeviceEvent::ExpectedDeviceArrived));
  EXPECT_EQ(port.describeWritten(), (Lines{"cmd 224 in 0 v 0"}));
  EXPECT_FLOAT_EQ(host.parameter, 0.251f) << "mirrored";

  // The event is about box 0, the box of the expected type: another current box is left alone.
  addCurrentBox(2, 1);
  ASSERT_EQ(highlightedBoxIcon(), 1);
  port.clearWritten();
  deviceStatusCallback(int32_t(DeviceEvent::ExpectedDeviceArrived));
  const auto written = port.written();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].device, 0);
  EXPECT_EQ(written[0].code(), uint8_t(CommandCode::RebootToBootloader));
}

// The boxes are back after an update: the box the run programmed (its model and colour, a device
// id that was not on the bus when its program was written) gets the colour it is owed, with
// automatic updates on. Without such a box no box gets it; the update-running flag is the run's.
TEST_F(Callbacks, BackAfterUpdateSetsTheColourOwedToTheProgrammedBox) {
  addCurrentBox(1, 0, 1);
  firmwareUpdateRunning = true;
  firmwarePageRequest = 1;
  autoUpdateEnabledQuery = +[] { return true; };
  deviceStatusCallback(int32_t(DeviceEvent::DevicesBackAfterUpdate));
  EXPECT_TRUE(firmwareUpdateRunning.load());
  EXPECT_EQ(firmwarePageRequest.load(), -1);
  EXPECT_EQ(port.describeWritten().front(), "cmd 78 in 0 v 1") << "no box was programmed";

  port.clearWritten();
  zd::ProgrammedBox programmed{typeCodeOfModel(1), 0, {}, "a box before the update"};
  programmed.newColour = 4;
  zd::awaitReturnOf(programmed);
  deviceStatusCallback(int32_t(DeviceEvent::DevicesBackAfterUpdate));
  const auto w = port.written();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0].code(), 100);
  EXPECT_EQ(w[0].bytes[1], 1);
  EXPECT_FLOAT_EQ(w[0].value(), 4.0f / 65535.0f);
  EXPECT_EQ(zd::endAwaitedReturn().end, zd::ReturnEnd::Welcomed);
  firmwareUpdateRunning = false;
}

VL_HID_Packet liveEvent(int device, std::initializer_list<std::array<uint8_t, 8>> records) {
  VL_HID_Packet p;
  p.device = device;
  size_t k = 0;
  for (const auto& r : records) std::memcpy(p.data + 8 * k++, r.data(), 8);
  return p;
}

TEST_F(Callbacks, LiveSwitchValuesGoIntoTheModel) {
  port.addBox(1, 0);  // four inputs
  DeviceModelRecord& r = recordOf(1, 0);
  r.jack(0)[2] = 3;                                                     // footswitch
  r.jack(1)[2] = 1;                                                     // sustain pedal
  r.jack(2)[2] = 6;                                                     // three buttons
  r.jack(3)[2] = 0;                                                     // continuous: nothing
  const VL_HID_Packet a = liveEvent(0, {{0, 1, 5, 0, 1, 0, 0, 0},       // input 0 sub 1 = 5
                                        {0, 2, 77, 0, 1, 0, 0, 0},      // input 1 = 77
                                        {0, 0x24, 9, 0, 1, 0, 0, 0},    // input 2 sub 2 = 9
                                        {0, 0x36, 40, 0, 1, 0, 0, 0},   // input 3: not a switch
                                        {0, 0x54, 8, 0, 1, 0, 0, 0}});  // sub 5 counts as 0
  devicePacketCallback(&a);
  EXPECT_EQ(r.live(0)[2], 5);
  EXPECT_EQ(r.live(1)[1], 77);
  EXPECT_EQ(r.live(2)[3], 9);
  EXPECT_EQ(r.live(2)[1], 8);
  EXPECT_EQ(r.live(3)[1], 0);
  EXPECT_EQ(r.live(0)[0], 0);
}

TEST_F(Callbacks, LivePacketsThatChangeNothing) {
  port.addBox(0, 0);  // one input
  DeviceModelRecord& r = recordOf(0, 0);
  r.jack(0)[2] = 3;
  r.jack(2)[2] = 3;
  const DeviceModelRecord before = r;
  // First record's flags 0: the packet ends there even with later records filled.
  const VL_HID_Packet ended = liveEvent(0, {{0, 1, 5, 0, 0, 0, 0, 0}, {0, 1, 6, 0, 1, 0, 0, 0}});
  devicePacketCallback(&ended);
  // A response id, a box without record, an input the box does not have.
  VL_HID_Packet resp = liveEvent(0, {{0x94, 1, 5, 0, 1, 0, 0, 0}});
  devicePacketCallback(&resp);
  const VL_HID_Packet noRecord = liveEvent(3, {{0, 1, 5, 0, 1, 0, 0, 0}});
  const VL_HID_Packet noInput = liveEvent(0, {{0, 5, 5, 0, 1, 0, 0, 0}});  // input 2
  devicePacketCallback(&noRecord);
  devicePacketCallback(&noInput);
  devicePacketCallback(nullptr);
  EXPECT_EQ(std::memcmp(before.bytes, r.bytes, sizeof r.bytes), 0);
}

TEST_F(Callbacks, EditorOpenedTakesTheRecordsFirmwareAndRefreshes) {
  model->onEditorOpened();
  EXPECT_TRUE(port.written().empty());
  addCurrentBox(2, 0, 1);
  port.addBox(0, 0);
  deviceCount = 2;
  recordOf(2, 0).setFirmware({2, 8, 1, 3});
  port.clearWritten();
  model->onEditorOpened();
  EXPECT_EQ(currentFirmware().packed(), (FirmwareVersion{2, 8, 1, 3}.packed()));
  EXPECT_EQ(deviceCountRequest.load(), 1);
  EXPECT_EQ(deviceSelectorRefreshRequest.load(), 2);
  EXPECT_EQ(port.describeWritten(), (Lines{"cmd 1 in 4 v 0.00787402", "cmd 1 in 1 v 0.00787402"}));
}

}  // namespace
