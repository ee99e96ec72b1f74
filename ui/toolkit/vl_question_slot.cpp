/*
 * Puts a confirmation into a parent view and takes it away in two stages. ask opens it, retire
 * reads the answer and moves it from open_ to answered_, and a timer tick then removes it. Since
 * retire empties open_, the next question can be asked before the old one has gone.
 */
#include "ui/toolkit/vl_question_slot.h"

#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {
// Takes the question off its parent, if it has one, and drops the holder's reference.
void discard(VLConfirmation*& view) {
  if (view == nullptr) return;
  if (auto* parent = dynamic_cast<CViewContainer*>(view->getParentView()))
    parent->removeView(view, true);
  view->forget();
  view = nullptr;
}
}  // namespace

VLQuestionSlot::~VLQuestionSlot() {
  // The timer's callback uses this object, so the timer is released before the questions are.
  releaseTimer(removeTimer_);
  clear();
}

bool VLQuestionSlot::ask(CViewContainer* parent, const CRect& rect, float baseUnit,
                         CControl* control, IControlListener* listener, const char* text) {
  if (open_ != nullptr || parent == nullptr) return false;
  open_ = new VLConfirmation(rect, nullptr, baseUnit);
  parent->addView(open_);
  // addView hands the creation reference to the parent; this second one belongs to the slot and is
  // dropped in discard.
  open_->remember();
  open_->prompt(control, listener, text);
  return true;
}

bool VLQuestionSlot::answered() const { return open_ != nullptr && open_->isAnswered(); }

bool VLQuestionSlot::retire() {
  if (!answered()) return false;
  const bool ok = open_->getAnswer() == VLConfirmation::kOk;
  // An earlier question may still be waiting for its tick; it goes now, because answered_ holds
  // just one.
  discard(answered_);
  answered_ = open_;
  open_ = nullptr;
  answered_->setMouseEnabled(false);
  if (removeTimer_ == nullptr)
    removeTimer_ = new CVSTGUITimer(
        [this](CVSTGUITimer* timer) {
          timer->stop();
          discard(answered_);
        },
        1, false);
  removeTimer_->start();
  return ok;
}

void VLQuestionSlot::clear() {
  discard(open_);
  discard(answered_);
}
