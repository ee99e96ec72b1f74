// Renders every panel, slider, range, meter and indicator, the slide-in container and the grips
// at zoom 1 and 1.5 into PNG files beside the test binary (toolkit_panels_1.png,
// toolkit_panels_1_5.png), for people to look at, and probes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/toolkit_frame.h"
#include "tests/support/toolkit_gallery.h"
#include "ui/toolkit/vl_basicmeter.h"
#include "ui/toolkit/vl_insidepanel.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_panel.h"
#include "ui/toolkit/vl_rangecontrol.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_resizer.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_slidein.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_vertind.h"
#include "ui/toolkit/vl_vertrange.h"
#include "ui/toolkit/vl_vertslider.h"

using namespace VSTGUI;
using zd::test::place;
using zd::test::settle;
using zd::test::ToolkitFrame;

namespace {

// Shared by the first three panels and compared with rendered pixels below, so a change here moves
// those expectations too.
const CColor kBody = VLDrawTools::makeColor(0x8A5A2BFF);
const CColor kSlate = VLDrawTools::makeColor(0x30404EFF);
const CColor kGrey = VLDrawTools::makeColor(0x939398FF);

// A settings strip that has slid in: a bar with a lamp on it.
class Strip : public VLSlideInContainer {
 public:
  explicit Strip(const CRect& r) : VLSlideInContainer(r, 1, nullptr, nullptr) {}
  // The container can call this more than once while it is being attached, so the layout comes
  // from the current width and unit, not from fixed numbers.
  void createChildren() override {
    const float u = getScaledUnit();
    addView(new VLTileBar(CRect(0, 0, getWidth(), getHeight()), kNoColor,
                          VLDrawTools::blendColors(kGrey, kBlackCColor, 0.55), 1, 2, u));
    // A square half as wide as the strip: at width 30 and unit 1 it spans x 7.5 to 22.5 and y 10
    // to 25.
    addView(new LEDView(CRect(getWidth() / 4, 10 * u, getWidth() * 3 / 4, 10 * u + getWidth() / 2),
                        CColor(255, 0, 0, 255)));
  }
};

}  // namespace

