/*
 * Checks what a device command leaves behind in the model's records, in the reports written to a
 * test port and in the host parameter that gets nudged. The fixture puts one current box in the
 * model. A test then plants known bytes, sends a command and reads the record back, since the
 * decoded value has to land in the part that the input's type selects. Command values are floats,
 * so the expected numbers also pin down scaling, rounding and clamping. The last tests leave the
 * fixture out: one checks the bytes of a built report, the other sends with no model attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/model_layout.h"
#include "device/record_mirror.h"
#include "tests/support/model_fixture.h"

using namespace zd::layout;

namespace {

class Mirror : public zd::test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    addCurrentBox(1, 0, 1);  // ZDT, input 1
  }
  // Gives a reference to the live record, so a test that compares before and after has to copy the
  // record first.
  DeviceModelRecord& rec() { return recordOf(1, 0); }
  // Writes the type byte straight into the record, so no report goes out and the host is not
  // nudged. The reselection afterwards lets the model's current part follow the new type.
  void setType(int type) {
    rec().jack(1)[2] = uint8_t(type);
    model->selectCurrentJack();
  }
  // The input comes before the extra byte in sendDeviceCommand but after it here. The false keeps
  // mirroring on; passing true writes the report without telling the host.
  void send(CommandCode code, float value, uint8_t extra = 0, uint8_t input = 1) {
    sendDeviceCommand(code, value, 0, input, false, extra);
  }
};

// Says which block of the record an offset counts from, and whether one byte or a 16-bit value is
// compared.
enum class Field { PartByte, Part16, JackByte, RecordByte, HeaderByte };

// One command with the single field it must change. The offset counts from the start of the block
// that the field names, not from the start of the record.
struct MirrorRow {
  CommandCode code;
  float value;
  int extra;
  int inputType;  // selects the part: 0 part 0, 1 part 1, 2 part 2, 3 part 3, 6 part 3, 7 part 1
  Field field;
  int offset;
  int expected;
};

// Looks at input 1, the input that send() addresses by default. The -1 after the switch matches no
// row, as the expected values are all 0 or more.
int read(DeviceModelRecord& r, int type, Field f, int offset) {
  uint8_t* p = r.part(1, size_t(partIndexOfInputType(type)));
  switch (f) {
    case Field::PartByte: return p[offset];
    case Field::Part16: return zd::le::get16(p + offset);
    case Field::JackByte: return r.jack(1)[offset];
    case Field::RecordByte: return r.bytes[offset];
    case Field::HeaderByte: return r.header()[offset];
  }
  return -1;
}

// Each row starts from refilled defaults, so no row depends on the one before it.
TEST_F(Mirror, EveryModelledCodeWithItsValueDecoding) {
  using C = CommandCode;
  using F = Field;
  // Fractions are rounded except for channels: 0.5 x 65535 = 32767.5 gives 32768, and 0.5 x 1023 =
  // 511.5 gives 512. Curve points are clamped first, so 1.0 becomes 0.99 x 65535 = 64880.
  // Sensitivity is 255 - 55 = 200. The two channel rows for record byte 7 share it by halves: 5
  // goes into the low half (0x05), 15 into the high half beside the default 1 (0xF1). A "Second"
  // code with extra 0 lands where the plain code does with extra 1.
  const MirrorRow rows[] = {
      // Part flags: on when the value is not 0, shifted by the slot.
      {C::SetOnly127, 1.0f, 0, 3, F::PartByte, 5, 0xC0 | 0x04},
      {C::SetOnly127, 0.2f, 1, 3, F::PartByte, 5, 0xC0 | 0x08},
      {C::SetToggle, 1.0f, 1, 3, F::PartByte, 5, 0xC0 | 0x20},
      {C::SetToggleSecond, 1.0f, 0, 3, F::PartByte, 5, 0xC0 | 0x20},
      {C::SetSmoothingOn, 1.0f, 0, 0, F::PartByte, 5, 0x08},
      {C::SetSwitchType, 0.0f, 0, 3, F::PartByte, 5, 0x80},
      {C::SetSwitchTypeSecond, 0.0f, 0, 3, F::PartByte, 5, 0x40},
      {C::SetInvert, 1.0f, 0, 2, F::PartByte, 5, 0x01},
      {C::SetInvertSecond, 1.0f, 0, 2, F::PartByte, 5, 0x02},
      // Third sub-input flags go unshifted into byte 19.
      {C::SetToggle, 1.0f, 2, 6, F::PartByte, 19, 0x50},
      // Header and record flags: on above 0.5.
      {C::SetPedalSensing, 0.5f, 0, 0, F::JackByte, 1, 0},
      {C::SetPedalSensing, 0.6f, 0, 0, F::JackByte, 1, 1},
      {C::SetSwapButtons, 4.0f, 0, 0, F::JackByte, 6, 0x04},
      {C::SetPolarity, 2.0f / 65535.0f, 0, 0, F::JackByte, 4, 2},
      {C::SetLoopUsbMidi, 1.0f, 0, 0, F::RecordByte, 3, 0x08},
      {C::SetOneChannelOnly, 0.7f, 0, 0, F::RecordByte, 3, 0x40},
      {C::SetOutputChannel, 5.0f / 15.0f, 0, 0, F::RecordByte, 7, 0x05},
      {C::SetInputChannel, 15.0f / 15.0f, 0, 0, F::RecordByte, 7, 0xF1},
      // Channels: value x 16 + 1.5, truncated.
      {C::SetChannel, 0.5f, 0, 0, F::PartByte, 1, 9},
      {C::SetChannel, 15.0f / 16.0f, 1, 0, F::PartByte, 2, 16},
      {C::SetChannelSecond, 0.0f, 0, 0, F::PartByte, 2, 1},
      {C::SetChannel, 3.0f / 16.0f, 2, 6, F::PartByte, 16, 4},
      // 7-bit numbers.
      {C::SetParameterNumber, 64.0f / 127.0f, 0, 0, F::PartByte, 3, 64},
      {C::SetParameterNumberSecond, 127.0f / 127.0f, 0, 0, F::PartByte, 4, 127},
      {C::SetParameterNumber, 5.0f / 127.0f, 2, 6, F::PartByte, 17, 5},
      {C::SetFunctionType, 49.0f / 127.0f, 0, 0, F::PartByte, 6, 49},
      {C::SetFunctionTypeSecond, 22.0f / 127.0f, 0, 0, F::PartByte, 7, 22},
      {C::SetFunctionType, 3.0f / 127.0f, 2, 7, F::PartByte, 6, 3},   // piano pedals: slot 0
      {C::SetFunctionType, 3.0f / 127.0f, 2, 6, F::PartByte, 18, 3},  // three buttons: byte 18
      {C::SetFunctionType, 3.0f / 127.0f, 0, 7, F::PartByte, 7, 3},   // piano pedals: slot 1
      {C::SetFunctionType, 3.0f / 127.0f, 1, 7, F::PartByte, 18, 3},  // piano pedals: slot 2
      // 16-bit values.
      {C::SetMinimum, 1000.0f / 65535.0f, 0, 0, F::Part16, 8, 1000},
      {C::SetMaximum, 1.0f, 1, 0, F::Part16, 14, 65535},
      {C::SetMinimumSecond, 0.5f, 0, 0, F::Part16, 10, 32768},
      {C::SetMaximumSecond, 0.0f, 0, 0, F::Part16, 14, 0},
      {C::SetMinimum, 0.25f, 2, 6, F::Part16, 20, 16384},
      {C::SetMaximum, 0.25f, 2, 6, F::Part16, 22, 16384},
      {C::SetSmoothAmount, 0.5f, 0, 0, F::Part16, 32, 32768},
      {C::SetMaxChangeRate, 1.0f, 0, 0, F::Part16, 34, 65535},
      {C::SetScanTime, 100.0f / 65535.0f, 0, 0, F::Part16, 36, 100},
      // 10-bit values.
      {C::SetThreshold, 0.5f, 0, 0, F::Part16, 26, 512},
      {C::SetPeak, 1.0f, 0, 2, F::Part16, 30, 1024},
      // Full-scale fraction of a 1023 box.
      {C::SetCalibrationLow, 0.5f, 0, 0, F::Part16, 24, 512},
      {C::SetCalibrationHigh, 1.0f, 0, 0, F::Part16, 28, 1023},
      // Curve points, clamped to 0.01..0.99.
      {C::SetCurvePoint1X, 1.0f, 0, 0, F::Part16, 16, 64880},
      {C::SetCurvePoint1Y, 0.0f, 0, 0, F::Part16, 18, 655},
      {C::SetCurvePoint2X, 0.5f, 0, 0, F::Part16, 20, 32768},
      {C::SetCurvePoint2Y, 0.99f, 0, 0, F::Part16, 22, 64880},
      // 8-bit values, sensitivity inverted.
      {C::SetDeadSize, 10.0f / 255.0f, 0, 0, F::PartByte, 40, 10},
      {C::SetSensitivity, 55.0f / 255.0f, 0, 0, F::PartByte, 41, 200},
  };
  for (const MirrorRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "code " << int(row.code) << " value " << row.value
                                    << " extra " << row.extra << " type " << row.inputType);
    // The fill comes before the type and the planted bytes, so that it cannot overwrite them.
    model->fillDefaults();
    rec().bytes[3] = 0;  // the fill keeps the record flags
    setType(row.inputType);
    uint8_t* p = rec().part(1, size_t(partIndexOfInputType(row.inputType)));
    // Types 3 and 6 start with both switch-type bits set, because those rows send 0 and must show
    // a bit being cleared: 0xC0 becomes 0x80 for one code and 0x40 for the other.
    p[5] = row.inputType == 3 || row.inputType == 6 ? 0xC0 : 0;  // known flags
    // A bit that must survive: the third sub-input's toggle adds 0x10 and gives 0x50. In part 0
    // this byte is the upper half of the value at offset 18, which its own row overwrites whole.
    p[19] = 0x40;
    send(row.code, row.value, uint8_t(row.extra));
    EXPECT_EQ(read(rec(), row.inputType, row.field, row.offset), row.expected);
  }
}

// Type 7 uses part 1, so the current part must be looked up from the type and not taken as the
// type number.
TEST_F(Mirror, InputTypeClearsSensingAndReselectsThePart) {
  send(CommandCode::SetInputType, 7.0f / 127.0f);
  EXPECT_EQ(rec().jack(1)[2], 7);
  EXPECT_EQ(rec().jack(1)[1], 0);
  auto guard = model->lock();
  EXPECT_EQ(model->currentPart(), rec().part(1, 1));
}

TEST_F(Mirror, KeystrokesAreCarriedBitForBit) {
  const uint32_t key = 0x7F801234;  // a NaN pattern must survive too
  // The key travels as the float's bit pattern. Any arithmetic on the way, even a clamp or a
  // scale, could change a NaN's bits or replace it.
  const float value = zd::le::bitsFloat(key);
  struct Row {
    CommandCode code;
    int extra;
    int offset;
  };
  // Slots 0 to 3 lie at 32 + 4 x slot, so slot 3 is at 44. Extras 4 and 5 break that pattern and
  // go to 24 and 28, below slot 0.
  const Row rows[] = {
      {CommandCode::SetKeystroke, 0, 32},      {CommandCode::SetKeystroke, 2, 40},
      {CommandCode::SetKeystroke, 4, 24},      {CommandCode::SetKeystroke, 5, 28},
      {CommandCode::SetKeystrokeSlot1, 1, 36}, {CommandCode::SetKeystrokeSlot2, 2, 40},
      {CommandCode::SetKeystrokeSlot3, 3, 44}};
  for (const Row& r : rows) {
    model->fillDefaults();
    setType(3);
    // Clears slot 0 so that a stray write there shows up as something other than 0.
    zd::le::put32(rec().part(1, 3) + 32, 0);
    send(r.code, value, uint8_t(r.extra));
    const uint8_t* p = rec().part(1, 3);
    EXPECT_EQ(zd::le::get32(p + r.offset), key) << int(r.code) << "/" << r.extra;
    // Only the addressed slot changes: slot 0 keeps its record unless it is the one written.
    if (r.offset != 32) {
      EXPECT_EQ(zd::le::get32(p + 32), 0u) << int(r.code) << "/" << r.extra;
    }
  }
  // An extra byte that names no slot writes nothing.
  model->fillDefaults();
  setType(3);
  // A copy, because rec() would show the state after the send on both sides of the comparison.
  const DeviceModelRecord before = rec();
  send(CommandCode::SetKeystroke, value, 6);
  EXPECT_EQ(std::memcmp(before.bytes, rec().bytes, sizeof before.bytes), 0);
}

// Function type 16 on sub-input 1 redirects its channel to record byte 7: 11/16 x 16 + 1.5 = 12.5,
// truncated to 12. Sub-input 0 has another function, so its channel must leave that byte at 12.
TEST_F(Mirror, ChannelOfATransformerChannelSubInputGoesToTheRecord) {
  setType(0);
  send(CommandCode::SetFunctionType, 16.0f / 127.0f, 1);
  send(CommandCode::SetChannel, 11.0f / 16.0f, 1);
  EXPECT_EQ(rec().bytes[7], 12);
  send(CommandCode::SetChannel, 2.0f / 16.0f, 0);  // sub-input 0 sends control change
  EXPECT_EQ(rec().bytes[7], 12);
}

// The input argument is the row and picks the bit; the low two bits of the value go to header
// bytes 0 and 1. Value 2 on row 3 clears bit 3 in byte 0 (0x07) and sets it in byte 1 (0x1F).
// Value 3 on row 5 then sets bit 5 in both, giving 0x27 and 0x3F. Rows without a bit, such as 6 or
// 200, must change nothing.
TEST_F(Mirror, RoutingAndSendToTransformerByRow) {
  send(CommandCode::SetRouting, 2.0f / 127.0f, 0, 3);  // row 3: DIN only
  EXPECT_EQ(rec().header()[0], 0x07);
  EXPECT_EQ(rec().header()[1], 0x1F);
  send(CommandCode::SetRouting, 3.0f / 127.0f, 0, 5);
  EXPECT_EQ(rec().header()[0], 0x27);
  EXPECT_EQ(rec().header()[1], 0x3F);
  send(CommandCode::SetRouting, 3.0f / 127.0f, 0, 6);  // no row 6
  EXPECT_EQ(rec().header()[0], 0x27);
  send(CommandCode::SetSendToTransformer, 1.0f, 0, 4);
  send(CommandCode::SetSendToTransformer, 1.0f, 0, 200);
  EXPECT_EQ(rec().bytes[6], 0x10);
}

TEST_F(Mirror, ResetInputCommandResetsThatJackAndPushes) {
  rec().bytes[5] = 0x01;
  // The planted 99 and 3 differ from the defaults 7 and 0 expected below. Input 2 is not the
  // current input, so the reset has to go by the command's input.
  rec().part(2, 0)[3] = 99;
  rec().jack(2)[2] = 3;
  send(CommandCode::ResetInput, 0.0f, 0, 2);
  EXPECT_EQ(rec().part(2, 0)[3], 7);
  EXPECT_EQ(rec().jack(2)[2], 0);
  const auto written = port.describeWritten();
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written.front(), "cmd 78 in 1 v 1");
  EXPECT_EQ(written.back(), "cmd 3 in 2 v 0");
}

// Converting NaN, an infinity or a huge float to an integer is undefined in C++, so the limits
// have to apply before the conversion.
TEST_F(Mirror, OutOfRangeValuesStayInsideTheirFields) {
  setType(0);
  for (float v : {2.0f, -1.0f, NAN, INFINITY, -INFINITY, 1e30f}) {
    send(CommandCode::SetChannel, v);
    send(CommandCode::SetMinimum, v);
    send(CommandCode::SetSensitivity, v);
    send(CommandCode::SetInputType, v);
    // SetInputType may have left another type and so another current part. Going back to type 0
    // makes the next round's channel land in part 0 again, where it is checked.
    setType(0);
    const uint8_t ch = rec().part(1, 0)[1];
    EXPECT_TRUE(ch >= 1 && ch <= 16) << v;
  }
  send(CommandCode::SetMinimum, 2.0f);
  EXPECT_EQ(zd::le::get16(rec().part(1, 0) + 8), 65535);
  send(CommandCode::SetMinimum, -2.0f);
  EXPECT_EQ(zd::le::get16(rec().part(1, 0) + 8), 0);
}

// Each nudge adds 0.001, so that the host sees a changed value. A sum above 1 restarts at 0.001:
// 0.9995 + 0.001 = 1.0005 does so. InputPageShown updates the display without moving the
// parameter.
TEST_F(Mirror, NudgeSequenceStaysInsideZeroToOne) {
  host.parameter = 0.5f;
  send(CommandCode::SetLed, 1.0f);  // not modelled, still nudged
  EXPECT_FLOAT_EQ(host.parameter, 0.501f);
  host.parameter = 1.0f;
  send(CommandCode::SetLed, 1.0f);
  EXPECT_FLOAT_EQ(host.parameter, 0.001f);
  host.parameter = 0.9995f;
  send(CommandCode::SetLed, 1.0f);
  EXPECT_FLOAT_EQ(host.parameter, 0.001f) << "past 1.0 it starts again";
  const int updates = host.displayUpdates;
  const size_t automations = host.automated.size();
  send(CommandCode::InputPageShown, 0.0f);
  EXPECT_FLOAT_EQ(host.parameter, 0.001f);
  EXPECT_EQ(host.automated.size(), automations);
  EXPECT_EQ(host.displayUpdates, updates + 1);
  // A long run never leaves 0..1.
  for (int i = 0; i < 1500; ++i) {
    // At 0.001 a step, 1500 sends pass the top of the range at least once.
    send(CommandCode::SetLed, 1.0f);
    ASSERT_GT(host.parameter, 0.0f);
    ASSERT_LE(host.parameter, 1.0f);
  }
}

// A piece of work for a box that is not the current one (the window showed that box when the work
// began and shows another by now): its change goes into its own box's record, in the jack of the
// work's input, and the current record (another model's, another colour's) keeps what it had.
TEST_F(Mirror, AWorkChangesItsOwnBoxsRecordWhicheverBoxIsCurrent) {
  const int other = port.addBox(8, 2);  // a ZDXN4 beside the current ZDT
  deviceCount = port.openCount();
  const zd::WorkTarget work{port.addressOfDevice(other), 2};
  // Both records are copied before the send, while own below is a reference that shows the result.
  const DeviceModelRecord current = rec();
  const DeviceModelRecord ownBefore = recordOf(8, 2);
  zd::BoxSends(work).command(CommandCode::SetChannel, 4.0f / 16.0f, 2, zd::Mirror::Yes);
  const DeviceModelRecord& own = recordOf(8, 2);
  EXPECT_EQ(std::memcmp(current.bytes, rec().bytes, sizeof current.bytes), 0)
      << "the current record took another box's change";
  for (size_t j = 0; j < record::kJackCount; ++j) {
    // One comparison covers both demands: jack 2 must differ and the other jacks must be
    // unchanged.
    EXPECT_EQ(std::memcmp(own.jack(j), ownBefore.jack(j), jack::kSize) != 0, j == 2)
        << "jack " << j;
  }
  EXPECT_EQ(host.automated.size(), 1u) << "the host was not told of the edit";
}

// Three ways for the host to hear nothing: mirroring turned off, which still writes the report;
// device number -1, which writes none; and no current box.
TEST_F(Mirror, NoMirrorNoBoxAndNoRecord) {
  host.parameter = 0.5f;
  sendDeviceCommand(CommandCode::SetLed, 1.0f, 0, 1, true, 0);
  EXPECT_EQ(host.automated.size(), 0u);
  EXPECT_EQ(port.written().size(), 1u);

  port.clearWritten();
  sendDeviceCommand(CommandCode::SetChannel, 0.5f, -1, 1, false, 0);
  EXPECT_TRUE(port.written().empty());
  EXPECT_EQ(host.automated.size(), 0u);
  // A mirrored 0.5 would have made this channel 9.
  EXPECT_EQ(rec().part(1, 0)[1], 2);

  chooseCurrentDevice(-1);
  model->selectCurrentJack();
  // The whole table is compared, so a change that strayed into another box's record would show
  // too.
  const DeviceModelTable before = model->table();
  sendDeviceCommand(CommandCode::SetChannel, 0.5f, 0, 1, false, 0);
  EXPECT_EQ(host.automated.size(), 0u);
  EXPECT_EQ(std::memcmp(before.data(), model->table().data(), DeviceModelTable::size()), 0);
}

// The fixture's box and the two added here make three. Each gets the same bytes, in device order,
// but the edit counts once for the host.
TEST_F(Mirror, Box255WritesEveryOpenBoxAndMirrorsOnce) {
  port.addBox(2, 1);
  port.addBox(0, 3);
  deviceCount = 3;
  host.parameter = 0.0f;
  sendDeviceCommand(CommandCode::SetChannel, 0.5f, kAllDevices, 1, false, 0);
  const auto written = port.written();
  ASSERT_EQ(written.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(written[size_t(i)].device, i);
    EXPECT_EQ(written[size_t(i)].bytes, written[0].bytes);
  }
  EXPECT_EQ(host.automated.size(), 1u);
}

// The value sits in bytes 4 to 7, lowest byte first: 0.5f is 0x3F000000, so 0x3F comes last. Code
// 0 drops its value, and 123 goes out as four zero bytes.
TEST(CommandReport, WireBytes) {
  const Report64 r = buildCommandReport(14, 0.5f, 2, 1);
  const uint8_t head[8] = {14, 2, 1, 1, 0x00, 0x00, 0x00, 0x3F};
  EXPECT_EQ(std::memcmp(r.data(), head, 8), 0);
  for (size_t i = 8; i < 64; ++i) EXPECT_EQ(r[i], 0);
  const Report64 d = buildCommandReport(0, 123.0f, 0, 1);
  const uint8_t disc[8] = {0, 0, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(d.data(), disc, 8), 0);
}

TEST(StandaloneCommandPath, WithoutAModelOnlyWrites) {
  zd::test::FakeDevicePort port;
  port.addBox(0, 0);
  setDevicePort(&port);
  setModelMirror(nullptr);
  sendDeviceCommand(CommandCode::SetChannel, 0.5f, 0, 0, false, 0);
  EXPECT_EQ(port.written().size(), 1u);
  EXPECT_EQ(port.written()[0].timeoutMs, kCommandTimeoutMs);
  EXPECT_EQ(sendRawReport(-1, port.written()[0].bytes.data(), 64, 50), -1);
  // The port is a local object, so the global pointer to it must be cleared before the test
  // returns.
  setDevicePort(nullptr);
}

}  // namespace
