/*
 * Steps the flash and meter timers by hand through the test frame and compares the level after
 * each tick with the expected curve. A view owns both timers and routes their notifications back
 * to them, so a test triggers or sets up a timer, starts it, ticks the frame and reads the level.
 * The last part tests a cache of image slots, using objects that report their own release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

// A view that forwards its timers to its flash and meter.
class Lamp : public VLView {
 public:
  Lamp() : VLView(CRect(0, 0, 20, 20), 1), flash(this), meter(this) {}
  // Timer messages arrive at the view, so each timer is asked whether the sender is its own;
  // anything else goes to the base class.
  CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
    if (flash.isFlashTimer(sender)) return flash.notify(sender, message);
    if (meter.isMeterTimer(sender)) return meter.notify(sender, message);
    return VLView::notify(sender, message);
  }
  VLFlashTimer flash;
  VLMeterTimer meter;
};

std::vector<float> flashLevels(ToolkitFrame& f, Lamp* lamp, int ticks,
                               std::vector<bool>* dirty = nullptr) {
  std::vector<float> levels;
  for (int i = 0; i < ticks; ++i) {
    // Cleared before each tick, so that dirty[i] tells whether that one tick asked for a redraw;
    // levels[i] is likewise the level after tick i + 1.
    lamp->setDirty(false);
    f.tick(lamp->flash.period);
    levels.push_back(lamp->flash.level);
    if (dirty) dirty->push_back(lamp->isDirty());
  }
  return levels;
}

}  // namespace

TEST(FlashTimer, LinearFlashRisesHoldsThreeTicksAndFalls) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->flash.linearMode = 1;
  lamp->flash.trigger();
  EXPECT_TRUE(lamp->flash.triggered);
  EXPECT_FLOAT_EQ(lamp->flash.level, 0.001f);
  lamp->flash.start();
  std::vector<bool> dirty;
  auto levels = flashLevels(f, lamp, 24, &dirty);
  // From 0.001 the level gains 0.1 a tick: 0.101 at index 0, 0.901 at index 8. Index 9 is limited
  // to 1, and indices 10 to 12 are the three holding ticks.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(levels[i], 0.001 + 0.1 * (i + 1), 1e-5) << i;
  for (int i = 9; i < 13; ++i) EXPECT_FLOAT_EQ(levels[i], 1.f) << i;
  EXPECT_FALSE(dirty[10]);  // holding ticks are not redrawn
  EXPECT_FALSE(dirty[11]);
  EXPECT_TRUE(dirty[12]);  // the tick that turns the flash round
  for (int i = 13; i < 22; ++i) EXPECT_NEAR(levels[i], 1 - 0.1 * (i - 12), 1e-5) << i;
  EXPECT_FLOAT_EQ(levels[22], 0.f);
  EXPECT_TRUE(lamp->flash.finished);
  EXPECT_FALSE(lamp->flash.getFlashTimer()->isRunning());
}

TEST(FlashTimer, LinearFlashTriggeredWhileFallingRisesAgain) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->flash.linearMode = 1;
  lamp->flash.trigger();
  lamp->flash.start();
  flashLevels(f, lamp, 15);
  ASSERT_EQ(lamp->flash.direction, -1);
  // The timer is still running, so trigger() alone restarts the rise from 0.001; no second start()
  // is needed.
  lamp->flash.trigger();
  EXPECT_FLOAT_EQ(lamp->flash.level, 0.001f);
  auto levels = flashLevels(f, lamp, 1);
  EXPECT_NEAR(levels[0], 0.101, 1e-5);
}

TEST(FlashTimer, SteppedFlashRisesAlongAPowerAndFallsAlongTheSquare) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->flash.trigger();
  lamp->flash.start();
  auto levels = flashLevels(f, lamp, 15);
  // The rise starts at 0, jumps to about 0.82 at index 1 and flattens towards 1. The fall starts
  // at 1 for index 7 and reaches (2 / 7) squared, about 0.08, at index 12. The next tick goes
  // straight to 0.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(levels[i], std::pow(i / 7., 0.1), 1e-5) << i;
  for (int i = 7; i < 13; ++i) EXPECT_NEAR(levels[i], std::pow((14 - i) / 7., 2), 1e-5) << i;
  EXPECT_FLOAT_EQ(levels[13], 0.f);
  EXPECT_TRUE(lamp->flash.finished);
  EXPECT_EQ(lamp->flash.stepIndex, 0);
  EXPECT_FLOAT_EQ(levels[14], 0.f);  // stopped
}

TEST(FlashTimer, QuietFlashDoesNotRedrawEachTick) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->flash.quiet = true;
  lamp->flash.trigger();
  lamp->flash.start();
  std::vector<bool> dirty;
  flashLevels(f, lamp, 3, &dirty);
  EXPECT_FALSE(dirty[1]);
  EXPECT_FALSE(dirty[2]);
}

TEST(MeterTimer, DecayFallsByAFifthEvery120msAndStopsAtTheSixthTick) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->meter.trigger(0.7f, 'k');
  EXPECT_TRUE(lamp->meter.active);
  EXPECT_EQ(lamp->meter.tag, 'k');
  // The triggered value is stored apart from the level, which starts its fall from full height
  // whatever the value is.
  EXPECT_FLOAT_EQ(lamp->meter.value, 0.7f);
  lamp->meter.start();
  f.tick(20);
  EXPECT_NEAR(lamp->meter.level, 0.8, 1e-9);
  EXPECT_EQ(f.tick(20), 0);  // the decay period is now 120 ms
  // Together with the 20 ms before, this completes the 120 ms period.
  f.tick(100);
  EXPECT_NEAR(lamp->meter.level, 0.6, 1e-9);
  for (double expected : {0.4, 0.2, 0.0}) {
    f.tick(120);
    EXPECT_NEAR(lamp->meter.level, expected, 1e-9);
  }
  // The fifth tick brings the level to 0 but leaves the timer running; the sixth one stops it.
  EXPECT_TRUE(lamp->meter.getMeterTimer()->isRunning());
  f.tick(120);
  EXPECT_EQ(lamp->meter.level, 0.);
  EXPECT_FALSE(lamp->meter.getMeterTimer()->isRunning());
}

TEST(MeterTimer, LevelAtTheThresholdStopsAtTheNextTick) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->meter.start();
  // Set by hand after the start: a level this low is cut to 0 at once instead of losing another
  // fifth.
  lamp->meter.level = 0.05;
  f.tick(20);
  EXPECT_EQ(lamp->meter.level, 0.);
  EXPECT_FALSE(lamp->meter.getMeterTimer()->isRunning());
}

TEST(MeterTimer, TriggerOnAHiddenOwnerDoesNothing) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->setShown(false);
  lamp->meter.trigger(1.f, 'x');
  EXPECT_FALSE(lamp->meter.active);
  EXPECT_EQ(lamp->meter.level, 0.);
}

TEST(MeterTimer, PulseRisesHoldsSevenTicksAndFalls) {
  ToolkitFrame f;
  auto* lamp = f.add(new Lamp);
  lamp->meter.mode = VLMeterTimer::kPulse;
  lamp->meter.start();
  std::vector<double> levels;
  for (int i = 0; i < 24; ++i) {
    f.tick(20);
    levels.push_back(lamp->meter.level);
  }
  // The rise takes a seventh a tick and reaches 1 at index 6. Indices 7 to 13 hold, and the fall
  // mirrors the rise, reaching 0 at index 20.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(levels[i], (i + 1) / 7., 1e-6) << i;
  for (int i = 6; i < 14; ++i) EXPECT_EQ(levels[i], 1.) << i;  // top, then seven quiet ticks
  for (int i = 14; i < 20; ++i) EXPECT_NEAR(levels[i], 1 - (i - 13) / 7., 1e-6) << i;
  EXPECT_EQ(levels[20], 0.);
  EXPECT_FALSE(lamp->meter.getMeterTimer()->isRunning());
}

namespace {
// Checks, when released, that the cache had already been emptied.
class Probe : public CBaseObject {
 public:
  Probe(StepImageCache* c, int* released, bool* sawEmpty)
      : cache(c), released(released), sawEmpty(sawEmpty) {}
  // Looks at every slot while it is being destroyed, so the cache has to clear all its slots
  // before it lets go of the first object. The cache must still exist at that moment.
  ~Probe() override {
    ++*released;
    for (int i = 0; i < StepImageCache::kSlots; ++i)
      if (cache->getSlot(i)) *sawEmpty = false;
  }
  StepImageCache* cache;
  int* released;
  bool* sawEmpty;
};
}  // namespace

TEST(StepImages, SlotsAreCheckedAndReleasedTogether) {
  int released = 0;
  bool sawEmpty = true;
  {
    StepImageCache cache;
    for (int i : {0, 63, 127}) {
      // The local reference ends with each pass, which leaves the cache as the only holder;
      // releasing a slot then destroys its probe.
      auto p = makeOwned<Probe>(&cache, &released, &sawEmpty);
      EXPECT_TRUE(cache.setSlot(i, p));
    }
    // This probe gets counters of its own because it dies while three slots are filled, which
    // would spoil the shared results.
    int extraReleased = 0;
    bool ignored = true;
    auto extra = makeOwned<Probe>(&cache, &extraReleased, &ignored);
    EXPECT_FALSE(cache.setSlot(128, extra));
    EXPECT_FALSE(cache.setSlot(-1, extra));
    EXPECT_EQ(cache.getSlot(128), nullptr);
    // A refused slot must not keep a reference, so the test is still the only holder.
    EXPECT_EQ(extra->getNbReference(), 1);
    extra = nullptr;
    EXPECT_EQ(extraReleased, 1);

    // While frozen, releaseAll() leaves the slots and their objects untouched.
    cache.frozen = true;
    cache.releaseAll();
    EXPECT_EQ(released, 0);
    EXPECT_NE(cache.get<Probe>(63), nullptr);
    cache.frozen = false;
    cache.releaseAll();
    EXPECT_EQ(released, 3);
    EXPECT_TRUE(sawEmpty);

    // Replacing a slot releases what it held; a frozen cache still lets go at destruction.
    cache.setSlot(5, makeOwned<Probe>(&cache, &released, &sawEmpty));
    cache.setSlot(5, makeOwned<Probe>(&cache, &released, &sawEmpty));
    EXPECT_EQ(released, 4);
    cache.frozen = true;
  }
  // Three probes went with releaseAll(), one was replaced in slot 5, and the last went with the
  // cache.
  EXPECT_EQ(released, 5);
}
