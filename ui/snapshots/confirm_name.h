// The pop-up in which the user names a new snapshot or gives an existing one a new name: a text
// field ('file'), a "save" or "rename" button ('ok') and a "cancel" button ('cncl'). The field
// takes no control character (a tab or a line feed typed or pasted is dropped) and no more bytes
// than the snapshot folder's path leaves for a name. It refuses an empty name and names that
// could leave the snapshot folder (see snapshot_names.h): the field simply keeps the focus. OK (or
// Return in the field) and Cancel (or leaving the field any other way than towards OK) go to the
// listener, which starts the capture or the rename and closes the pop-up. GUI thread only.
#pragma once
#include <string>

#include "ui/snapshots/snapshot_tags.h"
#include "ui/toolkit/vl_view.h"

class VLNewTextButton;
class VLTextEdit;

enum class NameEntryMode { Save = 0, Rename = 2 };

class ConfirmName : public VLContainer, public VSTGUI::IControlListener {
 public:
  static constexpr int32_t kFieldTag = zd::snapshot_tags::kNameField;
  static constexpr int32_t kOkTag = zd::snapshot_tags::kOk;
  static constexpr int32_t kCancelTag = zd::snapshot_tags::kCancel;

  ConfirmName(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* listener,
              VLTipMan* tipManager);
  ~ConfirmName() override;

  // Set before the pop-up is attached.
  void setMode(NameEntryMode mode) { mode_ = mode; }
  // The longest name in bytes the field takes (snapshotNameLimit of the folder).
  void setNameLimit(size_t bytes) { nameLimit_ = bytes; }
  size_t nameLimit() const { return nameLimit_; }
  NameEntryMode mode() const { return mode_; }
  // The name in the field.
  std::string enteredName() const;
  // True once the name field has taken the focus: the editor may then close the pop-up.
  bool isFinished() const { return finished_; }

  VLTextEdit* nameField() const { return field_; }
  VLNewTextButton* okButton() const { return ok_; }
  VLNewTextButton* cancelButton() const { return cancel_; }

  void createChildren() override;
  void childrenAttached() override;
  void childrenRemoved() override;
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void valueChanged(VSTGUI::CControl* control) override;

 private:
  void focusField();
  void requestRefocus();
  bool mouseOver(const VSTGUI::CView* button) const;

  VSTGUI::IControlListener* listener_;
  NameEntryMode mode_ = NameEntryMode::Save;
  size_t nameLimit_ = 251;
  bool finished_ = false;
  VLTextEdit* field_ = nullptr;  // children, owned by the container
  VLNewTextButton* ok_ = nullptr;
  VLNewTextButton* cancel_ = nullptr;
  VSTGUI::CVSTGUITimer* refocusTimer_ = nullptr;  // one reference held
};
