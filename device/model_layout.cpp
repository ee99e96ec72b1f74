/*
 * Writes default settings into the raw bytes of a model record, at the offsets the layout header
 * names. Filling a record, resetting it and resetting one jack all build each jack through the
 * same two steps, a short jack header and then four parts; the first two also write the model
 * header. The helpers write only the bytes they set, so everything else keeps its earlier content:
 * zero in a newly built record, old settings in a used one.
 */
#include "device/model_layout.h"

using namespace zd::layout;
using zd::le::put16;

// Zeroes everything, then gives the transformer slots their default, which the zero fill cannot
// stand for. The jacks stay all zero until one of the default functions runs.
DeviceModelRecord::DeviceModelRecord() {
  std::memset(bytes, 0, sizeof bytes);
  for (size_t s = 0; s < header::kTransformerSlotCount; ++s)
    std::memcpy(header() + header::kTransformerSlots + s * kTransformerSlotSize,
                kTransformerSlotDefault, kTransformerSlotSize);
}

FirmwareVersion DeviceModelRecord::firmware() const {
  return FirmwareVersion::fromPacked(zd::le::get32(bytes + record::kFirmware));
}

void DeviceModelRecord::setFirmware(FirmwareVersion v) {
  zd::le::put32(bytes + record::kFirmware, v.packed());
}

// Several input types share a part: 6 uses part 3 and 7 uses part 1. Types 4 and 5, negative ones
// and those above 7 fall back to part 0, so the result is always a valid index from 0 to 3.
int partIndexOfInputType(int inputType) {
  switch (inputType) {
    case 0:
    case 1:
    case 2:
    case 3: return inputType;
    case 6: return 3;
    case 7: return 1;
    default: return 0;
  }
}

void modelHeaderDefaults(uint8_t* h, int modelIndex) {
  const bool xn4 = modelIndex == 8 || modelIndex == 10;
  h[header::kUsbRouting] = xn4 ? 0x1F : 0x0F;
  h[header::kDinRouting] = xn4 ? 0x2F : 0x17;
  std::memset(h + header::kOptions, 0, header::kOptionCount);
  for (size_t s = 0; s < header::kTransformerSlotCount; ++s)
    std::memcpy(h + header::kTransformerSlots + s * kTransformerSlotSize, kTransformerSlotDefault,
                kTransformerSlotSize);
}

namespace {

// Bytes 0..7 of a part: byte 0, channels, parameter numbers, flags (-1 keeps), function types.
void partHead(uint8_t* p, uint8_t ch0, uint8_t ch1, uint8_t par0, uint8_t par1, int flags,
              uint8_t fn0, uint8_t fn1) {
  p[part::kByte0] = 4;
  p[part::kChannel] = ch0;
  p[part::kChannel + 1] = ch1;
  p[part::kParameter] = par0;
  p[part::kParameter + 1] = par1;
  // The parameter is an int so that -1 lies outside the byte range. Part 0 passes -1, so its flags
  // byte survives a reset.
  if (flags >= 0) p[part::kFlags] = uint8_t(flags);
  p[part::kFunction] = fn0;
  p[part::kFunction + 1] = fn1;
}

void minMax(uint8_t* p, uint16_t min0, uint16_t min1, uint16_t max0, uint16_t max1) {
  put16(p + part::kMinimum, min0);
  put16(p + part::kMinimum + 2, min1);
  put16(p + part::kMaximum, max0);
  put16(p + part::kMaximum + 2, max1);
}

void curve(uint8_t* p) {
  // Each point has equal x and y, at about 0.3 and 0.7 of 65535, so both lie on the diagonal.
  put16(p + part::kCurve1X, 19661);
  put16(p + part::kCurve1Y, 19661);
  put16(p + part::kCurve2X, 45875);
  put16(p + part::kCurve2Y, 45875);
}

// Smoothing, change rate, scan time, ribbon flags, dead spot and sensitivity of a continuous part.
void responseTail(uint8_t* p, uint16_t scanTime) {
  put16(p + part::kSmoothAmount, 0);
  put16(p + part::kMaxChangeRate, 0);
  put16(p + part::kScanTime, scanTime);
  p[part::kRibbonFlags] = 0;
  p[part::kDeadSize] = 0;
  p[part::kSensitivity] = 64;
}

// The third sub-input's bytes 16..19 and its minimum and maximum.
void thirdSubInput(uint8_t* p, uint8_t channel, uint8_t parameter) {
  p[part::kThirdChannel] = channel;
  p[part::kThirdParameter] = parameter;
  p[part::kThirdFunction] = 1;
  p[part::kThirdFlags] = 0x40;
  put16(p + part::kThirdMinimum, 0);
  put16(p + part::kThirdMaximum, 65535);
}

}  // namespace

