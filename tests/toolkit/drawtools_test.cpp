/*
 * Checks the VLDrawTools helpers for colours, rectangles, points, texts and painting against
 * worked numbers. The pure helpers are compared with exact or nearly exact results, and the
 * alignment tables run one call per code under SCOPED_TRACE, so a failure names its code. The
 * painters draw into a Canvas whose pixels are read back, either through near() or only as
 * lighter, darker or covered where edges and gradients blend. Each test builds its own canvases,
 * so no pixels carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {

void expectRect(const CRect& r, double l, double t, double rt, double b) {
  EXPECT_DOUBLE_EQ(r.left, l);
  EXPECT_DOUBLE_EQ(r.top, t);
  EXPECT_DOUBLE_EQ(r.right, rt);
  EXPECT_DOUBLE_EQ(r.bottom, b);
}

// A transparent offscreen to paint into and probe.
struct Canvas {
  explicit Canvas(double w = 100, double h = 100) : ctx(COffscreenContext::create(nullptr, w, h)) {
    // Non-integral mode keeps fractional coordinates instead of rounding them to whole pixels, so
    // a probe near an edge may meet a partly covered pixel.
    ctx->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  }
  CColor at(int x, int y) const { return ctx->getBitmap()->getPixel(x, y); }
  bool blank() const {
    for (int y = 0; y < ctx->getHeight(); ++y)
      for (int x = 0; x < ctx->getWidth(); ++x)
        if (at(x, y).alpha != 0) return false;
    return true;
  }
  SharedPointer<COffscreenContext> ctx;
};

// All four channels must lie within tol, so the right colour at the wrong opacity still fails.
// Probes of gradients and antialiased edges pass a wider 8.
bool near(const CColor& c, int r, int g, int b, int a, int tol = 3) {
  return std::abs(c.red - r) <= tol && std::abs(c.green - g) <= tol &&
         std::abs(c.blue - b) <= tol && std::abs(c.alpha - a) <= tol;
}

}  // namespace

TEST(DrawToolsColours, PackedLiteralsAlphaAndBlend) {
  // The literal holds red, green, blue and alpha from the top byte down: 0xD5 is 213, 0xC1 is 193.
  EXPECT_EQ(VLDrawTools::makeColor(0xD5C199FF), CColor(213, 193, 153, 255));
  EXPECT_EQ(VLDrawTools().secondColor, CColor(213, 193, 153, 255));
  EXPECT_EQ(VLDrawTools().firstColor, CColor(0, 0, 0, 0));
  CColor c(10, 20, 30, 200);
  // The factor is clamped to 0..1 and scales the alpha the colour already has, so 1.5 leaves 200
  // and does not give 255.
  EXPECT_EQ(VLDrawTools::withAlpha(c, 1.5).alpha, 200);
  EXPECT_EQ(VLDrawTools::withAlpha(c, -0.2).alpha, 0);
  EXPECT_EQ(VLDrawTools::withAlpha(kWhiteCColor, 0.5).alpha, 127);
  EXPECT_EQ(VLDrawTools::withAlpha(kWhiteCColor, 0.2), CColor(255, 255, 255, 51));
  CColor a(0, 100, 200, 255), b(255, 0, 200, 0);
  // The change is truncated, not the result, so the direction matters: red gains 127 of 127.5 and
  // ends at 127, while alpha loses 127 and ends at 128.
  EXPECT_EQ(VLDrawTools::blendColors(a, b, 0.5), CColor(127, 50, 200, 128));
  EXPECT_EQ(VLDrawTools::blendColors(a, b, 1.2), b);
  EXPECT_EQ(VLDrawTools::blendColors(a, b, -1), a);
  // Filter grey: white blended 0.3 toward mid grey.
  EXPECT_EQ(VLDrawTools::blendColors(kWhiteCColor, CColor(127, 127, 127, 255), 0.3),
            CColor(217, 217, 217, 255));
  EXPECT_EQ(VLDrawTools::clamp01(1.7), 1.f);
  EXPECT_EQ(VLDrawTools::clamp01(-3), 0.f);
  EXPECT_EQ(VLDrawTools::clamp01(std::nan("")), 0.f);
  EXPECT_EQ(dspTriggerColors().colors[7], CColor(0x49, 0x32, 0x00, 0x7B));
}

TEST(DrawToolsRects, ScaleRectByAlignmentCode) {
  const CRect r(0, 0, 100, 60);
  // A height factor of -1 takes the width factor, so 0.5 turns 100 x 60 into 50 x 30. The code
  // then shares out the free 50 and 30: code 3 takes half of each (25, 15), code 8 takes all of it
  // (50, 30). Code 7 has no placement of its own and lands at the top left.
  struct Case {
    uint32_t code;
    double l, t, rt, b;
  } cases[] = {
      {0, 0, 0, 50, 30},    {1, 25, 0, 75, 30},   {2, 0, 15, 50, 45},   {3, 25, 15, 75, 45},
      {4, 0, 15, 50, 45},   {5, 50, 15, 100, 45}, {8, 50, 30, 100, 60}, {9, 0, 30, 50, 60},
      {10, 25, 30, 75, 60}, {11, 50, 0, 100, 30}, {12, 25, 0, 75, 30},  {7, 0, 0, 50, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    expectRect(VLDrawTools::scaleRect(r, 0.5, -1, c.code), c.l, c.t, c.rt, c.b);
  }
  // The top half moved down by its own height: the lower half.
  expectRect(VLDrawTools::scaleRect(r, 1, 0.5, 0, 1, 0), 0, 30, 100, 60);
  // The last two arguments are shifts counted in the result's own size, vertical first: 2 widths
  // of 25 move it right to 50.
  expectRect(VLDrawTools::scaleRect(r, 0.25, 1, 0, 0, 2), 50, 0, 75, 60);
}

TEST(DrawToolsRects, InsetRectByAlignmentCode) {
  const CRect r(0, 0, 100, 60);
  // The amount is the total taken from each dimension, not from each side: 4 leaves 96 x 56, and
  // code 3 puts 2 on every side. Codes 1, 2 and 9 keep the top-left corner here but move the box
  // in scaleRect, so the two tables are not interchangeable.
  struct Case {
    uint32_t code;
    double l, t, rt, b;
  } cases[] = {
      {0, 0, 0, 96, 56},  {1, 0, 0, 96, 56},   {2, 0, 0, 96, 56},  {3, 2, 2, 98, 58},
      {4, 0, 2, 96, 58},  {5, 4, 2, 100, 58},  {8, 4, 4, 100, 60}, {9, 0, 0, 96, 56},
      {10, 2, 4, 98, 60}, {11, 4, 0, 100, 56}, {12, 2, 0, 98, 56}, {42, 0, 0, 96, 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    expectRect(VLDrawTools::insetRect(r, 4, -1, c.code), c.l, c.t, c.rt, c.b);
  }
  // Centring the 90 x 40 result gives 5, 10. The shifts 1 and -1 are then added in plain units,
  // horizontal first, unlike in scaleRect.
  expectRect(VLDrawTools::insetRect(r, 10, 20, 3, 1, -1), 6, 9, 96, 49);
}

TEST(DrawToolsRects, FitAspectMovesAlongTheFreeAxis) {
  const CRect wide(0, 0, 200, 100), tall(0, 0, 100, 200);
  // Aspect 1 fits a 100 x 100 square into both boxes and leaves 100 free along the long axis only.
  // One code therefore acts on a different axis in each: code 4 is at the left (0) in the wide box
  // and centred (50) in the tall one.
  struct Case {
    uint32_t code;
    double wl, tt;  // left of the square in the wide box, top in the tall box
  } cases[] = {{0, 0, 0},   {3, 50, 50},   {4, 0, 50},   {5, 100, 50}, {8, 100, 100},
               {9, 0, 100}, {10, 50, 100}, {11, 100, 0}, {12, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    expectRect(VLDrawTools::fitAspectRect(wide, 1, c.code), c.wl, 0, c.wl + 100, 100);
    expectRect(VLDrawTools::fitAspectRect(tall, 1, c.code), 0, c.tt, 100, c.tt + 100);
  }
  // The ratio is width over height: 4 keeps the width of 200 and makes the height 50, centred at
  // 25.
  expectRect(VLDrawTools::fitAspectRect(wide, 4, 3), 0, 25, 200, 75);
  // Degenerate inputs give the source back instead of dividing by zero.
  expectRect(VLDrawTools::fitAspectRect(CRect(0, 0, 10, 0), 1, 3), 0, 0, 10, 0);
}

TEST(DrawToolsRects, AlignRectInBox) {
  const CRect small(0, 0, 10, 10), box(100, 100, 200, 160);
  // The rectangle keeps its size and only moves. Code 3 centres it: 100 + (100 - 10) / 2 = 145 and
  // 100 + (60 - 10) / 2 = 125. Codes 1 and 2 set one axis and leave the other at its old 0; 4 and
  // the unlisted 99 move nothing.
  struct Case {
    uint32_t code;
    double l, t;
  } cases[] = {{0, 100, 100},  {1, 145, 0},    {2, 0, 125},    {3, 145, 125},
               {4, 0, 0},      {5, 190, 150},  {8, 190, 150},  {9, 100, 150},
               {10, 145, 150}, {11, 190, 100}, {12, 145, 100}, {99, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    expectRect(VLDrawTools::alignRectIn(small, box, c.code), c.l, c.t, c.l + 10, c.t + 10);
  }
}

TEST(DrawToolsRects, GrowShrinkUnionCentre) {
  const CRect r(0, 0, 100, 60);
  // The 4 is the total growth, 2 per side, and serves for the height too when no second amount is
  // given.
  expectRect(VLDrawTools::inflateRect(r, 4), -2, -2, 102, 62);
  CRect out;
  VLDrawTools::deflateRect(out, r, 4, 2);
  expectRect(out, 2, 1, 98, 59);
  expectRect(VLDrawTools::unionRect(CRect(10, 20, 30, 40), CRect(0, 25, 20, 50)), 0, 20, 30, 50);
  expectRect(VLDrawTools::centerRectAt(CRect(0, 0, 10, 4), 50, 50), 45, 48, 55, 52);
  expectRect(VLDrawTools::centerRectAtFraction(CRect(0, 0, 10, 4), 0.25, 0.5, r), 20, 28, 30, 32);
}

TEST(DrawToolsPoints, EllipseAndMeasures) {
  const CRect sq(0, 0, 100, 100);
  CPoint p = VLDrawTools::pointOnEllipse(sq, 0, true);
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 50, 1e-4);
  p = VLDrawTools::pointOnEllipse(sq, 90, true);
  EXPECT_NEAR(p.x, 50, 1e-4);
  EXPECT_NEAR(p.y, 100, 1e-4);
  p = VLDrawTools::pointOnEllipse(sq, 0, true, true);
  EXPECT_NEAR(p.x, 0, 1e-4);
  // The cosine term takes half the height.
  p = VLDrawTools::pointOnEllipse(CRect(0, 0, 200, 100), 0, false);
  EXPECT_NEAR(p.x, 150, 1e-4);
  // The far edges count as inside: 100 still belongs to the box, 100.5 does not.
  EXPECT_TRUE(VLDrawTools::pointInside(100, 60, 0, 0, 100, 60));
  EXPECT_FALSE(VLDrawTools::pointInside(100.5, 60, 0, 0, 100, 60));
  EXPECT_FLOAT_EQ(VLDrawTools::ellipseDistance(0, 0, 100, 50, 50, 25), 0.f);
  EXPECT_FLOAT_EQ(VLDrawTools::ellipseDistance(0, 0, 100, 50, 100, 25), 1.f);
  EXPECT_FLOAT_EQ(VLDrawTools::slope(4, 3, 2, 1), 1.f);
  CPoint q = VLDrawTools::relativePoint(CRect(10, 10, 110, 60), 0.5, 0.2);
  EXPECT_EQ(q, CPoint(60, 20));
}

TEST(DrawToolsText, VersionTexts) {
  std::string s;
  VLDrawTools::formatVersion("Firmware", s, 2, 9, 4, 1, true);
  EXPECT_EQ(s, "Firmware 2.9.4 build 1");
  VLDrawTools::formatVersion("Firmware", s, 2, 9, 4, 1, false);
  EXPECT_EQ(s, "Firmware 2.9.4.1");
  // Each byte is one part, highest first, printed in decimal: 0x0A becomes 10.
  VLDrawTools::formatPackedVersion("File", s, 0x020A0403, true);
  EXPECT_EQ(s, "File 2.10.4 build 3");
  VLDrawTools::formatVersion(nullptr, s, 1, 2, 3, 4, false);
  EXPECT_EQ(s, " 1.2.3.4");
}

//------------------------------------------------------------------------------------------------
TEST(DrawToolsPainters, RoundPanelBodyOnlyWithoutBorder) {
  Canvas c;
  VLDrawTools::drawRoundPanel(c.ctx, CRect(0, 0, 100, 100), 0, 10, 1, kNoColor, kRedCColor, false,
                              0);
  EXPECT_TRUE(near(c.at(50, 50), 255, 0, 0, 255));
  EXPECT_TRUE(near(c.at(2, 50), 255, 0, 0, 255));  // no outer ring, no bevel
  EXPECT_EQ(c.at(0, 0).alpha, 0);                  // rounded corner
  Canvas deep;
  VLDrawTools::drawRoundPanel(deep.ctx, CRect(0, 0, 100, 100), 0, 10, 1, kNoColor, kRedCColor,
                              false, 5);
  EXPECT_TRUE(near(deep.at(50, 50), 127, 0, 0, 255));
}

TEST(DrawToolsPainters, RoundPanelOuterRingAndBevel) {
  Canvas c;
  VLDrawTools::drawRoundPanel(c.ctx, CRect(0, 0, 100, 100), 8, 10, 1, kBlueCColor, kRedCColor,
                              false, 0);
  EXPECT_TRUE(near(c.at(1, 50), 0, 0, 255, 255));   // outer colour outside the inset body
  EXPECT_TRUE(near(c.at(50, 50), 255, 0, 0, 255));  // body inside the bevel ring
  // Pixel 92 is the mirror image of pixel 7 in a box 100 wide, so only the direction of the light
  // can make them differ.
  CColor upperLeft = c.at(7, 50), lowerRight = c.at(92, 50);
  EXPECT_GT(upperLeft.red + upperLeft.blue, lowerRight.red + lowerRight.blue);  // light top-left
  Canvas flat;
  VLDrawTools::drawRoundPanel(flat.ctx, CRect(0, 0, 100, 100), 8, 10, 1, kBlueCColor, kRedCColor,
                              true, 0);
  EXPECT_TRUE(near(flat.at(1, 50), 255, 0, 0, 255));  // flat: body over the whole rectangle
}

TEST(DrawToolsPainters, BevelRingColoursTheDiagonalHalves) {
  Canvas c;
  VLDrawTools::drawBevelRing(c.ctx, CRect(0, 0, 100, 100), kRedCColor, kBlueCColor, 10, 6);
  // The ring splits along the diagonal from bottom left to top right, so left and top share one
  // colour, right and bottom the other. The probes keep clear of the two corners where the colours
  // meet.
  EXPECT_TRUE(near(c.at(3, 20), 255, 0, 0, 255, 8));
  EXPECT_TRUE(near(c.at(20, 3), 255, 0, 0, 255, 8));
  EXPECT_TRUE(near(c.at(96, 80), 0, 0, 255, 255, 8));
  EXPECT_TRUE(near(c.at(80, 96), 0, 0, 255, 255, 8));
  EXPECT_EQ(c.at(50, 50).alpha, 0);  // only the ring is filled
  // A ring with no inner width stays finite and draws.
  Canvas d(10, 10);
  VLDrawTools::drawBevelRing(d.ctx, CRect(0, 0, 10, 10), kRedCColor, kBlueCColor, 2, 5);
  EXPECT_FALSE(d.blank());
}

TEST(DrawToolsPainters, InsetPanelRecessAndContent) {
  Canvas c;
  CRect content =
      VLDrawTools::drawInsetPanel(c.ctx, CRect(0, 0, 100, 100), 2, 8, kGreenCColor, false);
  expectRect(content, 6, 6, 94, 94);
  CColor ring = c.at(2, 50);
  EXPECT_LT(ring.red + ring.green + ring.blue, 30);
  EXPECT_GE(ring.alpha, 0xCC - 3);
  CColor body = c.at(50, 50);
  EXPECT_GT(body.green, 200);
  EXPECT_LT(body.red, 30);
  Canvas none;
  VLDrawTools::drawInsetPanel(none.ctx, CRect(0, 0, 100, 100), 2, 8, kNoColor, true);
  EXPECT_EQ(none.at(50, 50).alpha, 0);  // no fill: the inside stays clear
}

TEST(DrawToolsPainters, RaisedPanelBodyGlossAndOutline) {
  Canvas c;
  CRect content = VLDrawTools::drawRaisedPanel(c.ctx, CRect(0, 0, 100, 100), 2, 6, kRedCColor, 1, 0,
                                               true, true);
  // The content is not inset evenly: it gives up 4 on the right and 3 on the other sides, so use
  // the returned rectangle instead of working it out.
  expectRect(content, 3, 3, 96, 97);
  EXPECT_TRUE(near(c.at(50, 50), 255, 0, 0, 255));
  CColor outline = c.at(2, 50);
  EXPECT_LT(outline.red, 140);  // black x 0.7 over red
  Canvas half;
  VLDrawTools::drawRaisedPanel(half.ctx, CRect(0, 0, 100, 100), 2, 6, kRedCColor, 0.5, 0, false,
                               true);
  EXPECT_NEAR(half.at(50, 50).alpha, 127, 2);
  Canvas edges;
  VLDrawTools::drawRaisedPanel(edges.ctx, CRect(0, 0, 100, 100), 2, 6, kNoColor, 1, 1, false,
                               false);
  EXPECT_GT(edges.at(2, 50).alpha, 0);   // bevel
  EXPECT_GT(edges.at(50, 50).alpha, 0);  // gloss
}

TEST(DrawToolsPainters, GlossAndFramedRoundRect) {
  Canvas g;
  VLDrawTools::drawGloss(g.ctx, CRect(0, 0, 100, 100), 0, 1);
  EXPECT_TRUE(near(g.at(50, 1), 255, 255, 255, 255, 8));
  EXPECT_TRUE(near(g.at(50, 98), 0, 0, 0, 255, 8));
  Canvas rev;
  VLDrawTools::drawGloss(rev.ctx, CRect(0, 0, 100, 100), 10, 1, -1, true);
  EXPECT_TRUE(near(rev.at(50, 2), 0, 0, 0, 255, 8));
  Canvas f;
  VLDrawTools::drawFramedRoundRect(f.ctx, CRect(10, 10, 90, 90), kGreenCColor, kWhiteCColor, 4, 2);
  EXPECT_TRUE(near(f.at(50, 50), 0, 255, 0, 255));
  EXPECT_TRUE(near(f.at(50, 10), 255, 255, 255, 255, 8));
}

TEST(DrawToolsText, HaloTextDrawsOnlyCaptionCharacters) {
  auto font = makeOwned<CFontDesc>("Arial", 20);
  Canvas c(200, 40);
  double w = drawHaloText(c.ctx, CRect(0, 0, 200, 40), "Halo", font, kWhiteCColor);
  EXPECT_GT(w, 20);
  EXPECT_FALSE(c.blank());
  // A control character, a byte beyond ASCII or an empty caption rejects the whole text: the width
  // is 0 and not even the valid letters are drawn.
  for (const char* bad : {"tab\there", "caf\xc3\xa9", ""}) {
    Canvas b(200, 40);
    EXPECT_EQ(drawHaloText(b.ctx, CRect(0, 0, 200, 40), bad, font, kWhiteCColor), 0) << bad;
    EXPECT_TRUE(b.blank()) << bad;
  }
  Canvas plain(200, 40);
  // The last flag also makes the width 0 although the text is drawn, so 0 alone does not mean an
  // empty result.
  EXPECT_EQ(drawHaloText(plain.ctx, CRect(0, 0, 200, 40), "Plain", font, kWhiteCColor, 1, 0, true),
            0);
  EXPECT_FALSE(plain.blank());
}

TEST(DrawToolsText, HaloTextCentresInModeOne) {
  auto font = makeOwned<CFontDesc>("Arial", 20);
  // Goes column by column, so the first hit is the leftmost one. The threshold passes over faint
  // pixels, and an empty canvas gives -1.
  auto firstInk = [](Canvas& c) {
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 40; ++y)
        if (c.at(x, y).alpha > 128) return x;
    return -1;
  };
  Canvas left(200, 40), centred(200, 40);
  drawHaloText(left.ctx, CRect(0, 0, 200, 40), "Mid", font, kWhiteCColor, 0);
  double w = drawHaloText(centred.ctx, CRect(0, 0, 200, 40), "Mid", font, kWhiteCColor, 1);
  // Mode 0 starts at the left, so the results differ by half the free width: a caption 40 wide
  // would shift by 80. Two blank canvases would give 0 and fail.
  EXPECT_NEAR(firstInk(centred) - firstInk(left), (200 - w) / 2, 2.5);
}

TEST(DrawToolsPaths, CentrePathInRect) {
  auto path = makeOwned<CGraphicsPath>();
  path->addRect(CRect(5, 5, 15, 25));
  CGraphicsTransform t;
  // The path's box is centred at 10, 15 and the target at 150, 150. The move is 140, 135 plus the
  // extra 1, -2, which takes 5, 5 to 146, 138.
  centerPathInRect(t, path, CRect(100, 100, 200, 200), 1, -2);
  CPoint tl(5, 5);
  t.transform(tl);
  EXPECT_EQ(tl, CPoint(146, 138));
}
