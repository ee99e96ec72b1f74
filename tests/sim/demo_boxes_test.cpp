// Demo mode: the list of boxes it reads, the boxes it puts on its bus and the motion of their
// inputs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device/catalogue.h"
#include "sim/demo_boxes.h"
#include "tests/support/wait_limit.h"

using zd::sim::DemoBoxes;
using zd::sim::DemoSetup;
using zd::sim::parseDemoSetup;

namespace {

using Boxes = std::vector<std::pair<int, int>>;  // model index, unit

Boxes boxesOf(const DemoSetup& s) {
  Boxes out;
  for (const auto& b : s.boxes) out.emplace_back(b.modelIndex, b.unit);
  return out;
}

TEST(DemoSetup, ReadsBoxesAndColours) {
  struct Case {
    const char* text;
    Boxes boxes;
    bool motion;
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {"ZDT:red,ZDXN4:blue", {{1, 0}, {8, 1}}, false, {}},  // still by default
      {" zdt : Blue ,\tzd ", {{1, 1}, {0, 0}}, false, {}},  // any case, blanks, red by default
      {"ZDTNV2:black,ZD2:white,ZDX:3", {{12, 5}, {4, 4}, {2, 3}}, false, {}},
      {"ZD:6,ZD:grey,ZD:GRAY", {{0, 6}, {0, 6}, {0, 6}}, false, {}},
      {"motion=on,ZDN:green", {{7, 2}}, true, {}},
      {"ZDN:green,MOTION=ON,motion=off", {{7, 2}}, false, {}},  // the last one holds
      {"motion=off,ZDN:green", {{7, 2}}, false, {}},
      {"ZDT:mauve,bogus,ZD:7,,UNKNOWN,ZDT:red:extra,ZDXN4",
       {{8, 0}},
       false,
       {"ZDT:mauve", "bogus", "ZD:7", "UNKNOWN", "ZDT:red:extra"}},
      {"", {}, false, {}},
      {",,,", {}, false, {}},
      {"motion=sometimes", {}, false, {"motion=sometimes"}},
  };
  for (const Case& c : cases) {
    const DemoSetup s = parseDemoSetup(c.text);
    EXPECT_EQ(boxesOf(s), c.boxes) << c.text;
    EXPECT_EQ(s.motion, c.motion) << c.text;
    EXPECT_EQ(s.ignored, c.ignored) << c.text;
  }
}

TEST(DemoSetup, TakesAtMostEightBoxes) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "ZD,";
  const DemoSetup s = parseDemoSetup(text);
  EXPECT_EQ(s.boxes.size(), size_t{zd::sim::kMaxDemoBoxes});
  EXPECT_EQ(s.ignored, std::vector<std::string>({"ZD", "ZD"}));
}

TEST(DemoBoxes, PlugsTheBoxesWithTheirModelAndColour) {
  DemoBoxes demo(parseDemoSetup("ZDT:red,ZDXN4:blue,ZD:grey"));
  std::vector<zd::hid::InterfaceInfo> found;
  ASSERT_TRUE(demo.bus().enumerate(found));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].usage, typeCodeOfModel(1));
  EXPECT_EQ(found[0].productId, 0x0470);
  EXPECT_EQ(found[1].usage, typeCodeOfModel(8));
  EXPECT_EQ(found[1].productId, 0x0471);
  EXPECT_EQ(found[2].productId, 0x0486);  // unit 6
  EXPECT_EQ(std::string(zd::sim::enclosureColourName(1)), "blue");
  EXPECT_EQ(std::string(zd::sim::enclosureColourName(7)), "");
}

// The live events a box has queued: input and value of each event, in order.
std::vector<std::pair<int, int>> liveEvents(DemoBoxes& demo, size_t box) {
  std::vector<std::pair<int, int>> out;
  std::vector<zd::hid::InterfaceInfo> found;
  demo.bus().enumerate(found);
  auto handle = demo.bus().open(found.at(box).path);
  uint8_t r[65];
  while (handle && handle->read(r, sizeof r, 0) == 65) {
    if (r[1] >= 0x80) continue;  // not a live-event report
    for (int k = 0; k < 8 && r[1 + 8 * k + 4] != 0; ++k)
      out.emplace_back(r[1 + 8 * k + 1] >> 1 & 7, r[1 + 8 * k + 2]);
  }
  return out;
}

TEST(DemoBoxes, MotionMovesContinuousInputsGently) {
  DemoBoxes demo(parseDemoSetup("ZDT,ZD,ZDX:blue,motion=off"));
  demo.boxes()[2]->setInputType(0, int(PedalKind::Footswitch));  // a switch does not move
  // A whole rise and fall of the slower input, step by step as the motion thread runs.
  std::vector<int> last(12, -1);  // per box and input
  int largestStep = 0, lowest = 127, highest = 0;
  for (int64_t ms = 0; ms <= 12000; ms += 50) {
    demo.moveInputs(ms);
    for (size_t b = 0; b < demo.boxes().size(); ++b) {
      for (auto [input, value] : liveEvents(demo, b)) {
        int& prev = last[b * 4 + size_t(input) % 4];
        if (prev >= 0) largestStep = std::max(largestStep, std::abs(value - prev));
        prev = value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        EXPECT_TRUE(input == 0 || input == demo.boxes()[b]->inputCount() - 1);
        EXPECT_FALSE(b == 2 && input == 0);
      }
    }
  }
  EXPECT_GE(last[0 * 4 + 0], 0);  // first box, first input moved
  EXPECT_GE(last[0 * 4 + 3], 0);  // and its last input
  EXPECT_GE(last[1 * 4 + 0], 0);  // the one-input box
  EXPECT_GE(last[2 * 4 + 2], 0);  // the three-input box's last input, not its switch
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 127);
  EXPECT_LE(largestStep, 3);
  // The same moment twice sends nothing new.
  demo.moveInputs(12000);
  EXPECT_TRUE(liveEvents(demo, 0).empty());
}

TEST(DemoBoxes, NothingPilesUpForAHostThatDoesNotRead) {
  DemoBoxes demo(parseDemoSetup("ZDT,motion=off"));
  for (int64_t ms = 0; ms < 20000; ms += 50) demo.moveInputs(ms);
  EXPECT_LE(demo.boxes()[0]->pendingReports(), 16u);
}

TEST(DemoBoxes, MotionThreadStartsAndStops) {
  DemoBoxes still(parseDemoSetup("ZDT,motion=off"));
  still.startMotion();
  EXPECT_FALSE(still.motionRunning());

  DemoBoxes demo(parseDemoSetup("ZDT,motion=on"));
  demo.startMotion();
  demo.startMotion();  // a second start changes nothing
  EXPECT_TRUE(demo.motionRunning());
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
  bool moved = false;
  while (!moved && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    moved = demo.boxes()[0]->pendingReports() > 0;
  }
  EXPECT_TRUE(moved);
  demo.stopMotion();
  EXPECT_FALSE(demo.motionRunning());
  demo.stopMotion();
  demo.startMotion();  // started again after a stop; the destructor stops it
  EXPECT_TRUE(demo.motionRunning());
}

}  // namespace
