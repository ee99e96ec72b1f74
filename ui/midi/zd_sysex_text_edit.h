// The hex field of the SysEx message editor ('sxe'): hex digits in groups of two with one space
// between, typed or pasted alike. Every change of the text passes one filter: characters other
// than hex digits and spaces are dropped, the digits are regrouped (a space between each two
// bytes) and letters become capitals. Bytes of 0x80 and above (other than the framing F0 and F7)
// and an incomplete last byte are underlined in red.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_text_edit.h"

class ZD_SysEx_TextEdit : public VLTextEdit {
 public:
  static constexpr int32_t kTextLimit = 32;  // 11 groups and their spaces
  static constexpr float kFontSize = 10.f;

  ZD_SysEx_TextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                    float baseUnit);

  VSTGUI::CView* newCopy() const override { return new ZD_SysEx_TextEdit(*this); }
  void filterTypedText(VSTGUI::CTextEdit* edit, std::string& text, bool& changed,
                       int32_t& cursor) override;
  void drawOverlay(VSTGUI::CDrawContext* context) override;
};

namespace zd {
// The filter of the hex field as a plain function: the text regrouped and in capitals, and the
// cursor (in and out; -1 the end) kept after the same digit.
std::string groupHexText(const std::string& text, int32_t& cursor);
}  // namespace zd
