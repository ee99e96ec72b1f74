// The pedal picture of the input page moves with the box, end to end: a simulated box sends live
// events for every pedal kind, on firmware 2.8 and later and on older firmware, and the window's
// own pixels of the big pedal picture and of the input's jack in the header change and show the
// controller at the position the box reported (a treadle tilted, a cap pressed, a highlight
// moved). The picture at a position is the same view drawn with that position set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "device/selection.h"
#include "sim/sim_box.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// One live event and where it puts the picture: value slot 0..2 of the big picture and of the
// input's jack, at this position.
struct Case {
  const char* what;
  int kind;
  sim::LiveEvent event;
  int slot;
  float position;
};

// The position byte the box sends for a 7-bit value, as a fraction.
float positionOf(int value) { return float((value * 255 + 63) / 127) / 255.f; }

class LivePictureTest : public WindowBoxTest {
 public:
  LivePictureTest() = default;
  explicit LivePictureTest(float zoom) : WindowBoxTest(EditorHarness::Options{zoom, false, {}}) {}
  Ped& ped() { return *e().pedalView; }
  ZandrelJack& jack() { return *e().devicePicture->jack(0); }

  // Both pictures at rest, as an input shows it before it is touched.
  void rest() {
    for (int slot = 0; slot < 3; ++slot) {
      ped().setLivePosition(slot, 0.f, true);
      jack().values[slot] = 0.f;
    }
    jack().setDirty(true);
    idleUntilStill();
  }
  // The jack's glow after an event has faded: the pixels show the picture alone.
  void idleUntilStill() {
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.idleUntil([&] { return jack().getHighlightLevel() == 0.f; }));
  }
  // The two pictures as the window shows them.
  std::pair<WindowPixels, WindowPixels> shownPictures() {
    return {windowPixels(h.frame(), &ped()), windowPixels(h.frame(), &jack())};
  }
  // The two pictures drawn with slot at position (set by hand), then put back as they were.
  std::pair<WindowPixels, WindowPixels> picturesAt(int slot, float position) {
    const float pedBefore = ped().livePosition(slot), jackBefore = jack().values[slot];
    ped().setLivePosition(slot, position, true);
    jack().values[slot] = position;
    jack().setDirty(true);
    auto drawn = shownPictures();
    ped().setLivePosition(slot, pedBefore, true);
    jack().values[slot] = jackBefore;
    jack().setDirty(true);
    return drawn;
  }

  void check(const Case& c) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(setKind(c.kind));
    ASSERT_NO_FATAL_FAILURE(checkShown(c));
  }
  // The event on the input as it is configured now.
  void checkShown(const Case& c) {
    ASSERT_NO_FATAL_FAILURE(rest());
    const auto atRest = shownPictures();
    box->sendLiveEvents({c.event});
    ASSERT_NO_FATAL_FAILURE(idleUntilStill());
    const auto shown = shownPictures();
    const auto expected = picturesAt(c.slot, c.position);
    ASSERT_GT(shown.first.width, 0);
    ASSERT_GT(shown.second.width, 0);
    EXPECT_FALSE(shown.first == atRest.first) << "the big picture did not move";
    EXPECT_FALSE(shown.second == atRest.second) << "the jack did not move";
    EXPECT_TRUE(shown.first == expected.first) << "the big picture is not at " << c.position;
    EXPECT_TRUE(shown.second == expected.second) << "the jack is not at " << c.position;
  }
};

// Firmware 2.8 and later: one event of each kind, on a box of the extended line and on a first
// one. The box names a switch in the event; the picture's slot is that switch (the piano
// pedals' switches come after their treadle, which is their first sub-input).
struct Box {
  const char* name;
  int model;
  FirmwareVersion firmware;
};

class LivePictureOfEveryKind : public LivePictureTest, public ::testing::WithParamInterface<Box> {};

TEST_P(LivePictureOfEveryKind, MovesWithTheBoxsEvents) {
  ASSERT_NO_FATAL_FAILURE(start(GetParam().firmware, GetParam().model));
  const Case cases[] = {
      {"rocker tilted", 0, {0, 0, 90, 1}, 0, positionOf(90)},
      {"rocker down", 0, {0, 0, 127, 1}, 0, 1.f},
      {"sustain pressed", 1, {0, 0, 127, 1}, 0, 1.f},
      // A hi-hat pedal starts in the hi-hat mode: its picture shows the value the box sends.
      {"hi-hat half down", 2, {0, 0, 64, 1}, 0, 64.f / 127.f},
      {"footswitch A pressed", 3, {0, 0, 127, 1}, 0, 1.f},
      {"footswitch B pressed", 3, {0, 1, 127, 1}, 1, 1.f},
      {"ribbon touched", 4, {0, 0, 100, 1}, 0, positionOf(100)},
      {"encoder turned", 5, {0, 0, 50, 1}, 0, positionOf(50)},
      {"encoder pushed", 5, {0, 1, 127, 1}, 1, 1.f},
      {"three-button C pressed", 6, {0, 2, 127, 1}, 2, 1.f},
      {"piano pedals' first switch", 7, {0, 1, 127, 1}, 0, 1.f},
      {"dual-button B pressed", 8, {0, 1, 127, 1}, 1, 1.f},
  };
  for (const Case& c : cases) ASSERT_NO_FATAL_FAILURE(check(c));
}

