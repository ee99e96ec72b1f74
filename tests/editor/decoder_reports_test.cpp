// What each report of the current box (and the reports taken from any box) does to the views,
// the model and the logs.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/editor/decoder_fixture.h"

namespace zd::test {
namespace {

// Feeds hand-built 64-byte reports to the decoder and checks what they leave behind: the journal's
// lines for calls on the views, bytes in the box's record, and the atomic requests. SetUp makes a
// model 1 box current with input 1 selected, so a report naming another input shows what is kept
// off the page. A page has to be opened before the report that should fill it. Where a test
// compares the whole journal, the order counts and an extra line fails; where it asks with has,
// further lines are allowed.
class DecoderReportsTest : public DecoderTest {
 protected:
  void SetUp() override {
    DecoderTest::SetUp();
    addCurrentBox(1, 0, 1);  // four inputs, input 1 current
    port.clearWritten();
  }
  // Binary mode keeps line ends as they are on disk, so a CRLF can be told from a plain LF. A file
  // that cannot be opened reads as an empty string and shows up as a mismatch with the expected
  // text. Close the decoder's logs first, or buffered text may be missing.
  std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Slots lie eight bytes apart inside the record's header, so slot 2 starts 16 bytes after slot
  // 0. The index is not checked; the Transformer has instances 0 to 2, and a larger index would
  // read whatever follows them.
  const uint8_t* slot(int i) {
    return recordOf(1, 0).header() + zd::layout::header::kTransformerSlots + size_t(i) * 8;
  }
};

TEST_F(DecoderReportsTest, GuardsStopEverything) {
  // Each round breaks exactly one condition: round 0 has the pump off, round 1 the window closed,
  // round 2 a firmware update running. With two broken at once, a guard that no longer works would
  // be hidden by the other.
  for (int guard = 0; guard < 3; ++guard) {
    pumpEnabled = guard != 0;
    windowOpen = guard != 1;
    firmwareUpdateRunning = guard == 2;
    send(0, rep(0x82, {{4, 12}, {6, 1}}));
    send(0, rep(0x8E));
    send(0, rep(0x9A));
  }
  EXPECT_TRUE(journal().lines.empty());
  EXPECT_TRUE(win->tests.rows.empty());
}

TEST_F(DecoderReportsTest, OutputChannelByFirmware) {
  win->openRouting(true);
  setFirmware(2, 6, 0, 1);
  send(0, rep(0x88, {{4, 0x03}}));
  setFirmware(2, 5, 0, 0);
  send(0, rep(0x88, {{4, 0x03}}));
  EXPECT_EQ(journal().starting("GC."),
            (std::vector<std::string>{"GC.value 0.2", "GC.value 0.133333"}));
}

TEST_F(DecoderReportsTest, TransformerSetupSetsSourcesAndChannels) {
  send(0, rep(0x89, {{4, 0x21}, {5, 0x52}}));  // routing page closed: only the picture
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"picture.sourceMask 21", "picture.channel 2"}));
  journal().clear();
  win->openRouting(true);
  setFirmware(2, 6, 0, 1);
  // From 2.6.0.1 the nibbles count from 0: the picture shows the box's channel 3, channel 16
  // stays 16.
  send(0, rep(0x89, {{4, 0x21}, {5, 0x52}, {6, 0}}));
  // A send button that is on has the weight of its mask bit as its value, not 1: 0x21 has bits 0
  // and 5 set, which gives send0 the value 1 and send5 the value 32.
  EXPECT_EQ(journal().starting("send"),
            (std::vector<std::string>{"send0.value 1", "send1.value 0", "send2.value 0",
                                      "send3.value 0", "send4.value 0", "send5.value 32"}));
  // Byte 5 holds two channels, 0x52: the high nibble gives GIC 5/15 = 0.333333 and the low nibble
  // gives GC 2/15 = 0.133333. The picture counts from 1 and so gets 3 for the same low nibble.
  for (const char* line :
       {"UGIC.value 0", "GIC.enabled 0", "GIC.value 0.333333", "GC.value 0.133333"})
    EXPECT_TRUE(journal().has(line)) << line;
  EXPECT_TRUE(journal().has("picture.channel 3"));
  send(0, rep(0x89, {{5, 0x0F}}));
  EXPECT_TRUE(journal().has("picture.channel 16"));
}

