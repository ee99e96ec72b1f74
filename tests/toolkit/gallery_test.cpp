// Renders one of each painter and a tool tip at zoom 1 and 1.5 into PNG files beside the test
// binary (toolkit_gallery_1.png, toolkit_gallery_1_5.png), for people to look at, and probes them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

const CColor kBody = VLDrawTools::makeColor(0x8A5A2BFF);
const CColor kGold = VLDrawTools::makeColor(0xE8B030FF);

// Draws each painter into a cell of its own on a sheet of 500 by 200, so a probe meets one painter
// only. Positions are written for zoom 1 and pass through z(); widths and radii are scaled by u.
class Gallery : public VLView, public VLLabel {
 public:
  Gallery() : VLView(CRect(0, 0, 500, 200), 1), VLLabel(this) {}
  CRect z(double l, double t, double r, double b) const {
    double k = getZoom();
    return CRect(l * k, t * k, r * k, b * k);
  }
  // The font has a fixed size once made, so z() cannot scale it; it is made anew for each zoom.
  void onZoomChanged() override { updateLabelFont(16 * getScaledUnit()); }
  void drawContent(CDrawContext* c) override {
    const double u = getScaledUnit();
    drawRoundPanel(c, z(10, 10, 100, 90), 4, 10, u, makeColor(0x30404EFF), kBody, false, 0);
    drawInsetPanel(c, z(110, 10, 200, 90), u, 8 * u, makeColor(0x1C6691FF), false);
    drawRaisedPanel(c, z(210, 10, 300, 90), u, 6 * u, kGold, 1, 1, true, false);
    drawBevelRing(c, z(310, 10, 400, 90), withAlpha(kWhiteCColor, 0.8),
                  withAlpha(kBlackCColor, 0.8), static_cast<float>(10 * u),
                  static_cast<float>(4 * u));
    c->setFillColor(makeColor(0x406080FF));
    c->drawRect(z(410, 10, 490, 90), kDrawFilled);
    drawGloss(c, z(410, 10, 490, 90), 8 * u, 0.6, 0.6);
    drawFramedRoundRect(c, z(10, 100, 100, 140), makeColor(0x204020FF), makeColor(0x80FF80FF),
                        2 * u, 3);
    const char* names[] = {"Halo 0", "Dark 1", "Light 2", "White 3"};
    const CColor colours[] = {kWhiteCColor, kGold, makeColor(0x202020FF), makeColor(0x2050A0FF)};
    // The index picks the caption, the colour and the halo style alike. Cells are 95 apart: the
    // left edges are 110, 205, 300 and 395.
    for (int i = 0; i < 4; ++i)
      drawHaloText(c, z(110 + i * 95, 100, 200 + i * 95, 140), names[i], labelFont, colours[i], 0,
                   i);
    drawHaloText(c, z(10, 150, 490, 190), "Plain centred caption, descenders gjpqy", labelFont,
                 kWhiteCColor, 1, 0, true);
  }
};

class TipButton : public VLControl, public VLTipExt {
 public:
  TipButton(const CRect& r, VLTipMan* m)
      : VLControl(r, nullptr, 1, 1), VLTipExt(this, m, "Gain", "On", "Off") {}
  void drawContent(CDrawContext* c) override {
    drawRaisedPanel(c, getViewSize(), getScaledUnit(), 4 * getScaledUnit(), makeColor(0x607080FF),
                    1, 1, false, false);
  }
};

// Alternates the tip manager's idle with the frame's so that the tip is set up and painted, then
// runs 16 fade periods to carry the fade forward before the picture is written. A failed write
// ends only this helper; the probes in the test still run.
void render(ToolkitFrame& f, VLTipMan* tip, const std::string& path) {
  for (int i = 0; i < 6; ++i) {
    tip->idle();
    f.idle();
  }
  for (int i = 0; i < 16; ++i) {
    f.tick(VLTipMan::kFadePeriodMs);
    f.idle();
  }
  ASSERT_TRUE(f.frame->renderToPNG(path));
}

}  // namespace

