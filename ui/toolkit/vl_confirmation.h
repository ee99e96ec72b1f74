// The question overlay with "OK" and "Cancel" that pages lay over themselves (before resetting an
// input, before overwriting a snapshot). The asking page hands over a listener and a control; the
// answer goes to the overlay's own listener first and then, as a change of the handed-over
// control, to the asking listener. OK answers on release over it, Cancel on press; either may
// lead the listener to remove and destroy the overlay.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_view.h"

class VLConfirmation : public VLContainer, public VSTGUI::IControlListener {
 public:
  enum Answer : int32_t { kOk = 0, kCancel = 1 };

  // The listener hears the OK or Cancel button.
  VLConfirmation(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit);
  // The copy keeps the question and the settings, not the prompt; it builds its own children.
  VLConfirmation(const VLConfirmation& other);
  // Forgets the prompt control.
  ~VLConfirmation() override;

  VSTGUI::CView* newCopy() const override { return new VLConfirmation(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // The answer: OK (the OK button, released on it) or Cancel (any other control). The OK
  // button's release after its press slid off it (value 0) answers nothing.
  void valueChanged(VSTGUI::CControl* control) override;

  // Whom to tell and what to ask. The overlay holds a reference to the control until it goes or
  // is prompted again; the listener is not owned and must outlive the overlay.
  void prompt(VSTGUI::CControl* control, VSTGUI::IControlListener* listener, const char* question);

  int32_t getAnswer() const { return answer; }
  const char* getQuestion() const { return question.c_str(); }
  VSTGUI::CControl* getPromptControl() const { return promptControl; }
  VLTextLabel* getMessageLabel() const { return messageLabel; }
  VLTextButton* getOkButton() const { return okButton; }
  VLTextButton* getCancelButton() const { return cancelButton; }
  VLRoundPanel* getPanel() const { return panel; }

  // The asking listener is also told after Cancel.
  bool notifyOnCancel = true;

 private:
  VLTextButton* makeButton(const VSTGUI::CRect& rect, const char* caption, int32_t tag,
                           const VSTGUI::CColor& colour);

  VSTGUI::IControlListener* promptListener = nullptr;
  VSTGUI::CControl* promptControl = nullptr;  // one reference held
  VLTextLabel* messageLabel = nullptr;
  VLTextButton* okButton = nullptr;
  VLTextButton* cancelButton = nullptr;
  VLRoundPanel* panel = nullptr;
  int32_t answer = kOk;
  std::string question = "No Message";
};