TEST_F(DecoderReportsTest, RoutingStateFillsThePage) {
  win->openRouting(true);
  win->openTransformer(true);
  Report64 r = rep(0x90, {{4, 0x05},
                          {5, 0x2F},
                          {6, 0},
                          {7, 1},
                          {8, 127},
                          {9, 0},
                          {10, 1},
                          {11, 2},
                          {12, 3},
                          {20, 0x34},
                          {21, 0x12}});
  send(0, r);
  // The expected values follow from the bytes above. 0x2F splits into 15/15 = 1 for GC and 2/15 =
  // 0.133333 for GIC; 0x05 has bits 0 and 2, so source0 is 1, source1 is 0 and source2 is 4. Bytes
  // 20 and 21 form a little-endian word, 0x1234 = 4660.
  for (const char* line :
       {"GC.value 1", "GIC.value 0.133333", "GIC.enabled 0", "UGIC.value 0", "GT.value 1",
        "loop.value 1", "resolution3 3", "filterWord0 4660", "filterWord5 0", "send2.value 4",
        "source0.value 1", "source2.value 4", "source1.value 0"})
    EXPECT_TRUE(journal().has(line)) << line;
}

TEST_F(DecoderReportsTest, ModelHeaderSetsRoutingToggles) {
  send(0, rep(0x86, {{4, 0x01}, {5, 0x20}}));
  EXPECT_TRUE(journal().lines.empty());
  win->openRouting(true);
  send(0, rep(0x86, {{4, 0x01}, {5, 0x20}}));
  // Byte 4 is the USB mask and byte 5 the DIN mask: 0x01 turns on usb0, 0x20 turns on din5. Unlike
  // the send buttons these toggles take a plain 0 or 1. The zero lines matter too, since a toggle
  // whose bit is clear has to be switched off.
  for (const char* line : {"usb0.value 1", "usbLine0 1", "usb1.value 0", "din5.value 1",
                           "dinLine5 1", "din0.value 0", "usbLine5 0"})
    EXPECT_TRUE(journal().has(line)) << line;
}

TEST_F(DecoderReportsTest, TransformerTransposeStoresTheSlotOnlyWithThePage) {
  send(0, rep(0x8B, {{1, 2}, {4, 0xFF}}));
  // With the page closed the slot keeps its 0x3C and no overlay is requested, although the report
  // names a valid instance.
  EXPECT_EQ(slot(2)[6], 0x3C);
  EXPECT_EQ(transposeOverlayRequest.load(), 0);
  win->openRouting(true);
  win->openTransformer(true);
  win->transformer->instance = 2;
  send(0, rep(0x8B, {{1, 2}, {4, 0xFF}}));
  EXPECT_EQ(slot(2)[6], 0xFF);
  for (const char* line :
       {"GT.value 1", "tr.transpose.value 1", "tr.transposeCheck.value 1", "tr.enable 2 1"})
    EXPECT_TRUE(journal().has(line)) << line;
  journal().clear();
  send(0, rep(0x8B, {{1, 3}, {4, 0x10}}));  // no instance 3
  // An instance past the last one must not reach the slots or the page, but the general transpose
  // display still follows the report: 0x10 is 16, and 16/127 = 0.125984.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"GT.value 0.125984"}));
}

TEST_F(DecoderReportsTest, TransposeDisplayAndRedraw) {
  win->openRouting(true);
  // Byte 4 is the value, 127/127 = 1, and byte 5 ends up as the overlay request.
  send(0, rep(0x0E, {{4, 127}, {5, 1}}));
  EXPECT_TRUE(journal().has("GT.value 1"));
  EXPECT_EQ(transposeOverlayRequest.load(), 1);
  send(0, rep(0x8E));
  EXPECT_TRUE(journal().has("window.invalidate"));
}

// The Transformer page's own three entries take the box's slots (bytes 4..27), then the page
// reloads its controls; without the page nothing happens.
TEST_F(DecoderReportsTest, TransformerStateFillsThePagesOwnEntriesFirst) {
  Report64 r = rep(0x92);
  for (int i = 0; i < 25; ++i) r[size_t(4 + i)] = uint8_t(0xA0 + i);  // byte 28 is not a slot
  send(0, r);
  EXPECT_TRUE(journal().lines.empty());
  win->openTransformer(true);
  send(0, r);
  // The 24 bytes are three slots of eight and end with B7; the B8 from byte 28 must not appear.
  // Comparing the whole list also fixes the order: a reload placed before the copy would show the
  // old slots.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{
                                 "tr.ownSlots A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7",
                                 "tr.loadInstance"}));
}

