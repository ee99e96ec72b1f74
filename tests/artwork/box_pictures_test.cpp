// The pictures of the boxes: their design frames and first elements (the case's body), which the
// views rely on to place jacks and ports and to colour the case; tinting with an enclosure colour;
// and the invisible frames of the wiring sketches and the background of the hub warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/artwork/enclosure_colours.h"
#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

namespace {

using Getter = VLPathContainer& (*)(SVGPathView&);

struct Picture {
  const char* name;
  Getter get;
  zd::artwork::DrawingId id;
  CRect frame;
  std::uint32_t first;  // the first element's colour, 0xRRGGBBAA
};

#define ZD_PICTURE(FIELD) [](SVGPathView& c) -> VLPathContainer& { return c.FIELD; }
#define ZD_BOX(CLASS, FIELD) #CLASS, ZD_PICTURE(FIELD), zd::artwork::DrawingId::CLASS

const Picture kPictures[] = {
    {ZD_BOX(SVG_ZDX_BACK, svg_zdx_back), CRect(137.57, 107.43, 814.19, 348.45), 0xD6B422FF},
    {ZD_BOX(SVG_ZDX_WIRING, svg_zdx_wiring), CRect(2.20, 194.02, 208.78, 295.04), 0x00808000},
    {ZD_BOX(SVG_ZDT, svg_zdt), CRect(8.23, 31.65, 1820.86, 513.11), 0xCE1C1CFF},
    {ZD_BOX(SVG_ZDT_FRONT, svg_zdt_front), CRect(31.88, 39.81, 1445.85, 483.43), 0xF03330FF},
    {ZD_BOX(SVG_ZDT_WIRING, svg_zdt_wiring), CRect(5.24, 193.85, 204.32, 291.29), 0x00FF0000},
    {ZD_BOX(SVG_ZD_BACK, svg_zd_back), CRect(35.717, 27.169, 460.606, 394.537), 0xEB2221FF},
    {ZD_BOX(SVG_ZD_FRONT, svg_zd_front), CRect(54.930, 42.959, 569.506, 432.006), 0xE41918FF},
    {ZD_BOX(SVG_ZD_WIRING, svg_zd_wiring), CRect(2.965, 191.973, 206.752, 291.721), 0x00FF0000},
    {ZD_BOX(SVG_NOHUB, svg_nohub), CRect(-322.413, 109.048, -18.413, 190.092), 0xD7C8A1FF},
    // The family pictures that the device icons and the routing diagram draw first: their case
    // is their first element.
    {ZD_BOX(SVG_ZDX, svg_zdx), CRect(0, 0, 1394, 449), 0xD6B422FF},
    {ZD_BOX(SVG_ZDXN4_FRONT, svg_zdxn4_front), CRect(0, 0, 1252, 333), 0xB8342AFF},
    {ZD_BOX(SVG_ZDXN4_BACK, svg_zdxn4_back), CRect(0, 0, 776, 231), 0xB8342AFF},
    {ZD_BOX(SVG_ZDXN4V2, svg_zdxn4v2), CRect(0, 0, 1630, 309), 0xB8342AFF},
    {ZD_BOX(SVG_ZDXN4_WIRING, svg_zdxn4_wiring), CRect(0, 0, 207, 101), 0x00FF0000},
};

// Each picture measures its frame, starts with its fixed first element, is drawn (no
// placeholder), carries no id or gradient name, and a second build adds nothing.
TEST(BoxPictures, FramesAndFirstElements) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.name);
    EXPECT_FALSE(zd::artwork::drawingData(p.id).standIn);
    VLPathContainer& m = p.get(cat);
    const CRect b = m.getBounds(nullptr);
    EXPECT_NEAR(b.left, p.frame.left, 0.02);
    EXPECT_NEAR(b.top, p.frame.top, 0.02);
    EXPECT_NEAR(b.right, p.frame.right, 0.02);
    EXPECT_NEAR(b.bottom, p.frame.bottom, 0.02);
    ASSERT_NE(m.firstElement(), nullptr);
    EXPECT_EQ(m.firstElement()->colour, artworkColor(p.first));
    for (const ArtworkElement* e = m.firstElement(); e; e = e->next) {
      EXPECT_EQ(e->id[0], 0);
      EXPECT_EQ(e->gradientName[0], 0);
    }
    const int count = m.elementCount();
    m.build(nullptr);
    EXPECT_EQ(m.elementCount(), count);
  }
}

// Before the schedule builds a picture, drawing it paints nothing, reports false and asks the
// schedule to build it first.
TEST(BoxPictures, DrawnBeforeTheBuildPaintNothing) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.name);
    SVGPathView cat(CRect(0, 0, 1, 1));
    VLPathContainer& m = p.get(cat);
    auto canvas = COffscreenContext::create(nullptr, 60, 40);
    EXPECT_FALSE(m.draw(canvas, CRect(0, 0, 60, 40),
                        {.colour = zd::test::kEnclosureColours[1].colour, .tintMode = kTintHover}));
    EXPECT_TRUE(m.wasRequested());
    for (int y = 0; y < 40; y += 3) {
      for (int x = 0; x < 60; x += 3) ASSERT_EQ(canvas->getBitmap()->getPixel(x, y).alpha, 0);
    }
    EXPECT_TRUE(cat.buildNextArtwork(canvas, true));
    EXPECT_TRUE(m.isBuilt());
    EXPECT_TRUE(m.draw(canvas, CRect(0, 0, 60, 40)));
  }
}

