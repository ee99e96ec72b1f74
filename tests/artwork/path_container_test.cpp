#include "ui/artwork/path_container.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using zd::artwork::DrawingData;
using zd::artwork::ElementData;
using zd::artwork::GradientData;
using zd::artwork::ShapeKind;

namespace {

// A 100 x 50 drawing: red background, two green squares with id "two", one blue square with id
// "blue", and a bar filled with a black-to-white linear gradient across x 40..60.
const GradientData kGradients[] = {
    {"lin", false, 0x000000FFu, 0xFFFFFFFFu, 40, 60, 0, 0, 0, 0, 0, {1, 0, 0, 1, 0, 0}},
    {"rad", true, 0xFFFFFFFFu, 0x000000FFu, 0, 0, 0, 0, 50, 25, 10, {2, 0, 0, 0.5f, 0, 0}},
};
const ElementData kElements[] = {
    {ShapeKind::Rectangle, nullptr, {0, 0, 100, 50}, 0xC80000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M10 10h20v20h-20z", {}, 0x00C800FFu, "two", "first", nullptr},
    {ShapeKind::Rectangle, nullptr, {70, 10, 20, 20}, 0x00C800FFu, "two", "second", nullptr},
    {ShapeKind::Ellipse, nullptr, {50, 10, 5, 5}, 0x0000C8FFu, "blue", nullptr, nullptr},
    {ShapeKind::Rectangle, nullptr, {40, 30, 20, 15}, 0x000000FFu, nullptr, nullptr, "lin"},
    {ShapeKind::Rectangle, nullptr, {0, 45, 10, 5}, 0x000000FFu, nullptr, nullptr, "missing"},
};
const DrawingData kData = {"TEST", 100, 50, kGradients, 2, kElements, 6, false};

class TestDrawing : public VLPathContainer {
 public:
  void build(CDrawContext* context) override {
    ++builds;
    buildFrom(kData, context);
  }
  int builds = 0;
};

// An offscreen canvas of 200 x 100 pixels.
struct Canvas {
  Canvas() : context(COffscreenContext::create(nullptr, 200, 100)) {}
  CColor at(int x, int y) const { return context->getBitmap()->getPixel(x, y); }
  SharedPointer<COffscreenContext> context;
};

void expectColour(const CColor& c, int r, int g, int b, int a, int tolerance = 3) {
  EXPECT_NEAR(c.red, r, tolerance);
  EXPECT_NEAR(c.green, g, tolerance);
  EXPECT_NEAR(c.blue, b, tolerance);
  EXPECT_NEAR(c.alpha, a, tolerance);
}

const CRect kDest(0, 0, 200, 100);

TEST(PathContainer, DrawNeverBuildsAndFlagsTheRequest) {
  TestDrawing d;
  Canvas canvas;
  EXPECT_TRUE(d.VL_SVG_BaseObject::isReady());  // valid
  EXPECT_FALSE(d.isReady());                    // but not built
  EXPECT_FALSE(d.draw(canvas.context, kDest));
  EXPECT_TRUE(d.wasRequested());
  EXPECT_EQ(d.builds, 0);
  EXPECT_EQ(canvas.at(100, 50).alpha, 0);
  EXPECT_TRUE(d.ensureBuilt(canvas.context, true));  // requested: built now
  EXPECT_TRUE(d.isReady());
  EXPECT_TRUE(d.draw(canvas.context, kDest));
  expectColour(canvas.at(5, 5), 200, 0, 0, 255);
}

TEST(PathContainer, EnsureBuiltRules) {
  TestDrawing d;
  EXPECT_FALSE(d.ensureBuilt(nullptr, true));  // never drawn: not built in the first pass
  EXPECT_FALSE(d.isBuilt());
  EXPECT_TRUE(d.ensureBuilt(nullptr, false));  // no context needed
  EXPECT_TRUE(d.isBuilt());
  EXPECT_FALSE(d.ensureBuilt(nullptr, false));
  EXPECT_FALSE(d.ensureBuilt(nullptr, true));
  EXPECT_EQ(d.builds, 1);
  EXPECT_EQ(d.elementCount(), 6);
}

TEST(PathContainer, BoundsBuildWithoutAContext) {
  TestDrawing d;
  const CRect b = d.getBounds(nullptr);
  EXPECT_EQ(d.builds, 1);
  EXPECT_NEAR(b.left, 0, 1e-9);
  EXPECT_NEAR(b.top, 0, 1e-9);
  EXPECT_NEAR(b.right, 100, 1e-9);
  EXPECT_NEAR(b.bottom, 50, 1e-9);
}

TEST(PathContainer, ElementsByIdAndTexts) {
  TestDrawing d;
  d.getBounds(nullptr);
  ASSERT_NE(d.findElement("two", 0), nullptr);
  EXPECT_STREQ(d.findElement("two", 0)->label, "first");
  EXPECT_STREQ(d.findElement("two", 1)->label, "second");
  EXPECT_EQ(d.findElement("two", -3), d.findElement("two", 0));
  EXPECT_EQ(d.findElement("two", 2), nullptr);
  EXPECT_EQ(d.findElement(nullptr, 0), nullptr);
  EXPECT_EQ(d.findElement("tw", 0), nullptr);
  // Long texts are cut to 31 characters.
  auto* path = new CGraphicsPath();
  d.addElement(path, MakeCColor(1, 2, 3, 4), "0123456789012345678901234567890123456789", nullptr,
               nullptr);
  ASSERT_NE(d.findElement("0123456789012345678901234567890", 0), nullptr);
  EXPECT_EQ(d.findElement("0123456789012345678901234567890", 0)->label[0], 0);
}

TEST(PathContainer, PlainDrawColoursGradientsAndMissingGradients) {
  TestDrawing d;
  Canvas canvas;
  d.getBounds(nullptr);
  CRect drawn;
  ASSERT_TRUE(d.draw(canvas.context, kDest, {.drawnRect = &drawn}));
  EXPECT_EQ(drawn, CRect(0, 0, 200, 100));
  expectColour(canvas.at(5, 5), 200, 0, 0, 255);
  expectColour(canvas.at(40, 40), 0, 200, 0, 255);
  expectColour(canvas.at(160, 40), 0, 200, 0, 255);
  expectColour(canvas.at(100, 20), 0, 0, 200, 255);
  // The gradient runs across the bar: dark at its left end, light at its right end.
  EXPECT_LT(canvas.at(82, 75).red, 30);
  EXPECT_GT(canvas.at(117, 75).red, 225);
  EXPECT_NEAR(canvas.at(100, 75).red, 128, 12);
  // The element with a gradient name that has no record is not painted: background shows.
  expectColour(canvas.at(5, 95), 200, 0, 0, 255);
}

TEST(PathContainer, OverrideColourAndFade) {
  TestDrawing d;
  d.getBounds(nullptr);
  struct Case {
    float fade;
    int otherAlpha;
  };
  for (const Case& c : {Case{1.f, 127}, Case{2.f, 0}, Case{-1.f, 255}, Case{0.f, 255}}) {
    SCOPED_TRACE(c.fade);
    Canvas canvas;
    ASSERT_TRUE(
        d.draw(canvas.context, kDest, {.colour = MakeCColor(10, 20, 30, 255), .fade = c.fade}));
    // The first element takes the colour unfaded; the others keep theirs at the faded alpha,
    // drawn over it.
    expectColour(canvas.at(5, 5), 10, 20, 30, 255);
    const CColor square = canvas.at(40, 40);
    const double k = c.otherAlpha / 255.0;
    EXPECT_NEAR(square.green, 200 * k + 20 * (1 - k), 3);
    EXPECT_NEAR(square.red, 10 * (1 - k), 3);
  }
}

TEST(PathContainer, FlatTintAndOutline) {
  TestDrawing d;
  d.getBounds(nullptr);
  {
    Canvas canvas;
    canvas.context->setLineWidth(2);
    ASSERT_TRUE(
        d.draw(canvas.context, kDest,
               {.colour = MakeCColor(0, 0, 255, 255), .outline = true, .tintMode = kTintFlat}));
    expectColour(canvas.at(40, 40), 0, 0, 255, 255);
    expectColour(canvas.at(5, 5), 0, 0, 255, 255);
  }
  // The outline strokes each plain element over the shapes before it: in the element's own
  // colour when untinted (the green square's edge spills onto the red background), in the tint
  // colour otherwise; without outline the background shows there.
  struct Case {
    bool outline;
    std::int32_t tint;
    int r, g, b;
  };
  for (const Case& c : {Case{true, kTintNone, 0, 200, 0}, Case{false, kTintNone, 200, 0, 0},
                        Case{true, kTintHover, 0, 0, 255}}) {
    SCOPED_TRACE(c.outline);
    SCOPED_TRACE(c.tint);
    Canvas canvas;
    canvas.context->setLineWidth(2);  // 4 pixels at the fitted scale of 2
    const CColor colour = c.tint == kTintNone ? kArtworkNoColor : MakeCColor(0, 0, 255, 255);
    ASSERT_TRUE(d.draw(canvas.context, kDest,
                       {.colour = colour, .outline = c.outline, .tintMode = c.tint}));
    const CColor edge = canvas.at(18, 40);  // just outside the square's left edge at x 20
    if (c.tint == kTintNone) {
      expectColour(edge, c.r, c.g, c.b, 255, 40);
    } else {
      EXPECT_GT(edge.blue, 200);
      EXPECT_LT(edge.red, 40);
      EXPECT_LT(edge.green, 40);
    }
  }
}

// The tint worked through by hand: E (200, 40, 40) has hue 0, saturation 2/3, lightness 0.4706;
// T (40, 40, 220) hue 240, saturation 0.72, lightness 0.5098. P = 0.02123, k = 1.0364,
// L = 0.4538, so the result is hue 240, saturation 0.48, lightness 0.4538: (60, 60, 171).
TEST(PathContainer, HoverTintByHand) {
  const CColor c =
      VLPathContainer::hoverTint(MakeCColor(200, 40, 40, 200), MakeCColor(40, 40, 220, 255));
  expectColour(c, 60, 60, 171, 200, 1);
}

TEST(PathContainer, AlignmentPlacesTheDrawnRect) {
  TestDrawing d;
  Canvas canvas;
  d.getBounds(nullptr);
  const CRect tall(0, 0, 100, 100);  // a 2:1 drawing in a square: 100 x 50
  CRect drawn;
  d.draw(canvas.context, tall, {.drawnRect = &drawn});
  EXPECT_EQ(drawn, CRect(0, 25, 100, 75));
  d.draw(canvas.context, tall, {.alignment = 10, .drawnRect = &drawn});
  EXPECT_EQ(drawn, CRect(0, 50, 100, 100));
  const CRect wide(0, 0, 200, 50);  // 100 x 50 at scale 1: left-aligned or centred across
  d.draw(canvas.context, wide, {.alignment = 4, .drawnRect = &drawn});
  EXPECT_EQ(drawn, CRect(0, 0, 100, 50));
  d.draw(canvas.context, wide, {.drawnRect = &drawn});
  EXPECT_EQ(drawn, CRect(50, 0, 150, 50));
}

TEST(PathContainer, RotationTurnsAboutTheCentre) {
  TestDrawing d;
  d.getBounds(nullptr);
  // Half a turn about the centre of dest: the blue dot near the top moves near the bottom.
  Canvas canvas;
  ASSERT_TRUE(d.draw(canvas.context, kDest, {.rotation = 180.f}));
  expectColour(canvas.at(100, 80), 0, 0, 200, 255);
  EXPECT_NE(canvas.at(100, 20).blue, 200);
}

TEST(PathContainer, DrawElementsWithIdDrawsEveryMatchInPlace) {
  TestDrawing d;
  Canvas canvas;
  d.drawElementsWithId(canvas.context, kDest, "two", 3, kArtworkNoColor, 1.f);
  EXPECT_EQ(d.builds, 1);  // built at once
  expectColour(canvas.at(40, 40), 0, 200, 0, 255);
  expectColour(canvas.at(160, 40), 0, 200, 0, 255);
  EXPECT_EQ(canvas.at(5, 5).alpha, 0);
  Canvas half;
  d.drawElementsWithId(half.context, kDest, "blue", 3, MakeCColor(255, 255, 255, 255), 0.5f);
  expectColour(half.at(100, 20), 255, 255, 255, 128);
  Canvas none;
  d.drawElementsWithId(none.context, kDest, nullptr, 3, kArtworkNoColor, 1.f);
  d.drawElementsWithId(none.context, kDest, "nothing", 3, kArtworkNoColor, 1.f);
  EXPECT_EQ(none.at(40, 40).alpha, 0);
}

TEST(PathContainer, HoverTint) {
  const CColor element = MakeCColor(200, 40, 40, 200);
  const CColor opaqueTint = MakeCColor(40, 40, 220, 255);
  const CColor tinted = VLPathContainer::hoverTint(element, opaqueTint);
  EXPECT_EQ(tinted.alpha, 200);        // opaque tint keeps the element's alpha
  EXPECT_GT(tinted.blue, tinted.red);  // takes the tint's hue
  EXPECT_EQ(VLPathContainer::hoverTint(element, MakeCColor(40, 40, 220, 128)).alpha, 128);
  // A grey element has no saturation to carry a hue: it stays grey.
  const CColor grey = VLPathContainer::hoverTint(MakeCColor(100, 100, 100, 255), opaqueTint);
  EXPECT_EQ(grey.red, grey.blue);
}

TEST(PathContainer, HoverTintOfARadialGradientIsCircular) {
  const GradientData g[] = {
      {"rad", true, 0xFF0000FFu, 0x00000000u, 0, 0, 0, 0, 50, 50, 40, {2, 0, 0, 0.5f, 0, 0}}};
  const ElementData e[] = {
      {ShapeKind::Rectangle, nullptr, {0, 0, 100, 100}, 0x000000FFu, nullptr, nullptr, "rad"}};
  const DrawingData data = {"RADIAL", 100, 100, g, 1, e, 1, false};
  struct Radial : VLPathContainer {
    const DrawingData* data;
    void build(CDrawContext* c) override { buildFrom(*data, c); }
  } r;
  r.data = &data;
  r.getBounds(nullptr);
  // Untinted: the transform stretches the gradient (x radius 80, y radius 20).
  Canvas plain;
  r.draw(plain.context, CRect(0, 0, 100, 100));
  EXPECT_GT(plain.at(80, 50).alpha, 30);
  EXPECT_LT(plain.at(50, 80).alpha, 5);
  // Tinted: a circle of radius 40, the same at equal distances across and down.
  Canvas tinted;
  r.draw(tinted.context, CRect(0, 0, 100, 100),
         {.colour = MakeCColor(0, 0, 255, 255), .tintMode = kTintHover});
  EXPECT_NEAR(tinted.at(70, 50).alpha, tinted.at(50, 70).alpha, 3);
  EXPECT_GT(tinted.at(70, 50).alpha, 30);
}

TEST(PathContainer, PathDataIntoAGraphicsPath) {
  CGraphicsPath path;
  VLPathContainer::parsePathData(&path, "M 0 0 L 10 0 L 10 5 z");
  const CRect b = path.getBoundingBox();
  EXPECT_EQ(b, CRect(0, 0, 10, 5));
  VLPathContainer::parsePathData(nullptr, "M 0 0");
  VLPathContainer::parsePathData(&path, nullptr);
  CGraphicsPath pairs;
  SVGSupport::parsePathData(&pairs, "m 1,2 3,4 z ");
  EXPECT_EQ(pairs.getBoundingBox(), CRect(1, 2, 4, 6));
}

TEST(PathContainer, FitTransformCenteredOnAGraphicsTransform) {
  CGraphicsTransform t;
  const float s = fitTransformCentered(t, CRect(10, 10, 30, 20), CRect(0, 0, 100, 100), 1, 2);
  EXPECT_FLOAT_EQ(s, 5.f);
  CPoint p(10, 10);
  t.transform(p);
  EXPECT_EQ(p, CPoint(1, 27));
}

}  // namespace
