// Timers fired by the run loop. A running timer notifies its target with kMsgTimer once per
// period; the run loop (or a test) calls TimerPump::fireDue, which reads zd::os::steadyMs, so a
// test's manual clock drives them. GUI thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/gui/vstguibase.h"

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject {
 public:
  static const char* const kMsgTimer;  // "timer fired"

  // The target is not owned; it hears notify(timer, kMsgTimer).
  CVSTGUITimer(CBaseObject* timerObject, uint32 fireTime = 100, bool doStart = false);
  CVSTGUITimer(std::function<void(CVSTGUITimer*)> callback, uint32 fireTime = 100,
               bool doStart = true);
  ~CVSTGUITimer() override;

  bool start();
  bool stop();
  bool setFireTime(uint32 newFireTime);
  uint32 getFireTime() const { return fireTime_; }
  bool isRunning() const { return running_; }
  // The steady time at which the timer fires next (valid while running).
  int64_t getNextFire() const { return nextFire_; }

 private:
  friend struct TimerPump;
  void fire(int64_t now);

  CBaseObject* target_ = nullptr;
  std::function<void(CVSTGUITimer*)> callback_;
  uint32 fireTime_;
  bool running_ = false;
  int64_t nextFire_ = 0;
};

// The kit's timer pump.
struct TimerPump {
  // Fires every running timer whose time has come, each at most once per call; a timer that
  // fell behind fires once and then keeps its period from now. Returns how many fired.
  static int fireDue();
  // Milliseconds until the next timer is due (0 when one is due), -1 when none runs.
  static int64_t msUntilNext();
  static int runningCount();
  // Whether a running timer other than except fires at least every periodMs.
  static bool anyRunningWithin(uint32 periodMs, const CVSTGUITimer* except = nullptr);
  // The steady time at which the next running timer other than except fires; -1 when none runs.
  static int64_t nextFireTime(const CVSTGUITimer* except = nullptr);
};

}  // namespace VSTGUI
