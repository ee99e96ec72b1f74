// The pop-up keyboard that edits one key slot: a full PC keyboard laid out from the keyboard
// drawing, one toggle cap per key and per modifier. The user lights one key and any number of
// modifiers; every click goes to the box at once with the slot's command and lands in the slot's
// key icon. The close cross reports 'ckbd' to the editor, which closes the pop-up.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/inputs/keystroke_record.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_view.h"

class KeyboardIcon;
class SVGPathView;
class VLCloseButton;

namespace zd::inputs {
inline constexpr int32_t kKeyboardCloseTag = charTag("ckbd");
}

// One cap: a toggle text button with up to two caption lines.
class KeyboardButton : public VLTextButton {
 public:
  static constexpr size_t kSecondCaptionSize = 28;  // at most 27 characters

  KeyboardButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 const char* caption, const char* secondCaption, float baseUnit,
                 const VSTGUI::CColor& captionColour, const VSTGUI::CColor& offColour,
                 const VSTGUI::CColor& onColour, float fontSize);
  KeyboardButton(const KeyboardButton& other) = default;

  VSTGUI::CView* newCopy() const override { return new KeyboardButton(*this); }
  // One line centred in the cap, or the first line in the upper half and the second below it.
  void drawCaption(VSTGUI::CDrawContext* context, double shift) override;

  const char* getSecondCaption() const { return secondCaption; }

 private:
  char secondCaption[kSecondCaptionSize] = {};
};

class KeyboardView : public VLContainer, public VSTGUI::IControlListener {
 public:
  // The drawing maps onto the view's width; the caps' base unit is the width over this.
  static constexpr float kUnitsAcross = 650.f;
  static constexpr float kCapFontSize = 8.f;

  // childListener hears the close cross ('ckbd').
  KeyboardView(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener);
  ~KeyboardView() override;

  // The catalogue whose keyboard drawing places the caps (not owned); set before attaching.
  void setCatalogue(SVGPathView* catalogue) { catalogue_ = catalogue; }
  // The key icons of slots 0..5 (each may be null); the view keeps a reference to each.
  void setIcons(const std::array<KeyboardIcon*, zd::inputs::kKeySlots>& icons);
  KeyboardIcon* icon(int slot) const;

  // Builds the close cross and the caps, when the keyboard drawing has any elements.
  void createChildren() override;
  void childrenRemoved() override;
  // Builds the caps first when the drawing was not ready at the last try.
  void drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect) override;
  // A cap was clicked: the record follows and goes to the box.
  void valueChanged(VSTGUI::CControl* control) override;

  // Shows the record in the caps and makes it the one edited, for the slot. Sends nothing.
  void loadKeystroke(const zd::inputs::KeystrokeRecord& record, int slot);
  // Lights or darkens the cap of a key usage 4..99 (not 50); any other usage does nothing.
  void setKeyButton(int usage, float value);
  // The first cap with the tag takes the value without notifying anyone.
  void setButtonValueByTag(int32_t tag, float value);
  void setModifierBit(float value, uint8_t bit);
  // A cap's rect in the view: the drawing scaled by the view's width over the plan's width.
  VSTGUI::CRect keyRectFromPlan(const VSTGUI::CRect& planBounds,
                                const VSTGUI::CRect& keyBounds) const;

  const zd::inputs::KeystrokeRecord& record() const { return record_; }
  int slot() const { return slot_; }
  // The box and input whose key slots the pop-up edits (taken when it opened): every click goes
  // there.
  void setTarget(const zd::WorkTarget& target) { target_ = target; }
  const zd::WorkTarget& target() const { return target_; }
  bool capsBuilt() const { return capsBuilt_; }
  // The caps in creation order (empty until built) and the close cross.
  const std::vector<KeyboardButton*>& caps() const { return caps_; }
  KeyboardButton* capOf(int32_t tag) const;
  VLCloseButton* closeButton() const { return closeButton_; }

 private:
  zd::inputs::KeystrokeRecord record_;
  int slot_ = 0;
  zd::WorkTarget target_;
  SVGPathView* catalogue_ = nullptr;
  std::vector<KeyboardButton*> caps_;
  VLCloseButton* closeButton_ = nullptr;
  bool capsBuilt_ = false;
  std::array<KeyboardIcon*, zd::inputs::kKeySlots> icons_{};  // one reference each
};