// Firmware before 2.8 reports the value a switch sends and no position: the picture moves by
// that value as the jack does, for the switches as for the treadles.
TEST_P(LivePictureOfEveryKind, MovesWithAnOlderFirmwaresEvents) {
  FirmwareVersion older = GetParam().firmware;
  older.minor = 7;
  ASSERT_NO_FATAL_FAILURE(start(older, GetParam().model));
  const Case cases[] = {
      {"rocker tilted", 0, {0, 0, 90, 1}, 0, 90.f / 127.f},
      {"sustain pressed", 1, {0, 0, 127, 1}, 0, 1.f},
      {"footswitch A pressed", 3, {0, 0, 127, 1}, 0, 1.f},
      {"footswitch B pressed", 3, {0, 1, 127, 1}, 1, 1.f},
  };
  for (const Case& c : cases) ASSERT_NO_FATAL_FAILURE(check(c));
}

// Firmware from 2.6.1.3 to 2.7: an event that carries only its first number (a switch that sends
// pitch bend has no second) moves a switch's picture by that number, as the jack moves.
TEST_P(LivePictureOfEveryKind, MovesASwitchByAnOlderFirmwaresFirstNumberAlone) {
  ASSERT_NO_FATAL_FAILURE(start({2, 6, 1, 3}, GetParam().model));
  constexpr int kPitchBend = 4;
  const Case cases[] = {
      {"sustain pressed, sending pitch bend", 1, {0, 0, 16383, 1}, 0, 1.f},
      {"footswitch A pressed, sending pitch bend", 3, {0, 0, 16383, 1}, 0, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(configure(c.kind, kPitchBend));
    ASSERT_EQ(e().inputFunctionTypes[0][0], kPitchBend);
    ASSERT_NO_FATAL_FAILURE(checkShown(c));
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, LivePictureOfEveryKind,
                         ::testing::Values(Box{"ZDXN4", 8, {2, 9, 4, 0}},
                                           Box{"ZDT", 1, {2, 9, 4, 0}}),
                         [](const ::testing::TestParamInfo<Box>& info) {
                           return std::string(info.param.name);
                         });

// The window as a user sees it, for people to look at (tests/editor/live_picture_*.png in the
// build tree): a rocker at three positions and a footswitch pressed and released, on both boxes
// at zoom 1 and 2. Each picture is also checked as above.
struct Look {
  Box box;
  float zoom;
};

class LivePicturePictures : public LivePictureTest, public ::testing::WithParamInterface<Look> {
 public:
  LivePicturePictures() : LivePictureTest(GetParam().zoom) {}
};

TEST_P(LivePicturePictures, RockerAndFootswitch) {
  const Look& look = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(look.box.firmware, look.box.model));
  const std::string prefix =
      std::string("live_picture_") + look.box.name + "_zoom" + std::to_string(int(look.zoom)) + "_";
  ASSERT_NO_FATAL_FAILURE(setKind(0));
  for (int value : {0, 64, 127}) {
    box->sendLiveEvents({{0, 0, value, 1}});
    ASSERT_NO_FATAL_FAILURE(idleUntilStill());
    EXPECT_TRUE(shownPictures() == picturesAt(0, positionOf(value))) << value;
    EXPECT_TRUE(
        h.frame()->renderToPNG(picturePath(prefix + "rocker_" + std::to_string(value) + ".png")));
  }
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  for (int value : {127, 0}) {
    box->sendLiveEvents({{0, 0, value, 1}});
    ASSERT_NO_FATAL_FAILURE(idleUntilStill());
    EXPECT_TRUE(shownPictures() == picturesAt(0, value != 0 ? 1.f : 0.f)) << value;
    EXPECT_TRUE(h.frame()->renderToPNG(
        picturePath(prefix + (value != 0 ? "footswitch_pressed.png" : "footswitch_released.png"))));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, LivePicturePictures,
    ::testing::Values(Look{{"ZDXN4", 8, {2, 9, 4, 0}}, 1.f}, Look{{"ZDXN4", 8, {2, 9, 4, 0}}, 2.f},
                      Look{{"ZDT", 1, {2, 9, 4, 0}}, 1.f}, Look{{"ZDT", 1, {2, 9, 4, 0}}, 2.f}),
    [](const ::testing::TestParamInfo<Look>& info) {
      return std::string(info.param.box.name) + "_zoom" + std::to_string(int(info.param.zoom));
    });

}  // namespace
}  // namespace zd::test
