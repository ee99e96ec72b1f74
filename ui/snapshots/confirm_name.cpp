#include "ui/snapshots/confirm_name.h"

#include <algorithm>

#include "platform/gui/ctextedit.h"
#include "ui/snapshots/snapshot_names.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_edit.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {
constexpr CColor kGrey{0x7F, 0x7F, 0x7F, 255};
constexpr float kFieldFont = 12.f;
constexpr float kButtonFont = 11.f;
constexpr CColor kOkGlow{0, 255, 0, 255};
constexpr CColor kCancelGlow{255, 255, 0, 255};

// The name field: drops control characters and stops at the byte limit, cut at a whole UTF-8
// character.
class NameField final : public VLTextEdit {
 public:
  NameField(const CRect& rect, IControlListener* listener, float baseUnit, size_t limit)
      : VLTextEdit(rect, listener, ConfirmName::kFieldTag, baseUnit, kFieldFont), limit_(limit) {}
  CView* newCopy() const override { return new NameField(*this); }

  void filterTypedText(CTextEdit* edit, std::string& text, bool& changed,
                       int32_t& cursor) override {
    const CPlatformTextEdit* box = edit ? edit->getPlatformTextEdit() : nullptr;
    int32_t at = box ? box->getCursorPosition() : -1;
    std::string kept;
    int32_t character = 0;  // the index of the character the byte belongs to, when it starts one
    int32_t removedBeforeCursor = 0;
    for (const char c : text) {
      const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      if (!isControlCharacter(c))
        kept += c;
      else if (character < at)
        ++removedBeforeCursor;
      if (startsCharacter) ++character;
    }
    // A character is cut whole: the limit falls back to the start of a character.
    size_t end = std::min(kept.size(), limit_);
    while (end > 0 && end < kept.size() && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80)
      --end;
    kept.resize(end);
    if (kept == text) return;
    text = kept;
    changed = true;
    cursor = at < 0 ? -1 : at - removedBeforeCursor;
  }

 private:
  size_t limit_;
};

}  // namespace

ConfirmName::ConfirmName(const CRect& rect, float baseUnit, IControlListener* listener,
                         VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, nullptr, tipManager), listener_(listener) {
  setBackgroundColor(blendColors(kGrey, kBlackCColor, 0.35));
}

ConfirmName::~ConfirmName() { releaseTimer(refocusTimer_); }

std::string ConfirmName::enteredName() const { return field_ ? field_->typedText() : ""; }

void ConfirmName::createChildren() {
  const double u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());
  const CRect a = scaleRect(all, 0.99, 0.9, kAlignCenter);
  const CRect fieldArea = scaleRect(a, 0.4, 1.0, kAlignTopLeft);
  const CColor fieldColour = blendColors(kBlackCColor, kWhiteCColor, 0.1);
  addView(new VLRoundPanel(fieldArea, kNoColor, fieldColour, 0.f, 2.f, float(u)));

  field_ =
      new NameField(insetRect(fieldArea, 10 * u, 2 * u, kAlignCenter), this, float(u), nameLimit_);
  field_->setBackColor(fieldColour);
  field_->setFrameColor(fieldColour);
  field_->setStyle(0);
  addView(field_);

  const CRect buttons = scaleRect(a, 0.6, 1.0, kAlignRightMiddle);
  const char* okCaption = mode_ == NameEntryMode::Rename ? "rename" : "save";
  ok_ = new VLNewTextButton(scaleRect(buttons, 0.2, 1.0, kAlignLeft, 0, 0.05), this, kOkTag,
                            okCaption, float(u), getTipManager(), kButtonFont);
  ok_->setHoverColor(kOkGlow);
  addView(ok_);
  cancel_ = new VLNewTextButton(scaleRect(buttons, 0.2, 1.0, kAlignRightMiddle), this, kCancelTag,
                                "cancel", float(u), getTipManager(), kButtonFont);
  cancel_->setHoverColor(kCancelGlow);
  addView(cancel_);
}

void ConfirmName::childrenAttached() { focusField(); }

void ConfirmName::childrenRemoved() {
  field_ = nullptr;
  ok_ = nullptr;
  cancel_ = nullptr;
}

void ConfirmName::focusField() {
  CFrame* frame = getFrame();
  if (frame == nullptr || field_ == nullptr) return;
  if (frame->getFocusView() != field_) frame->setFocusView(field_);
  finished_ = true;
}

void ConfirmName::requestRefocus() {
  if (refocusTimer_ == nullptr) refocusTimer_ = new CVSTGUITimer(this, 1, false);
  refocusTimer_->start();
}

CMessageResult ConfirmName::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, refocusTimer_, message)) {
    refocusTimer_->stop();
    focusField();
  }
  finished_ = true;
  return kMessageNotified;
}

bool ConfirmName::mouseOver(const CView* button) const {
  CFrame* frame = getFrame();
  if (frame == nullptr || button == nullptr) return false;
  CPoint where = frame->getCurrentMouseLocation();
  button->frameToLocal(where);
  return button->getViewSize().pointInside(where);
}

void ConfirmName::valueChanged(CControl* control) {
  // The field reports when it loses the focus while its children are thrown away for a new
  // size: that is no answer.
  if (!isBuilt() || control == nullptr) return;
  if (control != field_ && control != ok_ && control != cancel_) return;
  if (control == cancel_) {
    // The field's own report of the lost focus would be a second cancel.
    field_->suppressListener = true;
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == field_)
      frame->setFocusView(nullptr);
    listener_->valueChanged(cancel_);
    return;
  }
  if (checkSnapshotName(enteredName()) != SnapshotNameCheck::Ok) {
    // The field may be in the middle of closing its edit box: it takes the focus back once
    // that is over.
    requestRefocus();
    return;
  }
  if (control == ok_) {
    listener_->valueChanged(ok_);
    return;
  }
  if (field_->getWasReturnPressed()) {
    listener_->valueChanged(ok_);
  } else if (!mouseOver(ok_) && !mouseOver(cancel_)) {
    // Escape, or the field left for anything but one of the buttons (whose own click follows).
    listener_->valueChanged(cancel_);
  }
}
