// Following: the status countdown and selection refresh, the conditions under which another box
// becomes current, the command sequence the follow sends, and the four input-follow paths.
#include "tests/editor/decoder_fixture.h"

namespace zd::test {
namespace {

class DecoderFollowTest : public DecoderTest {};

// A live-event packet with one record: input, sub-input 0, flags.
Report64 liveEvent(int input, int flags, int value = 64) {
  return rep(uint8_t(input << 1), {{1, input << 1}, {2, value}, {4, flags}});
}

TEST_F(DecoderFollowTest, AnotherBoxIsFollowedWithItsInput) {
  twoBoxes(0);
  send(1, liveEvent(2, 0x01));
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_EQ(chosenInputOfBox(1), 2);
  EXPECT_TRUE(decoder->layoutPending);
  EXPECT_EQ(currentRecordIndex.load(), 1 * 7 + 1);
  EXPECT_EQ(port.describeWritten(),
            (std::vector<std::string>{"cmd 76 in 2 v 0.015748", "cmd 1 in 2 v 0.00787402"}));
  for (const auto& w : port.written()) EXPECT_EQ(w.device, 1);
  EXPECT_TRUE(journal().has("chooser.select 1 0"));
}

TEST_F(DecoderFollowTest, FollowConditions) {
  struct Case {
    const char* what;
    std::function<void(DecoderFollowTest&)> arrange;
    bool follows;
  } cases[] = {
      {"nothing holds it", [](DecoderFollowTest&) {}, true},
      {"follow off", [](DecoderFollowTest&) { appSettings().autoFollow = false; }, false},
      {"countdown", [](DecoderFollowTest&) { startStatusCount(1); }, false},
      {"hold-off", [](DecoderFollowTest&) { holdOffTimer().restart(); }, false},
      {"firmware page", [](DecoderFollowTest& t) { t.win->firmwareOpen = true; }, false},
      {"routing page", [](DecoderFollowTest& t) { t.win->openRouting(true); }, false},
      {"snapshot page", [](DecoderFollowTest& t) { t.win->openSnapshots(true); }, false},
      {"settings page", [](DecoderFollowTest& t) { t.win->settingsOpen = true; }, false},
      {"mode chooser 1", [](DecoderFollowTest& t) { t.win->mod1.shown = true; }, false},
      {"mode chooser 2", [](DecoderFollowTest& t) { t.win->mod2.shown = true; }, false},
      {"calibrating", [](DecoderFollowTest& t) { t.win->calibrate.value = 0.5f; }, false},
      {"calibrate below half", [](DecoderFollowTest& t) { t.win->calibrate.value = 0.49f; }, true},
      {"transformer page", [](DecoderFollowTest& t) { t.win->openTransformer(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    twoBoxes(0);
    c.arrange(*this);
    send(1, rep(0x82, {{4, 12}, {6, 0x11}}));
    EXPECT_EQ(highlightedBoxIcon(), c.follows ? 1 : 0);
  }
}

TEST_F(DecoderFollowTest, ReportsThatNeverFollow) {
  struct Case {
    const char* what;
    Report64 report;
    bool follows;
  } cases[] = {
      {"activity", rep(0x87, {{4, 0x10}}), false},
      {"monitor", rep(0x99, {{2, 1}}), false},
      {"data log", rep(0x97), false},
      {"9D", rep(0x9D), false},
      {"81 item 6D", rep(0x81, {{4, 0x6D}}), false},
      {"live, flag bit 1", liveEvent(1, 0x03), false},
      {"live, flag bit 2 in the second record",
       [] {
         Report64 r = liveEvent(1, 0x01);
         r[9] = 2;
         r[12] = 0x05;
         return r;
       }(),
       false},
      {"live, flag bit 2 after the last record",
       [] {
         Report64 r = liveEvent(1, 0x01);
         r[20] = 0x04;  // third record, past the second whose flags are 0
         return r;
       }(),
       true},
      {"test result", rep(0x9A), true},
      {"console", rep(0x9F), true},
      {"sysex", rep(0xA1), true},
      {"unnamed report", rep(0xA2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    twoBoxes(0);
    send(1, c.report);
    EXPECT_EQ(highlightedBoxIcon(), c.follows ? 1 : 0);
  }
}

TEST_F(DecoderFollowTest, CountdownAfterTheDeviceSetChanged) {
  twoBoxes(0);
  startStatusCount(2);
  send(1, rep(0x82, {{4, 12}, {6, 0x11}}));
  EXPECT_EQ(statusCountdown.load(), 1);
  send(0, rep(0x94, {{4, 12}, {6, 0x01}}));
  EXPECT_EQ(statusCountdown.load(), 0);
  EXPECT_EQ(highlightedBoxIcon(), 0);
  journal().clear();
  deviceCountRequest = -1;
  clock.advance(600);                        // the current box's status restarted the hold-off
  send(1, rep(0x82, {{4, 12}, {6, 0x11}}));  // refreshes the selection, then follows
  EXPECT_EQ(statusCountdown.load(), -1);
  EXPECT_EQ(deviceCountRequest.load(), 2);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(journal().lines[0], "chooser.select 0 0");
  EXPECT_EQ(journal().lines[1], "picture.selectJack 0");
}

TEST_F(DecoderFollowTest, CountdownRestartedDuringTheSelectionRefreshIsKept) {
  twoBoxes(0);
  statusCountdown = 0;
  // The plug-in state is restored on the host's thread while the refresh runs: the boxes are
  // to report again, and no box may be followed before they have.
  win->chooser.onSelect = [] { startStatusCount(2); };
  send(1, rep(0xA2));
  EXPECT_EQ(statusCountdown.load(), 2);
  EXPECT_EQ(highlightedBoxIcon(), 0);
}

// The input a follow chose belongs to the box it was chosen for: another box followed by a report
// that names no input is not sent it, and the box followed again later is shown with its own.
TEST_F(DecoderFollowTest, AnEarlierFollowedInputGoesOnlyToItsOwnBox) {
  twoBoxes(0);
  send(1, liveEvent(2, 0x01));
  ASSERT_EQ(currentInput.load(), 2);
  clock.advance(1000);  // the hold-off after the follow has passed
  port.clearWritten();
  send(0, rep(0x82, {{4, 12}, {6, 0x01}}));
  ASSERT_EQ(highlightedBoxIcon(), 0);
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 1 in 2 v 0.00787402"}))
      << "box 0 was sent the input chosen for box 1";
  clock.advance(1000);
  port.clearWritten();
  send(1, rep(0x82, {{4, 12}, {6, 0x11}}));
  ASSERT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(port.describeWritten(),
            (std::vector<std::string>{"cmd 76 in 2 v 0.015748", "cmd 1 in 2 v 0.00787402"}));
  EXPECT_EQ(currentInput.load(), 2);
}

TEST_F(DecoderFollowTest, MonitorStreamOfThePreviousBoxIsStopped) {
  twoBoxes(0);
  win->openMonitor(true);
  send(1, rep(0xA2));
  const auto w = port.written();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].device, 0);
  EXPECT_EQ(w[0].describe(), "cmd 110 in 0 v 0");
  EXPECT_EQ(w[1].device, 1);
}

TEST_F(DecoderFollowTest, FollowInputFromInputStateItems) {
  twoBoxes(0);
  send(1, rep(0x81, {{4, 0x10}, {5, 3}}));
  EXPECT_EQ(chosenInputOfBox(1), 3);
  EXPECT_EQ(currentInput.load(), 3);
}

// The follow step reads the input of the first live-event record in the encoding of the sending
// box's firmware, as its last status told it: from 2.8 on, a byte 1 of 16 and above carries the
// sub-input in its high nibble. A box that has not told its firmware is read as older ones write.
TEST_F(DecoderFollowTest, FollowedInputIsReadInTheSendingBoxsEncoding) {
  struct Case {
    const char* what;
    int firmwareMinor;  // -1: the box has not reported its firmware
    int followInput;
  } cases[] = {
      {"2.8: input 2, sub-input 2", 8, 2},
      {"2.7: byte 1 shifted right is 18, no input", 7, -1},
      {"not told", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    twoBoxes(0);
    setFirmware(2, 6, 0, 0);  // the current box's firmware is not the one that counts
    if (c.firmwareMinor >= 0) {
      appSettings().autoFollow = false;
      Report64 status = rep(0x94, {{4, 12}, {6, 0x11}, {16, 2}, {17, c.firmwareMinor}, {20, 4}});
      send(1, status);
      appSettings().autoFollow = true;
      setFirmware(2, 6, 0, 0);
    }
    send(1, rep(0x25, {{1, 0x25}, {2, 64}, {4, 0x01}}));
    EXPECT_EQ(highlightedBoxIcon(), 1);
    EXPECT_EQ(chosenInputOfBox(1), c.followInput);
    EXPECT_EQ(currentInput.load(), c.followInput < 0 ? 0 : c.followInput);
  }
}

TEST_F(DecoderFollowTest, InputNumbersAboveTheBoxsInputsAreNotFollowed) {
  addCurrentBox(1, 0, 0);
  port.addBox(2, 1);  // three inputs
  deviceCount = 2;
  port.clearWritten();
  send(1, liveEvent(3, 0x01));
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(chosenInputOfBox(1), -1);
  EXPECT_EQ(currentInput.load(), 0);
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 1 in 2 v 0.00787402"}));
}

// Whenever the decoder changes the current input, the model's current jack follows, so that the
// next mirrored command changes the jack of the input now shown.
TEST_F(DecoderFollowTest, ModelJackFollowsEveryInputTheDecoderSelects) {
  struct Case {
    const char* what;
    std::function<void()> run;
    int modelIndex, unit, input;
  } cases[] = {
      {"follow step with an input",
       [this] {
         twoBoxes(0);
         send(1, liveEvent(2, 0x01));
       },
       1, 1, 2},
      {"F1 jack state",
       [this] {
         addCurrentBox(1, 0, 0);
         send(0, rep(0x81, {{4, 4}, {5, 2}, {8, 1}}));
       },
       1, 0, 2},
      {"status applies the followed input",
       [this] {
         addCurrentBox(1, 0, 0);
         send(0, rep(0x81, {{4, 16}, {5, 3}, {8, 1}}));  // a press follows input 3
         currentInput = 0;                               // a restored state shows input 0
         model->selectCurrentJack();
         clock.advance(1000);
         send(0, rep(0x82, {{4, 12}, {6, 0x01}}));
       },
       1, 0, 3},
      {"status of a family with fewer inputs",
       [this] {
         addCurrentBox(1, 0, 3);
         send(0, rep(0x82, {{4, 12}, {6, 0x02}}));
       },
       1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.run();
    ASSERT_EQ(currentInput.load(), c.input);
    auto guard = model->lock();
    EXPECT_EQ(model->currentJack(), recordOf(c.modelIndex, c.unit).jack(size_t(c.input)));
  }
}

// F1: report 0x81 item 4.
TEST_F(DecoderFollowTest, JackStateSelectsItsInputWhenThePictureChanges) {
  addCurrentBox(1, 0, 0);
  port.clearWritten();
  send(0, rep(0x81, {{3, 1}, {4, 4}, {5, 2}, {8, 1}}));  // held
  EXPECT_EQ(currentInput.load(), 0);
  send(0, rep(0x81, {{4, 4}, {5, 2}, {8, 1}}));
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_EQ(port.describeWritten(),
            (std::vector<std::string>{"cmd 76 in 2 v 0.015748", "cmd 2 in 2 v 0.015748"}));
  win->picture.selected = 1;
  port.clearWritten();
  send(0, rep(0x81, {{4, 4}, {5, 1}, {8, 1}}));  // the picture already shows input 1
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_TRUE(port.written().empty());
}

// F2 and F3 send RefreshInput with the input number itself as value; F4 likewise, without
// selecting the jack in the picture.
TEST_F(DecoderFollowTest, SwitchLegacyAndLiveEventsSelectTheirInput) {
  struct Case {
    const char* what;
    int firmwareMinor;
    Report64 report;
    bool selectsJack;
  } cases[] = {
      {"F2 item 16", 8, rep(0x81, {{4, 16}, {5, 2}, {8, 1}}), true},
      {"F3 legacy", 5, liveEvent(2, 0x01), true},
      {"F4 live", 8, liveEvent(2, 0x01), false},
      {"F4 live, bit 3", 8, liveEvent(2, 0x08), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    addCurrentBox(1, 0, 0);
    setFirmware(2, c.firmwareMinor, 0, 0);
    port.clearWritten();
    send(0, c.report);
    EXPECT_EQ(currentInput.load(), 2);
    EXPECT_EQ(port.describeWritten(),
              (std::vector<std::string>{"cmd 76 in 2 v 0.015748", "cmd 2 in 2 v 2"}));
    EXPECT_EQ(journal().has("picture.selectJack 2"), c.selectsJack);
    EXPECT_TRUE(holdOffTimer().isRunning());
  }
}

TEST_F(DecoderFollowTest, InputFollowConditions) {
  struct Case {
    const char* what;
    std::function<void(DecoderFollowTest&)> arrange;
    Report64 report;
  } cases[] = {
      {"F2 countdown", [](DecoderFollowTest&) { startStatusCount(1); },
       rep(0x81, {{4, 16}, {5, 2}})},
      {"F2 calibrating", [](DecoderFollowTest& t) { t.win->calibrate.value = 1; },
       rep(0x81, {{4, 16}, {5, 2}})},
      {"F2 follow off", [](DecoderFollowTest&) { appSettings().autoFollow = false; },
       rep(0x81, {{4, 16}, {5, 2}})},
      {"F2 input past the box", [](DecoderFollowTest&) {}, rep(0x81, {{4, 16}, {5, 4}})},
      {"F2 snapshot page", [](DecoderFollowTest& t) { t.win->openSnapshots(true); },
       rep(0x81, {{4, 16}, {5, 2}})},
      {"F2 routing page", [](DecoderFollowTest& t) { t.win->openRouting(true); },
       rep(0x81, {{4, 16}, {5, 2}})},
      {"F4 bit 1", [](DecoderFollowTest&) {}, liveEvent(2, 0x03)},
      {"F4 bit 3 with bit 2", [](DecoderFollowTest&) {}, liveEvent(2, 0x0C)},
      {"F4 mode chooser", [](DecoderFollowTest& t) { t.win->mod1.shown = true; }, liveEvent(2, 1)},
      {"F4 hold-off", [](DecoderFollowTest&) { holdOffTimer().restart(); }, liveEvent(2, 1)},
      {"F4 layout pending", [](DecoderFollowTest& t) { t.decoder->layoutPending = true; },
       liveEvent(2, 1)},
      {"F4 monitor page", [](DecoderFollowTest& t) { t.win->openMonitor(true); }, liveEvent(2, 1)},
      {"F4 Transformer page", [](DecoderFollowTest& t) { t.win->openTransformer(true); },
       liveEvent(2, 1)},
      {"F4 snapshot page", [](DecoderFollowTest& t) { t.win->openSnapshots(true); },
       liveEvent(2, 1)},
      {"F4 routing page", [](DecoderFollowTest& t) { t.win->openRouting(true); }, liveEvent(2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    addCurrentBox(1, 0, 0);
    setFirmware(2, 8, 0, 0);
    c.arrange(*this);
    port.clearWritten();
    send(0, c.report);
    EXPECT_EQ(currentInput.load(), 0);
    EXPECT_TRUE(port.written().empty());
  }
}

TEST_F(DecoderFollowTest, LiveEventsAreShownRecordByRecord) {
  addCurrentBox(1, 0, 1);
  setFirmware(2, 8, 2, 0);
  Report64 r = liveEvent(1, 0x02, 5);
  r[9] = 0x21;  // second record: byte 1 >= 16, input (0x21 >> 1) & 7 = 0, sub-input 2
  r[12] = 0x02;
  r[17] = 0x0E;  // third record: input 7 of a four-input box
  r[20] = 0x02;
  send(0, r);
  EXPECT_EQ(journal().starting("live "),
            (std::vector<std::string>{"live 00050202 00000002 0", "live 00002100 00000002 0"}));
}

}  // namespace
}  // namespace zd::test
