// The window's one door and its books. Every change of the box or the input shown passes the door
// (FollowDoor::pass): a box or an input the user touched, a box's request for its firmware page
// (report 0x8F), a status of the box shown (the input chosen for it applied again), the user's own
// choice, the box the device events chose when the box shown left, a request held and released,
// and the user's work in the window. The door asks one question, whether the window is at rest,
// and keeps its own books, which nothing reaches without passing it:
// - the one request held, the latest in place of any before it, until the window is at rest again
//   or the user's own choice (newer than anything held) or the window's close forgets it;
// - when the user last did anything in the window;
// - the input a follow chose for each box, kept by the box's device id: a status applies again
//   only the input chosen for the box that sent it, and a box that leaves takes its input along;
// - the count of the boxes after a change of boxes: which boxes were asked and which answered, its
//   bound, and the boxes late to it with the count since which each was asked in vain;
// - the window's own asks after a change of boxes (the box shown asked for its state again): their
//   answers close no view and no page of the box, which stayed as it was.
// The report decoder decodes the reports and asks the door; the changes themselves go through the
// door's hands (FollowDoor::Hands, the decoder), which keep nothing of the door's. GUI thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/device_port.h"

// What asks to change the box or the input shown, or asks the door about its books.
struct FollowRequest {
  enum class Kind {
    Box,           // another box, with the input its report names (-1 none)
    Input,         // an input of the box shown
    PageRequest,   // the box that asked for its firmware page, and the page it asked for
    StatusInput,   // the box shown reported its state: the input chosen for it applied again
    User,          // the user chose the box (and the input) shown
    BoxLeft,       // the box shown left: the box the device events chose in its place
    Release,       // the window's idle: the count's bound, then the request held, at rest
    Answer,        // a box answered the count (its status report)
    WindowAsks,    // the window asked the box shown for its input itself, as the count ended
    Work,          // the user did something in the window (a press, an entry, an edit)
    ReportsTaken,  // the window has taken every report the I/O thread read until now
    Forget,        // the window closes: what is held and the inputs chosen go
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
  // all, never held, and never over anything the user did since the boxes were last counted.
  bool touch = false;
  // Input: the box reported a jack's new state rather than a press (its own way of being
  // followed).
  bool jackState = false;
  // Input: the live event that asks shows its jack in the device picture itself; a request held
  // and released later selects the jack.
  bool pictureShowsJack = false;
};

class FollowDoor {
 public:
  // Through what the door changes the window: the report decoder. Each change returns whether
  // the window changed what it shows.
  class Hands {
   public:
    // Whether the window is at rest for the request: nothing of the user's under way and no view
    // open for a box (for a box's request for its page, a firmware page that may be built anew
    // for it is none).
    virtual bool windowAtRest(const FollowRequest& request) = 0;
    // Whether the window follows the inputs of the box shown (the monitor and Transformer pages
    // show a box's events, not its inputs).
    virtual bool followsInputs() = 0;
    // The inputs of the box the window may show.
    virtual int inputLimit(const BoxAddress& box) const = 0;
    // Another box becomes the box shown, with this input (-1: the input number shown stays).
    virtual bool showBox(const BoxAddress& box, int input) = 0;
    // An input of the box shown becomes the input shown (a press, or a jack's new state).
    virtual bool showInput(const FollowRequest& request) = 0;
    // The box that asked for its firmware page becomes the box shown (with this input, as
    // showBox) and its page is asked for, as one step.
    virtual bool showAskingBox(const FollowRequest& request, int input) = 0;
    // The count ended at its bound: the box shown is asked for its input again.
    virtual void countEnded() = 0;

   protected:
    ~Hands() = default;
  };

  explicit FollowDoor(Hands& hands) : hands_(hands) {}
  FollowDoor(const FollowDoor&) = delete;
  FollowDoor& operator=(const FollowDoor&) = delete;

  // The one way in. True when the window changed what it shows.
  bool pass(const FollowRequest& request);