TEST_F(DecoderReportsTest, InputConfigOfAnotherInputChangesModelAndPictureOnly) {
  Report64 r = rep(0x9E, {{1, 3}, {54, 2}, {60, 1}});
  send(0, r);
  EXPECT_EQ(recordOf(1, 0).jack(3)[zd::layout::jack::kInputType], 2);
  // Byte 1 names input 3 while input 1 is current. The exact list proves that no layout or apply
  // call reaches the page, which would then show another input's settings.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"picture.kind 3 2", "picture.shown 3 1"}));
}

TEST_F(DecoderReportsTest, InputConfigOfTheCurrentInputFillsThePage) {
  struct Case {
    int kind;
    const char* apply;
  } cases[] = {{6, "applyTripleSwitch"}, {7, "applyTriplePedal"}, {1, "applyInput 1 first AA"}};
  for (const Case& c : cases) {
    journal().clear();
    // Set again in each round, because the report clears it and a later round would otherwise pass
    // without having cleared anything.
    decoder->layoutPending = true;
    // The polarity lines depend on the kind in the chooser, not on the one in the report: the last
    // case reports kind 1, yet the chooser holds 2 and the polarity still flashes. Further down
    // the chooser holds 1 and those lines stay away.
    win->kindChooser.value = 2.0f / 127.0f;
    send(0, rep(0x9E, {{1, 1}, {4, 0xAA}, {53, 1}, {54, c.kind}, {56, 3}, {58, 0x04}}));
    EXPECT_FALSE(decoder->layoutPending);
    for (const std::string& line :
         {std::string("layout ") + std::to_string(c.kind), std::string("auto.value 1"),
          std::string("polr.flash 00000000"), std::string("polr.opacity"),
          std::string("swap.value 4"), std::string(c.apply)})
      EXPECT_TRUE(journal().has(line)) << line;
  }
  journal().clear();
  win->kindChooser.value = 1.0f / 127.0f;  // sustain pedal: no polarity
  send(0, rep(0x9E, {{1, 1}, {54, 1}, {56, 1}}));
  EXPECT_TRUE(journal().starting("polr").empty());
}

TEST_F(DecoderReportsTest, JackPartOfTheCurrentInput) {
  // Input 0 is not the current one, so this part leaves no line; the next report, for input 1, is
  // applied from byte 4 on.
  send(0, rep(0x80, {{1, 0}, {4, 0x11}}));
  send(0, rep(0x80, {{1, 1}, {4, 0x22}}));
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"applyInput 9 first 22"}));
}

// The buttons take a box's messages once that box is current: a box the window does not follow
// leaves them as they are; a followed one fills them, each message cut to eleven bytes.
TEST_F(DecoderReportsTest, SysExMessagesOfTheCurrentBoxCutToEleven) {
  // Three entries of twelve bytes, a length and up to eleven data bytes, start at 4, 16 and 28.
  // The lengths are 0, 3 and 200, so the test covers an empty message, a short one and one cut to
  // bytes 29 to 39. Without the cut, 200 would run past the end of the 64-byte report.
  Report64 r = rep(0xA1, {{4, 0}, {16, 3}, {17, 0xF0}, {18, 0x01}, {19, 0xF7}, {28, 200}});
  for (int i = 0; i < 11; ++i) r[size_t(29 + i)] = uint8_t(i);
  port.addBox(1, 1);
  deviceCount = 2;
  appSettings().autoFollow = false;
  send(1, r);
  EXPECT_TRUE(journal().starting("sysex").empty());
  appSettings().autoFollow = true;
  send(1, r);
  // The report that moves the window to box 1 also fills the buttons; no second report is needed.
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(journal().starting("sysex"),
            (std::vector<std::string>{"sysex1 0 ", "sysex2 3 F001F7",
                                      "sysex3 11 000102030405060708090A"}));
}

