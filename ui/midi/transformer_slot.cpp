/*
 * Works directly on a rule's eight raw bytes and keeps no decoded copy, so bits that no accessor
 * interprets survive a load and store unchanged. The report builder copies the slots one after
 * another behind the report's first four bytes.
 */
#include "ui/midi/transformer_slot.h"

#include <cstring>

#include "device/model_layout.h"

namespace {
constexpr uint8_t kTransformerReportId = 0x91;
constexpr size_t kFirstSlotByte = 4;
}  // namespace

TransformerSlot::TransformerSlot() { load(zd::layout::kTransformerSlotDefault); }

// The source must hold at least eight readable bytes; no length is passed to check against.
void TransformerSlot::load(const uint8_t* from) { std::memcpy(bytes.data(), from, kSize); }

void TransformerSlot::store(uint8_t* to) const { std::memcpy(to, bytes.data(), kSize); }

TransformerSlot::Section TransformerSlot::section() const {
  const uint8_t s = bytes[kFlags] & kSectionMask;
  return s == uint8_t(Section::Duplicate) || s == uint8_t(Section::Delete) ? Section(s)
                                                                           : Section::Transform;
}

void TransformerSlot::setSection(Section section) {
  // The old section is cleared before the new one is set: merely adding Delete (2) to Duplicate
  // (1) would give 3, which reads back as Transform. Flags 0x81 become 0x82.
  bytes[kFlags] = uint8_t((bytes[kFlags] & ~kSectionMask) | uint8_t(section));
}

void TransformerSlot::setOn(bool on) {
  bytes[kFlags] = on ? uint8_t(bytes[kFlags] | kInstanceOn) : uint8_t(bytes[kFlags] & ~kInstanceOn);
}

TransformerSlot::Value2Mode TransformerSlot::value2Mode() const {
  switch (bytes[kFlags] & kValue2Mask) {
    case kValue2Invert: return Value2Mode::Invert;
    case kValue2Offset: return Value2Mode::Offset;
    default: return Value2Mode::SetEqual;
  }
}

Report64 buildTransformerReport(const TransformerSlots& slots) {
  Report64 report{};
  report[0] = kTransformerReportId;
  for (size_t i = 0; i < slots.size(); ++i)
    slots[i].store(report.data() + kFirstSlotByte + i * TransformerSlot::kSize);
  return report;
}