struct Hsl {
  double hue;  // degrees
  int chroma;  // max - min channel, 0..255
};

Hsl hslOf(const CColor& c) {
  const int mx = std::max({c.red, c.green, c.blue}), mn = std::min({c.red, c.green, c.blue});
  double h = 0;
  if (mx != mn) {
    const double d = mx - mn;
    if (mx == c.red) {
      h = 60 * std::fmod((c.green - c.blue) / d + 6, 6.0);
    } else if (mx == c.green) {
      h = 60 * ((c.blue - c.red) / d + 2);
    } else {
      h = 60 * ((c.red - c.green) / d + 4);
    }
  }
  return {h, mx - mn};
}

double hueDistance(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

enum class Part { Case, Neutral };

struct Probe {
  double fx, fy;  // fractions of the picture's frame
  Part part;
};

struct TintCase {
  const char* name;
  Getter get;
  double caseHue;  // the hue of the case as drawn
  std::vector<Probe> probes;
};

// Renders the picture so that its frame fills the canvas and reads the probes.
class Render {
 public:
  Render(VLPathContainer& m, const CColor& tint, std::int32_t mode) {
    const CRect b = m.getBounds(nullptr);
    w_ = 1000;
    h_ = static_cast<int>(std::lround(w_ * b.getHeight() / b.getWidth()));
    canvas_ = COffscreenContext::create(nullptr, w_, h_);
    canvas_->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));  // as the views draw
    drawn_ = m.draw(canvas_, CRect(0, 0, w_, h_), {.colour = tint, .tintMode = mode});
  }
  bool drawn() const { return drawn_; }
  CColor at(double fx, double fy) const {
    return canvas_->getBitmap()->getPixel(static_cast<int>(fx * w_), static_cast<int>(fy * h_));
  }

 private:
  int w_ = 0, h_ = 0;
  SharedPointer<COffscreenContext> canvas_;
  bool drawn_ = false;
};

std::vector<TintCase> tintCases();

// Tinting with an enclosure colour re-hues the case, keeping it saturated, while the nuts, rings,
// sockets and openings stay neutral; the probes sit where the views expect the jacks and ports.
// The routing diagram draws the pictures plain with the colour given for their first element:
// that element is the case's body and everything laid over it is translucent, so the case takes
// the colour there as well.
void expectCaseTakesTheColour(std::int32_t mode) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  for (const TintCase& t : tintCases()) {
    VLPathContainer& m = t.get(cat);
    m.getBounds(nullptr);
    const Render plain(m, kArtworkNoColor, kTintNone);
    ASSERT_TRUE(plain.drawn()) << t.name;
    for (const zd::test::EnclosureColour* e :
         {&zd::test::kEnclosureColours[1], &zd::test::kEnclosureColours[2]}) {
      const Render tinted(m, e->colour, mode);
      ASSERT_TRUE(tinted.drawn());
      const double tintHue = hslOf(e->colour).hue;
      for (const Probe& p : t.probes) {
        SCOPED_TRACE(::testing::Message()
                     << t.name << " " << e->name << " at " << p.fx << ", " << p.fy);
        const Hsl before = hslOf(plain.at(p.fx, p.fy));
        const Hsl after = hslOf(tinted.at(p.fx, p.fy));
        if (p.part == Part::Case) {
          EXPECT_GE(before.chroma, 60);
          EXPECT_LT(hueDistance(before.hue, t.caseHue), 25);
          EXPECT_GE(after.chroma, 60);
          EXPECT_LT(hueDistance(after.hue, tintHue), 15);
        } else {
          EXPECT_LE(before.chroma, 24);
          EXPECT_LE(after.chroma, 24);
        }
      }
    }
  }
}

TEST(BoxPictures, TintReHuesTheCaseOnly) { expectCaseTakesTheColour(kTintHover); }

TEST(BoxPictures, TheColourOfTheFirstElementShowsOnTheWholeCase) {
  expectCaseTakesTheColour(kTintNone);
}

