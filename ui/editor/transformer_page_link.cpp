/*
 * Connects the report decoder to whichever Transformer page is currently set. The control
 * accessors look their control up on that page again and bind it to a member face, giving null
 * when the page or control is absent. Reported slots take another path: they are repacked as a
 * state report and passed to the page.
 */
#include "ui/editor/transformer_page_link.h"

#include <algorithm>
#include <cstring>

#include "device/command.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_multi_value_switch.h"

namespace {
// Where a TransformerState report carries the three slots, and the report's size.
constexpr size_t kSlotsAt = 4;
constexpr size_t kStateReportSize = 64;
}  // namespace

FlashingControlView* TransformerPageLink::sourceButton(int source) {
  if (!page_ || source < 0 || source >= kSources) return nullptr;
  // All sources share one face, so asking for source 2 after source 0 makes the earlier pointer
  // act on source 2 as well. Use each result before asking for the next.
  return source_.bind(page_->sourceButton(source));
}

void TransformerPageLink::Field::setValue(float value) {
  // NaN goes to 0 as well.
  zd::FieldFace::setValue(value > 0.f ? std::min(value, 1.f) : 0.f);
}

void TransformerPageLink::Check::setValue(float value) {
  const bool on = value >= 0.5f;
  // An unchanged state returns here, leaving the field's enabling untouched and causing no redraw.
  if (composite_->isChecked() == on) return;
  const VLBasicNumbericTextEdit* field = composite_->getField();
  // Read before setChecked, which would hide the earlier state. A composite without a field counts
  // as enabled, so it is not disabled afterwards.
  const bool wasEnabled = !field || field->isEnabled();
  composite_->setChecked(on);
  // Checking enables the field; one the page disabled (the Delete section) stays disabled.
  if (on && !wasEnabled) composite_->setEnabled(false);
  composite_->setDirty(true);
}

ControlView* TransformerPageLink::transposeField() {
  return value1_.bind(page_ ? page_->value1Field() : nullptr);
}

ControlView* TransformerPageLink::transposeCheck() {
  return value1Check_.bind(page_ ? page_->value1Field() : nullptr);
}

ActivityFieldView* TransformerPageLink::velocityField() {
  return value2_.bind(page_ ? page_->value2Field() : nullptr);
}

ControlView* TransformerPageLink::velocityCheck() {
  return value2Check_.bind(page_ ? page_->value2Field() : nullptr);
}

ControlView* TransformerPageLink::velocityOption() {
  VLCheckBoxNumericTextEditWithOption* field = page_ ? page_->value2Field() : nullptr;
  return value2Option_.bind(field ? field->getOptionSwitch() : nullptr);
}

ActivityFieldView* TransformerPageLink::channelField() {
  return channel_.bind(page_ ? page_->outputChannelField() : nullptr);
}

ControlView* TransformerPageLink::channelCheck() {
  return channelCheck_.bind(page_ ? page_->outputChannelField() : nullptr);
}

// Without a page the answer is 0, which is also a valid instance index.
int TransformerPageLink::currentInstance() const { return page_ ? page_->currentInstance() : 0; }

void TransformerPageLink::setOwnSlots(const BoxAddress& from,
                                      const uint8_t slots[kInstances * kSlotBytes]) {
  if (!page_ || !slots) return;
  // The page reads the slots where the box's report carries them.
  uint8_t report[kStateReportSize] = {uint8_t(ReportId::TransformerState)};
  // The slots must fit in the 60 bytes left after offset 4; the remaining bytes stay zero.
  std::memcpy(report + kSlotsAt, slots, kInstances * kSlotBytes);
  page_->takeTransformerState(report, sizeof report, from);
}

void TransformerPageLink::loadInstance() {
  if (page_) page_->loadInstance();
}

void TransformerPageLink::setInstanceEnabled(int instance, bool enabled) {
  if (page_ && instance >= 0 && instance < kInstances) page_->setInstanceEnabled(instance, enabled);
}

void TransformerPageLink::flashInstance(int instance, uint32_t colour) {
  // The colour is packed red first: 0xFF800040 becomes red 255, green 128, blue 0, alpha 64.
  if (page_ && instance >= 0 && instance < kInstances)
    page_->flashInstance(instance, zd::colourOf(colour));
}

void TransformerPageLink::rebuild() {
  if (page_) page_->currentBoxChanged();
}
