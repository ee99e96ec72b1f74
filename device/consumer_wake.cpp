#include "device/consumer_wake.h"

// The two sides write one flag and then read the other's (every access sequentially
// consistent): a delivery that tryRest does not see finds the consumer resting and wakes it.

void ConsumerWake::delivered() {
  delivered_.store(true);
  if (!resting_.exchange(false)) return;
  if (ConsumerWakeCallback callback = callback_.load()) callback();
}

bool ConsumerWake::tryRest() {
  resting_.store(true);
  if (!delivered_.exchange(false)) return true;
  resting_.store(false);
  return false;
}