void jackRecordDefaults(uint8_t* jr, int j, int m) {
  const bool v2 = m >= 10;
  // From model 10 on, the calibration limits of parts 0 and 2 are 16 times larger: 10 becomes 160,
  // 995 becomes 15920 and 365 becomes 5840. Thresholds, peaks and the limits of parts 1 and 3 are
  // the same for all models.
  const uint16_t r = v2 ? 160 : 10;
  // Jacks count from 0 but channels from 1, so jack 2 gets channel 3.
  const uint8_t c = uint8_t(j + 1);

  uint8_t* p0 = jr + jack::partOffset(0);
  partHead(p0, c, c, 7, 0, -1, 1, 1);
  minMax(p0, 0, 0, 65535, 65535);
  curve(p0);
  put16(p0 + part::kCalibrationLow, r);
  put16(p0 + part::kCalibrationHigh, v2 ? 15920 : 995);
  responseTail(p0, 255);

  uint8_t* p1 = jr + jack::partOffset(1);
  partHead(p1, c, c, 64, 67, 0x40, 1, 1);
  minMax(p1, 0, 0, 65535, 65535);
  thirdSubInput(p1, c, 66);
  put16(p1 + part::kCalibrationLow, 0);
  put16(p1 + part::kThreshold, 0);
  put16(p1 + part::kCalibrationHigh, 1024);
  put16(p1 + part::kPeak, 489);

  // The jack's own part (jacks 0..3) takes its extras after parts 0 and 1 and before parts 2
  // and 3: they survive in jack 0 and jack 1 only, and in jack 3 see below.
  if (j >= 0 && j < 4) {
    // In jack 0 this is the only write of part 0's threshold and peak. In jack 1 it replaces the 0
    // and 489 just written to part 1. In jack 2 the part 2 block below overwrites all four values.
    uint8_t* own = jr + jack::partOffset(size_t(j));
    put16(own + part::kMinimum + 2, 18577);
    put16(own + part::kMaximum + 2, 20641);
    put16(own + part::kThreshold, 100);
    put16(own + part::kPeak, 950);
  }

  uint8_t* p2 = jr + jack::partOffset(2);
  // The first channel is fixed at 10 for every jack; only the second follows the jack.
  partHead(p2, 10, c, 4, 0, 0x01, 10, 1);
  minMax(p2, 0, 22705, 65535, 35090);
  curve(p2);
  put16(p2 + part::kCalibrationLow, r);
  put16(p2 + part::kThreshold, 250);
  put16(p2 + part::kCalibrationHigh, v2 ? 5840 : 365);
  put16(p2 + part::kPeak, 512);
  responseTail(p2, 0);

  uint8_t* p3 = jr + jack::partOffset(3);
  partHead(p3, c, c, 1, 2, 0xC0, 1, 1);
  minMax(p3, 0, 0, 65535, 65535);
  thirdSubInput(p3, c, 3);
  put16(p3 + part::kCalibrationLow, 0);
  put16(p3 + part::kThreshold, 0);
  put16(p3 + part::kCalibrationHigh, 489);
  put16(p3 + part::kPeak, 489);
  // Jack 3 keeps the second sub-input's minimum and maximum of its extras; threshold and peak
  // are the table's.
  if (j == 3) {
    // Must come after minMax, which has just put 0 and 65535 here.
    put16(p3 + part::kMinimum + 2, 18577);
    put16(p3 + part::kMaximum + 2, 20641);
  }
}

namespace {
void jackHeaderDefaults(uint8_t* jr) {
  // Input type 0 leads to part 0 in partIndexOfInputType.
  jr[jack::kSensing] = 1;
  jr[jack::kInputType] = 0;
}
}  // namespace

void fillRecordDefaults(DeviceModelRecord& rec, int recordIndex) {
  // Records are ordered by model, then unit, so the index is model * kUnitCount + unit.
  const int m = recordIndex / kUnitCount;
  const int u = recordIndex % kUnitCount;
  rec.bytes[record::kCurrentInput] = 0;
  rec.bytes[record::kActiveMask] = 0;
  rec.bytes[record::kTransformerSources] = 0;
  rec.bytes[record::kChannels] = 1;
  rec.setFirmware({1, 0, 0, 0});
  // Model in the low four bits, unit in the high four: model 10, unit 2 gives 42 (0x2A).
  rec.bytes[record::kModelUnit] = uint8_t(m + 16 * u);
  modelHeaderDefaults(rec.header(), m);
  for (size_t j = 0; j < record::kJackCount; ++j) {
    jackHeaderDefaults(rec.jack(j));
    jackRecordDefaults(rec.jack(j), int(j), m);
  }
}

// Unlike fillRecordDefaults, this keeps the current input, clears the live bytes and resets only
// jacks 0 to 3.
void resetRecordDefaults(DeviceModelRecord& rec, int m, int u) {
  rec.bytes[record::kModelUnit] = uint8_t((m & 0x0F) + 16 * (u & 0x0F));
  rec.bytes[record::kActiveMask] = 0;
  rec.bytes[record::kTransformerSources] = 0;
  rec.bytes[record::kChannels] = 1;
  rec.setFirmware({1, 0, 0, 0});
  modelHeaderDefaults(rec.header(), m);
  std::memset(rec.live(0), 0, record::kLiveSize);
  for (size_t j = 0; j < 4; ++j) {
    jackHeaderDefaults(rec.jack(j));
    jackRecordDefaults(rec.jack(j), int(j), m);
  }
}

void resetJackDefaults(DeviceModelRecord& rec, int j, int m) {
  // Checked while j is still signed: a negative index cast to size_t would become huge. A bad
  // index changes nothing.
  if (j < 0 || j >= int(record::kJackCount)) return;
  jackHeaderDefaults(rec.jack(size_t(j)));
  std::memset(rec.live(size_t(j)), 0, record::kLiveBytesPerInput);
  jackRecordDefaults(rec.jack(size_t(j)), j, m);
}
