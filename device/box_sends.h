// The sends of one piece of work to one box (a push, a refresh, a pair of commands). The box's
// device id is taken once, when the work begins, and every report of the work goes to the box
// with that id, wherever it stands in the list of open boxes by then: when a box leaves, the boxes
// behind it move down one number, and a send by number would reach the next box. Once the box is
// gone the work stops, and its later sends do nothing.
#pragma once
#include <cstdint>

#include "device/command.h"
#include "device/device_port.h"

namespace zd {

// Whether a command is mirrored into the device model before it is written (as sendDeviceCommand
// does without its no-mirror flag).
enum class Mirror : bool { No, Yes };

class BoxSends {
 public:
  // The box that is open box n now. A number that names no open box (or a port that gives no
  // device ids) begins a work that writes nothing; a negative one a work that does nothing at
  // all, as sendDeviceCommand does for it.
  explicit BoxSends(int device);
  explicit BoxSends(BoxAddress address);

  const BoxAddress& address() const { return address_; }
  // True until a send found the box gone.
  bool active() const { return active_; }
  // The box's number now; -1 when it is gone.
  int deviceNow() const;

  // One command report (sendDeviceCommand's report, its 15 ms time-out and its mirror step) to
  // the box. The mirror step runs wherever sendDeviceCommand's would, also once the box is gone.
  // False when nothing was written: the work had stopped, or the box refused the report or left
  // (then the work stops).
  bool command(CommandCode code, float value, uint8_t input, Mirror mirror, uint8_t extra = 0);
  // 64 bytes of a report that the caller built; the port's result (-1 once the work has stopped).
  int raw(const Report64& report, int timeoutMs);

 private:
  // A write that failed stops the work when the id no longer names an open box; one that failed
  // on a box still there (or timed out) does not, as a push always went on past such a report.
  int noteResult(int result);

  BoxAddress address_;
  bool named_ = true;  // false for a negative number
  bool active_;
};

}  // namespace zd
