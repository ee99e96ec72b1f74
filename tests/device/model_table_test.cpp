/*
 * Pins the byte layout of the persisted model table, the defaults written into it, and the
 * operations that change it. Plain layout checks build their own records, while the rest work on
 * the table of the fixture's model. Those tests write a marker value at a chosen offset, call one
 * operation, then check both the bytes it must change and the bytes it must leave alone. Records
 * are addressed by model and unit, flattened to model * 7 + unit, and the current box decides
 * which record the selection calls act on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/model_layout.h"
#include "tests/support/model_fixture.h"

using namespace zd::layout;

namespace {

// Writes the separator before each byte except the first, so the text can be compared with a
// literal that has no trailing blank. Four characters are just enough for a blank, two digits and
// the terminator.
std::string hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
    s += b;
  }
  return s;
}

// The numbers fit together: 16 header bytes plus a 52-byte model header put jack 0 at 68, and
// eight jacks of 200 bytes end at 68 + 1600 = 1668, where the live area starts. A jack is 8 header
// bytes and four 48-byte parts, so part 3 starts at 8 + 3 * 48 = 152. The table is 112 records of
// 1796 bytes with nothing between them, so moving any of these offsets changes how stored data is
// read.
TEST(ModelLayout, SizesAndOffsetsOfThePersistedLayout) {
  EXPECT_EQ(sizeof(DeviceModelRecord), 1796u);
  EXPECT_EQ(sizeof(DeviceModelTable), 201152u);
  EXPECT_EQ(record::kHeader, 16u);
  EXPECT_EQ(record::jackOffset(0), 68u);
  EXPECT_EQ(record::jackOffset(7), 68u + 7 * 200);
  EXPECT_EQ(record::kLive, 1668u);
  EXPECT_EQ(jack::partOffset(3), 152u);
  DeviceModelTable table;
  EXPECT_EQ(table.records[5].bytes - table.data(), 5 * 1796);
}

// Bytes 44 to 67 are the last 24 of the model header, three equal slots of eight bytes. Everything
// else in a newly built record must be zero.
TEST(ModelLayout, LoadTimeRecordHasOnlyTheTransformerSlots) {
  DeviceModelRecord r;
  for (size_t i = 0; i < record::kSize; ++i) {
    if (i >= 44 && i < 68) continue;
    ASSERT_EQ(r.bytes[i], 0) << i;
  }
  EXPECT_EQ(hex(r.bytes + 44, 24),
            "FF FF FF 00 00 01 3C 7F FF FF FF 00 00 01 3C 7F FF FF FF 00 00 01 3C 7F");
}

// Types past the end of the mapping, such as 255, fall back to part 0, so an arbitrary byte in a
// jack header still selects a valid part.
TEST(ModelLayout, PartOfInputType) {
  const int expected[] = {0, 1, 2, 3, 0, 0, 3, 1, 0, 0};
  for (int t = 0; t < 10; ++t) EXPECT_EQ(partIndexOfInputType(t), expected[t]) << t;
  EXPECT_EQ(partIndexOfInputType(255), 0);
}

class ModelTable : public zd::test::ModelFixture {};

TEST_F(ModelTable, FillGivesEveryRecordItsStatusHeaderAndJackHeaders) {
  for (int r = 0; r < kRecordCount; ++r) {
    SCOPED_TRACE(r);
    const DeviceModelRecord& rec = model->table().records[r];
    // Undoes the flat index. Record 23 is model 3, unit 2, and its byte 2 holds the model in the
    // low half and the unit in the high half: 3 + 16 * 2 = 0x23.
    const int m = r / 7, u = r % 7;
    EXPECT_EQ(rec.bytes[2], m + 16 * u);
    EXPECT_EQ(rec.bytes[5], 0);
    EXPECT_EQ(rec.bytes[7], 1);
    EXPECT_EQ(hex(rec.bytes + 8, 8), "00 00 00 00 01 00 00 00");
    const bool xn4 = m == 8 || m == 10;
    EXPECT_EQ(rec.header()[0], xn4 ? 0x1F : 0x0F);
    EXPECT_EQ(rec.header()[1], xn4 ? 0x2F : 0x17);
    for (size_t j = 0; j < 8; ++j) {
      EXPECT_EQ(rec.jack(j)[1], 1);
      EXPECT_EQ(rec.jack(j)[2], 0);
    }
  }
  EXPECT_EQ(recordOf(3, 2).bytes[2], 0x23);
}

TEST_F(ModelTable, GoldenPartsOfTheDefaults) {
  struct Golden {
    int model, jack, part;
    const char* bytes;
  };
  const Golden goldens[] = {
      {0, 0, 0,
       "04 01 01 07 00 00 01 01 00 00 91 48 FF FF A1 50 CD 4C CD 4C 33 B3 33 B3 0A 00 64 00 E3 03 "
       "B6 03 00 00 00 00 FF 00 00 00 00 40 00 00 00 00 00 00"},
      {0, 1, 1,
       "04 02 02 40 43 40 01 01 00 00 91 48 FF FF A1 50 02 42 01 40 00 00 FF FF 00 00 64 00 00 04 "
       "B6 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {10, 2, 2,
       "04 0A 03 04 00 01 0A 01 00 00 B1 58 FF FF 12 89 CD 4C CD 4C 33 B3 33 B3 A0 00 FA 00 D0 16 "
       "00 02 00 00 00 00 00 00 00 00 00 40 00 00 00 00 00 00"},
      // Jack 3 keeps the extras' minimum and maximum, with the table's threshold and peak.
      {11, 3, 3,
       "04 04 04 01 02 C0 01 01 00 00 91 48 FF FF A1 50 04 03 01 40 00 00 FF FF 00 00 00 00 E9 01 "
       "E9 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const Golden& g : goldens) {
    SCOPED_TRACE(testing::Message() << "model " << g.model << " jack " << g.jack);
    // Compares a whole 48-byte part. The rows use a different jack and part each, so a value
    // written to the wrong slot shows up as well as a wrong value.
    EXPECT_EQ(hex(recordOf(g.model, 4).part(size_t(g.jack), size_t(g.part)), 48), g.bytes);
  }
}

TEST_F(ModelTable, JackDefaultsOfAV2Model) {
  const DeviceModelRecord& r = recordOf(11, 0);
  // Two-byte fields are read low byte first. The pair at offsets 10 and 14 is the minimum and
  // maximum: the bytes B1 58 read as 0x58B1, which is 22705.
  EXPECT_EQ(zd::le::get16(r.part(1, 0) + 24), 160);
  EXPECT_EQ(zd::le::get16(r.part(1, 0) + 28), 15920);
  EXPECT_EQ(zd::le::get16(r.part(1, 2) + 28), 5840);
  EXPECT_EQ(zd::le::get16(r.part(1, 1) + 26), 100);
  EXPECT_EQ(zd::le::get16(r.part(1, 1) + 30), 950);
  EXPECT_EQ(zd::le::get16(r.part(2, 2) + 10), 22705);
  EXPECT_EQ(zd::le::get16(r.part(2, 2) + 14), 35090);
  // Jacks 4..7 get only the table: part 0 of jack 4 keeps 0 and 65535.
  EXPECT_EQ(zd::le::get16(r.part(4, 0) + 10), 0);
  EXPECT_EQ(zd::le::get16(r.part(4, 0) + 14), 65535);
  EXPECT_EQ(r.part(4, 0)[1], 5);
}

TEST_F(ModelTable, JackDefaultsOfJack5TouchNothingElse) {
  DeviceModelRecord rec;
  // A non-zero fill exposes stray writes of zero too. Only the four parts of jack 5, bytes 1076 to
  // 1267, may differ afterwards; its own 8-byte header must survive.
  std::memset(rec.bytes, 0xAB, sizeof rec.bytes);
  jackRecordDefaults(rec.jack(5), 5, 0);
  for (size_t i = 0; i < record::kSize; ++i) {
    const bool inJackParts = i >= record::jackOffset(5) + 8 && i < record::jackOffset(6);
    if (!inJackParts) {
      ASSERT_EQ(rec.bytes[i], 0xAB) << i;
    }
  }
}

TEST_F(ModelTable, ResetModelRecordKeepsStatusByteJacks4To7AndHardware) {
  DeviceModelRecord& r = recordOf(10, 3);
  r.bytes[0] = 12;
  r.bytes[1] = 2;
  r.bytes[5] = 0x1F;
  zd::le::put32(r.bytes + 8, 0xCAFEF00D);
  r.jack(1)[3] = 9;      // a header byte other than 1 and 2
  r.part(0, 0)[3] = 99;  // changed part bytes come back
  r.part(5, 0)[3] = 77;  // jack 5 stays
  r.live(6)[1] = 5;
  r.header()[0] = 0;
  model->resetModelRecord(10, 3);
  EXPECT_EQ(r.bytes[0], 12);
  EXPECT_EQ(r.bytes[1], 2);
  EXPECT_EQ(r.bytes[2], 10 + 48);
  EXPECT_EQ(r.bytes[5], 0);
  EXPECT_EQ(zd::le::get32(r.bytes + 8), 0xCAFEF00Du);
  EXPECT_EQ(r.jack(1)[3], 9);
  EXPECT_EQ(r.part(0, 0)[3], 7);
  EXPECT_EQ(r.part(5, 0)[3], 77);
  EXPECT_EQ(r.live(6)[1], 0);
  EXPECT_EQ(r.header()[0], 0x1F);
  model->resetModelRecord(16, 0);  // out of range: nothing
  // The unit needs its own range check: 0 * 7 + 7 is a valid flat index, but it belongs to model
  // 1, unit 0.
  model->resetModelRecord(0, 7);
}

TEST_F(ModelTable, SelectCurrentJackFollowsTheInputType) {
  addCurrentBox(1, 0, 2);
  DeviceModelRecord& r = recordOf(1, 0);
  struct Row {
    int type, part;
  };
  // The type is written straight into the jack header, so the part changes only when the selection
  // is run again. The guard ends with each pass, before the next selection call.
  for (Row row : {Row{7, 1}, Row{5, 0}, Row{6, 3}, Row{2, 2}, Row{200, 0}}) {
    r.jack(2)[2] = uint8_t(row.type);
    model->selectCurrentJack();
    auto guard = model->lock();
    EXPECT_EQ(model->currentRecord(), &r);
    EXPECT_EQ(model->currentJack(), r.jack(2));
    EXPECT_EQ(model->currentPart(), r.part(2, size_t(row.part))) << row.type;
  }
  EXPECT_EQ(r.bytes[1], 2);
  EXPECT_EQ(currentRecordIndex.load(), 7);
  // An input the box does not have selects the record but no jack.
  currentInput = 5;
  model->selectCurrentJack();
  {
    auto guard = model->lock();
    EXPECT_EQ(model->currentRecord(), &r);
    EXPECT_EQ(model->currentJack(), nullptr);
  }
  // The failed selection leaves the last valid input, 2, in byte 1 instead of storing 5.
  EXPECT_EQ(r.bytes[1], 2);
  chooseCurrentDevice(-1);
  model->selectCurrentJack();
  auto guard = model->lock();
  EXPECT_EQ(model->currentRecord(), nullptr);
  EXPECT_EQ(model->currentPart(), nullptr);
}

TEST_F(ModelTable, SetJackInputTypeAndFirmwareInfo) {
  addCurrentBox(2, 1, 1);
  model->setJackInputType(1, 7);
  model->setJackInputType(9, 3);  // no such jack
  DeviceModelRecord& r = recordOf(2, 1);
  EXPECT_EQ(r.jack(1)[2], 7);
  {
    // The current part has already moved to part 1 for type 7, with no call to selectCurrentJack
    // in between.
    auto guard = model->lock();
    EXPECT_EQ(model->currentPart(), r.part(1, 1));
  }
  model->storeFirmwareInfo(0x11223344, FirmwareVersion{2, 8, 1, 0}.packed());
  EXPECT_EQ(hex(r.bytes + 8, 8), "44 33 22 11 02 08 01 00");
  // Valid indexes end at 111, so the zeros passed next must not reach the record stored above.
  currentRecordIndex = 200;  // a bad index stores nothing
  model->storeFirmwareInfo(0, 0);
  EXPECT_EQ(hex(r.bytes + 8, 8), "44 33 22 11 02 08 01 00");
}

TEST_F(ModelTable, ResetInputRestoresTheJackAndPushesTheBox) {
  addCurrentBox(1, 0, 1);
  DeviceModelRecord& r = recordOf(1, 0);
  // Each byte set here differs from its default, so the checks below cannot pass unless the reset
  // really rewrote it.
  r.bytes[5] = 0x02;
  r.jack(1)[1] = 0;
  r.jack(1)[2] = 3;
  r.part(1, 0)[3] = 50;
  r.live(1)[2] = 9;
  model->resetInput(devicePort().addressOfDevice(0), 1, 1);
  EXPECT_EQ(r.jack(1)[1], 1);
  EXPECT_EQ(r.jack(1)[2], 0);
  EXPECT_EQ(r.part(1, 0)[3], 7);
  EXPECT_EQ(r.live(1)[2], 0);
  EXPECT_FALSE(port.written().empty());
  EXPECT_EQ(port.written().front().describe(), "cmd 78 in 2 v 1");
  // Emptying the log first makes the final check cover only the two refused calls.
  port.clearWritten();
  model->resetInput(devicePort().addressOfDevice(3), 0, 1);  // no such box
  model->resetInput(devicePort().addressOfDevice(0), 8, 1);  // no such jack
  EXPECT_TRUE(port.written().empty());
}

std::vector<uint8_t> snapshotArea(size_t size, uint8_t fill) {
  std::vector<uint8_t> area(size, fill);
  // The first eight bytes count up from 0x10, so each status byte found in a record shows which
  // position of the image it came from.
  for (size_t i = 0; i < 8; ++i) area[i] = uint8_t(0x10 + i);
  return area;
}

TEST_F(ModelTable, SnapshotCopyByFamily) {
  addCurrentBox(2, 0);
  DeviceModelRecord& r = recordOf(2, 0);
  r.bytes[5] = 0x03;
  r.bytes[6] = 0x05;  // Transformer sources
  r.bytes[7] = 0x90;  // input channel 10, output channel 1
  // The size is 8 status bytes, the 52-byte model header and three jacks: 8 + 52 + 600 = 660. The
  // family with one jack needs 8 + 52 + 200 = 260.
  std::vector<uint8_t> area = snapshotArea(660, 0x33);
  area[7] = 68;    // the box's second status word: output channel 9 scaled to 0..127
  area[8] = 0x2A;  // USB routing in the area's header
  area[9] = 0x15;  // DIN routing
  // Kept for the last step, because adding another box below changes which one is chosen.
  const BoxAddress zdx = chosenBox();
  model->copySnapshotImageToRecord(zdx, ModelFamily::ZDX, area.data(), area.size());
  // Bytes 5 and 6 stay 03 and 05 although the image holds 15 and 16 there. In byte 7 the high half
  // keeps input channel 10 as 9, and 68 scales down to 8 for output channel 9, giving 98. The
  // zeros from byte 8 on show that the image's own header was not copied over them.
  EXPECT_EQ(hex(r.bytes, 16), "10 11 12 13 14 03 05 98 00 00 00 00 00 00 00 00")
      << "the status words are taken; the sources are kept and the output channel read back";
  EXPECT_EQ(r.header()[0], 0x2A);
  EXPECT_EQ(r.header()[1], 0x15);
  EXPECT_EQ(r.jack(2)[199], 0x33);
  EXPECT_EQ(r.jack(3)[9], 4) << "jack 3 keeps its previous bytes";

  // Family 0 takes jack record 0 only and puts the default Transformer slots back.
  addCurrentBox(0, 1);
  DeviceModelRecord& z = recordOf(0, 1);
  z.header()[28] = 0;
  z.header()[0] = 0x05;
  std::vector<uint8_t> small = snapshotArea(260, 0x44);
  const BoxAddress zd = chosenBox();
  model->copySnapshotImageToRecord(zd, ModelFamily::ZD, small.data(), small.size());
  EXPECT_EQ(z.jack(0)[100], 0x44);
  EXPECT_EQ(z.jack(1)[9], 2);
  EXPECT_EQ(z.header()[28], 0xFF);
  EXPECT_EQ(z.header()[0], 0x05) << "the header of families 0 and 1 is not taken";
  // Given the model header such an image carries after its jacks, the record takes it whole.
  const std::vector<uint8_t> carried(header::kSize, 0x5A);
  model->copySnapshotImageToRecord(zd, ModelFamily::ZD, small.data(), small.size(), carried.data());
  EXPECT_EQ(hex(z.header(), 2), "5A 5A");
  EXPECT_EQ(z.header()[28], 0x5A);
  EXPECT_EQ(z.header()[header::kSize - 1], 0x5A);

  // Wrong sizes, unknown families and a box without a record change nothing.
  const DeviceModelRecord before = z;
  model->copySnapshotImageToRecord(zd, ModelFamily::ZD, small.data(), 259);
  model->copySnapshotImageToRecord(zd, ModelFamily::Unknown, small.data(), small.size());
  model->copySnapshotImageToRecord(zd, ModelFamily(3), small.data(), small.size());
  model->copySnapshotImageToRecord(BoxAddress{}, ModelFamily::ZD, small.data(), small.size());
  EXPECT_EQ(std::memcmp(before.bytes, z.bytes, sizeof z.bytes), 0);

  // The image goes into the record of the box it is loaded for, whichever box is current.
  ASSERT_NE(currentRecordIndex.load(), 2 * kUnitCount + 0);
  area[60] = 0x66;  // the first byte of jack 0
  model->copySnapshotImageToRecord(zdx, ModelFamily::ZDX, area.data(), area.size());
  EXPECT_EQ(r.jack(0)[0], 0x66) << "the load's box's record did not take the image";
  EXPECT_EQ(std::memcmp(before.bytes, z.bytes, sizeof z.bytes), 0) << "the current record changed";
}

}  // namespace
