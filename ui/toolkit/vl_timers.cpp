/*
 * Runs the timer-driven levels of the widgets and holds cached drawing objects by reference count.
 * For both level types start creates and runs the timer, trigger sets the level without starting
 * anything, and notify advances the level by one tick and marks the owner dirty. When a level has
 * run down, notify stops the timer, so another run needs another start.
 */
#include "ui/toolkit/vl_timers.h"

#include <cmath>
#include <cstring>

#include "ui/toolkit/vl_ext.h"

using namespace VSTGUI;

bool isTimerTick(CBaseObject* sender, const CVSTGUITimer* timer, IdStringPtr message) {
  return timer && sender == timer && message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0;
}

void releaseTimer(CVSTGUITimer*& timer) {
  if (!timer) return;
  // Stopping comes first because forget frees the timer only when no other reference is left, and
  // a running one would go on calling its target.
  timer->stop();
  timer->forget();
  timer = nullptr;
}

//------------------------------------------------------------------------------------------------
VLFlashTimer::~VLFlashTimer() { releaseTimer(flashTimer); }

void VLFlashTimer::start() {
  // period is read when the timer is made, with a floor of 1 ms; a later change does not reach an
  // existing flash timer.
  if (!flashTimer)
    flashTimer = new CVSTGUITimer(flashOwner, static_cast<uint32>(period > 0 ? period : 1), false);
  triggered = false;
  flashTimer->start();
}

void VLFlashTimer::trigger() {
  level = 0.001f;
  finished = false;
  direction = 1;
  holdElapsed = 0.f;
  triggered = true;
  if (flashOwner) flashOwner->setDirty(true);
}

void VLFlashTimer::finish() {
  if (flashTimer) flashTimer->stop();
  level = 0.f;
  finished = true;
  if (flashOwner) flashOwner->setDirty(true);
}

CMessageResult VLFlashTimer::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, flashTimer, message)) return kMessageNotified;
  if (linearMode) {
    if (direction > 0) {
      if (level < 1.f) {
        level = std::min(1.f, level + riseStep);
      } else if (holdElapsed <= holdTime) {
        // With the default 10 ms ticks and 15 ms hold, the elapsed time goes to 10, then 20, and
        // the third tick at full level turns the direction.
        holdElapsed += static_cast<float>(flashTimer->getFireTime());
        return kMessageNotified;  // holding: nothing to redraw
      } else {
        direction = -1;
      }
    } else {
      level -= fallStep;
      // Steps of a tenth do not add up to exactly 0 in floats.
      if (level < 1e-4f) {
        finish();
        return kMessageNotified;
      }
    }
  } else {
    // The level is taken from the index before it moves. With the defaults, step 1 of 7 gives
    // (1/7)^0.1, about 0.82, on the way up and (1/7)^2, about 0.02, on the way down.
    float x = steps > 0 ? stepIndex / steps : 1.f;
    level = direction > 0 ? std::pow(x, fallStep) : x * x;
    stepIndex += direction;
    if (stepIndex >= static_cast<int32_t>(steps)) {
      direction = -1;
      stepIndex = static_cast<int32_t>(steps);
    } else if (stepIndex <= 0) {
      stepIndex = 0;
      finish();
      return kMessageNotified;
    }
  }
  if (!quiet && flashOwner) flashOwner->setDirty(true);
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
VLMeterTimer::~VLMeterTimer() { releaseTimer(meterTimer); }

void VLMeterTimer::setOwnerDirty() {
  if (meterOwner && meterOwner->getExtOwner()) meterOwner->getExtOwner()->setDirty(true);
}

void VLMeterTimer::start() {
  if (!meterTimer)
    meterTimer = new CVSTGUITimer(meterOwner ? meterOwner->getExtOwner() : nullptr, 20, false);
  active = false;
  meterTimer->stop();
  // Decay ticks switch the timer to decayPeriod, so every start sets period again.
  meterTimer->setFireTime(static_cast<uint32>(period > 0 ? period : 1));
  meterTimer->start();
  // A finished pulse leaves the step negative; this makes the next one rise again, in seven ticks.
  pulseStep = 1.f / 7.f;
}

void VLMeterTimer::trigger(float v, char t) {
  if (!meterOwner || !meterOwner->isShown()) return;
  tag = t;
  active = true;
  value = v;
  level = 1.;
  setOwnerDirty();
}

CMessageResult VLMeterTimer::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, meterTimer, message)) return kMessageNotified;
  if (mode == kDecay) {
    uint32 decayMs = static_cast<uint32>(decayPeriod > 0 ? decayPeriod : 1);
    if (meterTimer->getFireTime() != decayMs) meterTimer->setFireTime(decayMs);
    // With the default decay of 0.2, a level of 1 goes to 0.8, 0.6, 0.4, 0.2 and about 0; the
    // sixth tick sets exactly 0 and stops the timer.
    if (level > 0.05) {
      level -= decay;
    } else {
      level = 0.;
      meterTimer->stop();
    }
    setOwnerDirty();
  } else if (mode == kPulse) {
    if (holdTicks > 0) {
      --holdTicks;
      return kMessageNotified;
    }
    level += pulseStep;
    if (level >= 1.) {
      // The next seven ticks are used up at full level before the negated step lowers it.
      holdTicks = 7;
      level = 1.;
      pulseStep = -pulseStep;
    } else if (level <= 0.) {
      meterTimer->stop();
      level = 0.;
    }
    setOwnerDirty();
  }
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
StepImageCache::~StepImageCache() {
  // Destruction releases the objects even when frozen; nothing else would.
  releaseSlots();
}

bool StepImageCache::setSlot(int index, CBaseObject* object) {
  if (index < 0 || index >= kSlots) return false;
  // The new reference is taken before the old one is dropped: if the slot already holds this
  // object, the other order could destroy it.
  if (object) object->remember();
  CBaseObject* old = slots_[index];
  slots_[index] = object;
  if (old) old->forget();
  return true;
}

CBaseObject* StepImageCache::getSlot(int index) const {
  return index >= 0 && index < kSlots ? slots_[index] : nullptr;
}

void StepImageCache::releaseAll() {
  if (!frozen) releaseSlots();
}

void StepImageCache::releaseSlots() {
  // forget can run a destructor; working from a local list means that the slots are already empty
  // if one looks into the cache.
  CBaseObject* held[kSlots];
  std::memcpy(held, slots_, sizeof held);
  std::memset(slots_, 0, sizeof slots_);
  for (CBaseObject* o : held)
    if (o) o->forget();
}
