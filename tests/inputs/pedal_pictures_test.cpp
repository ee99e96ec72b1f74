// The controller pictures: each kind moves with its values (and only with the values it uses),
// values outside 0..1 draw as the nearest end, switch caps go at 0.5, the encoder's knob turns
// with each new value, the ribbon's highlight slides, the composites never keep a view's values,
// and the two counts of a kind.
#include <gtest/gtest.h>

#include "tests/inputs/inputs_fixture.h"
#include "ui/inputs/draw_pedals.h"

using namespace VSTGUI;
using zd::test::builtCatalogue;
using zd::test::differingPixels;
using zd::test::render;

namespace {

constexpr int kW = 240, kH = 120;

// A render of one kind with its three values by a pedal picture of its own.
SharedPointer<COffscreenContext> pedal(int kind, float v1, float v2 = 0.f, float v3 = 0.f) {
  DrawPedals p;
  p.setArtwork(&builtCatalogue());
  return render(kW, kH, [&](CDrawContext* c) {
    p.drawPedal(c, CRect(10, 10, kW - 10, kH - 10), kind, v1, v2, v3);
  });
}

int diff(const SharedPointer<COffscreenContext>& a, const SharedPointer<COffscreenContext>& b) {
  return differingPixels(a, b);
}

struct Moves {
  int kind;
  float rest[3];
  float moved[3];  // one value changed from rest
};

// Every kind draws something, and the value it uses moves its picture.
TEST(PedalPictures, EachKindMovesWithItsValues) {
  const Moves cases[] = {
      {0, {0, 0, 0}, {1, 0, 0}},  // the treadle tilts
      {1, {0, 0, 0}, {1, 0, 0}}, {2, {0, 0, 0}, {1, 0, 0}},
      {3, {0, 0, 0}, {1, 0, 0}},  // cap a goes
      {3, {0, 0, 0}, {0, 1, 0}},  // cap b goes
      {4, {0, 0, 0}, {1, 0, 0}},  // the highlight slides
      {5, {0, 0, 0}, {0, 1, 0}},  // the button is pushed
      {6, {0, 0, 0}, {0, 0, 1}}, {6, {0, 0, 0}, {1, 0, 0}},
      {7, {0, 0, 0}, {1, 0, 0}}, {7, {0, 0, 0}, {0, 1, 0}},
      {8, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Moves& m : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << m.kind);
    auto rest = pedal(m.kind, m.rest[0], m.rest[1], m.rest[2]);
    EXPECT_GT(zd::test::paintedPixels(rest), 500);
    EXPECT_GT(diff(rest, pedal(m.kind, m.moved[0], m.moved[1], m.moved[2])), 20);
  }
}

// Values a kind does not use change nothing: the triple pedal's third treadle stays at rest, the
// single-value pedals ignore values 2 and 3.
TEST(PedalPictures, UnusedValuesChangeNothing) {
  const Moves cases[] = {
      {0, {0.5f, 0, 0}, {0.5f, 1, 1}}, {1, {0.5f, 0, 0}, {0.5f, 1, 1}},
      {2, {0.5f, 0, 0}, {0.5f, 1, 1}}, {3, {0, 0, 0}, {0, 0, 1}},
      {7, {0, 0, 0}, {0, 0, 1}},       {8, {0, 0, 0}, {0, 0, 1}},
  };
  for (const Moves& m : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << m.kind);
    EXPECT_EQ(diff(pedal(m.kind, m.rest[0], m.rest[1], m.rest[2]),
                   pedal(m.kind, m.moved[0], m.moved[1], m.moved[2])),
              0);
  }
}

// Positions beyond the ends draw as the ends; a switch counts as pressed from 0.5.
TEST(PedalPictures, ValuesOutsideTheRangeAndSwitchThreshold) {
  for (int kind : {0, 1, 2, 4}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(diff(pedal(kind, 1.7f), pedal(kind, 1.f)), 0);
    EXPECT_EQ(diff(pedal(kind, -0.3f), pedal(kind, 0.f)), 0);
    EXPECT_GT(diff(pedal(kind, 1.7f), pedal(kind, 0.f)), 20);
  }
  // (0.5, 0.49): cap a pressed, cap b up.
  EXPECT_EQ(diff(pedal(3, 0.5f, 0.49f), pedal(3, 1.f, 0.f)), 0);
  EXPECT_GT(diff(pedal(3, 0.5f, 0.49f), pedal(3, 0.49f, 0.49f)), 20);
}

