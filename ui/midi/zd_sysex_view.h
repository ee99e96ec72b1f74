// The button of one sub-input's stored SysEx message on the input page ('sysx', 'sysy', 'sysz'):
// its caption is the message as hex text with its framing, or "Click to edit" while the message
// is empty. A click reports the button to the editor, which opens the message editor.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/midi_views.h"
#include "ui/midi/zd_sysex_ext.h"
#include "ui/toolkit/vl_beauty_button.h"

class ZD_SysEx_View : public VLBeautyButton, public ZD_SysEx_Ext, public SysExButtonView {
 public:
  static constexpr int kMaxMessage = ZD_SysEx_Ext::kMaxBytes;
  static constexpr const char* kEmptyCaption = "Click to edit";

  // Font "Courier New" at the font size.
  ZD_SysEx_View(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                float baseUnit, float fontSize);

  VSTGUI::CView* newCopy() const override { return new ZD_SysEx_View(*this); }

  // The stored message (the editor after a save, the report decoder for each record of a
  // SysExMessages report). Count 0 shows "Click to edit"; a count outside 0..11 changes nothing.
  void setMessage(const uint8_t* message, int messageCount) override;
};
