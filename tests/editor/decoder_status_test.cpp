// Status reports 0x82, 0x94 and 0xFD: the status words by configuration version, what the
// current box's status sets up, and what another box's status changes.
#include "tests/editor/decoder_fixture.h"

namespace zd::test {
namespace {

// Sends status reports and checks the two status words, the box's record, the request atomics and
// the journal's lines. The fixture adds no box, so each test first plugs in its own, as the
// current one or beside it, and then reports for it. What a status may change depends on that: the
// current box sets up the window, another box touches its own record, icon and chooser entry.
// Loops that reuse the fixture clear the boxes or build it anew between rounds.
class DecoderStatusTest : public DecoderTest {};

// Report bytes 4 to 11 become the eight bytes of the two status words, so w2b0 lands in byte 4 of
// the words and w2b3 in byte 7. modelUnit holds the model in its low nibble and the unit in its
// high one: 0x21 is model 1, unit 2. Byte 9 of the report stays 0.
Report64 status82(int version, int input, int modelUnit, int flags, int w2b0 = 0, int w2b2 = 0,
                  int w2b3 = 0) {
  return rep(
      0x82,
      {{4, version}, {5, input}, {6, modelUnit}, {7, flags}, {8, w2b0}, {10, w2b2}, {11, w2b3}});
}

TEST_F(DecoderStatusTest, UnitMovesIntoTheFirstWordBelowVersionSix) {
  struct Case {
    int version;
    // The report carries model 1 and, at the start of the second word, unit 3. Version 5 turns
    // this into 0x01 | 3 << 4 = 0x31 and clears the second word's byte; from version 6 on both
    // stay as sent.
    uint8_t byte2, w2byte0;
  } cases[] = {{5, 0x31, 0}, {6, 0x01, 3}, {12, 0x01, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    addCurrentBox(1, 0);
    send(0, status82(c.version, 0, 0x01, 0, 3));
    uint8_t words[8];
    currentStatusWords(words);
    EXPECT_EQ(words[0], c.version);
    EXPECT_EQ(words[2], c.byte2);
    EXPECT_EQ(words[4], c.w2byte0);
    port.clearBoxes();
  }
}

TEST_F(DecoderStatusTest, PolaritySwitchFollowsTheVersionsSource) {
  // The pairs of rows show which source counts. Version 4 goes by w2b2 and ignores flag 0x10,
  // version 7 does the reverse. Version 9 enables the switch on model 2 with neither set, while
  // models 0 and 1 at version 12 still go by the flag.
  struct Case {
    int version, model, flags, w2b2;
    bool enabled;
  } cases[] = {
      {4, 2, 0x00, 0x01, true},  {4, 2, 0x10, 0x00, false}, {7, 2, 0x10, 0x00, true},
      {7, 2, 0x00, 0x01, false}, {9, 2, 0x00, 0x00, true},  {12, 1, 0x00, 0x00, false},
      {12, 0, 0x10, 0x00, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " model " << c.model);
    addCurrentBox(c.model, 0);
    journal().clear();
    send(0, status82(c.version, 0, c.model, c.flags, 0, c.w2b2));
    // The switch may be set more than once during a status; the last line is what the user sees.
    EXPECT_EQ(journal().starting("polr.enabled").back(),
              std::string("polr.enabled ") + (c.enabled ? "1" : "0"));
    port.clearBoxes();
  }
}

TEST_F(DecoderStatusTest, CurrentBoxStatusSetsUpTheWindow) {
  addCurrentBox(1, 2, 3);
  win->openRouting(true);
  win->openSnapshots(true);
  win->settingsOpen = true;
  // Records are laid out seven to a model, so model 1, unit 2 is 1 x 7 + 2 = 9. The byte is zeroed
  // first so that storing the version can be seen.
  model->table().records[1 * 7 + 2].bytes[0] = 0;
  send(0, status82(12, 1, 0x21, 0x84));
  EXPECT_EQ(model->table().records[1 * 7 + 2].bytes[0], 12);  // configuration version stored
  // Flags 0x84 are split: bit 7 sets this flag, and the remaining 4 is the value the led gets
  // below.
  EXPECT_TRUE(highStatusFlag.load());
  EXPECT_TRUE(deviceInfoRefresh.load());
  EXPECT_EQ(jackLayoutRequest.load(), 4);
  // The report says input 1, but the window keeps input 3: a status alone does not move the
  // selection.
  EXPECT_EQ(currentInput.load(), 3);
  EXPECT_EQ(routingRefreshRequest.load(), 1);
  EXPECT_EQ(firmwarePageRequest.load(), -1);
  EXPECT_EQ(deviceSelectorRefreshRequest.load(), 1);
  for (const char* line : {"options.refresh", "led.value 4", "tab.enabled 0", "activity.shown 0",
                           "snapshots.refreshList", "chooser.status 0 0C012184 00000000",
                           "icon0.colour 21", "picture.keep 0C012184 00000000"})
    EXPECT_TRUE(journal().has(line)) << line;
}

TEST_F(DecoderStatusTest, OldVersionOnTheCurrentBoxAsksForTheFirmwarePage) {
  addCurrentBox(1, 0);
  send(0, status82(2, 0, 0x01, 0));
  EXPECT_EQ(firmwarePageRequest.load(), 1);
  send(0, status82(0, 0, 0x01, 0));
  // Version 0 must not withdraw the request.
  EXPECT_EQ(firmwarePageRequest.load(), 1);
}

TEST_F(DecoderStatusTest, AnotherBoxsStatusChangesOnlyItsRecordAndIcon) {
  twoBoxes(2);
  appSettings().autoFollow = false;  // no follow: only the status handling is seen
  uint8_t before[8];
  currentStatusWords(before);
  model->table().records[1 * 7 + 1].bytes[0] = 0;
  firmwarePageRequest = 1;  // the current box's, waiting for the next idle
  send(1, status82(2, 0, 0x11, 0));
  uint8_t after[8];
  currentStatusWords(after);
  // The current words belong to the box shown. Had box 1 written them, the window would read its
  // model and inputs from the wrong box.
  EXPECT_EQ(0, std::memcmp(before, after, 8));
  EXPECT_EQ(model->table().records[1 * 7 + 1].bytes[0], 2);
  EXPECT_EQ(firmwarePageRequest.load(), 1) << "another box's status asks nothing of the page";
  EXPECT_EQ(deviceSelectorRefreshRequest.load(), 2);
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"icon1.colour 11", "chooser.status 1 02001100 00000000",
                                      "chooser.select 0 0"}));
}

