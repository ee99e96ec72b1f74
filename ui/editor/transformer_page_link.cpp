#include "ui/editor/transformer_page_link.h"

#include <cstring>

#include "device/command.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/zdk_transformer.h"

namespace {
// Where a TransformerState report carries the three slots, and the report's size.
constexpr size_t kSlotsAt = 4;
constexpr size_t kStateReportSize = 64;
}  // namespace

FlashingControlView* TransformerPageLink::sourceButton(int source) {
  if (!page_ || source < 0 || source >= kSources) return nullptr;
  return source_.bind(page_->sourceButton(source));
}

int TransformerPageLink::currentInstance() const { return page_ ? page_->currentInstance() : 0; }

void TransformerPageLink::setOwnSlots(const uint8_t slots[kInstances * kSlotBytes]) {
  if (!page_ || !slots) return;
  // The page reads the slots where the box's report carries them.
  uint8_t report[kStateReportSize] = {uint8_t(ReportId::TransformerState)};
  std::memcpy(report + kSlotsAt, slots, kInstances * kSlotBytes);
  page_->takeTransformerState(report, sizeof report);
}

void TransformerPageLink::loadInstance() {
  if (page_) page_->loadInstance();
}

void TransformerPageLink::setInstanceEnabled(int instance, bool enabled) {
  if (page_ && instance >= 0 && instance < kInstances) page_->setInstanceEnabled(instance, enabled);
}

void TransformerPageLink::flashInstance(int instance, uint32_t colour) {
  if (page_ && instance >= 0 && instance < kInstances)
    page_->flashInstance(instance, zd::colourOf(colour));
}

void TransformerPageLink::rebuild() {
  if (page_) page_->currentBoxChanged();
}
