// The big pedal picture and the header jacks show the input and the box that the page shows, end
// to end with simulated boxes: a controller held on one input (or on one box) stays with that
// input (or box) when the user chooses another and comes back, each of two identical boxes
// shows the presses it made itself and no other's, a held rocker stays held while another box
// comes and goes, a release under another page is seen when the input page comes back, and a
// controller of another kind (plugged in seen or unseen) starts at rest. Each picture is read
// from the window's own pixels and compared with the one the window drew for the same input (or
// box) before.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/vst2/aeffect.h"
#include "sim/sim_box.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// What a user looks at for one input: the big picture and the input's jack in the header.
struct Look {
  WindowPixels pedal, jack;
  bool operator==(const Look& o) const { return pedal == o.pedal && jack == o.jack; }
};

class ShownInputTest : public WindowBoxTest {
 public:
  Ped& ped() { return *e().pedalView; }
  ZandrelJack& jack(int input) { return *e().devicePicture->jack(input); }

  // The window once nothing moves any more: the boxes' answers shown, and the glow that an
  // event starts in its jack (at the jack's next paint) faded.
  void still() { ASSERT_TRUE(h.still()); }
  // The current input configured by the plug-in: its page shows without the activation overlay.
  void activate() {
    if (!e().activationOverlay) return;
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(still());
  }
  // The user clicks the input's jack, then looks at the big picture: the pointer rests there,
  // so that no jack is drawn lit by it.
  void chooseInput(int input) {
    ASSERT_NO_FATAL_FAILURE(clickView(&jack(input)));
    CPoint away = ped().getViewSize().getCenter();
    ped().localToFrame(away);
    h.frame()->onMouseMoved(away, CButtonState());
    ASSERT_TRUE(h.idleUntil([&] { return currentInput.load() == input; }));
    ASSERT_NO_FATAL_FAILURE(still());
    ASSERT_NO_FATAL_FAILURE(activate());
  }
  // The user picks the box in the device chooser.
  void chooseBox(const std::shared_ptr<sim::SimBox>& box) {
    const int device = h.deviceOf(box);
    ASSERT_GE(device, 0);
    h.setValue("esl", float(device) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == device; }));
    ASSERT_NO_FATAL_FAILURE(still());
    ASSERT_NO_FATAL_FAILURE(activate());
  }
  // An input of the current box takes a controller kind, as the user plugs another one in.
  void setKindOf(int input, int kind) {
    sendDeviceCommand(CommandCode::SetInputType, float(kind) / 127.f, highlightedBoxIcon(),
                      uint8_t(input), false, 0);
    ASSERT_TRUE(h.idleUntil([&] {
      return e().devicePicture->jackPedalKind(input) == kind &&
             (input != currentInput.load() || ped().pedalKind() == kind);
    }));
    ASSERT_NO_FATAL_FAILURE(still());
  }
  // The box's event, shown.
  void play(sim::SimBox& box, const sim::LiveEvent& event) {
    box.sendLiveEvents({event});
    ASSERT_NO_FATAL_FAILURE(still());
  }
  // The box shown with a footswitch on input 0 whose switches the box reports let go.
  void showFootswitchAtRest(const std::shared_ptr<sim::SimBox>& b) {
    ASSERT_NO_FATAL_FAILURE(chooseBox(b));
    ASSERT_NO_FATAL_FAILURE(chooseInput(0));
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, 3));
    ASSERT_NO_FATAL_FAILURE(play(*b, {0, 0, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(play(*b, {0, 1, 0, 1}));
  }
  Look look(int input) {
    return {windowPixels(h.frame(), &ped()), windowPixels(h.frame(), &jack(input))};
  }
  // The window shows the input as expected: the big picture and the input's jack.
  void expectShown(int input, const Look& expected, const std::string& fault) {
    const Look now = look(input);
    EXPECT_TRUE(now.pedal == expected.pedal) << "the big picture " << fault;
    EXPECT_TRUE(now.jack == expected.jack) << "jack " << input << " " << fault;
  }
  // For people to look at: the window as it is now, under the test's folder in the build tree.
  void keepPicture(const std::string& name) {
    EXPECT_TRUE(h.frame()->renderToPNG(picturePath("shown_input_" + name + ".png")));
  }
};

// A controller held down: its kind and the box's event; otherKind is the controller on the same
// input of the other box where two boxes are shown.
struct Hold {
  const char* name;
  int kind;
  sim::LiveEvent event;
  int otherKind;
};
// A footswitch's switch A, a rocker fully down, a three-button footswitch's switch B (the
// switches that both firmware paths know).
constexpr Hold kHolds[] = {{"footswitch", 3, {0, 0, 127, 1}, 3},
                           {"rocker", 0, {0, 0, 127, 1}, 0},
                           {"three_button", 6, {0, 1, 127, 1}, 6}};
// Two boxes: a footswitch's switch B, and a footswitch beside a rocker on the other box.
constexpr Hold kBoxHolds[] = {{"footswitch_b", 3, {0, 1, 127, 1}, 3},
                              {"footswitch_beside_rocker", 3, {0, 0, 127, 1}, 0}};
struct Firmware {
  const char* name;
  FirmwareVersion version;
};
// 2.9.4 reports positions and switch states; 2.7 the values the switches send.
constexpr Firmware kFirmwares[] = {{"2_9_4", {2, 9, 4, 0}}, {"2_7", {2, 7, 0, 0}}};

void PrintTo(const Firmware& f, std::ostream* out) { *out << "firmware " << f.name; }

struct HoldCase {
  Hold hold;
  Firmware firmware;
};
std::vector<HoldCase> holdCases(bool twoBoxes = false) {
  std::vector<Hold> holds(std::begin(kHolds), std::end(kHolds));
  if (twoBoxes) holds.insert(holds.end(), std::begin(kBoxHolds), std::end(kBoxHolds));
  std::vector<HoldCase> out;
  for (const Hold& hold : holds)
    for (const Firmware& firmware : kFirmwares) out.push_back({hold, firmware});
  return out;
}
std::string caseName(const ::testing::TestParamInfo<HoldCase>& info) {
  return std::string(info.param.hold.name) + "_" + info.param.firmware.name;
}
void PrintTo(const HoldCase& c, std::ostream* out) {
  *out << c.hold.name << " on firmware " << c.firmware.name;
}

class HeldOnOneInput : public ShownInputTest, public ::testing::WithParamInterface<HoldCase> {};

// Held on input 0 of a four-input box, then input 1 chosen: the big picture and jack 1 show
// input 1 as it was at rest; input 0 chosen again: they show it held, as before.
TEST_P(HeldOnOneInput, AnotherInputShowsItsOwnPosition) {
  const HoldCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.firmware.version));
  ASSERT_NO_FATAL_FAILURE(setKindOf(1, c.hold.kind));
  ASSERT_NO_FATAL_FAILURE(chooseInput(1));
  const Look restOf1 = look(1);
  ASSERT_NO_FATAL_FAILURE(chooseInput(0));
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, c.hold.kind));
  const Look restOf0 = look(0);
  ASSERT_NO_FATAL_FAILURE(play(*box, c.hold.event));
  const Look heldOf0 = look(0);
  ASSERT_FALSE(heldOf0.pedal == restOf0.pedal) << "the big picture did not move";
  ASSERT_FALSE(heldOf0.jack == restOf0.jack) << "the jack did not move";

  ASSERT_NO_FATAL_FAILURE(chooseInput(1));
  const std::string name = std::string(c.hold.name) + "_" + c.firmware.name;
  keepPicture(name + "_input1_after_input0_held");
  const Look shown1 = look(1);
  EXPECT_TRUE(shown1.pedal == restOf1.pedal) << "the big picture kept input 0's position";
  EXPECT_TRUE(shown1.jack == restOf1.jack) << "jack 1 is not at rest";
  ASSERT_NO_FATAL_FAILURE(chooseInput(0));
  const Look shown0 = look(0);
  EXPECT_TRUE(shown0.pedal == heldOf0.pedal) << "the big picture lost input 0's position";
  EXPECT_TRUE(shown0.jack == heldOf0.jack) << "jack 0 lost its position";
}

