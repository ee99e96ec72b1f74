// The one gate of the window's own follow: a box whose press or touch asks the window to show it
// (with the input it names), an input of the box shown that asks the same, or a box that asks for
// its firmware page, is followed through here. While the user is in the middle of a piece of work
// (a press held, a text entry open, a pop-up, a question or a menu open), the window does not
// change on its own what it shows: the follow waits, the latest in place of any before it, and
// is handed back once the work has ended, for its follower to apply if it still holds. GUI
// thread only.
#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "device/device_port.h"

// What asks to be followed.
struct FollowRequest {
  enum class Kind {
    Box,          // another box, with the input its report names (-1 none)
    Input,        // an input of the box shown
    PageRequest,  // the box that asked for its firmware page, and the page it asked for
  };
  Kind kind = Kind::Box;
  BoxAddress box;
  int input = -1;
  // PageRequest: the page request that goes with the box (firmwarePageRequest's value: 2 and
  // up name the model and colour the box should have).
  int page = 0;
};

class FollowGate {
 public:
  // workUnderWay tells whether the user's work is under way now (null: never).
  explicit FollowGate(std::function<bool()> workUnderWay)
      : workUnderWay_(std::move(workUnderWay)) {}

  // True when the follow may go now. False while the user's work is under way: the request is
  // held (in place of one held before) until the work has ended.
  bool admit(const FollowRequest& request);
  // The request held, once no work is under way any more (it is then no longer held); none
  // while the work goes on or nothing is held.
  std::optional<FollowRequest> takeReleased();
  // A released request that cannot go yet for another reason (the boxes are being counted, the
  // window's hold-off after its own commands): held again as it was, unless a newer one came.
  void holdAgain(const FollowRequest& request);
  // A new request that cannot go yet for such a reason: held in place of any before it, until
  // the work (if any) has ended and the reason is gone.
  void hold(const FollowRequest& request) { held_ = request; }
  bool holding() const { return held_.has_value(); }
  // Whether a follow may go now: no work of the user's is under way.
  bool open() const { return !workUnderWay(); }
  // Forgets what is held: the window closes, or the user chose what the window shows (a box or
  // an input clicked, a press on what is shown), which is newer than anything held.
  void clear() { held_.reset(); }

 private:
  bool workUnderWay() const { return workUnderWay_ && workUnderWay_(); }

  std::function<bool()> workUnderWay_;
  std::optional<FollowRequest> held_;
};
