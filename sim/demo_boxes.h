// Demo and test mode: simulated boxes on a simulated bus in place of the real ones, so that the
// plug-in, the standalone program, tools and tests show boxes on a machine that has none.
//
// The environment variable ZANDREL_DEMO chooses them: a comma-separated list of boxes, each a
// model code and optionally an enclosure colour after a colon ("ZDT:red,ZDXN4:blue"; the colour
// defaults to red), and optionally the entry "motion=on" (or "motion=off", the default). Model
// codes and colours are matched without regard to case; the colours are red, blue, green,
// yellow, white, black and grey (or their numbers 0 to 6, the box's unit). An entry that is none
// of these is ignored with a log line; at most kMaxDemoBoxes boxes are taken. Demo mode is on
// when at least one box is named.
//
// The boxes answer like real boxes (sim_box.h). By default they stand still, so that a newcomer
// can try the window without it following pedals on its own. With motion on, a thread moves the
// continuous controllers on some inputs slowly up and down and runs the MIDI monitor stream of a
// box that was asked for it, so that an open window looks alive.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/sim_box.h"
#include "sim/sim_bus.h"

namespace zd::sim {

inline constexpr const char* kDemoVariable = "ZANDREL_DEMO";
inline constexpr int kMaxDemoBoxes = 8;
inline constexpr int kEnclosureColourCount = 7;

// The enclosure colour of a unit (0 red .. 6 grey); "" for any other number.
const char* enclosureColourName(int unit);

struct DemoBox {
  int modelIndex = 0;
  int unit = 0;  // the enclosure colour
};

struct DemoSetup {
  std::vector<DemoBox> boxes;
  bool motion = false;
  std::vector<std::string> ignored;  // the entries that named nothing, as written
};

// Reads a list in the syntax above.
DemoSetup parseDemoSetup(std::string_view text);

// The simulated bus with the demo boxes plugged in, and the motion of their inputs.
class DemoBoxes {
 public:
  explicit DemoBoxes(const DemoSetup& setup);
  ~DemoBoxes();
  DemoBoxes(const DemoBoxes&) = delete;
  DemoBoxes& operator=(const DemoBoxes&) = delete;

  SimBus& bus() { return bus_; }
  const std::vector<std::shared_ptr<SimBox>>& boxes() const { return boxes_; }
  bool motion() const { return motion_; }

  // Starts and stops the motion thread (nothing when motion is off); both may be repeated.
  void startMotion();
  void stopMotion();
  bool motionRunning();

  // One step of the motion at ms milliseconds after its start: every moving input whose value
  // changed since the last step sends a live event, and every box runs its monitor stream. A box
  // whose host has not read its earlier reports is left alone, so nothing piles up.
  void moveInputs(int64_t ms);
  // The value of a moving input at ms milliseconds: 0..127, a slow rise and fall.
  static int motionValue(int input, int64_t ms);

 private:
  SimBus bus_;
  std::vector<std::shared_ptr<SimBox>> boxes_;
  std::vector<std::vector<int>> lastValues_;  // per box and input, -1 none sent
  const bool motion_;
  int64_t steps_ = 0;
  std::mutex threadMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// Process-wide demo mode: reads ZANDREL_DEMO once, logs the entries it ignores and, when it
// names a box, puts the HID manager on the demo's bus for the rest of the process. Call before
// the HID manager opens any box or its I/O thread runs. Returns the demo, null when off.
DemoBoxes* installDemoFromEnvironment();
// The installed demo, null when demo mode is off.
DemoBoxes* activeDemo();

}  // namespace zd::sim