INSTANTIATE_TEST_SUITE_P(KindsAndFirmware, HeldOnOneInput, ::testing::ValuesIn(holdCases()),
                         caseName);

class HeldOnOneBox : public ShownInputTest, public ::testing::WithParamInterface<HoldCase> {};

// Two boxes, a four-input box of the extended line and a first-line one, input 0 of each with
// a controller (the same one, or a rocker on the first-line box): held on the first, the second
// chosen in the device chooser shows its own input 0 at rest in its jack and the big picture;
// the first chosen again shows its own state: a switch held, as the plug-in's model keeps it for
// every box; a treadle, whose position no model keeps, at rest.
TEST_P(HeldOnOneBox, AnotherBoxShowsItsOwnState) {
  const HoldCase& c = GetParam();
  std::shared_ptr<sim::SimBox> extended = h.plug(kExtendedModel, 1, c.firmware.version);
  std::shared_ptr<sim::SimBox> firstLine = h.plug(kFirstLineModel, 2, c.firmware.version);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(deviceCount.load(), 2);
  Look rest[2];
  const std::shared_ptr<sim::SimBox> boxes[2] = {firstLine, extended};
  const int kinds[2] = {c.hold.otherKind, c.hold.kind};
  for (int b = 0; b < 2; ++b) {
    ASSERT_NO_FATAL_FAILURE(chooseBox(boxes[b]));
    ASSERT_NO_FATAL_FAILURE(chooseInput(0));
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, kinds[b]));
    // Every switch let go, as the box reports it: the model keeps no press from before.
    ASSERT_NO_FATAL_FAILURE(play(*boxes[b], {0, 0, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(play(*boxes[b], {0, 1, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(play(*boxes[b], {0, 2, 0, 1}));
    rest[b] = look(0);
  }
  ASSERT_NO_FATAL_FAILURE(play(*extended, c.hold.event));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest[1].pedal) << "the big picture did not move";

  ASSERT_NO_FATAL_FAILURE(chooseBox(firstLine));
  const std::string name = std::string(c.hold.name) + "_" + c.firmware.name;
  keepPicture(name + "_second_box_after_first_held");
  const Look other = look(0);
  EXPECT_TRUE(other.pedal == rest[0].pedal) << "the big picture kept the other box's position";
  EXPECT_TRUE(other.jack == rest[0].jack) << "jack 0 kept the other box's position";
  ASSERT_NO_FATAL_FAILURE(chooseBox(extended));
  const bool modelKeepsIt = c.hold.kind != 0;
  const Look back = look(0);
  EXPECT_TRUE(back.pedal == (modelKeepsIt ? held.pedal : rest[1].pedal))
      << "the big picture does not show the box as it was left";
  EXPECT_TRUE(back.jack == (modelKeepsIt ? held.jack : rest[1].jack))
      << "jack 0 does not show the box as it was left";
}

INSTANTIATE_TEST_SUITE_P(KindsAndFirmware, HeldOnOneBox, ::testing::ValuesIn(holdCases(true)),
                         caseName);

// How the other of two identical boxes comes to be shown.
struct IdenticalCase {
  const char* name;
  bool unplugged;  // the box shown is unplugged and the other takes its list number; or chosen
  Firmware firmware;
};
std::vector<IdenticalCase> identicalCases() {
  std::vector<IdenticalCase> out;
  for (const bool unplugged : {false, true})
    for (const Firmware& firmware : kFirmwares)
      out.push_back({unplugged ? "unplugged" : "chosen", unplugged, firmware});
  return out;
}

void PrintTo(const IdenticalCase& c, std::ostream* out) {
  *out << "the other box " << c.name << " on firmware " << c.firmware.name;
}

class HeldOnAnIdenticalBox : public ShownInputTest,
                             public ::testing::WithParamInterface<IdenticalCase> {};

// Two boxes of one model and one colour (two red ZDXN4s), which share their model record, a
// footswitch on input 0 of each: switch A held on box 0, then box 1 shown, chosen in the device
// chooser or taking list number 0 when box 0 is unplugged. Jack 0 and the big picture show box
// 1's switch at rest, then follow its own press.
TEST_P(HeldOnAnIdenticalBox, TheOtherBoxStartsAtRest) {
  const IdenticalCase& c = GetParam();
  const std::shared_ptr<sim::SimBox> plugged[2] = {h.plug(kExtendedModel, 0, c.firmware.version),
                                                   h.plug(kExtendedModel, 0, c.firmware.version)};
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(deviceCount.load(), 2);
  const bool firstIsZero = h.deviceOf(plugged[0]) == 0;
  const std::shared_ptr<sim::SimBox> box0 = plugged[firstIsZero ? 0 : 1];
  const std::shared_ptr<sim::SimBox> box1 = plugged[firstIsZero ? 1 : 0];
  for (const auto& b : {box1, box0}) {
    ASSERT_NO_FATAL_FAILURE(chooseBox(b));
    ASSERT_NO_FATAL_FAILURE(chooseInput(0));
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, 3));
    ASSERT_NO_FATAL_FAILURE(play(*b, {0, 0, 0, 1}));
  }
  const Look rest = look(0);
  ASSERT_NO_FATAL_FAILURE(play(*box0, {0, 0, 127, 1}));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  ASSERT_FALSE(held.jack == rest.jack) << "the jack did not move";

  if (c.unplugged) {
    h.unplug(box0);
    ASSERT_TRUE(h.idleUntil([&] {
      return deviceCount.load() == 1 && h.deviceOf(box1) == 0 && highlightedBoxIcon() == 0;
    }));
    ASSERT_NO_FATAL_FAILURE(still());
    ASSERT_NO_FATAL_FAILURE(activate());
  } else {
    ASSERT_NO_FATAL_FAILURE(chooseBox(box1));
  }
  keepPicture(std::string("identical_box_") + c.name + "_" + c.firmware.name);
  const Look other = look(0);
  EXPECT_TRUE(other.pedal == rest.pedal) << "the big picture shows box 0's press";
  EXPECT_TRUE(other.jack == rest.jack) << "jack 0 shows box 0's press";
  ASSERT_NO_FATAL_FAILURE(play(*box1, {0, 0, 127, 1}));
  const Look own = look(0);
  EXPECT_TRUE(own.pedal == held.pedal) << "the big picture does not follow box 1's press";
  EXPECT_TRUE(own.jack == held.jack) << "jack 0 does not follow box 1's press";
}

INSTANTIATE_TEST_SUITE_P(PathsAndFirmware, HeldOnAnIdenticalBox,
                         ::testing::ValuesIn(identicalCases()),
                         [](const ::testing::TestParamInfo<IdenticalCase>& info) {
                           return std::string(info.param.name) + "_" + info.param.firmware.name;
                         });

// ---- Identical boxes: each shows the presses it made itself ----------------------------------

// Two red ZDXN4s (one model, one colour: they share their model record) and, where asked, a ZDT,
// each with a footswitch on input 0 at rest; on firmware 2.9.4 and 2.7.
class IdenticalBoxPresses : public ShownInputTest, public ::testing::WithParamInterface<Firmware> {
 public:
  static constexpr sim::LiveEvent kPressA{0, 0, 127, 1};
  static constexpr sim::LiveEvent kPressB{0, 1, 127, 1};

  // twin[0] is the one first in the list; the ZDT is shown last, then twin[0].
  void startBoxes(bool withZdt) {
    const std::shared_ptr<sim::SimBox> plugged[2] = {h.plug(kExtendedModel, 0, GetParam().version),
                                                     h.plug(kExtendedModel, 0, GetParam().version)};
    if (withZdt) zdt = h.plug(kFirstLineModel, 1, GetParam().version);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(deviceCount.load(), withZdt ? 3 : 2);
    const bool firstIsZero = h.deviceOf(plugged[0]) < h.deviceOf(plugged[1]);
    twin[0] = plugged[firstIsZero ? 0 : 1];
    twin[1] = plugged[firstIsZero ? 1 : 0];
    for (const auto& b : {zdt, twin[1], twin[0]}) {
      if (!b) continue;
      ASSERT_NO_FATAL_FAILURE(showFootswitchAtRest(b));
    }
    rest = look(0);
  }
  // The window closed and opened again: it shows the current box afresh.
  void reopenWindow() {
    h.closeWindow();
    ASSERT_TRUE(h.openWindow());
    ASSERT_NO_FATAL_FAILURE(still());
    ASSERT_NO_FATAL_FAILURE(activate());
  }
  void unplug(const std::shared_ptr<sim::SimBox>& b, int remaining) {
    h.unplug(b);
    ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == remaining; }));
    ASSERT_NO_FATAL_FAILURE(still());
    if (remaining > 0) {
      ASSERT_NO_FATAL_FAILURE(activate());
    }
  }
  std::string name(const std::string& what) const { return what + "_" + GetParam().name; }
  // The user picks the box, whose answers are held back (until its read fault is lifted): the
  // window shows what it knows of the box before it answers.
  void chooseBeforeItsAnswers(const std::shared_ptr<sim::SimBox>& b) {
    b->setReadFault(sim::Fault::Timeout);
    const int device = h.deviceOf(b);
    h.setValue("esl", float(device) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == device; }));
    for (int i = 0; i < 5; ++i) h.idle();
  }
  // Twin 0 shown again after the ZDT, then in the window opened again: each time as expected.
  void expectTwin0ShownAgain(const Look& expected, const std::string& picture,
                             const std::string& fault) {
    ASSERT_NO_FATAL_FAILURE(chooseBox(zdt));
    ASSERT_NO_FATAL_FAILURE(chooseBox(twin[0]));
    keepPicture(name(picture));
    expectShown(0, expected, fault);
    ASSERT_NO_FATAL_FAILURE(reopenWindow());
    expectShown(0, expected, fault + " in the window opened again");
  }

  std::shared_ptr<sim::SimBox> twin[2], zdt;
  Look rest;
};

