/*
 * Acts only on changes, so a repeated value never touches the signal.
 */
#include "platform/hid/ready_signal.h"

namespace zd::hid {

void ReadySignal::set(bool ready) {
  if (ready == ready_) return;
  ready_ = ready;
  if (ready)
    signal_.raise();
  else
    signal_.drain();
}

}  // namespace zd::hid
