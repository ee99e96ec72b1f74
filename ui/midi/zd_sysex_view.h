// Stand-in for a SysEx message button ('sysx', 'sysy', 'sysz') until the MIDI views bring it: it
// keeps the message it is given (at most 11 bytes) and paints a plain panel. The real view
// replaces this header.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class ZD_SysEx_View : public VLControl {
 public:
  static constexpr int kMaxMessage = 11;

  ZD_SysEx_View(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                float baseUnit, float fontSize)
      : VLControl(rect, listener, tag, baseUnit), fontSize(fontSize) {}

  VSTGUI::CView* newCopy() const override { return new ZD_SysEx_View(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), length ? "SysEx" : "Click to edit");
  }

  // A length outside 0..11 or no bytes empties the message.
  void setMessage(const uint8_t* bytes, int count) {
    length = bytes && count > 0 && count <= kMaxMessage ? count : 0;
    std::memset(message, 0, sizeof message);
    if (length) std::memcpy(message, bytes, size_t(length));
    setDirty(true);
  }
  void setFontName(const char* name) {
    std::strncpy(fontName, name ? name : "", sizeof fontName - 1);
  }

  float fontSize;
  char fontName[32] = "Arial";
  uint8_t message[kMaxMessage] = {};
  int length = 0;
};
