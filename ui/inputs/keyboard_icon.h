// The key icon of one key slot on the input page: a small picture of a PC keyboard with the
// slot's key lit green and its modifiers lit blue, framed yellow while the pointer is over it or
// its slot is open in the pop-up keyboard. It holds the slot's record while the page is shown,
// flashes when the box reports that the input typed its key, and as a toggle button tells the
// editor, which opens or closes the pop-up keyboard on its slot (value 1: open on this slot).
#pragma once
#include <cstdint>

#include "ui/inputs/keystroke_record.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_control_tags.h"

class SVGPathView;

namespace zd::inputs {
// Icon of slot n reports as kKeyIconTags[n] ('kbi0' .. 'kbi5').
inline constexpr int32_t kKeyIconTags[kKeySlots] = {charTag("kbi0"), charTag("kbi1"),
                                                    charTag("kbi2"), charTag("kbi3"),
                                                    charTag("kbi4"), charTag("kbi5")};
// The slot 0..5 an icon's tag names, -1 for any other tag.
constexpr int slotOfKeyIconTag(int32_t tag) {
  for (int i = 0; i < kKeySlots; ++i)
    if (kKeyIconTags[i] == tag) return i;
  return -1;
}
}  // namespace zd::inputs

class KeyboardIcon : public VLButton {
 public:
  // The press pulse a key press starts: a tick every 10 ms at the button's default step.
  static constexpr int32_t kFlashPeriodMs = 10;

  KeyboardIcon(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit, SVGPathView* catalogue);
  KeyboardIcon(const KeyboardIcon& other) = default;
  ~KeyboardIcon() override;

  VSTGUI::CView* newCopy() const override { return new KeyboardIcon(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // The artwork catalogue (not owned), the slot's record and the flash request, which the next
  // paint turns into a flash.
  SVGPathView* catalogue;
  zd::inputs::KeystrokeRecord record;
  bool flashRequest = false;
};
