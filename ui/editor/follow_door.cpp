#include "ui/editor/follow_door.h"

#include <algorithm>

#include "app/settings.h"
#include "device/box_sends.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "ui/editor/editor_state.h"

namespace {

using Kind = FollowRequest::Kind;

bool autoFollowOn() { return appSettings().autoFollow.load(); }

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool onTheBus(const std::string& deviceId) { return devicePort().deviceWithId(deviceId) >= 0; }

}  // namespace

bool FollowDoor::pass(const FollowRequest& request) {
  noteCount();
  switch (request.kind) {
    case Kind::Release: return release();
    case Kind::Answer:
      countAnswer(request.box);
      if (answersOwnAsk(request.box) && ownAsk_->statusesOwed > 0) {
        // The box's answer to the count: the configuration of its input follows it.
        --ownAsk_->statusesOwed;
        ++ownAsk_->configsOwed;
      }
      return false;
    case Kind::WindowAsks:
      if (answersOwnAsk(request.box)) {
        ownAsk_->askedAtEnd = true;
        if (request.input >= 0 && request.input == ownAsk_->input) ++ownAsk_->configsOwed;
        endOwnAskIfAnswered();
      }
      return false;
    case Kind::Work: markUserAct(); return false;
    case Kind::ReportsTaken: reportsTakenMs_ = zd::os::steadyMs(); return false;
    case Kind::Forget:
      held_.reset();
      chosenInputs_.clear();
      return false;
    default: break;
  }
  if (request.touch || request.kind == Kind::User) markUserAct();
  // The answer of a box late to a count that ended without it is an ordinary report, but older
  // than anything the user did since the box was asked, whichever count that fell in.
  if (request.kind == Kind::Box && !request.touch && lateBehindTheUser(request.box.deviceId))
    return false;
  // A press on the input shown is the user's own choice of it: newer than a request held.
  if (request.kind == Kind::Input && request.input == currentInput.load()) {
    held_.reset();
    return false;
  }
  switch (ask(request)) {
    case Answer::Go: return goThrough(request);
    case Answer::Hold:
      // The latest in place of any before it.
      held_ = request;
      return false;
    case Answer::Drop:
      // A press on the box shown where the window follows no input (the follow off, the monitor
      // and Transformer pages) is no less the user's, and newer than what was held.
      if (request.kind == Kind::Input) held_.reset();
      return false;
  }
  return false;
}

FollowDoor::Answer FollowDoor::ask(const FollowRequest& request) {
  switch (request.kind) {
    case Kind::User:
    case Kind::BoxLeft: return Answer::Go;
    case Kind::StatusInput: return hands_.windowAtRest(request) ? Answer::Go : Answer::Drop;
    case Kind::PageRequest:
      // A box's request for its page is followed whatever the follow setting, once the window is
      // at rest; the count and the hold-off keep back the boxes' answers, not what a box asks.
      return hands_.windowAtRest(request) ? Answer::Go : Answer::Hold;
    case Kind::Box:
    case Kind::Input: break;
    default: return Answer::Drop;
  }
  if (!autoFollowOn()) return Answer::Drop;
  if (request.kind == Kind::Input && !hands_.followsInputs()) return Answer::Drop;
  // A touch waits for its turn; a box's answer is followed at once or not at all.
  const Answer notNow = request.touch ? Answer::Hold : Answer::Drop;
  if (!hands_.windowAtRest(request)) return notNow;
  if (statusCountdown.load() != -1 || holdOffTimer().isRunning()) return notNow;
  // A touch held (for the count, the hold-off or the user's work) is newer than any answer: it
  // goes first, at the next idle.
  if (!request.touch && held_) return Answer::Drop;
  return Answer::Go;
}

