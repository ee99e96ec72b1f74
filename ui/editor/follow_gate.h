// What waits at the window's one door (ReportDecoder::passDoor): every change of the box or the
// input shown asks the door whether the window is at rest, and a request that must wait is held
// here, the latest in place of any before it, until the window is at rest again, or until the
// user's own choice (newer than anything held) or the window's close forgets it. GUI thread only.
#pragma once
#include <optional>
#include <utility>

#include "device/device_port.h"

// What asks to change the box or the input shown.
struct FollowRequest {
  enum class Kind {
    Box,          // another box, with the input its report names (-1 none)
    Input,        // an input of the box shown
    PageRequest,  // the box that asked for its firmware page, and the page it asked for
    StatusInput,  // the box shown reported its state: the input the latest follow chose again
    User,         // the user chose the box (and the input) shown
    BoxLeft,      // the box shown left: the box the device events chose in its place
  };
  FollowRequest() = default;
  explicit FollowRequest(Kind kind, BoxAddress box = {}, int input = -1)
      : kind(kind), box(std::move(box)), input(input) {}

  Kind kind = Kind::Box;
  BoxAddress box;
  int input = -1;
  // PageRequest: the page request that goes with the box (firmwarePageRequest's value: 2 and
  // up name the model and colour the box should have).
  int page = 0;
  // The user touched the box (a press, a switch, a pedal plugged in): a touch waits for the
  // window to come to rest. Anything else a box reports is an answer: followed at once or not at
  // all, never held, and never over a touch made since the boxes were last asked.
  bool touch = false;
  // Input: the box reported a jack's new state rather than a press (its own way of being
  // followed).
  bool jackState = false;
  // Input: the live event that asks shows its jack in the device picture itself; a request held
  // and released later selects the jack.
  bool pictureShowsJack = false;
};

class FollowGate {
 public:
  // Holds the request in place of any held before.
  void hold(const FollowRequest& request) { held_ = request; }
  // The request held, no longer held.
  std::optional<FollowRequest> take() { return std::exchange(held_, std::nullopt); }
  bool holding() const { return held_.has_value(); }
  const std::optional<FollowRequest>& held() const { return held_; }
  // Forgets what is held: the window closes, or the user chose what the window shows (a box or
  // an input clicked, a press on what is shown), which is newer than anything held.
  void clear() { held_.reset(); }

 private:
  std::optional<FollowRequest> held_;
};