// Each new encoder value flips the knob picture; a repeat or -1 flips nothing, and -1 is not kept
// as the last value. Each picture keeps its own state.
TEST(PedalPictures, EncoderTurnsWithEachNewValue) {
  DrawPedals p, other;
  p.setArtwork(&builtCatalogue());
  other.setArtwork(&builtCatalogue());
  auto canvas = render(kW, kH, [](CDrawContext*) {});
  const CRect r(0, 0, kW, kH);
  struct Step {
    float value;
    bool toggle;
    float last;
  };
  const Step steps[] = {{0.2f, true, 0.2f},  {0.2f, true, 0.2f},  {0.3f, false, 0.3f},
                        {-1.f, false, 0.3f}, {0.3f, false, 0.3f}, {0.f, true, 0.f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    p.drawEncoder(canvas, r, s.value, 0.f);
    EXPECT_EQ(p.encoderPicture(), s.toggle);
    EXPECT_EQ(p.lastEncoder(), s.last);
  }
  EXPECT_FALSE(other.encoderPicture());
  // The two knob pictures differ, so turning shows.
  DrawPedals a, b;
  a.setArtwork(&builtCatalogue());
  b.setArtwork(&builtCatalogue());
  auto up1 = render(kW, kH, [&](CDrawContext* c) { a.drawEncoder(c, r, 0.5f, 0.f); });
  auto up2 = render(kW, kH, [&](CDrawContext* c) { b.drawEncoder(c, r, -1.f, 0.f); });
  EXPECT_GT(diff(up1, up2), 20);
}

// The ribbon's highlight slides by 78 % of the target's width from one end to the other.
TEST(PedalPictures, RibbonHighlightSlidesAlongTheRibbon) {
  DrawPedals p;
  p.setArtwork(&builtCatalogue());
  const CRect r(0, 10, 120, 110);
  // The mean x of the highlight's blue marker.
  auto markerAt = [&](float value) {
    auto canvas = render(kW, kH, [&](CDrawContext* c) { p.drawSoftPot(c, r, value); });
    double sum = 0;
    int count = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const CColor c = canvas->getBitmap()->getPixel(x, y);
        if (c.alpha > 200 && c.blue > c.red + 40) {
          sum += x;
          ++count;
        }
      }
    EXPECT_GT(count, 5);
    return count ? sum / count : 0.;
  };
  const double start = markerAt(0.f);
  EXPECT_NEAR(markerAt(1.f) - start, 0.78 * r.getWidth(), 2.);
  EXPECT_NEAR(markerAt(0.5f) - start, 0.39 * r.getWidth(), 2.);
  EXPECT_NEAR(markerAt(1.5f), markerAt(1.f), 0.01);
}

// The painters report where their first part went; the composites leave no values behind; with
// no catalogue or an unknown kind nothing is drawn.
TEST(PedalPictures, ResultRectsCompositeResetAndNothingWithoutCatalogue) {
  SVGPathView& cat = builtCatalogue();
  DrawPedals p;
  p.setArtwork(&cat);
  const CRect r(10, 10, 230, 110);
  render(kW, kH, [&](CDrawContext* c) {
    for (auto painter : {&DrawPedals::drawContinuousPedal, &DrawPedals::drawSustainPedal,
                         &DrawPedals::drawHiHatPedal, &DrawPedals::drawSoftPot}) {
      const CRect got = (p.*painter)(c, r, 0.5f);
      EXPECT_GT(got.getWidth(), 10);
      EXPECT_GE(got.left, r.left - 0.5);
      EXPECT_LE(got.right, r.right + 0.5);
      EXPECT_NEAR(got.bottom, r.bottom, 0.5);  // against the bottom edge
    }
    EXPECT_GT(p.drawFootswitch(c, r, 0.f, 0.f).getWidth(), 10);
    EXPECT_GT(p.drawEncoder(c, r, 0.f, 0.f).getWidth(), 10);
    CRect out;
    EXPECT_TRUE(p.drawComposite(c, r, 6, 1.f, 1.f, 1.f, &out));
    EXPECT_GT(out.getWidth(), 10);
    EXPECT_FALSE(p.drawComposite(c, r, 5, 1.f, 1.f, 1.f));
    p.drawPedal(c, r, 7, 1.f, 1.f, 1.f);
    p.drawPedal(c, r, 8, 1.f, 1.f, 1.f);
  });
  for (float s : cat.tripple_button_switch_complete.partState) EXPECT_EQ(s, 0.f);
  for (float s : cat.svg_nord_tripple_complete.partState) EXPECT_EQ(s, 0.f);
  for (float s : cat.marshall_complete.partState) EXPECT_EQ(s, 0.f);

  DrawPedals none;
  for (int kind : {0, 3, 6, 9, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(zd::test::paintedPixels(render(
                  kW, kH, [&](CDrawContext* c) { none.drawPedal(c, r, kind, 1.f, 1.f, 1.f); })),
              0);
    if (kind == 9 || kind == -1) {
      EXPECT_EQ(zd::test::paintedPixels(
                    render(kW, kH, [&](CDrawContext* c) { p.drawPedal(c, r, kind, 1, 1, 1); })),
                0);
    }
  }
}

TEST(PedalPictures, SwitchAndValueCountsOfEachKind) {
  const int switches[] = {0, 1, 0, 2, 0, 1, 3, 0, 2};
  const int values[] = {1, 1, 1, 2, 1, 2, 3, 3, 2};
  for (int kind = 0; kind < DrawPedals::kPedalKinds; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(switchCountOfPedalKind(kind), switches[kind]);
    EXPECT_EQ(valueCountOfPedalKind(kind), values[kind]);
  }
  // Only the low byte counts.
  EXPECT_EQ(switchCountOfPedalKind(0x103), 2);
  EXPECT_EQ(valueCountOfPedalKind(0x106), 3);
  EXPECT_EQ(switchCountOfPedalKind(9), 0);
  EXPECT_EQ(valueCountOfPedalKind(9), 1);
  EXPECT_EQ(valueCountOfPedalKind(-1), 1);
}

}  // namespace
