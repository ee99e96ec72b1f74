// Meters and indicators on an offscreen frame with the manual clock: the amber meter's hold and
// fade per tick (and its timer stopping without a paint), the indicator's flash and bands, the
// activity lamp's flash, the basic meter's peak and the hi-hat composite.
#include <gtest/gtest.h>

#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_basicmeter.h"
#include "ui/toolkit/vl_insidepanel.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_vertind.h"
#include "ui/toolkit/vl_vertrange.h"

using namespace VSTGUI;
using zd::test::ControlRecorder;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {
const CColor kRed(255, 0, 0, 255);
const CColor kYellow(255, 255, 0, 255);
}  // namespace

TEST(NewMeter, HoldsThenFadesPerTickAndStopsItsTimerAtZeroWithoutAPaint) {
  ToolkitFrame f;
  auto* meter = f.add(new VLNewMeter(CRect(0, 0, 20, 100), 1));
  meter->setValue(0.5f);
  f.idle();  // the paint lights the bar and starts the 150 ms hold
  EXPECT_FLOAT_EQ(meter->getLevel(), 1.f);
  ASSERT_NE(meter->getTimer(), nullptr);
  CColor lit = f.pixel(5, 75), dark = f.pixel(5, 25);
  EXPECT_GT(lit.red, 100);  // amber in the bottom half, nothing above it
  EXPECT_GT(lit.red, lit.green);
  EXPECT_GT(lit.green, lit.blue);
  EXPECT_EQ(dark, CColor(0, 0, 0, 255));

  EXPECT_EQ(f.tick(149), 0);
  EXPECT_EQ(f.tick(1), 1);
  EXPECT_FLOAT_EQ(meter->getLevel(), 0.95f);
  for (int n = 2; n <= 19; ++n) {
    f.tick(VLNewMeter::kFadePeriodMs);
    EXPECT_NEAR(meter->getLevel(), 1.f - n / 20.f, 1e-6) << "tick " << n;
  }
  EXPECT_TRUE(meter->getTimer()->isRunning());
  f.tick(VLNewMeter::kFadePeriodMs);  // the 20th tick, 530 ms after the value
  EXPECT_EQ(meter->getLevel(), 0.f);
  EXPECT_FALSE(meter->getTimer()->isRunning());
  EXPECT_EQ(f.tick(1000), 0);
  EXPECT_EQ(meter->getLevel(), 0.f);

  // The same value again lights the bar again, with the full hold.
  meter->setValue(0.5f);
  f.idle();
  EXPECT_FLOAT_EQ(meter->getLevel(), 1.f);
  EXPECT_EQ(f.tick(149), 0);
  EXPECT_EQ(f.tick(1), 1);
  EXPECT_FLOAT_EQ(meter->getLevel(), 0.95f);
}

TEST(VertInd, FlashFadesAndTakesItsColourStepFromTheHeightAboveTheThreshold) {
  ToolkitFrame f;
  auto* ind = f.add(new VertInd(CRect(0, 0, 20, 100)));
  ind->stepImages.releaseAll();
  ind->stepImages.activeCount = 64;
  ind->setFlashMode(1);
  ind->setThreshold(0.5f);
  EXPECT_EQ(ind->flashStep(1.f), 63);
  EXPECT_EQ(ind->flashStep(0.505f), 0);
  EXPECT_EQ(ind->flashStep(0.5f), 0);

  ind->flashValue(1.f);
  f.idle();
  EXPECT_EQ(f.pixel(10, 10), kRed);  // the last step, at full strength
  f.tick(20);
  EXPECT_NEAR(ind->level, 0.92, 1e-9);
  for (int n = 2; n <= 12; ++n) f.tick(120);
  EXPECT_NEAR(ind->level, 0.04, 1e-9);
  EXPECT_TRUE(ind->getMeterTimer()->isRunning());
  f.tick(120);  // the 13th tick, 1460 ms after the flash
  EXPECT_EQ(ind->level, 0.);
  EXPECT_FALSE(ind->getMeterTimer()->isRunning());
  f.idle();
  EXPECT_EQ(f.pixel(10, 10), CColor(0, 0, 0, 255));

  // Just above the threshold: the first step, yellow.
  ind->flashValue(0.505f);
  f.idle();
  auto* first = ind->stepImages.get<CBitmap>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPixel(0, 0), kYellow);
  // At the threshold no flash shows, but the threshold region does.
  ind->flashValue(0.5f);
  f.idle();
  const CColor region = f.pixel(10, 75);
  EXPECT_EQ(region.red, 0);
  EXPECT_GT(region.green, 0);

  // Hidden: the value is kept, no fade starts.
  ind->setShown(false);
  ind->flashValue(0.8f);
  EXPECT_FLOAT_EQ(ind->getFlashValue(), 0.8f);
  EXPECT_FALSE(ind->active);
}

