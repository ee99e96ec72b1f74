/*
 * Runs timers from a polled list instead of system timers. start and stop put a timer into the
 * process-wide list and take it out; TimerPump::fireDue, called from outside, fires those whose
 * time has come. The list has no lock, so all of this belongs on one thread.
 */
#include <algorithm>
#include <vector>

#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"

namespace VSTGUI {

const char* const CVSTGUITimer::kMsgTimer = "timer fired";

namespace {
// Running timers; the list holds no references (a timer leaves it when stopped or destroyed).
std::vector<CVSTGUITimer*>& running() {
  static std::vector<CVSTGUITimer*> list;
  return list;
}
}  // namespace

CVSTGUITimer::CVSTGUITimer(CBaseObject* timerObject, uint32 fireTime, bool doStart)
    : target_(timerObject), fireTime_(fireTime) {
  if (doStart) start();
}

CVSTGUITimer::CVSTGUITimer(std::function<void(CVSTGUITimer*)> callback, uint32 fireTime,
                           bool doStart)
    : callback_(std::move(callback)), fireTime_(fireTime) {
  if (doStart) start();
}

CVSTGUITimer::~CVSTGUITimer() { stop(); }

bool CVSTGUITimer::start() {
  // Starting a running timer only moves its next firing; it is never listed twice.
  nextFire_ = zd::os::steadyMs() + fireTime_;
  if (!running_) {
    running_ = true;
    running().push_back(this);
  }
  return true;
}

bool CVSTGUITimer::stop() {
  if (!running_) return false;
  running_ = false;
  auto& list = running();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  return true;
}

bool CVSTGUITimer::setFireTime(uint32 newFireTime) {
  fireTime_ = newFireTime;
  if (running_) nextFire_ = zd::os::steadyMs() + fireTime_;
  return true;
}

void CVSTGUITimer::fire(int64_t now) {
  // Keeps the rhythm when on time, but drops missed firings: with period 10, due at 100 and now
  // 135, the next is 145. The minimum of 1 puts a period of 0 past now as well. This is done
  // before the callback, so a stop or restart made there stands.
  nextFire_ += fireTime_;
  if (nextFire_ <= now) nextFire_ = now + std::max<uint32>(fireTime_, 1);
  CBaseObjectGuard guard(this);
  if (callback_)
    callback_(this);
  else if (target_)
    target_->notify(this, kMsgTimer);
}

int TimerPump::fireDue() {
  int64_t now = zd::os::steadyMs();
  // Timers that are due now; each is checked again before it fires, since an earlier callback
  // may stop or destroy it.
  std::vector<CVSTGUITimer*> due;
  for (CVSTGUITimer* t : running())
    if (t->nextFire_ <= now) due.push_back(t);
  int fired = 0;
  for (CVSTGUITimer* t : due) {
    auto& list = running();
    // The list is searched before t is dereferenced, because a destroyed timer is no longer in it.
    if (std::find(list.begin(), list.end(), t) == list.end() || t->nextFire_ > now) continue;
    t->fire(now);
    ++fired;
  }
  return fired;
}

// Gives -1 when no timer runs and 0 when one is overdue.
int64_t TimerPump::msUntilNext() {
  const auto& list = running();
  if (list.empty()) return -1;
  int64_t next = list.front()->nextFire_;
  for (CVSTGUITimer* t : list) next = std::min(next, t->nextFire_);
  return std::max<int64_t>(0, next - zd::os::steadyMs());
}

int TimerPump::runningCount() { return static_cast<int>(running().size()); }

bool TimerPump::anyRunningWithin(uint32 periodMs, const CVSTGUITimer* except) {
  // Compares periods, not the time left.
  for (const CVSTGUITimer* t : running())
    if (t != except && t->fireTime_ <= periodMs) return true;
  return false;
}

// An absolute steadyMs time, not a delay; -1 when there is none.
int64_t TimerPump::nextFireTime(const CVSTGUITimer* except) {
  int64_t next = -1;
  for (const CVSTGUITimer* t : running())
    if (t != except && (next < 0 || t->nextFire_ < next)) next = t->nextFire_;
  return next;
}

}  // namespace VSTGUI