TEST_F(DecoderReportsTest, MidiActivityLamps) {
  win->openRouting(true);
  send(0, rep(0x87, {{4, 0x11}, {5, 0x02}}));
  // Three bits are set, 0 and 4 in byte 4 and 1 in byte 5, and three pairs of flashes come out.
  // The activity lamp takes a different colour in each pair.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{
                                 "activity.dinIn.flash 00FF00FF", "routing.dinIn.flash 00FF00FF",
                                 "activity.dinIn.flash D9D9D9FF", "filter.dinIn.flash 00000000",
                                 "activity.dinIn.flash FF0000FF", "routing.dinIn.flash 00FF00FF"}));
}

TEST_F(DecoderReportsTest, MidiActivityOfTheTransformer) {
  win->openTransformer(true);
  // Four inputs and DIN ports: sources 4 and 5.
  uint8_t words[8] = {12, 0, 0x08, 0, 0, 0, 0, 0};
  setCurrentStatusWords(words);
  send(0, rep(0x87, {{1, 0x02}, {2, 0x05}}));
  // Byte 2 holds the instances hit from source 4 and is handled first: 0x05 gives instances 0 and
  // 2. Byte 1 holds those of source 5: 0x02 gives instance 1. The tab flashes once per hit, not
  // once per report.
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{
                "tab.flash FFB700FF", "source4.flash FFB700FF", "tr.flashInstance 0 FFB700FF",
                "tab.flash FFB700FF", "source4.flash FFB700FF", "tr.flashInstance 2 FFB700FF",
                "tab.flash FFB700FF", "source5.flash FFB700FF", "tr.flashInstance 1 FFB700FF"}));
  // Four inputs without DIN ports have no source 5: its button is skipped, the rest flashes.
  journal().lines.clear();
  words[2] = 0x01;
  setCurrentStatusWords(words);
  send(0, rep(0x87, {{1, 0x02}}));
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"tab.flash FFB700FF", "tr.flashInstance 1 FFB700FF"}));
}

TEST_F(DecoderReportsTest, MonitorRecordsAtMostSeven) {
  port.addBox(1, 1);
  deviceCount = 2;
  // The report claims nine records, but eight-byte records starting at byte 4 fit seven times: 4 +
  // 7 x 8 = 60, and an eighth would end at byte 68 of 64. The count therefore has to be limited
  // before the loop reads.
  Report64 r = rep(0x99, {{2, 9}});
  for (int i = 0; i < 7; ++i) r[size_t(4 + 8 * i)] = uint8_t(0x90 + i);
  send(1, r);
  EXPECT_TRUE(journal().lines.empty());
  win->openMonitor(true);
  send(1, r);
  const auto lines = journal().starting("monitor");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], "monitor 00000096 00000000");
  // Box 1 sent the records while box 0 is shown. The monitor takes them from either box, and they
  // do not make the window follow.
  EXPECT_EQ(highlightedBoxIcon(), 0);
}

TEST_F(DecoderReportsTest, TestResultsStopAtFortyRows) {
  for (int i = 0; i < 41; ++i) send(0, rep(0x9A, {{4, i}}));
  EXPECT_EQ(win->tests.rows.size(), 40u);
  // Results 0 to 39 fill the rows; the 41st, number 40, is neither added nor written over the last
  // row, yet it still causes a redraw.
  EXPECT_EQ(win->tests.rows[39][0], 39);
  EXPECT_EQ(journal().starting("tests.redraw").size(), 41u);
}

TEST_F(DecoderReportsTest, TestLogOnlyWhileTestLoggingIsOn) {
  Report64 text = rep(0x85);
  std::memcpy(text.data() + 4, "hello", 5);
  // Item 9 logs the little-endian word at byte 8 as decimal text: 0x39, 0x30 is 0x3039 = 12345.
  Report64 item9 = rep(0x81, {{4, 9}, {8, 0x39}, {9, 0x30}});
  send(0, text);
  send(0, item9);
  const std::string path = temp.str() + "/data/Velmoor/data_log.txt";
  // With logging off the file is not even created, so an empty one would fail here.
  EXPECT_FALSE(std::filesystem::exists(path));
  decoder->testLogging = true;
  send(0, text);
  send(0, item9);
  decoder->closeLogs();
  EXPECT_EQ(readFile(path), "hello\r\n12345\r\n");
}