// Twin 1, hidden, presses A and is then unplugged: twin 0, never pressed, shows A at rest when it
// is shown again.
TEST_P(IdenticalBoxPresses, AGoneTwinsPressIsNotShown) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(true));
  ASSERT_NO_FATAL_FAILURE(play(*twin[1], kPressA));
  EXPECT_TRUE(look(0) == rest) << "twin 0 shows the hidden twin's press";
  ASSERT_NO_FATAL_FAILURE(unplug(twin[1], 2));
  ASSERT_NO_FATAL_FAILURE(expectTwin0ShownAgain(rest, "gone_twin", "shows the gone twin's press"));
}

// The only box, A held, is unplugged and an identical one plugged in: it starts at rest, then
// shows its own press.
TEST_P(IdenticalBoxPresses, ABoxInTheOnlyOnesPlaceStartsAtRest) {
  box = h.plug(kExtendedModel, 0, GetParam().version);
  ASSERT_TRUE(h.start());
  ASSERT_NO_FATAL_FAILURE(showFootswitchAtRest(box));
  rest = look(0);
  ASSERT_NO_FATAL_FAILURE(play(*box, kPressA));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  ASSERT_NO_FATAL_FAILURE(unplug(box, 0));
  // The new box has a footswitch on input 0 too: the kind that the page shows stays.
  std::shared_ptr<sim::SimBox> other = h.plug(kExtendedModel, 0, GetParam().version);
  other->setInputType(0, 3);
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(activate());
  keepPicture(name("box_in_the_only_ones_place"));
  expectShown(0, rest, "shows the unplugged box's press");
  ASSERT_NO_FATAL_FAILURE(play(*other, kPressA));
  expectShown(0, held, "does not follow the box's own press");
}

