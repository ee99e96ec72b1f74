/*
 * Turns one command into byte edits on a caller-supplied model record, and converts the command's
 * float values into the integers stored there. Codes that concern the whole record are handled
 * first. The remaining known codes pick a jack, then the part that the jack's stored input type
 * selects, then a slot within that part. Nothing is kept between calls, so the stored input type
 * decides where each later per-input command lands. The result tells the caller whether bytes were
 * written or whether it has follow-up work, such as a reset.
 */
#include "device/record_mirror.h"

#include "device/command.h"

using namespace zd::layout;
using zd::le::put16;

namespace {

// Computes v * scale + offset, truncates it and keeps it in lo..hi. Both range tests come before
// the int conversion, because converting an out-of-range double is undefined. The first test is
// negated so that NaN, which fails every comparison, gives lo.
int decodeScaled(double v, double scale, double offset, int lo, int hi) {
  const double t = v * scale + offset;
  if (!(t >= double(lo))) return lo;  // also NaN
  if (t >= double(hi) + 1.0) return hi;
  const int n = int(t);
  return n > hi ? hi : n;
}

struct Slot {
  uint8_t* part;
  int slot;  // 0, 1, or 2 for the third sub-input's fields
};

// Sub-input s to its slot: on piano pedals (type 7) s 2 uses slot 0, s 0 slot 1, s 1 slot 2.
int slotOf(const uint8_t* jackRecord, int s) {
  if (jackRecord[jack::kInputType] == uint8_t(PedalKind::PianoPedals)) {
    if (s == 2) return 0;
    if (s == 0) return 1;
    if (s == 1) return 2;
  }
  return s;
}

// These helpers turn a slot into a byte offset within the part. Slots 0 and 1 lie side by side,
// while any higher slot goes to the third sub-input's fields, which share bytes 16..23 with the
// curve points. For the minimum, slot 1 gives 8 + 2 = 10 and slot 2 gives 20.
size_t channelField(int slot) { return slot < 2 ? part::kChannel + slot : part::kThirdChannel; }
size_t parameterField(int slot) {
  return slot < 2 ? part::kParameter + slot : part::kThirdParameter;
}
size_t functionField(int slot) { return slot < 2 ? part::kFunction + slot : part::kThirdFunction; }
size_t minimumField(int slot) { return slot < 2 ? part::kMinimum + 2 * slot : part::kThirdMinimum; }
size_t maximumField(int slot) { return slot < 2 ? part::kMaximum + 2 * slot : part::kThirdMaximum; }

// Slots 0 and 1 share one flag byte, with the bit shifted by the slot; the third sub-input has its
// own byte and takes the bit unshifted. Invert for s 1 normally sets 0x02 in kFlags, but on piano
// pedals s 1 is slot 2 and sets 0x01 in kThirdFlags.
void setPartFlag(uint8_t* jackRecord, uint8_t* p, uint8_t bit, int s, bool on) {
  const int slot = slotOf(jackRecord, s);
  if (slot < 2) {
    const uint8_t mask = uint8_t(bit << slot);
    p[part::kFlags] = on ? uint8_t(p[part::kFlags] | mask) : uint8_t(p[part::kFlags] & ~mask);
  } else {
    p[part::kThirdFlags] =
        on ? uint8_t(p[part::kThirdFlags] | bit) : uint8_t(p[part::kThirdFlags] & ~bit);
  }
}

void setMask(uint8_t& byte, uint8_t mask, bool on) {
  byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

// Bit n (a routing row 0..5) of a mask byte.
uint8_t rowBit(int row) { return uint8_t(1u << row); }

// Exactly 0.5 and NaN both count as off.
bool headerFlag(float v) { return v > 0.5f; }

// The bits of a SetRouting value (7-bit): send the row to USB MIDI, to the DIN port.
constexpr int kRoutingToUsb = 1;
constexpr int kRoutingToDin = 2;

}  // namespace

// The offset of 0.5 rounds to nearest, so 1.0 gives 127. The limit is 255, not 127, so values
// above 1.0 still decode to larger bytes: 2.0 gives 254.
int decode7(float v) { return decodeScaled(v, 127.0, 0.5, 0, 255); }
int decode8(float v) { return decodeScaled(v, 255.0, 0.5, 0, 255); }
// The scale is 1024, so 1.0 decodes to 1024 and not 1023; the field must hold more than ten bits.
int decode10(float v) { return decodeScaled(v, 1024.0, 0.5, 0, 65535); }
int decode16(float v) { return decodeScaled(v, 65535.0, 0.5, 0, 65535); }
// The offset is 1 for the one-based channel plus 0.5 for rounding: 0.0 gives 1, 0.5 gives 9, and
// 1.0 reaches 17.5 and is held at 16.
int decodeChannel(float v) { return decodeScaled(v, 16.0, 1.5, 1, 16); }
// There is no rounding offset here, so the fraction is dropped: 0.5 becomes 7.5 and gives 7, and
// only 1.0 or more gives 15.
int decodeNibble(float v) { return decodeScaled(v, 15.0, 0.0, 0, 15); }
int decodeFullScale(float v, float fullScale) {
  return decodeScaled(v, double(fullScale), 0.5, 0, 65535);
}
// NaN fails both range tests, so it needs its own test to end up at the lower bound.
float clampCurvePoint(float v) {
  if (v > 0.99f) return 0.99f;
  if (v < 0.01f) return 0.01f;
  if (!(v == v)) return 0.01f;  // NaN
  return v;
}

// Record-level codes return from the first switch, so they work with jackIndex -1. For the others,
// the input type is read from the record at the time of the call. Here input is a routing row,
// while extra is the sub-input or key slot.
MirrorResult applyCommandToRecord(DeviceModelRecord& rec, int jackIndex, uint8_t code, float value,
                                  uint8_t input, uint8_t extra, float fullScale) {
  uint8_t* b = rec.bytes;
  // Record-level codes first: they need no jack.
  switch (static_cast<CommandCode>(code)) {
    case CommandCode::SetOutputChannel:
      // Both channels share one byte, output in the low nibble and input in the high one, so each
      // write must keep the other half. With 0x52 stored, an output value of 1.0 gives 0x5F.
      b[record::kChannels] = uint8_t((b[record::kChannels] & 0xF0) | decodeNibble(value));
      return MirrorResult::Changed;
    case CommandCode::SetInputChannel:
      b[record::kChannels] = uint8_t((b[record::kChannels] & 0x0F) | (decodeNibble(value) << 4));
      return MirrorResult::Changed;
    case CommandCode::SetLoopUsbMidi:
      setMask(b[record::kFlags], record::kFlagLoopUsbMidi, headerFlag(value));
      return MirrorResult::Changed;
    case CommandCode::SetOneChannelOnly:
      setMask(b[record::kFlags], record::kFlagOneChannel, headerFlag(value));
      return MirrorResult::Changed;
    case CommandCode::SetSendToTransformer:
      // Rows above 5 are refused before anything is written; rowBit itself does not check its
      // argument.
      if (input > 5) return MirrorResult::NotModelled;
      setMask(b[record::kTransformerSources], rowBit(input), headerFlag(value));
      return MirrorResult::Changed;
    case CommandCode::SetRouting: {
      if (input > 5) return MirrorResult::NotModelled;
      // Both routing bytes are written on every call, so a direction missing from the value is
      // switched off for that row. A value of 2/127 decodes to 2, which clears the row's USB bit
      // and sets its DIN bit.
      const int bits = decode7(value);
      uint8_t* h = rec.header();
      setMask(h[header::kUsbRouting], rowBit(input), (bits & kRoutingToUsb) != 0);
      setMask(h[header::kDinRouting], rowBit(input), (bits & kRoutingToDin) != 0);
      return MirrorResult::Changed;
    }
    // The record is left untouched; the reset is the caller's job.
    case CommandCode::ResetInput: return MirrorResult::ResetRequested;
    default: break;
  }

  // Sorting the codes before the jack check lets an unknown code report NotModelled even when no
  // jack was given. A new per-input code must be added both here and in the switch below: missing
  // here it never gets that far, missing there it falls to the default and returns NotModelled.
  const bool perInput = [&] {
    switch (static_cast<CommandCode>(code)) {
      case CommandCode::SetOnly127:
      case CommandCode::SetToggle:
      case CommandCode::SetToggleSecond:
      case CommandCode::SetSmoothingOn:
      case CommandCode::SetInputType:
      case CommandCode::SetPedalSensing:
      case CommandCode::SetSwitchType:
      case CommandCode::SetSwitchTypeSecond:
      case CommandCode::SetChannel:
      case CommandCode::SetParameterNumber:
      case CommandCode::SetChannelSecond:
      case CommandCode::SetParameterNumberSecond:
      case CommandCode::SetCalibrationLow:
      case CommandCode::SetCalibrationHigh:
      case CommandCode::SetThreshold:
      case CommandCode::SetPeak:
      case CommandCode::SetInvert:
      case CommandCode::SetInvertSecond:
      case CommandCode::SetMinimum:
      case CommandCode::SetMaximum:
      case CommandCode::SetMinimumSecond:
      case CommandCode::SetMaximumSecond:
      case CommandCode::SetCurvePoint1X:
      case CommandCode::SetCurvePoint1Y:
      case CommandCode::SetCurvePoint2X:
      case CommandCode::SetCurvePoint2Y:
      case CommandCode::SetFunctionType:
      case CommandCode::SetFunctionTypeSecond:
      case CommandCode::SetKeystroke:
      case CommandCode::SetKeystrokeSlot1:
      case CommandCode::SetKeystrokeSlot2:
      case CommandCode::SetKeystrokeSlot3:
      case CommandCode::SetSmoothAmount:
      case CommandCode::SetMaxChangeRate:
      case CommandCode::SetScanTime:
      case CommandCode::SetPolarity:
      case CommandCode::SetDeadSize:
      case CommandCode::SetSensitivity:
      case CommandCode::SetSwapButtons: return true;
      default: return false;
    }
  }();
  if (!perInput) return MirrorResult::NotModelled;
  if (jackIndex < 0 || jackIndex >= int(record::kJackCount)) return MirrorResult::NoJack;

  uint8_t* jr = rec.jack(size_t(jackIndex));
  // For jack 0 with type 7, part 1 is used, which starts at record byte 68 + 56 = 124.
  uint8_t* p = jr + jack::partOffset(size_t(partIndexOfInputType(jr[jack::kInputType])));
  // Part flags count any nonzero value as on, unlike headerFlag: 0.3 switches a part flag on but
  // leaves pedal sensing off.
  const bool on = value != 0.0f;
  const int s = extra;

  switch (static_cast<CommandCode>(code)) {
    case CommandCode::SetOnly127: setPartFlag(jr, p, part::kFlagOnly127, s, on); break;
    case CommandCode::SetToggle: setPartFlag(jr, p, part::kFlagToggle, s, on); break;
    // The Second codes ignore extra and address sub-input 1, which still goes through slotOf and
    // so becomes slot 2 on piano pedals.
    case CommandCode::SetToggleSecond: setPartFlag(jr, p, part::kFlagToggle, 1, on); break;
    case CommandCode::SetSmoothingOn: setPartFlag(jr, p, part::kFlagSmoothing, s, on); break;
    case CommandCode::SetSwitchType: setPartFlag(jr, p, part::kFlagSwitchType, s, on); break;
    case CommandCode::SetSwitchTypeSecond: setPartFlag(jr, p, part::kFlagSwitchType, 1, on); break;
    case CommandCode::SetInvert: setPartFlag(jr, p, part::kFlagInvert, s, on); break;
    case CommandCode::SetInvertSecond: setPartFlag(jr, p, part::kFlagInvert, 1, on); break;
    case CommandCode::SetInputType:
      // Only the jack header changes: the type is stored and sensing is switched off, since a type
      // has now been set explicitly. p still points into the old type's part, so nothing may be
      // written through it after this; the next command looks the part up again.
      jr[jack::kInputType] = uint8_t(decode7(value));
      jr[jack::kSensing] = 0;
      return MirrorResult::InputTypeSet;
    case CommandCode::SetPedalSensing: jr[jack::kSensing] = headerFlag(value) ? 1 : 0; break;
    case CommandCode::SetSwapButtons:
      setMask(jr[jack::kFlags], jack::kFlagSwapButtons, headerFlag(value));
      break;
    case CommandCode::SetPolarity: {
      // The value carries the number as a fraction of 65535, so 3/65535 stores 3. Larger results
      // are held at 255 so that the byte cannot wrap.
      const int v = decode16(value);
      jr[jack::kPolarity] = uint8_t(v > 255 ? 255 : v);
      break;
    }
    case CommandCode::SetChannel:
    case CommandCode::SetChannelSecond: {
      const int sub = code == uint8_t(CommandCode::SetChannelSecond) ? 1 : s;
      p[channelField(slotOf(jr, sub))] = uint8_t(decodeChannel(value));
      // A sub-input that sets the Transformer channel carries its channel to the record.
      const size_t fn = sub < 2 ? part::kFunction + sub : part::kThirdFunction;
      if ((p[fn] & 0x3F) == uint8_t(FunctionType::SetTransformerChannel))
        b[record::kChannels] = p[sub < 2 ? part::kChannel + sub : part::kThirdChannel];
      break;
    }
    case CommandCode::SetParameterNumber:
      p[parameterField(slotOf(jr, s))] = uint8_t(decode7(value));
      break;
    case CommandCode::SetParameterNumberSecond:
      p[parameterField(slotOf(jr, 1))] = uint8_t(decode7(value));
      break;
    case CommandCode::SetFunctionType:
      p[functionField(slotOf(jr, s))] = uint8_t(decode7(value));
      break;
    case CommandCode::SetFunctionTypeSecond:
      p[functionField(slotOf(jr, 1))] = uint8_t(decode7(value));
      break;
    case CommandCode::SetMinimum:
      put16(p + minimumField(slotOf(jr, s)), uint16_t(decode16(value)));
      break;
    case CommandCode::SetMaximum:
      put16(p + maximumField(slotOf(jr, s)), uint16_t(decode16(value)));
      break;
    case CommandCode::SetMinimumSecond:
      put16(p + minimumField(slotOf(jr, 1)), uint16_t(decode16(value)));
      break;
    case CommandCode::SetMaximumSecond:
      put16(p + maximumField(slotOf(jr, 1)), uint16_t(decode16(value)));
      break;
    case CommandCode::SetCalibrationLow:
      // The value is a fraction of the box's raw range: with a fullScale of 4095, 0.5 stores 2048.
      put16(p + part::kCalibrationLow, uint16_t(decodeFullScale(value, fullScale)));
      break;
    case CommandCode::SetCalibrationHigh:
      put16(p + part::kCalibrationHigh, uint16_t(decodeFullScale(value, fullScale)));
      break;
    case CommandCode::SetThreshold: put16(p + part::kThreshold, uint16_t(decode10(value))); break;
    case CommandCode::SetPeak: put16(p + part::kPeak, uint16_t(decode10(value))); break;
    case CommandCode::SetCurvePoint1X:
      // After clamping, the stored coordinate stays within 655..64880, so a curve point never
      // reaches either edge.
      put16(p + part::kCurve1X, uint16_t(decode16(clampCurvePoint(value))));
      break;
    case CommandCode::SetCurvePoint1Y:
      put16(p + part::kCurve1Y, uint16_t(decode16(clampCurvePoint(value))));
      break;
    case CommandCode::SetCurvePoint2X:
      put16(p + part::kCurve2X, uint16_t(decode16(clampCurvePoint(value))));
      break;
    case CommandCode::SetCurvePoint2Y:
      put16(p + part::kCurve2Y, uint16_t(decode16(clampCurvePoint(value))));
      break;
    case CommandCode::SetKeystroke: {
      // Only the addressed slot: writing slot 0 as well would hand slot 4's or 5's key to the
      // first button at the next push.
      const uint32_t key = zd::le::floatBits(value);
      // The float's bits are stored as they are, with no scaling. Slots 0..3 run on from byte 32,
      // so slot 3 is at 32 + 12 = 44, but slots 4 and 5 lie at 24 and 28. Key records overlap
      // other settings: slot 4 covers the low calibration and the threshold, and slot 0 covers the
      // smoothing amount and the maximum change rate. Slots above 5 write nothing.
      if (s < 4)
        zd::le::put32(p + part::kKeySlot0 + part::kKeySlotSize * size_t(s), key);
      else if (s == 4)
        zd::le::put32(p + part::kKeySlot4, key);
      else if (s == 5)
        zd::le::put32(p + part::kKeySlot5, key);
      else
        return MirrorResult::NotModelled;
      break;
    }
    case CommandCode::SetKeystrokeSlot1:
      zd::le::put32(p + part::kKeySlot1, zd::le::floatBits(value));
      break;
    case CommandCode::SetKeystrokeSlot2:
      zd::le::put32(p + part::kKeySlot2, zd::le::floatBits(value));
      break;
    case CommandCode::SetKeystrokeSlot3:
      zd::le::put32(p + part::kKeySlot3, zd::le::floatBits(value));
      break;
    case CommandCode::SetSmoothAmount:
      put16(p + part::kSmoothAmount, uint16_t(decode16(value)));
      break;
    case CommandCode::SetMaxChangeRate:
      put16(p + part::kMaxChangeRate, uint16_t(decode16(value)));
      break;
    case CommandCode::SetScanTime: put16(p + part::kScanTime, uint16_t(decode16(value))); break;
    case CommandCode::SetDeadSize: p[part::kDeadSize] = uint8_t(decode8(value)); break;
    // Stored inverted, so 1.0 stores 0, 0.0 stores 255 and 0.5 stores 127. A reader must subtract
    // from 255 again.
    case CommandCode::SetSensitivity: p[part::kSensitivity] = uint8_t(255 - decode8(value)); break;
    default: return MirrorResult::NotModelled;
  }
  // No old bytes are compared, so writing the value already stored also reports Changed.
  return MirrorResult::Changed;
}