  // How long the count after a change of boxes may wait for a box that does not answer: then the
  // count ends, and what the user touched meanwhile is followed. The wait is measured up to the
  // moment the window last took every report the I/O thread had read: an answer read in time
  // that waits for a window idling late (a busy host or machine) is no late answer.
  static constexpr int64_t kCountBoundMs = 1500;

  // ---- What the books tell (read only).
  bool holding() const { return held_.has_value(); }
  const std::optional<FollowRequest>& held() const { return held_; }
  // The box whose held request the door released in the last idle, with the input the window then
  // showed for it; an empty box when none was.
  const zd::WorkTarget& released() const { return released_; }
  // The input a follow chose for the box with this device id, -1 none.
  int chosenInputOf(const std::string& deviceId) const;
  // Whether the box's reports now answer the window's own asks after a change of boxes that it
  // stayed through (its status, its version): they ask for no page of their own.
  bool answersOwnAsk(const BoxAddress& box) const {
    return ownAsk_ && ownAsk_->box == box.deviceId;
  }

  // The configuration of this input of the box, reported now: true when it answers the window's
  // own ask, and is counted as answered (it closes no page).
  bool takeOwnAnswer(const BoxAddress& box, int input);

 private:
  enum class Answer { Go, Hold, Drop };
  // The door's one question for a request.
  Answer ask(const FollowRequest& request);
  // The change itself, once the door let it go.
  bool goThrough(const FollowRequest& request);
  bool release();
  // Takes note of a count begun since the last look.
  void noteCount();
  void countAnswer(const BoxAddress& box);
  // A count that a box has not answered within its bound ends.
  void endOverdueCount();
  // The user did something: newer than every count begun before.
  void markUserAct() { userAct_ = ++moments_; }
  void chooseInput(const std::string& deviceId, int input);
  void forgetInputOf(const std::string& deviceId);
  // The inputs chosen for boxes no longer on the bus go with them.
  void forgetInputsOfGoneBoxes();
  // Whether the box is late to the count that ended last and the user did something since it
  // was first asked in vain: its answer is older than that.
  bool lateBehindTheUser(const std::string& deviceId) const;
  // The window's own asks of the box shown are all answered: what it reports from now on is its
  // own again.
  void endOwnAskIfAnswered();

  Hands& hands_;
  std::optional<FollowRequest> held_;
  zd::WorkTarget released_;
  // The moments of the door's books, in order: the counts' starts and the user's acts.
  uint64_t moments_ = 0;
  uint64_t userAct_ = 0;
  // The input chosen for each box by its device id.
  std::vector<std::pair<std::string, int>> chosenInputs_;
  // The count (by its start): the boxes it asked, those of the count before, those that answered;
  // the boxes asked and not answered since a moment (through the counts that followed each other
  // meanwhile), and, once a bound ended a count, those late to it, with that moment.
  using SinceMoment = std::vector<std::pair<std::string, uint64_t>>;
  uint64_t countSeen_ = 0;  // the count's serial
  int64_t countStartMs_ = 0;
  int64_t reportsTakenMs_ = 0;  // when the window last took every report read (ReportsTaken)
  std::vector<std::string> asked_;
  std::vector<std::string> askedBefore_;
  std::vector<std::string> answered_;
  SinceMoment unanswered_;
  SinceMoment late_;
  // The window's own asks of the box shown after a change of boxes that it stayed through, and
  // their answers still owed. Each count asks the box for its state (answered by its status and
  // then the configuration of its input; what the plug-in pushes first is answered before the
  // status), and the window asks it for its input once the count ends (answered by that input's
  // configuration). They are all owed in that order, whatever counts follow each other.
  struct OwnAsk {
    std::string box;
    int input = -1;
    int statusesOwed = 0;
    int configsOwed = 0;
    bool askedAtEnd = false;  // the window asked for the input at the latest count's end
  };
  std::optional<OwnAsk> ownAsk_;
};