TEST(Gallery, PaintersAndToolTipAtZoomOneAndOneAndAHalf) {
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(CColor(60, 60, 60, 255));
  auto* gallery = f.add(new Gallery);
  // Starts without a manager, because the manager is added after the button to lie on top of it.
  // The two are linked below, before the first hover.
  auto* button = f.add(new TipButton(CRect(200, 240, 300, 270), nullptr));
  auto* tip = f.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
  tip->setPad(5);
  button->tipManager = tip;
  button->onHoverStart(1.f);
  render(f, tip, std::string(ZD_TOOLKIT_GALLERY_DIR) + "/toolkit_gallery_1.png");
  EXPECT_EQ(f.pixel(55, 50), kBody);  // round panel body
  // The raised panel is shaded, so its centre is only near the gold, while the round panel's
  // centre is the plain body colour.
  EXPECT_NEAR(f.pixel(255, 50).red, kGold.red, 30);
  // The points that carry each painter's colour and geometry.
  auto light = [](const CColor& c) { return (c.red + c.green + c.blue) / 3; };
  // Each entry compares two points of the same picture, so it holds whatever the exact shades are.
  // The values are taken here, before the resize changes the frame.
  const struct {
    const char* what;
    bool holds;
  } probes[] = {
      {"the inset panel's fill", f.pixel(155, 50).blue > f.pixel(155, 50).red + 60},
      {"the inset panel's shaded upper edge", light(f.pixel(155, 11)) < light(f.pixel(155, 50))},
      {"the gloss lightens the top", light(f.pixel(450, 14)) > light(f.pixel(450, 86)) + 10},
      {"the framed rectangle's frame", f.pixel(55, 100).green > f.pixel(55, 120).green + 60},
      {"the bevel ring's light upper left", light(f.pixel(313, 50)) > light(f.pixel(397, 50)) + 40},
  };
  for (const auto& p : probes) EXPECT_TRUE(p.holds) << p.what;
  const CRect& b = tip->getViewSize();
  // 3 pixels inside the tip's corner, to read its background and not its text.
  CColor bubble = f.pixel(static_cast<int>(b.left + 3), static_cast<int>(b.top + 3));
  EXPECT_GT(bubble.red, 180);  // the light tip above the button
  // The button spans 200 to 300, so a centred tip has its middle at 250.
  EXPECT_NEAR(tip->getViewSize().getCenter().x, 250, 1);

  // 1.5 times the first size both ways: 500 to 750 and 300 to 450.
  f.resize(750, 450);
  for (int i = 0; i < 6; ++i) {  // the views notice the new size when they draw
    tip->idle();
    f.idle();
  }
  // The first tip is hidden and given 20 fade periods to go, then its shown mark is cleared, so
  // the next hover brings up a tip placed for the new size.
  button->hideTipOnce();
  for (int i = 0; i < 20; ++i) f.tick(VLTipMan::kFadePeriodMs);
  button->stateTipShown = false;
  button->onHoverStart(1.f);
  render(f, tip, std::string(ZD_TOOLKIT_GALLERY_DIR) + "/toolkit_gallery_1_5.png");
  EXPECT_DOUBLE_EQ(gallery->getZoom(), 1.5);
  // The same spot as before, scaled: 55 * 1.5 = 82.5, cut to 82, and 50 * 1.5 = 75.
  EXPECT_EQ(f.pixel(82, 75), kBody);
  EXPECT_NEAR(tip->getViewSize().getCenter().x, 375, 1);
  // The button's top is now at 240 * 1.5 = 360. The pad of 5 is not scaled with the zoom, so the
  // tip ends at 355.
  EXPECT_NEAR(tip->getViewSize().bottom, 360 - 5, 0.5);
}
