// The SysEx message editor: the pop-up over the input page in which the user types one
// sub-input's message in hex, with "save", "cancel", a remaining-bytes counter, a hint and an
// error line. A valid text is handed to the editor (the field 'sxe' reported to the listener with
// the message in the pop-up's bytes and count), which stores it in the box; "cancel" ('sysc') is
// handed on as it is. An invalid text leaves the pop-up open with one error line and writes
// nothing. GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"
#include "ui/midi/zd_sysex_ext.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class VLBeautyButton;
class VLRoundPanel;
class VLTextLabel;
class ZD_SysEx_TextEdit;

class ZD_SysEx_Editor : public VLContainer,
                        public VSTGUI::IControlListener,
                        public VSTGUI::ITextEditListener,
                        public ZD_SysEx_Ext {
 public:
  static constexpr int32_t kFieldTag = zd::charTag("sxe");
  static constexpr int32_t kSaveTag = zd::charTag("save");
  static constexpr int32_t kCancelTag = zd::charTag("sysc");

  // listener: the editor, which hears a valid text ('sxe') and "cancel" ('sysc').
  ZD_SysEx_Editor(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* listener);
  ZD_SysEx_Editor(const ZD_SysEx_Editor&) = delete;
  ZD_SysEx_Editor& operator=(const ZD_SysEx_Editor&) = delete;
  ~ZD_SysEx_Editor() override;

  // Shows a stored message in the field (grouped, with its framing) and clears the edited flag.
  void setMessage(const uint8_t* message, int messageCount);
  void setSubInput(int index) { subInput = index; }
  int getSubInput() const { return subInput; }
  // Set by any typing since the last setMessage.
  bool isEdited() const { return edited; }

  // "Error: " and the message (or "Error at position <n>: " and it); the counter is hidden.
  void showError(const char* message, int position);
  // A line of its own in the error label (the editor's "Save or cancel first.").
  void showNotice(const char* line);
  // "<n> of 11 bytes remaining" for a grouped text of that length.
  void showRemaining(size_t length);
  // Reads the field's text; a valid one is handed to the listener. False when it was refused.
  bool validateAndSubmit();

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  void onTextEditTextChanged(VSTGUI::CTextEdit* textEdit) override;

  ZD_SysEx_TextEdit* getField() const { return field; }
  VLTextLabel* getErrorLabel() const { return errorLabel; }
  VLTextLabel* getCounterLabel() const { return counterLabel; }
  VLBeautyButton* getSaveButton() const { return saveButton; }
  VLBeautyButton* getCancelButton() const { return cancelButton; }

 private:
  std::string fieldText() const;

  VSTGUI::IControlListener* owner;
  VLRoundPanel* background = nullptr;
  ZD_SysEx_TextEdit* field = nullptr;
  VLTextLabel* errorLabel = nullptr;
  VLBeautyButton* saveButton = nullptr;
  VLBeautyButton* cancelButton = nullptr;
  VLTextLabel* counterLabel = nullptr;
  VLTextLabel* hintLabel = nullptr;
  int subInput = 0;
  bool edited = false;
  // The grouped text of the last setMessage, shown once the field exists.
  std::string shownText;
};
