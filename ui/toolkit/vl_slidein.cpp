/*
 * Slides a container horizontally between its home rectangle and a place one width to the left. A
 * timer tick computes the next rectangle into pending_, and applyPendingRect later moves the view
 * there; the first inward step skips that wait. direction_ selects the branch a tick takes, and
 * the timer stops once the view has reached its end.
 */
#include "ui/toolkit/vl_slidein.h"

#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

VLSlideInContainer::VLSlideInContainer(const CRect& rect, float baseUnit,
                                       IControlListener* childListener, VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {
  setBackgroundColor(kNoColor);
}

VLSlideInContainer::VLSlideInContainer(const VLSlideInContainer& o)
    : VLContainer(o), direction_(0), home_(o.home_) {}

VLSlideInContainer::~VLSlideInContainer() { releaseTimer(slideTimer_); }

void VLSlideInContainer::startTimer() {
  if (!slideTimer_) slideTimer_ = new CVSTGUITimer(this, kSlidePeriodMs, false);
  slideTimer_->start();
}

CRect VLSlideInContainer::stepped(int direction) const {
  CRect r = getViewSize();
  // A panel 200 wide moves 25 per step, so eight steps cross its width.
  r.offset(direction * r.getWidth() / kStepsPerWidth, 0);
  // Steps of an eighth of a width that is not a whole number do not add up exactly: the last
  // step in lands on home itself instead of passing it or stopping a rounding error short.
  if (direction > 0 && r.left >= home_.left) return home_;
  return r;
}

void VLSlideInContainer::stepInNow() {
  pending_ = stepped(1);
  setViewRect(pending_, true, false);
}

void VLSlideInContainer::onAttached() {
  home_ = getViewSize();
  CRect out = home_;
  out.offset(-home_.getWidth(), 0);
  setViewRect(out, true, false);
  direction_ = 1;
  tickCount_ = 0;
  startTimer();
  slideTimer_->setFireTime(kSlidePeriodMs);
  stepInNow();
}

void VLSlideInContainer::onLayoutChanged() {
  home_ = getViewSize();
  if (home_.left < 0) home_.offset(home_.getWidth(), 0);
}

void VLSlideInContainer::slideIn() {
  direction_ = 1;
  tickCount_ = 0;
  startTimer();
  // A slide-out that was delayed and had not stepped yet leaves its long first period behind.
  slideTimer_->setFireTime(kSlidePeriodMs);
  stepInNow();
}

void VLSlideInContainer::slideOut(bool delayed) {
  if (getViewSize().left < 0) return;
  direction_ = -1;
  // Read before startTimer, which creates the timer and would make this true every time.
  const bool existed = slideTimer_ != nullptr;
  startTimer();
  slideTimer_->setFireTime(existed && delayed ? kSlideOutDelayMs : kSlidePeriodMs);
  tickCount_ = 0;
}

void VLSlideInContainer::applyPendingRect() {
  if (!(pending_.getWidth() > 0)) return;
  setViewRect(pending_, true, true);
  // Zero width marks the rectangle as used, so the next idle does not apply it again.
  pending_.right = pending_.left;
}

CMessageResult VLSlideInContainer::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, slideTimer_, message)) {
    ++tickCount_;
    // Steps start from the view's actual rectangle, not the pending one, so several ticks before
    // an idle yield the same step instead of adding up to a jump.
    const CRect now = getViewSize();
    if (direction_ > 0) {
      if (home_.right > now.right) {
        pending_ = stepped(1);
      } else {
        slideTimer_->stop();
        direction_ = 0;
      }
    } else {
      // The long period covers the wait before the first step; later ticks return to the normal
      // pace.
      if (slideTimer_->getFireTime() == kSlideOutDelayMs) slideTimer_->setFireTime(kSlidePeriodMs);
      if (now.right > 0) {
        pending_ = stepped(-1);
      } else {
        slideTimer_->stop();
        direction_ = 0;
      }
    }
  }
  setDirty(true);
  return kMessageNotified;
}