TEST(PanelsGallery, EveryPanelSliderRangeMeterAndIndicatorAtZoomOneAndOneAndAHalf) {
  // The positions and the first set of probe points are in this 500 x 300 size; the second picture
  // enlarges it by half.
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(CColor(60, 60, 60, 255));

  // Panels, top row.
  auto* framed = place(f, new VLRoundPanel(CRect(40, 10, 95, 60), kSlate, kBody, 2, 4, 1), "round");
  // The gloss and the alert bar are drawn on the same panel, which is why its probes below allow
  // some tolerance.
  framed->glass = true;
  framed->alert = true;
  auto* shaded =
      place(f, new VLRoundPanel(CRect(100, 10, 155, 60), kSlate, kBody, 2, 4, 1), "shaded");
  shaded->setShaded(true);
  auto* flat =
      place(f, new VLRoundPanel(CRect(160, 10, 215, 60), kNoColor, kBody, 1, 4, 1), "flat");
  flat->setStyle(VLRoundPanel::kStyleFlat);
  auto* tile = place(f, new VLTileBar(CRect(220, 10, 275, 60), kNoColor, kGrey, 1, 2, 1), "tile");
  tile->glass = true;
  place(f, new VLMovablePanel(CRect(280, 10, 335, 60), kNoColor, CColor(51, 51, 51, 255), 1, 2, 1),
        "movable");
  auto* smooth =
      place(f, new VLSmoothingBackPanel(CRect(340, 10, 395, 60), kNoColor, kWhiteCColor, 1, 2, 1),
            "smoothing");
  smooth->fillColor = VLDrawTools::withAlpha(kWhiteCColor, 0.1098);
  smooth->lines = true;
  place(f, new VLOpttionButtons(CRect(400, 10, 440, 60), kNoColor, kBlackCColor, 1, 2, 1),
        "options");
  place(f, new VLPanel(CRect(445, 10, 470, 60), VLDrawTools::makeColor(0x1C6691FF), 1), "panel");
  place(f, new VLInsidePanel(CRect(475, 10, 495, 60), 2, kBlackCColor, 2), "inside");

  // Sliders and ranges, middle row.
  VLVertSlider::Setup setup;
  auto* slider = place(f, new VLVertSlider(CRect(50, 80, 65, 180), nullptr, 1, setup), "slider");
  slider->backgroundColour = kNoColor;
  // On the track from y 80 to 180 a value of 0.7 sits near 180 - 70 = 110, where a probe looks for
  // the thumb.
  slider->setValue(0.7f);
  auto* range = place(
      f,
      new VLRangeControl(CRect(80, 110, 260, 140), nullptr, 2, 1, CColor(0, 255, 0, 255), nullptr),
      "range");
  // Across x 80 to 260 the handles fall near 116 and 206. The probes at 170 and 94 therefore lie
  // between them and outside them.
  range->setLowValue(0.2f);
  range->setHighValue(0.7f);
  range->setLiveValue(0.45f);
  // 40 pixels in is x 120, close to the low handle. The move goes straight to the control, so the
  // frame's own pointer tracking takes no part.
  CPoint overLow(range->getViewSize().left + 40, 125);
  range->onMouseMoved(overLow, 0);  // the low handle marked
  auto* hat = place(
      f, new VLVerticleRangeWithMeter(CRect(280, 80, 310, 180), nullptr, 3, 1, nullptr), "hi-hat");
  hat->getRange()->setLowValue(0.3f);
  hat->getRange()->setHighValue(0.85f);
  hat->getMeter()->setValue(0.6f);
  auto* vrange =
      place(f, new VLVertRangeControl(CRect(325, 80, 340, 180), nullptr, 4, 1, nullptr), "vrange");
  CPoint overHigh(332, 95);
  vrange->onMouseMoved(overHigh, 0);
  auto* amber = place(f, new VLNewMeter(CRect(355, 80, 370, 180), 1), "amber");
  amber->setValue(0.8f);

  // Meters and indicators, bottom row.
  auto* meter = place(f, new VLBasicMeter(CRect(80, 200, 200, 212), 1), "basic meter");
  // 0.6 of the 120 pixels from x 80 ends the bar near 152: the probe at 116 must be lit and the
  // one at 182 dark.
  meter->setValue(0.6f);
  auto* dim = place(f, new VLBasicMeter(CRect(80, 230, 200, 242), 1), "dimmed");
  // The bar ends near 80 + 42 = 122, so the probe at 98 is on it.
  dim->setValue(0.35f);
  dim->setBarColor(CColor(0, 255, 0, 255));
  dim->setDimmed(true);
  const CColor lamps[] = {CColor(255, 0, 0, 255), CColor(0, 200, 0, 255), CColor(40, 120, 255, 255),
                          CColor(255, 180, 0, 255)};
  LEDView* leds[4];
  for (int i = 0; i < 4; ++i)
    leds[i] = place(f, new LEDView(CRect(220 + i * 22, 200, 236 + i * 22, 216), lamps[i]),
                    i == 0 ? "lamps" : "");
  auto* flash = place(f, new VertInd(CRect(400, 80, 420, 180)), "flash");
  flash->stepImages.releaseAll();
  flash->stepImages.activeCount = 64;
  flash->setFlashMode(1);
  flash->setThreshold(0.35f);
  flash->setLevel(0.5f);
  auto* band = place(f, new VertInd(CRect(440, 80, 460, 180)), "band");
  band->setPackedLevels(0xB0905000u);
  band->setLevel(0.6f);

  // Grips, and the slide-in strip at the left edge.
  place(f, new VLResizer(CRect(400, 200, 460, 240), nullptr, 5, 16, 1), "grip");
  auto* strip = f.add(new Strip(CRect(0, 10, 30, 290)));
  // Covers the whole window and is added last, above the other views. The hover is set directly,
  // as no pointer is moved over the corner.
  auto* zd = f.add(new VLZDResize(CRect(0, 0, 500, 300), nullptr, 6, 16, 1));
  zd->setHovered(true);

  // A tick only works out the next position; applyPendingRect moves the strip there. Attaching
  // takes the first of eight steps, so seven more bring it home and another ends the slide. Ten
  // ticks leave a margin.
  for (int i = 0; i < 10; ++i) {
    f.tick(VLSlideInContainer::kSlidePeriodMs);
    strip->applyPendingRect();
  }
  EXPECT_EQ(strip->getViewSize().left, 0);
  settle(f);
  // The flashes start only once the slide is over, because its ticks would already have run their
  // fading on before the picture is taken.
  flash->flashValue(0.9f);
  for (auto* led : leds) led->flash(led->getColour());
  settle(f);
  for (int i = 0; i < 5; ++i) {  // the lamps half way up, the flash and the amber meter still lit
    f.tick(10);
    f.idle();
  }
  // The picture is written before the colour checks, so it is there to look at even when one of
  // them fails.
  ASSERT_TRUE(f.frame->renderToPNG(std::string(ZD_TOOLKIT_GALLERY_DIR) + "/toolkit_panels_1.png"));
  EXPECT_NEAR(f.pixel(67, 35).green, kBody.green, 4);  // the round panel's body under its gloss
  // The panel ends at y 60, so this point is in its bottom rows, where the bar runs.
  const CColor alert = f.pixel(67, 59);                // its alert bar, under the same gloss
  EXPECT_GT(alert.red, 230);
  EXPECT_EQ(alert.green, 0);
  EXPECT_EQ(f.pixel(187, 35), kBody);                       // the flat panel
  EXPECT_EQ(f.pixel(420, 35), CColor(153, 153, 153, 255));  // the option buttons' grey
  // The indicator spans y 80 to 180, so y 95 is 0.85 of the way up: beneath the flashed 0.9 but
  // above the steady level of 0.5. Only the flash can light it.
  const CColor flashed = f.pixel(410, 95);                  // orange-red: high above the threshold
  EXPECT_GT(flashed.red, 200);
  EXPECT_LT(flashed.green, 80);
  // The points that carry each widget's value and state.
  auto lightness = [](const CColor& c) { return (c.red + c.green + c.blue) / 3; };
  // The bounds are loose on purpose of shading and smoothed edges: each predicate asks for a
  // difference between states, not for an exact colour.
  struct Probe {
    const char* what;
    int x, y;
    std::function<bool(const CColor&)> holds;
  } probes[] = {
      {"the meter is lit up to its value", 116, 206,
       [&](const CColor& c) { return lightness(c) > 200; }},
      {"the meter is dark past its value", 182, 206,
       [&](const CColor& c) { return lightness(c) < 150; }},
      {"the dimmed meter's bar is dimmed", 98, 236,
       [](const CColor& c) { return c.green > 60 && c.green < 200 && c.green > c.red + 20; }},
      {"the range is filled between its handles", 170, 125,
       [](const CColor& c) { return c.green > c.red + 60 && c.green > c.blue + 60; }},
      {"the range is empty outside its handles", 94, 125,
       [](const CColor& c) { return c.green < c.red + 30; }},
      {"the slider's thumb sits at its value (the track is black)", 57, 110,
       [&](const CColor& c) { return lightness(c) > 20; }},
      {"the hovered grip's orange corner", 495, 296,
       [](const CColor& c) { return c.red > c.blue + 30; }},
  };
  // EXPECT lets the remaining probes run after a failure, and the text names the widget concerned.
  for (const Probe& p : probes) EXPECT_TRUE(p.holds(f.pixel(p.x, p.y))) << p.what;

  f.resize(750, 450);
  settle(f);
  ASSERT_TRUE(
      f.frame->renderToPNG(std::string(ZD_TOOLKIT_GALLERY_DIR) + "/toolkit_panels_1_5.png"));
  EXPECT_DOUBLE_EQ(framed->getZoom(), 1.5);
  // The panel now covers x 240 to 322.5 and y 15 to 90, with this point near its centre.
  EXPECT_EQ(f.pixel(280, 52), kBody);  // the flat panel, its place and size times 1.5
  // In the gap between the shaded panel, which ends at 232.5, and the flat one, which starts at
  // 240: the frame's background shows.
  EXPECT_EQ(f.pixel(237, 52), CColor(60, 60, 60, 255));
  // The right edge, 65 * 1.5 = 97.5, keeps its half pixel; the slider's rectangle is not rounded
  // to whole pixels.
  EXPECT_EQ(slider->getViewSize(), CRect(75, 120, 97.5, 270));
}