TEST_F(DecoderStatusTest, InputFallsBackToZeroWhenTheFamilyHasFewerInputs) {
  struct Case {
    int model, input, expected;
  } cases[] = {{2, 3, 0}, {2, 2, 2}, {0, 0, 0}, {1, 3, 3}};
  for (const Case& c : cases) {
    // The box is plugged in as model 1, with four inputs, and the status then names the model
    // under test. Model 2 has three inputs, so input 3 falls back to 0 and input 2 stays.
    addCurrentBox(1, 0, c.input);
    send(0, status82(12, 0, c.model, 0));
    EXPECT_EQ(currentInput.load(), c.expected) << "model " << c.model << " input " << c.input;
    port.clearBoxes();
  }
}

// The input a follow chose for the box shown, by a press or by a pedal plugged into its jack, is
// applied again by each status of the box, while the window shows another input of it (a restored
// state, say).
TEST_F(DecoderStatusTest, FollowedInputIsAppliedByEveryStatus) {
  struct Case {
    const char* what;
    Report64 follow;
  } cases[] = {
      {"a press", rep(0x81, {{4, 16}, {5, 1}, {8, 1}})},
      {"a jack's new state", rep(0x81, {{4, 4}, {5, 1}, {8, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the whole fixture, since the followed input of the first case would otherwise still
    // be remembered in the second.
    TearDown();
    SetUp();
    addCurrentBox(1, 0, 0);
    send(0, c.follow);
    ASSERT_EQ(currentInput.load(), 1) << "not followed";
    currentInput = 0;
    clock.advance(1000);
    journal().clear();
    // The box says 3, the window shows 0 and the followed input is 1, so the result tells which of
    // them was used. The picture receives the words with the input byte replaced by 1.
    send(0, status82(12, 3, 0x01, 0));
    EXPECT_EQ(currentInput.load(), 1);
    EXPECT_TRUE(journal().has("picture.keep 0C010100 00000000"));
    uint8_t words[8];
    currentStatusWords(words);
    EXPECT_EQ(words[1], 3);  // the stored words keep what the box said
  }
}

TEST_F(DecoderStatusTest, MonitorAndTransformerPagesByModelAndFirmware) {
  addCurrentBox(1, 0);
  win->openMonitor(true);
  setFirmware(2, 7, 0, 0);
  send(0, status82(12, 0, 0x02, 0));
  EXPECT_EQ(pageRequest.load(), -1);
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 110 in 0 v 1"}));
  setFirmware(2, 6, 9, 9);
  send(0, status82(12, 0, 0x02, 0));
  EXPECT_EQ(pageRequest.load(), 0);
  // Cleared so that the next request for page 0 is seen to come from the Transformer check.
  pageRequest = -1;
  win->openMonitor(false);
  win->openTransformer(true);
  send(0, status82(12, 0, 0x01, 0));  // first generation: no Transformer
  EXPECT_EQ(pageRequest.load(), 0);
  journal().clear();
  send(0, status82(11, 0, 0x02, 0));  // extended features
  EXPECT_TRUE(journal().has("tab.enabled 1"));
  EXPECT_TRUE(journal().has("tr.rebuild"));
  EXPECT_TRUE(journal().has("activity.shown 1"));
  EXPECT_EQ(activityModelRequest.load(), 2);
}

TEST_F(DecoderStatusTest, PedalShowsTheSecondWordsValueForChannelFunctions) {
  addCurrentBox(1, 0);
  win->mod1.type = 16;
  send(0, status82(12, 0, 0x01, 0, 0, 0, 127));
  // The second word's last byte, 127, shows as 127/127 = 1 in the pedal's second place. Function
  // type 16 gets this extra line, type 17 below does not.
  EXPECT_EQ(journal().starting("ped."),
            (std::vector<std::string>{"ped.values 1 -1 1", "ped.values -1 1 1"}));
  journal().clear();
  win->mod1.type = 17;
  send(0, status82(12, 0, 0x01, 0, 0, 0, 127));
  EXPECT_EQ(journal().starting("ped."), (std::vector<std::string>{"ped.values 1 -1 1"}));
}

// A box back from an automatic update is owed its factory reset: its first status sends it, once.
TEST_F(DecoderStatusTest, TheResetOwedAfterAnUpdateGoesOnceWithTheBoxsStatus) {
  addCurrentBox(1, 0, 2);
  zd::oweFactoryReset(devicePort().addressOfDevice(0).deviceId);
  send(0, status82(12, 2, 0x01, 0));
  EXPECT_FALSE(zd::factoryResetOwed());
  send(0, status82(12, 2, 0x01, 0));
  // Two statuses, one command: sending the reset clears the debt. It carries the current input, 2.
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 80 in 2 v 1"}));
}

// The reset is owed to the box that came back from the update: its status report, read while
// another box is shown, sends it there, once; the shown box's status sends nothing.
TEST_F(DecoderStatusTest, TheResetOwedAfterAnUpdateGoesToTheBoxWhoseStatusItIs) {
  twoBoxes();
  zd::oweFactoryReset(devicePort().addressOfDevice(1).deviceId);
  send(0, status82(12, 0, 0x01, 0));
  EXPECT_TRUE(port.describeWritten().empty()) << "the shown box was reset";
  send(1, status82(12, 0, 0x11, 0));
  send(1, status82(12, 0, 0x11, 0));
  ASSERT_EQ(port.written().size(), 1u);
  EXPECT_EQ(port.written()[0].device, 1);
  EXPECT_EQ(port.written()[0].code(), uint8_t(CommandCode::FactoryReset));
}

// Before any settings file is read no box is current (-1), so that without follow the first box
// that reports becomes current.
TEST_F(DecoderStatusTest, WithoutFollowTheFirstReportingBoxBecomesCurrent) {
  EXPECT_EQ(highlightedBoxIcon(), -1);
  port.addBox(1, 0);
  port.addBox(1, 1);
  deviceCount = 2;
  appSettings().autoFollow = false;
  // The second box reports first, so index 1 becomes current and its record is 1 x 7 + 1 = 8. The
  // same status already sets up the window for it.
  send(1, status82(12, 0, 0x11, 0x80));
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(currentRecordIndex.load(), 1 * 7 + 1);
  EXPECT_TRUE(journal().has("picture.deviceInfo 0C001180"));
  EXPECT_TRUE(highStatusFlag.load());
}

TEST_F(DecoderStatusTest, FullStatusOfTheCurrentBoxSetsInputsAndFirmware) {
  addCurrentBox(1, 0, 2);
  Report64 r = rep(0x94, {{4, 12},
                          {6, 0x01},
                          {12, 0x01},
                          {14, 0x01},
                          {16, 2},
                          {17, 8},
                          {18, 2},
                          {20, 4},
                          {21, 0x05},
                          {24, 0},
                          {25, 3},
                          {26, 1},
                          {27, 3}});
  decoder->layoutPending = true;
  send(0, r);
  // Both words are little-endian: bytes 12 to 15 give 00010001, and 2, 8, 2, 0 from byte 16 give
  // 00020802.
  EXPECT_TRUE(journal().has("firmware 0 00010001 00020802"));
  // Byte 21 is a mask of the inputs shown, 0x05 for 0 and 2, and the kinds start at byte 24. The
  // layout is set once, for the current input 2, whose kind is 1.
  for (const char* line : {"picture.kind 0 0", "picture.kind 1 3", "picture.kind 2 1",
                           "picture.kind 3 3", "picture.shown 0 1", "picture.shown 1 0",
                           "picture.shown 2 1", "picture.shown 3 0", "layout 1"})
    EXPECT_TRUE(journal().has(line)) << line;
  EXPECT_EQ(journal().starting("layout").size(), 1u);
  EXPECT_FALSE(decoder->layoutPending);
  const auto& rec = recordOf(1, 0);
  const int kinds[] = {0, 3, 1, 3};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(rec.jack(size_t(i))[zd::layout::jack::kInputType], kinds[i]);
}

TEST_F(DecoderStatusTest, FullStatusWalksNoMoreInputsThanTheBoxHas) {
  addCurrentBox(2, 0);  // three inputs
  // A copy, not a reference; otherwise the comparison below would hold the record against itself.
  auto before = recordOf(2, 0);
  send(0,
       rep(0x94, {{4, 12}, {6, 0x02}, {20, 40}, {21, 0xFF}, {24, 5}, {25, 5}, {26, 5}, {27, 5}}));
  // The report claims 40 inputs with every mask bit set, but the model has three. A fourth would
  // overwrite a jack this box does not have.
  EXPECT_EQ(journal().starting("picture.kind").size(), 3u);
  EXPECT_EQ(0, std::memcmp(before.jack(3), recordOf(2, 0).jack(3), zd::layout::jack::kSize));
}

TEST_F(DecoderStatusTest, FirmwareReportPassesItsFirstFourBytesAsHardwareWord) {
  addCurrentBox(1, 0);
  send(0, rep(0xFD, {{1, 0x11}, {2, 0x22}, {3, 0x33}, {4, 2}, {5, 8}, {6, 1}, {7, 0}}));
  // The first word includes the report's own number: FD, 11, 22, 33 read little-endian give
  // 332211FD. The firmware follows from byte 4: 2, 8, 1, 0 gives 00010802.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"firmware 0 332211FD 00010802"}));
}

}  // namespace
}  // namespace zd::test
