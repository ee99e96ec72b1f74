#include "ui/editor/follow_gate.h"

bool FollowGate::admit(const FollowRequest& request) {
  if (!workUnderWay()) {
    // A follow that goes now is newer than any held: the held one no longer holds.
    held_.reset();
    return true;
  }
  held_ = request;
  return false;
}

std::optional<FollowRequest> FollowGate::takeReleased() {
  if (!held_ || workUnderWay()) return std::nullopt;
  return std::exchange(held_, std::nullopt);
}

void FollowGate::holdAgain(const FollowRequest& request) {
  if (!held_) held_ = request;
}
