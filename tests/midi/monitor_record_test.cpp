// The monitor's message kinds and filter decisions, and the texts of a list row for every kind
// of record, driven through the record decoding the report decoder's words go through.
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "tests/midi/monitor_rig.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/monitor_record.h"

namespace {

// Checks how a MIDI monitor record is decoded, filtered and written out as the texts of a list
// row. Test records are built from plain field values that the rig packs into two words and passes
// to MonitorRecord::fromWords, so packing and decoding are exercised together. One test feeds
// literal words instead, which pins the byte layout without relying on that packing. The filter
// tests share a global mask and an on/off switch kept in the settings, so they run in a fixture
// that restores both. The row tests read neither and need no fixture.
MonitorRecord record(uint8_t status, uint8_t channel, uint16_t v1, uint16_t v2, uint8_t ports = 0,
                     uint8_t actions = 0) {
  return zd::test::monitorRecord(status, channel, v1, v2, ports, actions);
}

// The mask and the switch outlive a test, so both are set before and after each one. Without the
// reset on the way out, the default-mask test would leave every mask bit set and filtering off for
// whatever runs next.
class MonitorFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
  }
  void TearDown() override {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
  }
};

// The low byte of each word comes first. In the third byte, 0xA3, the low four bits give source 3
// and the high four bits give destinations 0x0A. The second word splits into 0x003C, which is 60,
// and 0x8064, whose top bit must survive decoding because the row texts depend on it.
TEST(MonitorRecordTest, WordsUnpackStatusFirst) {
  // Bytes 90 01 A3 28 | 3C 00 64 80 as the box sends them.
  const MonitorRecord r = MonitorRecord::fromWords(0x28A30190u, 0x8064003Cu);
  EXPECT_EQ(r.status, 0x90);
  EXPECT_EQ(r.channel, 1);
  EXPECT_EQ(r.source(), 3);
  EXPECT_EQ(r.destinations(), 0x0A);
  EXPECT_EQ(r.actions, 0x28);
  EXPECT_EQ(r.value1, 60);
  EXPECT_EQ(r.value2, 0x8064);
}

// Status alone settles the kind except for 0x90, where the second value decides: 0 counts as Note
// Off, 1 as Note On. Kind 0 means the record belongs to no filterable kind. The match is on the
// whole status byte, so 0x93 is not taken for a Note On.
TEST_F(MonitorFilterTest, KindTable) {
  struct Case {
    uint8_t status;
    uint16_t value2;
    int kind;
  };
  const Case cases[] = {
      {0xFE, 0, kKindActiveSensing},
      {0xF8, 0, kKindClock},
      {0x80, 64, kKindNoteOff},
      {0x90, 0, kKindNoteOff},  // a Note On of velocity 0
      {0x90, 1, kKindNoteOn},
      {0xB0, 0x8000, kKindControlChange},
      {0xC0, 0, kKindProgramChange},
      {0xA0, 5, kKindAfterTouch},
      {0xD0, 5, kKindChannelPressure},
      {0xE0, 8192, kKindPitchBend},
      {0xF0, 2, kKindSystemExclusive},
      {0xFA, 0, kKindSystemRealtime},
      {0xFB, 0, kKindSystemRealtime},
      {0xFC, 0, kKindSystemRealtime},
      {0xFF, 0, kKindSystemRealtime},
      // Outside the table: never filtered, whatever the record's last bit says.
      {0xF1, 1, 0},
      {0xF9, 1, 0},
      {0xFD, 1, 0},
      {0x00, 1, 0},
      {0x7F, 1, 0},
      {0x93, 1, 0},  // channel bits the box should have cleared
  };
  for (const Case& c : cases) {
    const MonitorRecord r = record(c.status, 1, 60, c.value2);
    // The cast makes a failing status print as a hex number; a bare uint8_t would print as a
    // character.
    EXPECT_EQ(zd::monitorKindOf(r), c.kind) << std::hex << int(c.status);
  }
}

TEST_F(MonitorFilterTest, DefaultMaskHidesSensingClockAndNoteOffWhileOn) {
  // Pins the default as a number, so a change to the constant is noticed here as well as in the
  // records it hides.
  EXPECT_EQ(monitorFilterMask, 7);
  EXPECT_TRUE(zd::monitorFilterHides(record(0xFE, 0, 0, 0)));
  EXPECT_TRUE(zd::monitorFilterHides(record(0xF8, 0, 0, 0)));
  EXPECT_TRUE(zd::monitorFilterHides(record(0x80, 1, 60, 0)));
  EXPECT_TRUE(zd::monitorFilterHides(record(0x90, 1, 60, 0)));
  EXPECT_FALSE(zd::monitorFilterHides(record(0x90, 1, 60, 1)));
  EXPECT_FALSE(zd::monitorFilterHides(record(0xB0, 1, 7, 100)));

  // Records of kind 0 must stay visible even with a full mask, while Control Change, shown under
  // the default, is now hidden.
  monitorFilterMask = -1;  // every bit, even those no kind uses
  EXPECT_FALSE(zd::monitorFilterHides(record(0xFD, 1, 0, 0xFFFF)));
  EXPECT_FALSE(zd::monitorFilterHides(record(0xF4, 1, 0, 1)));
  EXPECT_TRUE(zd::monitorFilterHides(record(0xB0, 1, 7, 100)));

  // The mask still has every bit set here, so a visible Active Sensing record proves that the
  // switch overrides the mask.
  setMonitorFilterOn(false);
  EXPECT_FALSE(appSettings().filterMIDI.load()) << "the switch is the settings value";
  EXPECT_FALSE(zd::monitorFilterHides(record(0xFE, 0, 0, 0)));
}