// Twin 0 holds A while twin 1 is open: shown again, it shows its own press.
TEST_P(IdenticalBoxPresses, AHeldTwinShowsItsOwnPressAgain) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(true));
  ASSERT_NO_FATAL_FAILURE(play(*twin[0], kPressA));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  ASSERT_NO_FATAL_FAILURE(expectTwin0ShownAgain(held, "held_twin", "lost the twin's own press"));
}

// Twin 1 holds B, then twin 0 A; the ZDT is chosen, then twin 1: it shows B held and A at rest,
// its own state and never twin 0's. Twin 0 chosen again shows A held and B at rest.
TEST_P(IdenticalBoxPresses, EachOfThreeBoxesShowsItsOwnState) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(true));
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[1]));
  ASSERT_NO_FATAL_FAILURE(play(*twin[1], kPressB));
  const Look heldB = look(0);
  ASSERT_FALSE(heldB.pedal == rest.pedal) << "the big picture did not move";
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[0]));
  EXPECT_TRUE(look(0) == rest) << "twin 0 shows twin 1's press";
  ASSERT_NO_FATAL_FAILURE(play(*twin[0], kPressA));
  const Look heldA = look(0);
  ASSERT_FALSE(heldA == heldB) << "A and B look the same";
  ASSERT_NO_FATAL_FAILURE(chooseBox(zdt));
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[1]));
  keepPicture(name("twin_1_after_zdt"));
  expectShown(0, heldB, "does not show twin 1 as it was left");
  ASSERT_NO_FATAL_FAILURE(chooseBox(zdt));
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[0]));
  expectShown(0, heldA, "does not show twin 0 as it was left");
}

