// The question overlay with "OK" and "Cancel" that pages lay over themselves (before resetting an
// input, before overwriting a snapshot). The asking page hands over a listener and a control; the
// answer goes to the overlay's own listener first and then, as a change of the handed-over
// control, to the asking listener. OK answers on release over it, Cancel on press, Escape as
// Cancel; either may lead the listener to remove and destroy the overlay. A question answers
// once. Until it is answered it is the frame's modal view: every click in the window comes to
// it, wherever it lands, and only its two buttons act on one; a click beside them, the second
// press of a double click that began before the question came, Return and the window's
// shortcuts act on nothing. The click that answers is the question's to its end: its release and
// the further presses of a double click reach nothing beneath, also once the question went. Where
// a view laid over the window later covers the question, a click answers nothing and brings the
// question back on top.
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
  enum Answer : int32_t { kNoAnswer = -1, kOk = 0, kCancel = 1 };

  // The listener hears the OK or Cancel button.
  VLConfirmation(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit);
  // The copy keeps the question and the settings, not the prompt; it builds its own children.
  VLConfirmation(const VLConfirmation& other);
  // Forgets the prompt control.
  ~VLConfirmation() override;

  VSTGUI::CView* newCopy() const override { return new VLConfirmation(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // Laid over the window unanswered, the question takes every click (the frame's modal view).
  bool attached(VSTGUI::CView* parent) override;
  // Only a press on one of its buttons while it is unanswered goes further; any other press
  // stops here.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  // Escape answers Cancel; Return answers nothing and goes no further; other keys: -1.
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& keyCode) override;
  // The answer: OK (the OK button, released on it) or Cancel (any other control). The OK
  // button's release after its press slid off it (value 0) answers nothing, and so does any
  // control once the question is answered.
  void valueChanged(VSTGUI::CControl* control) override;

  // Whom to tell and what to ask; the question is open (unanswered) again. The overlay holds a
  // reference to the control until it goes or is prompted again; the listener is not owned and
  // must outlive the overlay.
  void prompt(VSTGUI::CControl* control, VSTGUI::IControlListener* listener, const char* question);

  // kNoAnswer until a button answered.
  int32_t getAnswer() const { return answer; }
  bool isAnswered() const { return answer != kNoAnswer; }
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
  // The question takes every click of its frame while open, and gives them back once answered.
  void holdTheWindow(bool hold);
  // Whether the question is what the window shows at the point (its parent's coordinates).
  bool seenAt(const VSTGUI::CPoint& where) const;
  // Raises the question, with the page it lies in, above everything in the window.
  void showOnTop();

  VSTGUI::IControlListener* promptListener = nullptr;
  VSTGUI::CControl* promptControl = nullptr;  // one reference held
  VLTextLabel* messageLabel = nullptr;
  VLTextButton* okButton = nullptr;
  VLTextButton* cancelButton = nullptr;
  VLRoundPanel* panel = nullptr;
  int32_t answer = kNoAnswer;
  // Presses that reached the question: a double click's second press, with none before it,
  // began on what lay there before the question came.
  int32_t pressesTaken = 0;
  std::string question = "No Message";
};