TEST_F(DecoderReportsTest, DataLogWritesThirtyValuesPerReportIntoOneFile) {
  std::filesystem::create_directories(temp.path() / "Desktop");
  const std::string path = temp.str() + "/Desktop/ZD_DATA.csv";
  // The first report of an editor replaces an earlier file, so "old" must be gone. Later reports
  // add to the new one.
  temp.write("Desktop/ZD_DATA.csv", "old\n");
  Report64 r = rep(0x97);
  // Bytes 4 to 63 hold thirty 16-bit values. All bits set must read as 65535, which a signed
  // reading would turn into -1.
  for (int i = 4; i < 64; ++i) r[size_t(i)] = 0xFF;
  port.addBox(1, 1);
  deviceCount = 2;
  send(1, r);
  send(1, r);
  EXPECT_EQ(highlightedBoxIcon(), 0);
  decoder->closeLogs();
  std::string expected;
  for (int i = 0; i < 60; ++i) expected += "65535\n";
  EXPECT_EQ(readFile(path), expected);
}

// Without a desktop folder the values go to the data folder instead of being lost, and the log
// says where.
TEST_F(DecoderReportsTest, DataLogWithoutADesktopGoesToTheDataFolder) {
  send(0, rep(0x97, {{4, 5}}));
  decoder->closeLogs();
  const std::string path = temp.str() + "/data/Velmoor/ZD_DATA.csv";
  std::string expected = "5\n";
  for (int i = 1; i < 30; ++i) expected += "0\n";
  EXPECT_EQ(readFile(path), expected);
  EXPECT_NE(readFile(temp.str() + "/data/Velmoor/ZDK_log.txt")
                .find("No desktop folder, the data log is written to " + path + "\n"),
            std::string::npos);
  // The decoder must fall back without creating the folder itself.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Desktop"));
}

TEST_F(DecoderReportsTest, DataLogGoesOnInTheSameFileAfterTheWindowWasClosed) {
  std::filesystem::create_directories(temp.path() / "Desktop");
  const std::string path = temp.str() + "/Desktop/ZD_DATA.csv";
  Report64 r = rep(0x97, {{4, 7}});
  send(0, r);
  decoder->closeLogs();  // the window closes and opens again; the editor object stays
  send(0, r);
  decoder->closeLogs();
  std::string expected;
  // Values 0 and 30 are the first of each report, hence the 7 there. Had the second opening
  // emptied the file, just thirty lines would be left.
  for (int i = 0; i < 60; ++i) expected += i % 30 == 0 ? "7\n" : "0\n";
  EXPECT_EQ(readFile(path), expected);
}

TEST_F(DecoderReportsTest, LevelsOfTheCurrentInput) {
  Report64 r = rep(0x81, {{1, 1}, {2, 7}});
  putFloat(r, 4, 1.5f);
  putFloat(r, 8, 0.0f);
  putFloat(r, 12, -0.2f);
  send(0, r);
  // Levels are limited to 0..1 before they are shown: 1.5 becomes 1 and -0.2 becomes 0. The level
  // of exactly 0 at byte 8 leaves no line for min2 or the curve.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"hht.value 1", "max2.activity 0 0"}));
  journal().clear();
  putFloat(r, 8, 0.25f);
  // Not a number: this level is dropped, so hht gets no line, while the other two are still shown.
  putFloat(r, 4, std::nanf(""));
  send(0, r);
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"min2.activity 0.25 0", "curve.live 0.25",
                                                       "max2.activity 0 0"}));
}