// Twin 0 shown, A held; another box (a ZD) is plugged in behind the twins, then out: each time
// the boxes are counted anew, the window goes on showing twin 0 and its press, never twin 1,
// whose record is the same.
TEST_P(IdenticalBoxPresses, TheShownTwinStaysShownWhileAnotherBoxComesAndGoes) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(false));
  ASSERT_NO_FATAL_FAILURE(play(*twin[0], kPressA));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  std::shared_ptr<sim::SimBox> other = h.plug(0, 2, GetParam().version);
  for (const bool plugged : {true, false}) {
    SCOPED_TRACE(plugged ? "another box plugged in" : "another box unplugged");
    if (!plugged) h.unplug(other);
    const int count = plugged ? 3 : 2;
    ASSERT_TRUE(
        h.idleUntil([&] { return deviceCount.load() == count && deviceCountRequest.load() < 0; }));
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_EQ(highlightedBoxIcon(), h.deviceOf(twin[0]));
    expectShown(0, held, "does not show twin 0 held");
  }
  if (HasFailure()) keepPicture(name("twin_left_for_its_twin"));
}

// Twin 0 holds A; twin 1 is shown and its input 0 takes a rocker, which the record the twins
// share then holds. Twin 0 chosen again shows its own footswitch, held: jack 0 at once, while
// twin 0's answers are still held back (the big picture keeps twin 1's page until then, its
// rocker at rest), and the big picture and the jack once they came.
TEST_P(IdenticalBoxPresses, ATwinsKindIsNotShownOnTheOther) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(false));
  ASSERT_NO_FATAL_FAILURE(play(*twin[0], kPressA));
  const Look held = look(0);
  ASSERT_FALSE(held == rest) << "the big picture did not move";
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[1]));
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 0));
  const WindowPixels twin1Rocker = look(0).pedal;

  ASSERT_NO_FATAL_FAILURE(chooseBeforeItsAnswers(twin[0]));
  keepPicture(name("twin_0_before_its_answers"));
  EXPECT_TRUE(look(0).jack == held.jack) << "jack 0 does not show twin 0's own footswitch held";
  // The big picture, laid out for twin 1's rocker until twin 0 answers, shows no press of
  // another controller on it.
  EXPECT_TRUE(look(0).pedal == twin1Rocker) << "twin 0's press is drawn on twin 1's rocker";
  twin[0]->setReadFault(sim::Fault::None);
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(activate());
  keepPicture(name("twin_0_after_its_answers"));
  expectShown(0, held, "does not show twin 0's footswitch held");
}

// Twin 0 reports a rocker on input 0 (its user plugged one in), twin 1 its footswitch: the kind
// each reported is its own, whatever the record they share holds since. Twin 0, chosen with its
// answers held back, shows its rocker in jack 0.
TEST_P(IdenticalBoxPresses, ATwinShowsTheKindItReportedItself) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(false));
  const WindowPixels footswitch = look(0).jack;
  twin[0]->setInputType(0, 0);
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, h.deviceOf(twin[0]), 3, true, 0);
  ASSERT_TRUE(h.idleUntil([&] { return e().devicePicture->jackPedalKind(0) == 0; }));
  ASSERT_NO_FATAL_FAILURE(still());
  const WindowPixels rocker = look(0).jack;
  ASSERT_FALSE(rocker == footswitch) << "jack 0 did not take the rocker";
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[1]));
  ASSERT_TRUE(look(0).jack == footswitch) << "twin 1 does not show its footswitch";

  ASSERT_NO_FATAL_FAILURE(chooseBeforeItsAnswers(twin[0]));
  keepPicture(name("twin_0_reported_rocker"));
  EXPECT_TRUE(look(0).jack == rocker) << "jack 0 does not show the rocker twin 0 reported";
  twin[0]->setReadFault(sim::Fault::None);
  ASSERT_NO_FATAL_FAILURE(still());
}