TEST(VertInd, BandDisplayShowsTheGreenBandOnlyBetweenTwoDifferentLevels) {
  struct Case {
    uint32_t word;
    bool green;
  } cases[] = {
      {0xC0404000u, false},  // low = high = 0x40, top 0xC0: red band, grey mark and level only
      {0xC0802000u, true},   // low 0x20, high 0x80: green below the red
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.word);
    ToolkitFrame f;
    auto* ind = f.add(new VertInd(CRect(0, 0, 50, 255)));
    ind->setThreshold(0.9f);  // not shown in band display
    ind->setPackedLevels(c.word);
    EXPECT_FLOAT_EQ(ind->getLevel(), 0xC0 / 255.f);
    f.drawAll();
    const CColor inBand = f.pixel(25, 255 - 0x30);  // inside the column at 0x30
    const CColor level = f.pixel(2, 255 - 0x30);    // beside it: the level bar alone
    EXPECT_EQ(inBand.green > level.green, c.green);
    const CColor red = f.pixel(25, 255 - 0xA0);  // between high and top
    EXPECT_GT(red.red, f.pixel(2, 255 - 0xA0).red);
    EXPECT_EQ(f.pixel(25, 10), CColor(0, 0, 0, 255));  // above the level: background
  }
}

TEST(LEDView, FlashesFromWhiteToItsColourAndBackInFourteenTicks) {
  ToolkitFrame f;
  auto* led = f.add(new LEDView(CRect(0, 0, 20, 20), kRed));
  f.drawAll();
  EXPECT_EQ(f.pixel(10, 10), kWhiteCColor);
  led->flash(kRed);
  f.idle();  // the first paint starts the flash
  for (int tick = 1; tick <= 14; ++tick) {
    f.tick(10);
    f.idle();
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    const CColor c = f.pixel(10, 10);
    const CColor expected = tick == 1 || tick == 14 ? kWhiteCColor : tick == 8 ? kRed : c;
    EXPECT_EQ(c, expected);
    EXPECT_EQ(c.green<255, tick> 1 && tick < 14);
  }
  EXPECT_FALSE(led->getFlashTimer()->isRunning());
  EXPECT_EQ(f.pixel(0, 0), CColor(0, 0, 0, 255));  // an ellipse: the corners stay clear
}

TEST(BasicMeter, PeakStartsTheDecayOnlyWhenShownAndNotZeroAndAClickShowsPointEight) {
  ToolkitFrame f;
  MouseScript m{f.frame};
  auto* meter = f.add(new VLBasicMeter(CRect(0, 0, 100, 10), 1));
  meter->setDirty(false);
  meter->setPeak(0.f);
  EXPECT_EQ(meter->getPeak(), 0.f);
  EXPECT_FALSE(meter->active);
  EXPECT_FALSE(meter->isDirty());

  meter->setShown(false);
  meter->setPeak(0.6f);
  EXPECT_FLOAT_EQ(meter->getPeak(), 0.6f);
  EXPECT_FALSE(meter->active);

  meter->setShown(true);
  m.down(50, 5);
  m.up(50, 5);
  EXPECT_FLOAT_EQ(meter->getValue(), 0.8f);
  EXPECT_FLOAT_EQ(meter->getPeak(), 0.8f);
  EXPECT_TRUE(meter->active);
  f.idle();
  EXPECT_EQ(f.pixel(70, 5), kWhiteCColor);                // the bar to 0.8 of 94 %
  EXPECT_EQ(f.pixel(95, 5), CColor(127, 127, 127, 255));  // the background beyond it
}

TEST(RangeWithMeter, BuildsPanelMeterAndRangeAndFollowsItsShownState) {
  ToolkitFrame f;
  MouseScript m{f.frame};
  ControlRecorder listener;
  auto* c = f.add(new VLVerticleRangeWithMeter(CRect(10, 10, 50, 210), &listener, 77, 2, nullptr));
  ASSERT_EQ(c->getNbViews(), 3u);
  EXPECT_EQ(c->getView(0), c->getPanel());
  EXPECT_EQ(c->getView(1), c->getMeter());
  EXPECT_EQ(c->getView(2), c->getRange());
  EXPECT_EQ(c->getPanel()->getViewSize(), CRect(0, 0, 40, 200));
  EXPECT_EQ(c->getPanel()->cornerRadius, 2);
  EXPECT_EQ(c->getRange()->getViewSize(), CRect(4, 4, 36, 196));
  EXPECT_EQ(c->getMeter()->getViewSize(), CRect(4, 4, 36, 196));

  // The range lies on top: a drag on the composite moves its high handle.
  m.down(30, 30);
  m.move(30, 20, kLButton);
  m.up(30, 20);
  ASSERT_FALSE(listener.reports.empty());
  EXPECT_EQ(listener.reports.back().tag, 77);
  EXPECT_GT(c->getRange()->getHighValue(), 0.75f);

  c->setShown(false);
  EXPECT_FALSE(c->getMouseEnabled());
  EXPECT_FALSE(c->getRange()->isShown());
  c->setMouseEnabled(true);
  c->setShown(false);  // already hidden: the mouse is still taken away
  EXPECT_FALSE(c->getMouseEnabled());
  // Built again while hidden, the children stay hidden.
  c->setViewRect(CRect(10, 10, 60, 210), true, true);
  EXPECT_FALSE(c->getRange()->isShown());
  EXPECT_FALSE(c->getMeter()->isShown());
  c->setShown(true);
  EXPECT_TRUE(c->getMouseEnabled());
  EXPECT_TRUE(c->getPanel()->isShown());
}