std::vector<TintCase> tintCases() {
  const double zdt[] = {0.1825, 0.3960, 0.6101, 0.8235};
  std::vector<Probe> zdtProbes = {{0.5, 0.2, Part::Case}, {0.5, 0.5363, Part::Case}};
  for (double x : zdt) {
    zdtProbes.push_back({x, 0.5363, Part::Neutral});                  // the plug hole
    zdtProbes.push_back({x, 0.5363 - 80 / 481.46, Part::Neutral});    // the white ring
    zdtProbes.push_back({x + 126 / 1812.63, 0.5363, Part::Neutral});  // the nut's face
  }
  const TintCase cases[] = {
      {"SVG_ZDT", ZD_PICTURE(svg_zdt), 0, zdtProbes},
      {"SVG_ZDT_FRONT",
       ZD_PICTURE(svg_zdt_front),
       0,
       {{0.25, 0.45, Part::Case}, {0.7, 0.3, Part::Case}}},
      {"SVG_ZD_BACK",
       ZD_PICTURE(svg_zd_back),
       0,
       {{0.12, 0.5, Part::Case},
        {0.5, 0.05, Part::Case},
        {0.5, 0.485, Part::Neutral},
        {0.5, 0.485 - 70 / 367.368, Part::Neutral},
        {0.5 + 108 / 424.889, 0.485, Part::Neutral}}},
      {"SVG_ZD_FRONT",
       ZD_PICTURE(svg_zd_front),
       0,
       {{0.2, 0.35, Part::Case},
        {0.8, 0.5, Part::Case},
        {0.499, 0.634, Part::Neutral},
        {0.499 - 70 / 514.576, 0.634, Part::Neutral}}},
      {"SVG_ZDX_BACK",
       ZD_PICTURE(svg_zdx_back),
       48,
       {{0.5, 0.3, Part::Case},
        {0.5, 0.85, Part::Case},
        {0.257, 0.471, Part::Neutral},
        {0.75, 0.47, Part::Neutral},
        {0.504, 0.619, Part::Neutral}}},
      {"SVG_ZDX",
       ZD_PICTURE(svg_zdx),
       48,
       {{0.37, 0.48, Part::Case},
        {0.5, 0.1, Part::Case},
        {0.2345, 0.48, Part::Neutral},
        {0.5056, 0.48, Part::Neutral},
        {0.7752, 0.48, Part::Neutral}}},
      {"SVG_ZDXN4_FRONT",
       ZD_PICTURE(svg_zdxn4_front),
       5,
       {{0.317, 0.48, Part::Case},
        {0.2156, 0.48, Part::Neutral},
        {0.4187, 0.48, Part::Neutral},
        {0.6222, 0.48, Part::Neutral},
        {0.8233, 0.48, Part::Neutral}}},
      {"SVG_ZDXN4_BACK",
       ZD_PICTURE(svg_zdxn4_back),
       5,
       {{0.5, 0.2, Part::Case},
        {0.2442, 0.46, Part::Neutral},
        {0.7835, 0.46, Part::Neutral},
        {0.5024, 0.46 + 0.3 * 52 / 231, Part::Neutral}}},
  };
  return {std::begin(cases), std::end(cases)};
}

// The wiring sketches' invisible first element fixes their frame: drawn plain, the frame's corner
// stays clear; drawn in one solid colour, the whole frame fills.
TEST(BoxPictures, WiringSketchesKeepTheirWholeFrame) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  const CColor solid = MakeCColor(0, 0, 255, 255);
  for (Getter get : {Getter(ZD_PICTURE(svg_zdx_wiring)), Getter(ZD_PICTURE(svg_zdt_wiring)),
                     Getter(ZD_PICTURE(svg_zd_wiring)), Getter(ZD_PICTURE(svg_zdxn4_wiring))}) {
    VLPathContainer& m = get(cat);
    m.getBounds(nullptr);
    const Render plain(m, kArtworkNoColor, kTintNone);
    const Render filled(m, solid, kTintFlat);
    for (const auto& [fx, fy] : {std::pair{0.02, 0.03}, std::pair{0.97, 0.03}, {0.03, 0.96}}) {
      EXPECT_EQ(plain.at(fx, fy).alpha, 0);
      EXPECT_EQ(filled.at(fx, fy), solid);
    }
  }
}

// The hub warning: a colour given in the plain mode replaces its background alone.
TEST(BoxPictures, HubWarningBackgroundTakesTheGivenColour) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  cat.svg_nohub.getBounds(nullptr);
  const Render own(cat.svg_nohub, kArtworkNoColor, kTintNone);
  const Render blue(cat.svg_nohub, MakeCColor(0, 0, 255, 255), kTintNone);
  EXPECT_EQ(own.at(0.5, 0.93), artworkColor(0xD7C8A1FF));
  EXPECT_EQ(blue.at(0.5, 0.93), MakeCColor(0, 0, 255, 255));
  // The box of the right scene, the tick and the cross keep their colours.
  for (const auto& [fx, fy] : {std::pair{0.8843, 0.7588},
                               {0.8843 - 132.33 / 304, 0.7588 + 1.12 / 81.044},
                               {0.8506, 0.5403},
                               {0.325, 0.522}}) {
    SCOPED_TRACE(::testing::Message() << fx << ", " << fy);
    EXPECT_EQ(blue.at(fx, fy), own.at(fx, fy));
    EXPECT_GE(hslOf(own.at(fx, fy)).chroma, 80);
  }
}

}  // namespace