TEST_F(DecoderReportsTest, InputStateItems) {
  // Byte 4 selects the item and the value starts at byte 8. The calibration limits are 10-bit
  // readings over 1023: 0x0200 is 512 and gives 0.500489, 0x03FF gives 1. The live position makes
  // 0.512 of the same 512, so it has a scale of its own.
  struct Case {
    const char* what;
    Report64 report;
    // The complete journal in order; the empty list of the last case means that an unknown item is
    // ignored.
    std::vector<std::string> lines;
  } cases[] = {
      {"type of the current input",
       rep(0x81, {{1, 1}, {4, 0}, {5, 1}, {8, 3}}),
       {"picture.kind 1 3", "layout 3"}},
      {"type of another input", rep(0x81, {{1, 2}, {4, 0}, {5, 2}, {8, 3}}), {"picture.kind 2 3"}},
      {"calibration low", rep(0x81, {{4, 2}, {8, 0x00}, {9, 0x02}}), {"range.low 0.500489"}},
      {"calibration high", rep(0x81, {{4, 3}, {8, 0xFF}, {9, 0x03}}), {"range.high 1"}},
      {"live position", rep(0x81, {{4, 10}, {7, 23}, {8, 0x00}, {9, 0x02}}), {"range.live 0.512"}},
      {"sensing", rep(0x81, {{4, 11}, {8, 1}}), {"auto.value 1"}},
      {"channel", rep(0x81, {{4, 13}, {8, 16}}), {"picture.channel 16"}},
      {"raw readings",
       rep(0x81, {{4, 18}, {5, 3}, {8, 10}, {10, 20}}),
       {"autoIndicator.indicator", "picture.raw 3 10 20"}},
      {"second switch",
       rep(0x81, {{4, 17}, {5, 1}, {8, 1}}),
       {"ped.live -1 1", "picture.values 1 -1 1 0 0"}},
      {"unknown item", rep(0x81, {{4, 0x42}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal().clear();
    send(0, c.report);
    EXPECT_EQ(journal().lines, c.lines);
  }
}

TEST_F(DecoderReportsTest, CalibrationLimitsGoThroughTheModelMirror) {
  send(0, rep(0x81, {{4, 2}, {8, 0x00}, {9, 0x02}}));
  const uint8_t* part = model->currentPart();
  ASSERT_NE(part, nullptr);
  // The record keeps the raw reading 512, while the range view receives it as a fraction.
  EXPECT_EQ(zd::le::get16(part + zd::layout::part::kCalibrationLow), 512);
}

TEST_F(DecoderReportsTest, JackStateOfTheCurrentInput) {
  // Calibration is on and the meter holds a level beforehand, so that the unplugged jack (byte 8 =
  // 0) visibly ends both.
  win->calibrate.value = 1.0f;
  pendingMeterLevel = 0.5f;
  send(0, rep(0x81, {{4, 4}, {5, 1}, {8, 0}}));
  EXPECT_EQ(calibrationRequest.load(), -1);
  EXPECT_EQ(pendingMeterLevel.load(), 0.0f);
  EXPECT_EQ(activationOverlayRequest.load(), 1);
  for (const char* line :
       {"picture.shown 1 0", "calibrate.value 0", "calibrate.enabled 0", "panel.shaded 1"})
    EXPECT_TRUE(journal().has(line)) << line;
}

TEST_F(DecoderReportsTest, ChannelReachesThePedalByFunctionAndFirmware) {
  win->mod1.type = 16;
  win->mod2.type = 20;
  setFirmware(2, 8, 0, 0);
  send(0, rep(0x81, {{4, 13}, {8, 4}}));
  setFirmware(2, 7, 0, 0);
  win->mod2.type = 1;
  send(0, rep(0x81, {{4, 13}, {8, 4}}));
  // Channel 4 is passed as the number to ped.texts in the first send. In the second it becomes a
  // position counted from 1: (4 - 1)/15 = 0.2.
  EXPECT_EQ(journal().starting("ped."),
            (std::vector<std::string>{"ped.texts 4 4 0", "ped.values 0.2 -1 0"}));
}

TEST_F(DecoderReportsTest, TransformerItems) {
  send(0, rep(0x81, {{4, 20}, {5, 1}, {6, 1}, {8, 0}}));  // no page: only the tab flashes
  EXPECT_EQ(slot(1)[7], 0x7F);
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"tab.flash 00FF00FF"}));
  win->openTransformer(true);
  win->transformer->instance = 1;
  win->transformer->velocityOpt.value = 1.0f;
  journal().clear();
  send(0, rep(0x81, {{4, 20}, {5, 1}, {6, 1}, {8, 0}}));
  // Bit 7 is the check mark and the low seven bits are the value. The reported 0 ends up as 1, so
  // the slot holds 0x81 and the control shows 1/127 = 0.00787402.
  EXPECT_EQ(slot(1)[7], 0x81);
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"tab.flash 00FF00FF", "tr.velocity.value 0.00787402",
                                      "tr.velocityCheck.value 1", "tr.enable 1 1",
                                      "source1.flash 00FF00FF", "tr.flashInstance 1 00FF00FF",
                                      "tr.velocity.tint 00FF00FF", "tr.velocity.indicator"}));
  send(0, rep(0x81, {{4, 21}, {5, 0}, {6, 0}, {8, 16}}));
  // Item 21 works the same way on byte 5 of the slot: 16 with bit 7 set is 0x90.
  EXPECT_EQ(slot(0)[5], 0x90);
  journal().clear();
  send(0, rep(0x81, {{4, 19}, {5, 2}, {6, 2}, {8, 1}}));
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"tab.flash 00FF00FF", "tr.enable 2 1",
                                      "source2.flash 00FF00FF", "tr.flashInstance 2 00FF00FF"}));
  journal().clear();
  // Byte 5 is the source and byte 6 the instance. Source 6 and, in the next report, instance 3 are
  // one past the last valid number; the range check has to come before the first flash, as not
  // even the tab may react.
  send(0, rep(0x81, {{4, 19}, {5, 6}, {6, 0}}));
  send(0, rep(0x81, {{4, 20}, {5, 0}, {6, 3}}));
  EXPECT_TRUE(journal().lines.empty());
}