// A host restores a project in which the twins' record has a rocker on input 0, while each twin
// last reported its footswitch there: the restore gives both twins the rocker. Twin 1, chosen
// with its answers held back, shows the rocker it was given, not the footswitch it reported.
TEST_P(IdenticalBoxPresses, ATwinShowsTheKindARestoreGaveIt) {
  ASSERT_NO_FATAL_FAILURE(startBoxes(false));
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[1]));
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 0));
  const WindowPixels rocker = look(0).jack;
  AEffect* effect = h.effect();
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
  ASSERT_GT(size, 0);
  std::vector<uint8_t> withRocker(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 3));
  ASSERT_NO_FATAL_FAILURE(chooseBox(twin[0]));
  ASSERT_TRUE(look(0) == rest);

  h.closeWindow();
  effect->dispatcher(effect, effSetChunk, 0, intptr_t(withRocker.size()), withRocker.data(), 0.f);
  ASSERT_TRUE(h.openWindow());
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_TRUE(h.idleUntil([&] { return e().devicePicture->jackPedalKind(0) == 0; }))
      << "the restore did not reach twin 0";

  ASSERT_NO_FATAL_FAILURE(chooseBeforeItsAnswers(twin[1]));
  keepPicture(name("twin_1_after_restore"));
  EXPECT_TRUE(look(0).jack == rocker) << "jack 0 does not show the rocker the restore gave twin 1";
  twin[1]->setReadFault(sim::Fault::None);
  ASSERT_NO_FATAL_FAILURE(still());
}

INSTANTIATE_TEST_SUITE_P(Firmware, IdenticalBoxPresses, ::testing::ValuesIn(kFirmwares),
                         [](const ::testing::TestParamInfo<Firmware>& info) {
                           return std::string(info.param.name);
                         });

// ---- A held pedal while other boxes come and go -----------------------------------------------

// The simulated bus as the HID manager sees it, with a hand on the rebuild of the list of open
// boxes that a box coming or going brings: once told, the open of one box waits, while the list
// lacks it, until the test lets it go, so that the window can be looked at meanwhile. It lists
// the boxes by path, as the system numbers them: a box may come before others that were open.
class HeldOpenBus final : public zd::hid::Bus {
 public:
  // The bus outlives every I/O thread of the process.
  static HeldOpenBus& instance() {
    static HeldOpenBus* bus = new HeldOpenBus;
    return *bus;
  }
  void use(zd::hid::Bus* inner) { inner_ = inner; }

  bool enumerate(std::vector<zd::hid::InterfaceInfo>& out) override {
    if (!inner_->enumerate(out)) return false;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return true;
  }
  std::unique_ptr<zd::hid::Handle> open(const std::string& path) override {
    return inner_->open(path);
  }
  std::unique_ptr<zd::hid::Handle> openDevice(const zd::hid::InterfaceInfo& info) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // The rebuild, not the count before it: the box has left the list.
    if (!holdId_.empty() && info.deviceId == holdId_ && hidManager().deviceWithId(holdId_) < 0) {
      holding_ = true;
      changed_.wait(lock, [&] { return holdId_.empty(); });
      holding_ = false;
    }
    return inner_->openDevice(info);
  }
  // The next rebuild holds the open of the device with this id.
  void holdNextOpen(const std::string& deviceId) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdId_ = deviceId;
  }
  bool holding() {
    std::lock_guard<std::mutex> lock(mutex_);
    return holding_;
  }
  void letGo() {
    std::lock_guard<std::mutex> lock(mutex_);
    holdId_.clear();
    changed_.notify_all();
  }

 private:
  zd::hid::Bus* inner_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string holdId_;
  bool holding_ = false;
};

// Where the box that comes and goes stands in the list: after the box shown, or before it (the
// shown box then takes another number, and meanwhile its number names another box).
struct Comer {
  const char* name;
  bool before;
};

void PrintTo(const Comer& c, std::ostream* out) { *out << "the other box " << c.name; }

class OtherBoxesComeAndGo : public ShownInputTest, public ::testing::WithParamInterface<Comer> {
 public:
  OtherBoxesComeAndGo() {
    HeldOpenBus::instance().use(&h.bus());
    hidManager().setBus(&HeldOpenBus::instance());
    // A change of the boxes is acted on within a few milliseconds, not at the rescan tick.
    hidManager().setRescanClock({20, 20});
  }
  ~OtherBoxesComeAndGo() override { HeldOpenBus::instance().letGo(); }
};

