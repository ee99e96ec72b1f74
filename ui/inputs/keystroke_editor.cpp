/*
 * Moves key records between the slot icons and a single pop-up keyboard. toggle copies the clicked
 * icon's record into the pop-up; on a switch, a second click or the close cross,
 * giveBackAndSwitchOff copies the edited record back first, because the pop-up's own copy is then
 * replaced or dropped. hide leaves that step out. loadRecords and flashKey change only the icons,
 * so an open pop-up keeps the record it is editing.
 */
#include "ui/inputs/keystroke_editor.h"

#include "device/selection.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace zd::inputs {

namespace {
// The icons the decoder fills for every input; the three-button footswitch adds the last two.
constexpr int kCommonSlots = 4;
}  // namespace

KeystrokeEditor::KeystrokeEditor(const Setup& setup) : setup_(setup) {}

KeystrokeEditor::~KeystrokeEditor() {
  close();
  for (KeyboardIcon*& icon : icons_) {
    if (icon) icon->forget();
    icon = nullptr;
  }
}

void KeystrokeEditor::setIcon(int slot, KeyboardIcon* icon) {
  if (slot < 0 || slot >= kKeySlots) return;
  KeyboardIcon*& kept = icons_[static_cast<size_t>(slot)];
  // The new reference is taken before the old one is dropped, so setting the icon already kept
  // cannot destroy it in between.
  if (icon) icon->remember();
  if (kept) kept->forget();
  kept = icon;
}

KeyboardIcon* KeystrokeEditor::icon(int slot) const {
  return slot >= 0 && slot < kKeySlots ? icons_[static_cast<size_t>(slot)] : nullptr;
}

// Must run before loadKeystroke or close, while the pop-up still holds the old slot and record.
// With no icon in that slot the record goes nowhere.
void KeystrokeEditor::giveBackAndSwitchOff() {
  if (!popup_) return;
  if (KeyboardIcon* owner = icon(popup_->slot())) {
    owner->record = popup_->record();
    owner->setDirty(true);
    owner->setValue(0.f);
  }
}

void KeystrokeEditor::close() {
  if (!popup_) return;
  // The member is cleared first, so code that runs during the removal finds no open pop-up.
  // removeView drops the frame's reference, forget the editor's own.
  KeyboardView* p = popup_;
  popup_ = nullptr;
  if (setup_.frame && p->isAttached()) setup_.frame->removeView(p, true);
  p->forget();
}

void KeystrokeEditor::toggle(int slot) {
  if (slot < 0 || slot >= kKeySlots) return;
  KeyboardIcon* target = icon(slot);
  const KeystrokeRecord record = target ? target->record : KeystrokeRecord{};
  if (popup_) {
    giveBackAndSwitchOff();
    if (popup_->slot() == slot) {
      close();
    } else {
      popup_->loadKeystroke(record, slot);
    }
    return;
  }
  if (!setup_.frame) return;
  CRect area = setup_.frame->getViewSize();
  if (setup_.pageArea) {
    area = setup_.pageArea->getViewSize();
    // The pop-up becomes a child of the frame, so the page area's corner is converted to frame
    // coordinates.
    CPoint topLeft(area.left, area.top);
    setup_.pageArea->localToFrame(topLeft);
    area.moveTo(topLeft);
  }
  const CRect rect = VLDrawTools::scaleRect(area, kPopupWidth, kPopupHeight, kAlignBottomCenter);
  const float unit = setup_.iconContainer ? setup_.iconContainer->getScaledUnit() : 1.f;
  popup_ = new KeyboardView(rect, unit, setup_.listener);
  popup_->setCatalogue(setup_.catalogue);
  popup_->loadKeystroke(record, slot);
  popup_->setTarget(zd::shownTarget());
  popup_->setIcons(icons_);
  // The frame and this editor each hold a reference: the pop-up outlives a frame that closes.
  popup_->remember();
  setup_.frame->addView(popup_);
}

void KeystrokeEditor::closeFromButton() {
  if (!popup_) return;
  giveBackAndSwitchOff();
  close();
}

void KeystrokeEditor::hide() {
  if (popup_) {
    close();
    for (int i = 0; i < kCommonSlots; ++i)
      if (KeyboardIcon* ic = icon(i)) ic->setValue(0.f);
  }
}

void KeystrokeEditor::loadRecords(const uint8_t* part, bool threeButtonFootswitch) {
  if (!part) return;
  const int slots = threeButtonFootswitch ? kKeySlots : kCommonSlots;
  for (int i = 0; i < slots; ++i) {
    KeyboardIcon* ic = icon(i);
    if (!ic) continue;
    ic->record = KeystrokeRecord::fromBytes(part + keySlotOffset(i));
    ic->setDirty(true);
    ic->setValue(0.f);
  }
}

void KeystrokeEditor::flashKey(int slot) {
  if (KeyboardIcon* ic = icon(slot)) {
    ic->flashRequest = true;
    ic->setDirty(true);
  }
}

}  // namespace zd::inputs
