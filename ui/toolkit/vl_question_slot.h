// One confirmation at a time over a view: the open VLConfirmation, and the answered one, which
// stays (taking no more clicks) until the button that answered it has finished with its event,
// and is taken off its parent at the next timer tick. The holder keeps one reference to each.
// GUI thread only.
#pragma once
#include "platform/gui/vstgui.h"

class VLConfirmation;

class VLQuestionSlot {
 public:
  VLQuestionSlot() = default;
  VLQuestionSlot(const VLQuestionSlot&) = delete;
  VLQuestionSlot& operator=(const VLQuestionSlot&) = delete;
  // Takes both questions off their parents.
  ~VLQuestionSlot();

  // Asks the question in rect of parent; the answer comes to listener as a change of control.
  // False, and nothing asked, while a question is open.
  bool ask(VSTGUI::CViewContainer* parent, const VSTGUI::CRect& rect, float baseUnit,
           VSTGUI::CControl* control, VSTGUI::IControlListener* listener, const char* text);
  // The open question; null when none.
  VLConfirmation* question() const { return open_; }
  // Whether the open question has its answer. Until then a change of the control that asked is
  // no answer: the owner leaves the question as it is.
  bool answered() const;
  // The open question was answered: true for OK. It goes once the current event is over. An
  // unanswered question stays open, and reads false.
  bool retire();
  // Takes both questions off at once (the owner's children go).
  void clear();

 private:
  VLConfirmation* open_ = nullptr;
  VLConfirmation* answered_ = nullptr;
  VSTGUI::CVSTGUITimer* removeTimer_ = nullptr;
};