bool FollowDoor::goThrough(const FollowRequest& request) {
  bool changed = false;
  switch (request.kind) {
    case Kind::Box: {
      // A follow that goes is newer than anything held.
      held_.reset();
      const std::string& id = request.box.deviceId;
      const bool named = request.input >= 0 && request.input < hands_.inputLimit(request.box);
      if (id == chosenDeviceId()) {
        // The box became the box shown meanwhile (a touch held while the box shown left): the
        // input the touch named is still the user's.
        FollowRequest onShown = request;
        onShown.kind = Kind::Input;
        changed = named && hands_.showInput(onShown);
      } else {
        changed = hands_.showBox(request.box, named ? request.input : chosenInputOf(id));
      }
      if (changed && named) chooseInput(id, request.input);
      break;
    }
    case Kind::Input:
      held_.reset();
      changed = hands_.showInput(request);
      if (changed) chooseInput(request.box.deviceId, request.input);
      break;
    case Kind::PageRequest:
      held_.reset();
      changed = hands_.showAskingBox(request, chosenInputOf(request.box.deviceId));
      break;
    case Kind::StatusInput: {
      const int input = chosenInputOf(request.box.deviceId);
      if (input < 0 || input >= hands_.inputLimit(request.box) || input == currentInput.load())
        return false;
      currentInput = input;
      changed = true;
      break;
    }
    case Kind::User: {
      // The user's own choice is newer than anything held, and than the input a follow chose for
      // the box.
      held_.reset();
      if (!request.box.deviceId.empty() && !chooseShownBox(request.box)) return false;
      forgetInputOf(chosenDeviceId());
      if (request.input >= 0) zd::chooseShownInput(request.input);
      changed = true;
      break;
    }
    case Kind::BoxLeft: {
      changed = shownBoxLeft();
      takeChosenBox();
      // The box that left takes the input chosen for it along.
      if (changed) forgetInputsOfGoneBoxes();
      break;
    }
    default: return false;
  }
  // The window shows what a box or the user asked for: what the box reports from now on answers
  // that, no longer the window's own asks.
  if (changed) ownAsk_.reset();
  return changed;
}

bool FollowDoor::release() {
  released_ = {};
  endOverdueCount();
  if (!held_) return false;
  const FollowRequest request = *held_;
  // A window that closed follows nothing; a box that left is followed no more. The list of boxes
  // keeps every box that is still on the bus while it is rebuilt.
  if (!windowOpen.load() || !pumpEnabled.load() || !onTheBus(request.box.deviceId)) {
    held_.reset();
    return false;
  }
  switch (ask(request)) {
    case Answer::Hold: return false;
    case Answer::Drop: held_.reset(); return false;
    case Answer::Go: break;
  }
  held_.reset();
  // What the user touched, followed now, is newer than any answer to a count, whichever count it
  // was made in.
  markUserAct();
  FollowRequest now = request;
  now.pictureShowsJack = false;  // no event of it is shown now
  if (!goThrough(now)) return false;
  released_ = {request.box, currentInput.load()};
  // The answers to the work's last commands may still be on their way from the box it was for:
  // the hold-off keeps them from taking the window back to that box.
  holdOffTimer().restart();
  return true;
}

void FollowDoor::noteCount() {
  const uint64_t serial = statusCountSerial();
  if (serial == countSeen_) return;
  countSeen_ = serial;
  countStartMs_ = statusCountStartedMs();
  const uint64_t now = ++moments_;
  askedBefore_ = std::move(asked_);
  asked_.clear();
  for (const BoxAddress& box : zd::openBoxAddresses(deviceCount.load()))
    if (!box.deviceId.empty()) asked_.push_back(box.deviceId);
  answered_.clear();
  late_.clear();
  // A box asked by an earlier count and not answered since (that count ran on, or ended without
  // it) is asked in vain since then: what the user did meanwhile is newer than its answer.
  SinceMoment unanswered;
  for (const std::string& id : asked_) {
    const auto earlier = std::find_if(unanswered_.begin(), unanswered_.end(),
                                      [&](const auto& entry) { return entry.first == id; });
    unanswered.emplace_back(id, earlier != unanswered_.end() ? earlier->second : now);
  }
  unanswered_ = std::move(unanswered);
  forgetInputsOfGoneBoxes();
  // The box shown stayed on the bus through a change of boxes: the count's refresh and the
  // window's ask at its end are the window's own, and leave it as it was. The answers still owed
  // to an earlier count of the same box and input are still on their way. A count of the same
  // boxes (a host's restore pushed its state to them) is no change of boxes: what it pushed is
  // the boxes' own change.
  const std::string shown = chosenDeviceId();
  const int input = currentInput.load();
  const bool boxesChanged = asked_.size() != askedBefore_.size() ||
                            std::any_of(asked_.begin(), asked_.end(), [&](const std::string& id) {
                              return !contains(askedBefore_, id);
                            });
  const bool stayed = boxesChanged && !shown.empty() && !shownBoxLeft() &&
                      contains(asked_, shown) && contains(askedBefore_, shown);
  if (!stayed) {
    ownAsk_.reset();
    return;
  }
  if (!ownAsk_ || ownAsk_->box != shown || ownAsk_->input != input) ownAsk_ = OwnAsk{shown, input};
  ++ownAsk_->statusesOwed;
  ownAsk_->askedAtEnd = false;
}

