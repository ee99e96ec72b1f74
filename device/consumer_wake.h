// The wake of a consumer of what the HID I/O thread delivers (reports in the packet ring, device
// events) that works while anything happens and otherwise rests until something wakes it: the
// standalone program's GUI thread, whose run loop sleeps. It is woken only while it rests, once
// per rest; while it works it finds what was delivered at its next pass, unwoken. Lock-free: the
// I/O thread delivers at any time, the consumer decides to rest on its own thread.
#pragma once
#include <atomic>

// Wakes the consumer; called on the I/O thread (a plain function: the run loop's wake).
using ConsumerWakeCallback = void (*)();

class ConsumerWake {
 public:
  // The consumer's wake (null: nobody is woken). The consumer starts out working.
  void setCallback(ConsumerWakeCallback callback) { callback_.store(callback); }
  // I/O thread: something was delivered. A resting consumer is woken.
  void delivered();
  // Consumer: it begins to look at what was delivered; true when anything was since it last
  // looked or asked to rest.
  bool takeDelivered() { return delivered_.exchange(false); }
  // Consumer: it would rest now. False when something was delivered since it last looked or
  // asked (it may not have seen it yet): it then looks once more before it rests. Once it rests,
  // the next delivery wakes it.
  bool tryRest();
  // Consumer: it works again (woken, or by anything else).
  void resume() { resting_.store(false); }

 private:
  std::atomic<ConsumerWakeCallback> callback_{nullptr};
  std::atomic<bool> delivered_{false};
  std::atomic<bool> resting_{false};
};
