// Helpers of the Transformer page tests: the page on an offscreen frame at the editor's page
// rect, the slot bytes as an array, and edits played on the page's controls the way the controls
// report them (a composite field hears its child, then reports to the page).
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/midi/transformer_host.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {

using SlotBytes = std::array<uint8_t, TransformerSlot::kSize>;

// The editor's page rect in a 500 x 300 window.
inline const VSTGUI::CRect kTransformerPageRect(35, 48.864, 500, 300);

inline std::string hex(const SlotBytes& b) {
  std::string s;
  char t[4];
  for (uint8_t v : b) {
    std::snprintf(t, sizeof t, "%02X ", v);
    s += t;
  }
  if (!s.empty()) s.pop_back();
  return s;
}

class CountingHost : public TransformerHost {
 public:
  void markProjectChanged() override { ++raises; }
  int raises = 0;
};

// The field set to a value (0..1 of its range) as the user's drag or typing reports it.
inline void setField(VLCheckBoxNumericTextEdit* f, float v) {
  f->getField()->setValue(v);
  f->valueChanged(f->getField());
}
// The check box clicked to the state.
inline void setCheck(VLCheckBoxNumericTextEdit* f, bool on) {
  f->getCheckBox()->setValue(on ? 1.f : 0.f);
  f->valueChanged(f->getCheckBox());
}
// The option switch stepped to the entry.
inline void setOption(VLCheckBoxNumericTextEditWithOption* f, int index) {
  f->getOptionSwitch()->setSelectedIndex(index);
  f->valueChanged(f->getOptionSwitch());
}
// A radio or toggle button pressed to the value.
inline void press(ZDK_Transformer& page, VSTGUI::CControl* c, float value = 1.f) {
  c->setValue(value);
  page.valueChanged(c);
}
// The opener clicked, then the tile of the value chosen in its pop-up.
inline void chooseType(ZDK_Transformer& page, VLOpenTileSelector* opener, int32_t value) {
  page.valueChanged(opener);
  VLTileSelector* popup = page.typePopup();
  if (!popup) return;
  opener->showTile(opener->findTile(value));
  opener->tileChosen = 1;
  page.valueChanged(opener);
}

}  // namespace zd::test