// Byte 1 of this record combines input and switch as 2 x input + switch: 2 is the first switch of
// input 1, 3 its second. Each part of the test sets the function type first, because that decides
// how the value is read and what flashes.
TEST_F(DecoderReportsTest, LegacyRecordsShowValuesAndFlash) {
  setFirmware(2, 6, 0, 7);
  // PitchBend: bytes 2..3 = 20000 is above full scale and shows 0.
  win->mod1.type = 4;
  send(0, rep(0x02, {{1, 2}, {2, 0x20}, {3, 0x4E}, {4, 0x02}}));
  EXPECT_TRUE(journal().has("ped.values 0 -1 1"));
  EXPECT_TRUE(journal().has("level 0"));
  // Flags 0x03 on 2.6.0.7: no flash, jack state 0, never selects.
  journal().clear();
  win->mod1.type = 14;
  send(0, rep(0x02, {{1, 2}, {2, 127}, {4, 0x03}}));
  EXPECT_TRUE(journal().starting("key").empty());
  EXPECT_TRUE(journal().has("picture.values 1 1 -1 0 1"));
  EXPECT_EQ(currentInput.load(), 1);
  // Key stroke on the current input flashes key 1; on its second switch key 3, the key icon
  // that a Key Stroke shows there.
  journal().clear();
  send(0, rep(0x02, {{1, 2}, {2, 127}, {4, 0x04}}));
  EXPECT_TRUE(journal().has("key1.flash 00000000"));
  win->mod2.type = 14;
  journal().clear();
  send(0, rep(0x02, {{1, 3}, {2, 127}, {4, 0x04}}));
  EXPECT_EQ(journal().starting("key"), (std::vector<std::string>{"key3.flash 00000000"}));
  // Dual CC on the second sub-input restarts the 'max2' indicator.
  journal().clear();
  win->mod2.type = 9;
  win->field(InputField::Min2).value = 0.0f;
  send(0, rep(0x02, {{1, 3}, {2, 100}, {4, 0x04}}));
  EXPECT_TRUE(journal().has("max2.indicator"));
  // The value is kept as it came, not scaled to 0..1.
  EXPECT_EQ(decoder->lastLegacyValue, 100);
}

TEST_F(DecoderReportsTest, LegacyChannelJumpPicksTheNearerLimit) {
  setFirmware(2, 6, 2, 0);
  win->mod1.type = 20;
  win->mod2.type = 20;
  win->field(InputField::Min1).value = 0.0f;
  win->field(InputField::Max1).value = 1.0f;
  win->field(InputField::Chan).value = 0.4f;
  send(0, rep(0x02, {{1, 2}, {2, 120}, {4, 0x02}}));
  EXPECT_EQ(journal().starting("ped.slot"),
            (std::vector<std::string>{"ped.slot 1 0.4", "ped.slot 0 0.4"}));
  // 120/127 is about 0.94, nearer to Max1 at 1 than to Min1 at 0, so the picture gets the full 1
  // instead of the position itself.
  EXPECT_TRUE(journal().has("picture.values 1 1 -1 0 1"));
}

}  // namespace
}  // namespace zd::test