// A ZDT and a red ZDXN4, shown, whose input 0 is a rocker sent to 127; another box (a ZD) is
// plugged in and out 20 times. While the list is rebuilt without the ZDXN4 yet, and after, jack
// 0 and the big picture show the rocker held.
TEST_P(OtherBoxesComeAndGo, AHeldRockerStaysHeld) {
  const bool before = GetParam().before;
  std::shared_ptr<sim::SimBox> comer = before ? h.plug(0, 2) : nullptr;
  h.plug(kFirstLineModel, 1);
  box = h.plug(kExtendedModel, 0);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  constexpr int kWithoutComer = 2, kWithComer = 3;
  ASSERT_EQ(deviceCount.load(), before ? kWithComer : kWithoutComer);
  ASSERT_NO_FATAL_FAILURE(chooseBox(box));
  ASSERT_NO_FATAL_FAILURE(chooseInput(0));
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 0));
  const Look rest = look(0);
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  ASSERT_FALSE(held.jack == rest.jack) << "the jack did not move";
  HeldOpenBus& bus = HeldOpenBus::instance();
  const std::string shownId = h.bus().deviceIdOf(box);
  // The pictures after the boxes were counted anew, the ZDXN4 current again.
  auto checkAfter = [&](int count) {
    ASSERT_TRUE(h.idleUntil(
        [&] { return deviceCount.load() == count && highlightedBoxIcon() == h.deviceOf(box); }));
    ASSERT_NO_FATAL_FAILURE(still());
    expectShown(0, held, "dropped");
  };
  if (before) {
    h.unplug(comer);
    ASSERT_NO_FATAL_FAILURE(checkAfter(kWithoutComer));
  }
  for (int plug = 1; plug <= 20 && !HasFailure(); ++plug) {
    SCOPED_TRACE("plug " + std::to_string(plug));
    // Plugged in: the boxes that stay keep their place in the list, and the ZDXN4 is never
    // opened anew (an open of it would be held here, and the window looked at meanwhile).
    bus.holdNextOpen(shownId);
    comer = h.plug(0, 2);
    ASSERT_NO_FATAL_FAILURE(checkAfter(kWithComer));
    EXPECT_FALSE(bus.holding()) << "the rescan opened the box that stayed anew";
    if (bus.holding()) {
      for (int idle = 0; idle < 3; ++idle) h.idle();
      expectShown(0, held, "dropped while the list lacked the ZDXN4");
    }
    bus.letGo();
    // Unplugged: the box that stops answering leaves the list.
    h.unplug(comer);
    ASSERT_NO_FATAL_FAILURE(checkAfter(kWithoutComer));
  }
  if (HasFailure()) keepPicture(std::string("rocker_dropped_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Places, OtherBoxesComeAndGo,
                         ::testing::Values(Comer{"after", false}, Comer{"before", true}),
                         [](const ::testing::TestParamInfo<Comer>& info) {
                           return std::string(info.param.name);
                         });

// ---- What the model keeps and what the ring holds ---------------------------------------------

using ShownBoxState = ShownInputTest;

// A footswitch on input 0 whose switch A the box pressed and let go. A host restores a state
// saved while A was held (its project), and the window is opened: the restored press is no
// press of the box's, so jack 0 and the big picture show it at rest; the box's next press shows.
TEST_F(ShownBoxState, ARestoredPressIsNotTheBoxsOwn) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 3));
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 0, 1}));
  const Look rest = look(0);
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
  const Look held = look(0);
  ASSERT_FALSE(held.pedal == rest.pedal) << "the big picture did not move";
  AEffect* effect = h.effect();
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
  ASSERT_GT(size, 0);
  std::vector<uint8_t> savedWhileHeld(static_cast<uint8_t*>(data),
                                      static_cast<uint8_t*>(data) + size);
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 0, 1}));
  ASSERT_TRUE(look(0) == rest) << "the release did not show";

  h.closeWindow();
  effect->dispatcher(effect, effSetChunk, 0, intptr_t(savedWhileHeld.size()), savedWhileHeld.data(),
                     0.f);
  ASSERT_TRUE(h.openWindow());
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(activate());
  keepPicture("restored_press");
  expectShown(0, rest, "shows the restored press as the box's");
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
  expectShown(0, held, "does not show the box's own press");
}

// Three boxes: a ZD, a ZDXN4 and another ZDXN4 of another colour, shown, with a footswitch on
// input 0. The first ZDXN4 (number 1) presses A, and its report waits in the ring while the ZD
// (number 0) leaves, so that the shown box is number 1 when the window takes the report: the
// report was read before the list changed and is no box's. Jack 0 and the big picture stay at
// rest.
TEST_F(ShownBoxState, AReportReadBeforeABoxLeftIsNotTakenForAnother) {
  std::shared_ptr<sim::SimBox> leaving = h.plug(0, 2);
  std::shared_ptr<sim::SimBox> pressing = h.plug(kExtendedModel, 4);
  box = h.plug(kExtendedModel, 0);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(h.deviceOf(pressing), 1);
  ASSERT_NO_FATAL_FAILURE(showFootswitchAtRest(box));
  const Look rest = look(0);
  // The press, where the shown box makes it, shows.
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
  ASSERT_FALSE(look(0).pedal == rest.pedal) << "the big picture did not move";
  ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 0, 1}));
  ASSERT_TRUE(look(0) == rest) << "the release did not show";

  // No idle runs from the press until the list has changed and the shown box is current again.
  HID_Platform& hid = hidManager();
  pressing->sendLiveEvents({{0, 0, 127, 1}});
  constexpr int kWaitMs = 15000;
  ASSERT_TRUE(HidRecorder::waitUntil(
      [&] {
        return pressing->pendingReports() == 0 && hid.ioLoopWaiting() && !hid.packetRing.empty();
      },
      kWaitMs));
  h.unplug(leaving);
  ASSERT_TRUE(HidRecorder::waitUntil(
      [&] { return deviceCount.load() == 2 && highlightedBoxIcon() == h.deviceOf(box); }, kWaitMs));
  ASSERT_EQ(h.deviceOf(box), 1);
  ASSERT_NO_FATAL_FAILURE(still());
  keepPicture("report_read_before_a_box_left");
  expectShown(0, rest, "shows the other box's press");
}

