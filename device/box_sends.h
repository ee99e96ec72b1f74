// The sends of one piece of work to one box (a single edit, a push, a refresh, a pair of
// commands). The box's device id is taken once, when the work begins, and every report of the
// work goes to the box with that id, wherever it stands in the list of open boxes by then: when a
// box leaves, the boxes behind it move down one number, and a send by number would reach the next
// box. Once the box is gone the work stops, and its later sends write nothing; their mirror step
// still runs, into the record the work's first change went into (the box's own record). A work
// for a box that was gone when it began does nothing at all.
#pragma once
#include <cstdint>
#include <vector>

#include "device/command.h"
#include "device/device_port.h"

namespace zd {

// Whether a command is mirrored into the device model before it is written.
enum class Mirror : bool { No, Yes };

class BoxSends {
 public:
  // The box and input as the window acts on them (shownTarget): the box with the device id noted
  // when it was chosen, or the gesture's. With no box current, or while the window still shows a
  // box that left, a work that does nothing at all, the mirror step included: nothing of the
  // window's edit reaches another box or its record.
  static BoxSends current();
  // The box with this address. An address without a device id begins a work that writes nothing;
  // an empty one (no box), or one whose device id no open box has, a work that does nothing at
  // all. Its mirror step changes the box's record and, for a change of one input, the jack of the
  // target's input (none without one).
  explicit BoxSends(BoxAddress address);
  explicit BoxSends(WorkTarget target);

  const BoxAddress& address() const { return address_; }
  // The input of the work's target (-1 none).
  int input() const { return input_; }
  // True until a send found the box gone.
  bool active() const { return active_; }
  // The box's number now; -1 when it is gone.
  int deviceNow() const;

  // One command report (its 15 ms time-out) to the box, mirrored first when asked. The mirror
  // step runs also once the box is gone. False when nothing was written: the work had stopped, or
  // the box refused the report or left (then the work stops).
  bool command(CommandCode code, float value, uint8_t input, Mirror mirror, uint8_t extra = 0);
  // 64 bytes of a report that the caller built; the port's result (-1 once the work has stopped).
  int raw(const Report64& report, int timeoutMs);

 private:
  // A write that failed stops the work when the id no longer names an open box; one that failed
  // on a box still there (or timed out) does not, as a push always went on past such a report.
  int noteResult(int result);

  BoxAddress address_;
  int input_;
  bool named_;  // false: no box (an empty address)
  bool active_;
  MirrorPlace place_;
};

// The first count open boxes (at most the four the program opens), each taken by the device id it
// has now: the boxes of a piece of work that goes to every box (a push, a refresh, a goodbye).
std::vector<BoxSends> openBoxes(int count);
// Their addresses (what the device chooser's icons are drawn for).
std::vector<BoxAddress> openBoxAddresses(int count);

// One command to the current box with the mirror step: a single edit of the window. The box is
// resolved by its device id at the send. The input byte is the command's own (a row, a port);
// a change of the input shown goes through sendToShownInput.
bool sendToCurrentBox(CommandCode code, float value, uint8_t input, uint8_t extra = 0);
// The same for the box and the input the window acts on (shownTarget), the input in the input
// byte: a change of the input shown, or of the gesture's.
bool sendToShownInput(CommandCode code, float value, uint8_t extra = 0);

}  // namespace zd