TEST(MonitorCellsTest, TextsOfEveryKindOfRow) {
  struct Case {
    MonitorRecord r;
    const char* type;
    const char* channel;
    const char* value1;
    const char* value2;
    const char* source;
    const char* action;
  };
  // The ports byte defaults to 0, which reads as source "1"; 0x19 has low bits 9 and reads "10",
  // so numbered sources are shown one higher. Channels above 16 read "ALL". A Control Change with
  // bit 15 set in its second value is the 14 bit form, and the bit is dropped from the text:
  // 0x8000 | 12345 shows 12345. Pitch Bend keeps 14 bits, so 0xFFFF shows 16383. Program Change is
  // not reduced: 300 stays 300. For System Exclusive the first value is the byte count, shown in
  // the action column.
  const Case cases[] = {
      {record(0x80, 1, 60, 64, 0x10), "Note Off", "1", "60", "64", "1", ""},
      {record(0x90, 16, 60, 100, 0x19), "Note On", "16", "60", "100", "10", ""},
      {record(0x90, 2, 60, 0, 0x1C), "Note On (Note Off)", "2", "60", "0", "P1", ""},
      // Notes and controllers are shown modulo 128.
      {record(0x90, 3, 200, 1, 0x1D), "Note On", "3", "72", "1", "P2", ""},
      {record(0xA0, 4, 128 + 5, 9, 0x1E), "Poly Aftertouch", "4", "5", "9", "!", ""},
      {record(0xB0, 5, 7, 100), "Control Change", "5", "7", "100", "1", ""},
      {record(0xB0, 5, 7 + 256, 0x8000 | 12345), "Control Change (14 bit)", "5", "7", "12345", "1",
       ""},
      {record(0xC0, 17, 300, 9), "Program Change", "ALL", "300", "---", "1", ""},
      {record(0xD0, 255, 77, 0), "Channel Aftertouch", "ALL", "77", "0", "1", ""},
      {record(0xE0, 1, 8192, 0xFFFF), "Pitch Bend", "1", "8192", "16383", "1", ""},
      {record(0xF0, 1, 1, 0), "System Exclusive", "---", "---", "---", "1", "1 byte"},
      {record(0xF0, 1, 140, 0), "System Exclusive", "---", "---", "---", "1", "140 bytes"},
      {record(0xF1, 1, 3, 4), "Tempo", "---", "3", "4", "1", ""},
      {record(0xF2, 1, 3, 4), "Song Position", "---", "3", "4", "1", ""},
      {record(0xF3, 1, 3, 4), "Song Select", "---", "3", "4", "1", ""},
      {record(0xF6, 1, 3, 4), "Tune Request", "---", "3", "4", "1", ""},
      {record(0xF8, 1, 3, 4), "SRT - Clock", "---", "---", "---", "1", ""},
      {record(0xFA, 1, 3, 4), "SRT - Start", "---", "---", "---", "1", ""},
      {record(0xFB, 1, 3, 4), "SRT - Continue", "---", "---", "---", "1", ""},
      {record(0xFC, 1, 3, 4), "SRT - Stop", "---", "---", "---", "1", ""},
      {record(0xFD, 3, 1000, 2000), "NRPN", "3", "1000", "2000", "1", ""},
      {record(0xFE, 1, 3, 4), "Active Sensing", "---", "---", "---", "1", ""},
      {record(0xFF, 1, 3, 4), "System Reset", "---", "3", "4", "1", ""},
      {record(0x00, 1, 3, 4), "Invalid Type", "1", "3", "4", "1", ""},
      {record(0xF4, 1, 3, 4), "Unknown", "1", "3", "4", "1", ""},
      {record(0x45, 1, 3, 4), "Unknown", "1", "3", "4", "1", ""},
      // Ports drawn as icons leave the source text empty; the box's actions in their order.
      {record(0xB0, 1, 1, 2, 0x7A, 0xE8), "Control Change", "1", "1", "2", "",
       "Duplicated Transformed Deleted Filtered "},
      {record(0xB0, 1, 1, 2, 0x1B, 0x80), "Control Change", "1", "1", "2", "", "Filtered "},
      {record(0xB0, 1, 1, 2, 0x1F, 0x40), "Control Change", "1", "1", "2", "", "Deleted "},
  };
  for (const Case& c : cases) {
    zd::MonitorCells cells;
    zd::formatMonitorCells(c.r, cells);
    // Several rows share a type text, such as the two "Unknown" ones, so the status is added to
    // tell them apart on failure.
    const std::string what = std::string(c.type) + " status " + std::to_string(c.r.status);
    EXPECT_STREQ(cells.type, c.type) << what;
    EXPECT_STREQ(cells.channel, c.channel) << what;
    EXPECT_STREQ(cells.value1, c.value1) << what;
    EXPECT_STREQ(cells.value2, c.value2) << what;
    EXPECT_STREQ(cells.source, c.source) << what;
    EXPECT_STREQ(cells.action, c.action) << what;
  }
  // Sources 10, 11 and 15 are the ones whose text is empty in the rows above; source 12 has the
  // text "P1" and so no icon.
  EXPECT_EQ(zd::sourceIcon(10), zd::MonitorPortIcon::UsbDevice);
  EXPECT_EQ(zd::sourceIcon(11), zd::MonitorPortIcon::MidiPort);
  EXPECT_EQ(zd::sourceIcon(15), zd::MonitorPortIcon::UsbHost);
  EXPECT_EQ(zd::sourceIcon(12), zd::MonitorPortIcon::None);
}

}  // namespace