using ShownInputPages = ShownInputTest;

// Firmware 2.8 and later: a footswitch released while another page covers the input page. The
// jack shows the release at once; the big picture shows it when the input page comes back.
TEST_F(ShownInputPages, AReleaseUnderAnotherPageShowsWhenTheInputPageComesBack) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 3));
  const Look rest = look(0);
  // A page is opened by its tab (the monitor by its own button) and left by the input page's
  // tab (the monitor's button pressed again).
  struct Page {
    const char* name;
    const char* open;
    const char* back;
    float backValue;
    std::function<bool()> shown;
  };
  const Page pages[] = {
      {"routing", "adv", "edtr", 1.f, [&] { return e().routingPage != nullptr; }},
      {"Transformer", "trns", "edtr", 1.f, [&] { return e().transformerPage != nullptr; }},
      {"snapshots", "vprs", "edtr", 1.f, [&] { return e().snapshotPage != nullptr; }},
      {"monitor", "mm", "mm", 0.f, [&] { return e().monitorPage != nullptr; }}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
    ASSERT_FALSE(look(0).pedal == rest.pedal) << "the big picture did not move";
    h.setValue(page.open, 1.f);
    ASSERT_TRUE(h.idleUntil(page.shown));
    ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 0, 1}));
    h.setValue(page.back, page.backValue);
    ASSERT_TRUE(h.idleUntil([&] {
      return !e().routingPage && !e().transformerPage && !e().snapshotPage && !e().monitorPage;
    }));
    ASSERT_NO_FATAL_FAILURE(still());
    ASSERT_NO_FATAL_FAILURE(activate());
    keepPicture(std::string("released_under_") + page.name);
    const Look back = look(0);
    EXPECT_TRUE(back.pedal == rest.pedal) << "the big picture still shows the switch held";
    EXPECT_TRUE(back.jack == rest.jack) << "the jack does not show the release";
  }
}

// Input 1 a footswitch whose switch A was pressed last; the box then takes a three-button
// footswitch there unseen, while input 0, shown, has one already. Input 1 chosen: the box's
// answer puts jack 1 at rest with its new controller, and the big picture shows it so too, as
// it shows an untouched three-button footswitch on input 1.
TEST_F(ShownInputPages, AControllerTheBoxChangedUnseenComesAtRest) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKindOf(1, 6));
  ASSERT_NO_FATAL_FAILURE(chooseInput(1));
  const Look rest = look(1);
  ASSERT_NO_FATAL_FAILURE(setKindOf(1, 3));
  ASSERT_NO_FATAL_FAILURE(play(*box, {1, 0, 127, 1}));
  ASSERT_NO_FATAL_FAILURE(chooseInput(0));
  ASSERT_NO_FATAL_FAILURE(setKindOf(0, 6));
  box->setInputType(1, 6);
  ASSERT_NO_FATAL_FAILURE(chooseInput(1));
  ASSERT_EQ(e().devicePicture->jackPedalKind(1), 6);
  keepPicture("three_button_taken_unseen");
  const Look shown = look(1);
  EXPECT_TRUE(shown.pedal == rest.pedal) << "the big picture shows the footswitch's press";
  EXPECT_TRUE(shown.jack == rest.jack) << "jack 1 is not at rest";
}

// A sustain pedal held ("127") and then another controller on the input: the hi-hat, the ribbon
// and the encoder start at rest in the big picture and in the jack, as each does when it is
// plugged in untouched.
TEST_F(ShownInputPages, AnotherKindStartsAtRest) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (int kind : {2, 4, 5}) {
    SCOPED_TRACE(kind);
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, kind));
    const Look rest = look(0);
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, 1));
    ASSERT_NO_FATAL_FAILURE(play(*box, {0, 0, 127, 1}));
    ASSERT_NO_FATAL_FAILURE(setKindOf(0, kind));
    keepPicture("kind_" + std::to_string(kind) + "_after_a_held_sustain_pedal");
    const Look shown = look(0);
    EXPECT_TRUE(shown.pedal == rest.pedal) << "the big picture kept the sustain pedal's number";
    EXPECT_TRUE(shown.jack == rest.jack) << "the jack kept the sustain pedal's position";
  }
}

}  // namespace
}  // namespace zd::test
