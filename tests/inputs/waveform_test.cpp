// The live waveform behind the curve: a stream of live values fills the history newest first and
// wraps after 1000; a resting pedal adds ten zeros and then stands still; a hit's strength replaces
// the newest value without scrolling; a hidden view drops what it is given; and the line drawn
// never reaches past the left edge of its box however many values there are.
#include <gtest/gtest.h>

#include "tests/inputs/curves_fixture.h"
#include "ui/inputs/cubic_curve_with_waveform.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class WaveformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    curve = frame.add(new CubicCurveWithWaveform(CRect(50, 50, 250, 250), nullptr));
    curve->backgroundColour = kNoColor;
  }

  ToolkitFrame frame{300, 300};
  CubicCurveWithWaveform* curve = nullptr;
};

TEST_F(WaveformTest, AStreamOfLiveValuesFillsTheHistoryNewestFirstAndWraps) {
  const int total = ScrollingViewExt::kCapacity + 5;
  auto valueOf = [](int i) { return float(i + 1) / 2000.f; };  // never 0
  for (int i = 0; i < 3; ++i) curve->addSample(valueOf(i));
  EXPECT_EQ(curve->sampleCount(), 3);
  EXPECT_EQ(curve->writeIndex(), 3);
  EXPECT_EQ(curve->sample(0), valueOf(2));
  EXPECT_EQ(curve->sample(2), valueOf(0));

  for (int i = 3; i < total; ++i) curve->addSample(valueOf(i));
  EXPECT_EQ(curve->sampleCount(), ScrollingViewExt::kCapacity);  // saturated
  EXPECT_EQ(curve->writeIndex(), 5);                             // wrapped past slot 999
  EXPECT_EQ(curve->slot(4), valueOf(total - 1));
  EXPECT_EQ(curve->sample(0), valueOf(total - 1));
  // The oldest kept value is the 6th: the first five were overwritten.
  EXPECT_EQ(curve->sample(ScrollingViewExt::kCapacity - 1), valueOf(5));
}

TEST_F(WaveformTest, ARestingPedalAddsTenZerosThenTheHistoryStandsStill) {
  curve->addSample(0.f);  // a fresh history ignores zeros
  EXPECT_EQ(curve->sampleCount(), 0);
  curve->addSample(0.4f);
  for (int i = 0; i < 15; ++i) curve->addSample(0.f);
  EXPECT_EQ(curve->sampleCount(), 1 + ScrollingViewExt::kRestingZeros);
  curve->addSample(0.2f);  // the pedal moves again
  EXPECT_EQ(curve->sampleCount(), 2 + ScrollingViewExt::kRestingZeros);
  EXPECT_EQ(curve->sample(0), 0.2f);
  curve->addSample(0.f);
  EXPECT_EQ(curve->sample(0), 0.f);
}

TEST_F(WaveformTest, AHitReplacesTheNewestValueWithoutScrolling) {
  curve->replaceNewestSample(0.9f);  // fresh: slot 999, not shown
  EXPECT_EQ(curve->slot(ScrollingViewExt::kCapacity - 1), 0.9f);
  EXPECT_EQ(curve->sampleCount(), 0);
  EXPECT_EQ(curve->writeIndex(), 0);
  curve->addSample(0.3f);
  EXPECT_EQ(curve->sample(1), 0.9f);  // now it shows, one step older

  frame.idle();
  curve->replaceNewestSample(0.7f);
  EXPECT_EQ(curve->sample(0), 0.7f);
  EXPECT_EQ(curve->sampleCount(), 1);
  EXPECT_FALSE(curve->isDirty());  // no redraw asked
  curve->addSample(0.1f);
  EXPECT_TRUE(curve->isDirty());
}

TEST_F(WaveformTest, AHiddenViewDropsSamplesAndResumesWhereItStopped) {
  curve->addSample(0.5f);
  curve->setShown(false);
  curve->addSample(0.6f);
  EXPECT_EQ(curve->sampleCount(), 1);
  curve->setShown(true);
  curve->addSample(0.7f);
  EXPECT_EQ(curve->sampleCount(), 2);
  EXPECT_EQ(curve->sample(1), 0.5f);
}

TEST_F(WaveformTest, TheLineStaysInsideItsBoxAndStartsAtItsRightEdge) {
  // White is drawn only by the waveform: the panels are faint and the curve is orange.
  auto whiteIn = [&](double left, double right) {
    int n = 0;
    for (int x = int(left); x < int(right); ++x)
      for (int y = 50; y < 250; ++y) {
        const CColor p = frame.pixel(x, y);
        n += p.red > 200 && p.green > 200 && p.blue > 200;
      }
    return n;
  };
  const CRect box = curve->waveformRect(curve->getViewSize());
  curve->setContentShown(false);
  for (int i = 0; i < ScrollingViewExt::kCapacity; ++i) curve->addSample(i % 2 ? 0.9f : 0.1f);
  frame.idle();
  EXPECT_GT(whiteIn(box.left + 1, box.left + 10), 0);  // the line reaches the left edge
  EXPECT_EQ(whiteIn(50, box.left - 2), 0);             // and goes no further
  EXPECT_EQ(whiteIn(box.right + 2, 250), 0);

  curve->setWaveformShown(false);
  frame.idle();
  EXPECT_EQ(whiteIn(50, 250), 0);
}

}  // namespace
}  // namespace zd::test