void FollowDoor::countAnswer(const BoxAddress& box) {
  // The box answered, late or not: asked again, it is asked in vain only from then on.
  std::erase_if(unanswered_, [&](const auto& entry) { return entry.first == box.deviceId; });
  int count = statusCountdown.load();
  if (count <= 0) return;
  int remaining = count - 1;
  // A box that the bus names is counted once: its second report, or one of a box the count did
  // not ask, answers nothing more. A box the bus does not name counts each report.
  if (!box.deviceId.empty() && contains(asked_, box.deviceId)) {
    if (contains(answered_, box.deviceId)) return;
    answered_.push_back(box.deviceId);
    remaining = int(std::count_if(asked_.begin(), asked_.end(),
                                  [&](const std::string& id) { return !contains(answered_, id); }));
  } else if (!box.deviceId.empty() && !asked_.empty()) {
    return;
  }
  // Only the count noted: the I/O thread may have begun another meanwhile.
  if (statusCountSerial() != countSeen_) return;
  statusCountdown.compare_exchange_strong(count, std::max(remaining, 0));
}

void FollowDoor::endOverdueCount() {
  int count = statusCountdown.load();
  if (count <= 0 || reportsTakenMs_ - countStartMs_ <= kCountBoundMs) return;
  // A box that has not answered within the bound (nothing of it among the reports the window took
  // since) holds the window no longer: the count ends,
  // unless the I/O thread began another meanwhile. The boxes that did not answer are late: their
  // answer, when it comes, is followed no more than any answer to a count.
  if (statusCountSerial() != countSeen_ || !statusCountdown.compare_exchange_strong(count, 0))
    return;
  late_ = unanswered_;
  hands_.countEnded();
}

bool FollowDoor::lateBehindTheUser(const std::string& deviceId) const {
  for (const auto& [id, since] : late_)
    if (id == deviceId) return userAct_ > since;
  return false;
}

int FollowDoor::chosenInputOf(const std::string& deviceId) const {
  if (deviceId.empty()) return -1;
  for (const auto& [id, input] : chosenInputs_)
    if (id == deviceId) return input;
  return -1;
}

void FollowDoor::chooseInput(const std::string& deviceId, int input) {
  if (deviceId.empty()) return;
  for (auto& [id, chosen] : chosenInputs_) {
    if (id == deviceId) {
      chosen = input;
      return;
    }
  }
  chosenInputs_.emplace_back(deviceId, input);
}

void FollowDoor::forgetInputOf(const std::string& deviceId) {
  std::erase_if(chosenInputs_, [&](const auto& entry) { return entry.first == deviceId; });
}

void FollowDoor::forgetInputsOfGoneBoxes() {
  std::erase_if(chosenInputs_, [](const auto& entry) { return !onTheBus(entry.first); });
}

bool FollowDoor::takeOwnAnswer(const BoxAddress& box, int input) {
  noteCount();
  if (!answersOwnAsk(box) || input != ownAsk_->input) return false;
  if (ownAsk_->configsOwed > 0) {
    --ownAsk_->configsOwed;
  } else if (ownAsk_->statusesOwed == 0) {
    // Nothing of the window's is owed: the box's own change.
    ownAsk_.reset();
    return false;
  }
  // (Before the box's status: its answer to what the count pushed to it.)
  endOwnAskIfAnswered();
  return true;
}

void FollowDoor::endOwnAskIfAnswered() {
  if (ownAsk_ && ownAsk_->askedAtEnd && ownAsk_->statusesOwed == 0 && ownAsk_->configsOwed == 0)
    ownAsk_.reset();
}
