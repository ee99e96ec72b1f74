// End to end: two simulated boxes on the simulated bus, the HID I/O thread running, the device
// pump run by hand with the report decoder on the recording window. A box's status and live
// events reach the window, touching the other box makes it the current box, and the commands of
// that follow reach the box over the bus; what the last box sent before it left is dropped.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/pump_fakes.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "tests/support/wait_limit.h"

namespace zd::test {
namespace {

class PumpEndToEndTest : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    resetEditorState();
    editorOpened = true;
    pumpEnabled = true;
    windowOpen = true;
    appSettings().autoFollow = true;
    holdOffTimer().start(0);
    links.views = &window;
    links.model = model.get();
    links.host = &host;
    links.firmware = &firmware;
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder.get());
  }
  void TearDown() override {
    SimModelFixture::TearDown();
    resetEditorState();
  }

  // Runs the pump as the editor's idle would until the condition holds.
  bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs) {
    return runPumpUntil(*pump, condition, timeoutMs);
  }

  static bool wrote(const sim::SimDevice& box, uint8_t code, uint8_t input) {
    for (const auto& w : box.written())
      if (w.size() > 1 && w[0] == code && w[1] == input) return true;
    return false;
  }

  // Device number of the open box with this unit's product id.
  static int deviceOfUnit(int unit) {
    const int pid = unit == 6 ? 0x0486 : 0x0470 + unit;
    for (int i = 0; i < 4; ++i)
      if (hidManager().productIdOfDevice(i) == pid) return i;
    return -1;
  }

  FakeEditorWindow window;
  FakeFirmwareListener firmware{window.journal};
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  std::unique_ptr<DevicePump> pump;
};

TEST_F(PumpEndToEndTest, StatusAndLiveEventsReachTheWindowAndATouchFollowsTheOtherBox) {
  auto first = plug(1, 0);
  auto second = plug(1, 1);
  appSettings().autoFollow = false;  // no follow while the boxes come up
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  ASSERT_TRUE(pumpUntil([&] {
    return !window.journal.starting("chooser.status 0").empty() &&
           !window.journal.starting("chooser.status 1").empty() && statusCountdown.load() == -1;
  })) << "both boxes' status reached the window";

  ASSERT_TRUE(runPumpUntilSettled(*pump));  // the answers to the opening shown
  const int current = highlightedBoxIcon();
  ASSERT_GE(current, 0);
  window.journal.clear();
  sendDeviceCommand(CommandCode::Refresh, 1.0f / 127.0f, current, 2, true, 0);
  ASSERT_TRUE(pumpUntil([&] { return !window.journal.starting("firmware ").empty(); }));
  appSettings().autoFollow = true;
  const bool firstIsCurrent = current == deviceOfUnit(0);
  auto& currentBox = firstIsCurrent ? *first : *second;
  auto& otherBox = firstIsCurrent ? *second : *first;
  const int other = firstIsCurrent ? deviceOfUnit(1) : deviceOfUnit(0);
  ASSERT_GE(other, 0);
  EXPECT_TRUE(window.journal.has("firmware " + std::to_string(current) + " 00010001 00020802"));

  // Live events of the current box are shown.
  ASSERT_TRUE(pumpUntil([&] { return !decoder->layoutPending; }));
  window.journal.clear();
  currentBox.sendLiveEvents({{currentInput.load(), 0, 100, 0x04}});
  ASSERT_TRUE(pumpUntil([&] { return !window.journal.starting("live ").empty(); }));
  EXPECT_EQ(window.journal.starting("live ")[0].back(), char('0' + current));

  // The current box's status, its answer to the refresh, restarted the follow hold-off, and a
  // touch inside the hold-off is ignored. Its limit here is 0 ms, which still holds the rest of
  // the status's millisecond: the touch comes once it has run out.
  ASSERT_TRUE(pumpUntil([] { return !holdOffTimer().isRunning(); }));

  // A touch on the other box's input 2 makes it current; it is sent SelectInput and Refresh.
  otherBox.clearWritten();
  otherBox.sendLiveEvents({{2, 0, 64, 0x01}});
  ASSERT_TRUE(pumpUntil([&] { return highlightedBoxIcon() == other; }));
  EXPECT_EQ(currentInput.load(), 2);
  ASSERT_TRUE(otherBox.waitForWritten(2, kStateWaitMs));
  const auto written = otherBox.written();
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0][0], 76);  // SelectInput, input 2
  EXPECT_EQ(written[0][1], 2);
  EXPECT_EQ(written[1][0], 1);  // Refresh, input byte 2
  EXPECT_EQ(written[1][1], 2);

  // The box answers the refresh with its status; its live events are then shown.
  ASSERT_TRUE(pumpUntil([&] { return !decoder->layoutPending; }));
  window.journal.clear();
  otherBox.sendLiveEvents({{2, 0, 90, 0x04}});
  ASSERT_TRUE(pumpUntil([&] { return !window.journal.starting("live ").empty(); }));
  EXPECT_EQ(window.journal.starting("live ")[0].back(), char('0' + other));
  stopIo();
}

// Reports the I/O thread read just before the last box left are still in the ring once it is
// gone: they are nobody's, and the next idle takes them out undecoded (so that it can rest).
TEST_F(PumpEndToEndTest, TheReportsOfTheLastBoxGoneLeaveTheRingUndecoded) {
  auto box = plug(1, 0);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  ASSERT_TRUE(pumpUntil([] { return statusCountdown.load() == -1; }));
  ASSERT_TRUE(runPumpUntilSettled(*pump));  // the answers to the opening shown
  window.journal.clear();
  box->sendLiveEvents({{1, 0, 100, 0x04}});
  ASSERT_TRUE(waitFor([] { return !hidManager().packetRing.empty(); }));
  bus.unplug(box);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 0; }));
  EXPECT_FALSE(hidManager().packetRing.empty());
  EXPECT_GE(pump->deviceIdlePump(), 1);
  EXPECT_TRUE(hidManager().packetRing.empty());
  EXPECT_TRUE(window.journal.starting("live ").empty());
  stopIo();
}

}  // namespace
}  // namespace zd::test
