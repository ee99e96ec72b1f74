// Drawing: small scenes rendered offscreen and probed pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/gui/lineeditor.h"
#include "tests/support/gui_frame_fixture.h"

using namespace VSTGUI;
using zd::test::near;
using zd::test::OffscreenFrame;

namespace {

// Paints small scenes into a 100 by 100 offscreen frame and compares single pixels with the
// colours that the geometry predicts; a few tests measure fonts and paths or count repaints
// instead. A test adds views whose drawing is a lambda, and nothing is painted until the frame
// idles, which at() does before it reads a pixel. Results that a lambda writes to a captured local
// are therefore there only after such a read. Some lambdas capture locals by reference, so the
// frame must not paint them once the test body has ended.
struct PaintView : CView {
  // May be empty: the view then paints nothing but still counts its draws.
  std::function<void(CDrawContext*, const CRect&)> paint;
  int draws = 0;
  // One-shot request to become dirty again from inside the next draw.
  bool dirtyOnNextDraw = false;
  PaintView(const CRect& r, std::function<void(CDrawContext*, const CRect&)> p)
      : CView(r), paint(std::move(p)) {}
  // The rectangle handed to paint is size_, which is in the parent's coordinates, so a lambda
  // fills its own view by drawing that rectangle unchanged. The flag is cleared before setDirty,
  // so one request gives one extra draw and not a repaint at every idle.
  void draw(CDrawContext* context) override {
    ++draws;
    if (paint) paint(context, size_);
    if (dirtyOnNextDraw) {
      dirtyOnNextDraw = false;
      setDirty(true);
    }
  }
};

class Draw : public ::testing::Test {
 protected:
  // White is what a test expects wherever nothing was painted. At zoom 1 one frame unit is one
  // pixel.
  Draw() : frame(100, 100) { frame->setBackgroundColor(kWhiteCColor); }
  // The frame takes over the new view. The returned pointer is borrowed and ends with removeView,
  // removeAll or the frame itself.
  PaintView* add(std::function<void(CDrawContext*, const CRect&)> p,
                 CRect r = CRect(0, 0, 100, 100)) {
    auto* v = new PaintView(r, std::move(p));
    frame->addView(v);
    return v;
  }
  // Idles first so that pending changes are painted before the read. This also uses up the dirty
  // state, so tests about idle's return value call idle themselves. The coordinates are back
  // buffer pixels, which differ from frame units once a zoom is set.
  CColor at(int x, int y) {
    frame->idle();
    return frame.pixel(x, y);
  }
  OffscreenFrame frame;
};

// createGraphicsPath hands over a reference; owned adopts it without adding another, so the path
// goes with the returned pointer.
SharedPointer<CGraphicsPath> path(CDrawContext* c) { return owned(c->createGraphicsPath()); }

TEST_F(Draw, FilledAndFramedRectangles) {
  add([](CDrawContext* c, const CRect&) {
    c->setFillColor(kRedCColor);
    c->drawRect(CRect(10, 10, 30, 30), kDrawFilled);
    c->setFrameColor(kBlueCColor);
    // Centred on the edge at x = 50, a width of 2 covers 49 to 51, which is pixels 49 and 50; at x
    // = 90 it covers pixels 89 and 90.
    c->setLineWidth(2);
    c->drawRect(CRect(50, 50, 90, 90), kDrawStroked);
    c->setLineWidth(1);  // an odd width is drawn on the pixels just inside
    c->drawRect(CRect(10, 50, 30, 90), kDrawStroked);
  });
  EXPECT_EQ(at(10, 70), kBlueCColor);
  // The right edge is at 30, so the inner pixel is 29 and pixel 30 stays white.
  EXPECT_EQ(at(29, 70), kBlueCColor);
  EXPECT_EQ(at(9, 70), kWhiteCColor);
  EXPECT_EQ(at(30, 70), kWhiteCColor);
  EXPECT_EQ(at(20, 20), kRedCColor);
  EXPECT_EQ(at(9, 20), kWhiteCColor);
  EXPECT_EQ(at(30, 20), kWhiteCColor);  // right edge outside
  // An even width straddles the edges on whole pixels.
  EXPECT_EQ(at(49, 70), kBlueCColor);
  EXPECT_EQ(at(50, 70), kBlueCColor);
  EXPECT_EQ(at(51, 70), kWhiteCColor);
  EXPECT_EQ(at(90, 70), kBlueCColor);
  EXPECT_EQ(at(91, 70), kWhiteCColor);
  // Stroking leaves the inside alone, although a red fill colour is still set.
  EXPECT_EQ(at(70, 70), kWhiteCColor);
}

TEST_F(Draw, EvenOddFillLeavesHolesWindingDoesNot) {
  for (auto mode : {CDrawContext::kPathFilledEvenOdd, CDrawContext::kPathFilled}) {
    auto* v = add([mode](CDrawContext* c, const CRect&) {
      auto p = path(c);
      p->addRect(CRect(10, 10, 90, 90));
      // A point inside both shapes is enclosed twice: two is even, so even-odd leaves it empty,
      // while the winding count is not zero and fills it.
      p->addRoundRect(CRect(30, 30, 70, 70), 5);
      c->setFillColor(kBlackCColor);
      c->drawGraphicsPath(p, mode);
    });
    EXPECT_EQ(at(20, 50), kBlackCColor);
    EXPECT_EQ(at(50, 50), mode == CDrawContext::kPathFilledEvenOdd ? kWhiteCColor : kBlackCColor);
    // Removed so that the second mode is judged on a white frame and not over the first mode's
    // painting.
    frame->removeView(v);
  }
}

TEST_F(Draw, LinearGradientRunsAlongItsAxis) {
  add([](CDrawContext* c, const CRect&) {
    auto p = path(c);
    p->addRect(CRect(0, 0, 100, 100));
    auto g = owned(CGradient::create(0, 1, kBlackCColor, kWhiteCColor));
    c->fillLinearGradient(p, *g, CPoint(0, 0), CPoint(100, 0));
  });
  // Below any colour value, so the first comparison passes even for black.
  int prev = -1;
  for (int x = 5; x < 100; x += 15) {
    CColor px = at(x, 50);
    // The ramp rises 255 over 100 units, 2.55 per pixel: x = 50 predicts 127.5. Sampling at the
    // pixel centre adds about 1.3, which the tolerance of 4 absorbs.
    EXPECT_NEAR(px.red, x * 2.55, 4) << x;
    EXPECT_GT(px.red, prev);
    prev = px.red;
    EXPECT_EQ(at(x, 10).red, px.red);  // constant across the axis
  }
}

TEST_F(Draw, RadialGradientHasSeparateRadii) {
  add([](CDrawContext* c, const CRect&) {
    auto p = path(c);
    p->addRect(CRect(0, 0, 100, 100));
    auto g = owned(CGradient::create(0, 1, kRedCColor, kBlueCColor));
    // The radii are 40 along x and 10 along y, so the colour depends on the distance after each
    // axis is divided by its own radius.
    c->fillRadialGradient(p, *g, CPoint(50, 50), 40, 10, CPoint(0, 0), false, nullptr);
  });
  // Even the middle pixel is not pure red: its centre is half a unit off on both axes, 0.05 of the
  // way out, which gives about 242.
  EXPECT_GT(at(50, 50).red, 240);
  // Pixel centres: (70.5, 50.5) is 0.515 of the way out along x, (50.5, 55.5) 0.550 along y.
  EXPECT_NEAR(at(70, 50).red, 124, 4);
  // Red falls from 255 to 0 on the way out: 255 * (1 - 0.55) is about 115.
  EXPECT_NEAR(at(50, 55).red, 115, 4);
  EXPECT_EQ(at(50, 65), kBlueCColor);  // beyond ry: padded
  // 30.5 / 40 is about 0.76 of the way out, which leaves a red of about 60.
  EXPECT_GT(at(80, 50).red, 40);       // still inside rx
}

TEST_F(Draw, ChildrenAreClippedToTheirViewSize) {
  add(
      [](CDrawContext* c, const CRect&) {
        c->setFillColor(kGreenCColor);
        // Ignores the view's rectangle and paints the whole frame, so only the clip can keep the
        // green within 20 to 40.
        c->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
      },
      CRect(20, 20, 40, 40));
  EXPECT_EQ(at(30, 30), kGreenCColor);
  EXPECT_EQ(at(10, 10), kWhiteCColor);
  EXPECT_EQ(at(45, 30), kWhiteCColor);
}

TEST_F(Draw, ClipRectInsidePaintingAndGetClipRect) {
  CRect seen;
  add([&](CDrawContext* c, const CRect&) {
    // The clip belongs to the saved state. Without the restore below, the red rectangle at x = 60
    // would fall outside the clip that ends at 50 and vanish.
    c->saveGlobalState();
    c->setClipRect(CRect(0, 0, 50, 100));
    c->getClipRect(seen);
    c->setFillColor(kBlackCColor);
    c->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
    c->restoreGlobalState();
    c->setFillColor(kRedCColor);
    c->drawRect(CRect(60, 0, 70, 10), kDrawFilled);  // clip restored
  });
  EXPECT_EQ(at(25, 50), kBlackCColor);
  EXPECT_EQ(at(75, 50), kWhiteCColor);
  EXPECT_EQ(at(65, 5), kRedCColor);
  // Filled in while painting, so this check has to come after the first at().
  EXPECT_EQ(seen, CRect(0, 0, 50, 100));
}

TEST_F(Draw, ViewAlphaAndNestedOffsets) {
  auto* box = new CViewContainer(CRect(10, 10, 90, 90));
  // Lets the white frame show around the inner view; an opaque box would hide it.
  box->setBackgroundColor(kTransparentCColor);
  auto* inner = new PaintView(CRect(10, 10, 30, 30), [](CDrawContext* c, const CRect& r) {
    c->setFillColor(kBlackCColor);
    c->drawRect(r, kDrawFilled);
  });
  box->addView(inner);
  frame->addView(box);
  EXPECT_EQ(at(25, 25), kBlackCColor);  // (10, 10) + (10, 10) .. + 20
  EXPECT_EQ(at(19, 25), kWhiteCColor);
  EXPECT_EQ(at(40, 25), kWhiteCColor);
  // Nothing else invalidates the frame here, so the next read also relies on the setter marking
  // the box dirty.
  box->setAlphaValue(0.5f);
  EXPECT_TRUE(near(at(25, 25), CColor(127, 127, 127), 2));
  inner->setAlphaValue(0.5f);  // alphas multiply
  // 0.5 * 0.5 leaves a quarter of black over white: 255 * 0.75 is about 191.
  EXPECT_TRUE(near(at(25, 25), CColor(191, 191, 191), 2));
}

TEST_F(Draw, LastAddedViewIsOnTopAndBackgroundsFill) {
  auto* back = new CViewContainer(CRect(0, 0, 60, 60));
  back->setBackgroundColor(kBlueCColor);
  auto* front = new CViewContainer(CRect(40, 40, 100, 100));
  front->setBackgroundColor(kRedCColor);
  frame->addView(back);
  frame->addView(front);
  // The two views overlap from 40 to 60, and there the later one wins.
  EXPECT_EQ(at(50, 50), kRedCColor);
  EXPECT_EQ(at(30, 30), kBlueCColor);
  // Both pointers are dead after this. The next read also shows that removal repaints the area the
  // views covered.
  frame->removeAll();
  EXPECT_EQ(at(50, 50), kWhiteCColor);
}

TEST_F(Draw, TransformsApplyToPathsAndPrimitives) {
  add([](CDrawContext* c, const CRect&) {
    c->setFillColor(kBlackCColor);
    {
      // The transform holds for the life of this object; the inner block ends it before the path
      // is drawn with a matrix of its own.
      CDrawContext::Transform t(*c, CGraphicsTransform().translate(50, 50));
      c->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    }
    auto p = path(c);
    p->addRect(CRect(0, 0, 40, 10));
    CGraphicsTransform rot;
    // The operations apply in the order they are called. The 40 by 10 rectangle turns to x from
    // -10 to 0 and y from 0 to 40, then lands on x from 40 to 50 and y from 10 to 50.
    rot.rotate(90).translate(50, 10);  // (x, y) -> (-y, x), then moved
    c->setFillColor(kRedCColor);
    c->drawGraphicsPath(p, CDrawContext::kPathFilled, &rot);
  });
  EXPECT_EQ(at(55, 55), kBlackCColor);
  // The place where the square would be without its translation.
  EXPECT_EQ(at(5, 5), kWhiteCColor);
  EXPECT_EQ(at(45, 40), kRedCColor);
  EXPECT_EQ(at(60, 15), kWhiteCColor);
}

// A view that draws with a degenerate geometry (a transform scaled to nothing, coordinates that
// are not numbers, a gradient of infinite radius) draws nothing, and every view drawn after it in
// the same pass still draws.
TEST_F(Draw, DegenerateDrawingDoesNotStopTheViewsDrawnAfterIt) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  // Each entry takes another way in: the context's transform, a primitive's coordinates, a path's
  // own matrix and a gradient's radius. A cairo context that has run into an error ignores further
  // drawing, so one of these could silence the rest of the pass.
  std::vector<std::function<void(CDrawContext*)>> faults = {
      [](CDrawContext* c) {
        CDrawContext::Transform t(*c, CGraphicsTransform().scale(0, 0));
        c->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
      },
      [nan](CDrawContext* c) { c->drawEllipse(CRect(nan, 0, 10, 10), kDrawFilled); },
      [](CDrawContext* c) {
        auto p = path(c);
        p->addRect(CRect(0, 0, 40, 40));
        CGraphicsTransform flat;
        flat.scale(1, 0);
        c->drawGraphicsPath(p, CDrawContext::kPathFilled, &flat);
      },
      [inf](CDrawContext* c) {
        auto p = path(c);
        p->addRect(CRect(0, 0, 40, 40));
        auto g = owned(CGradient::create(0, 1, kRedCColor, kBlueCColor));
        c->fillRadialGradient(p, *g, CPoint(20, 20), inf, 10, CPoint(0, 0), false, nullptr);
      },
  };
  for (size_t i = 0; i < faults.size(); ++i) {
    SCOPED_TRACE(i);
    frame->removeAll();
    // Copied, and copied again into the lambda, so the view does not depend on the loop's
    // variables.
    auto fault = faults[i];
    add(
        [fault](CDrawContext* c, const CRect&) {
          c->setFillColor(kRedCColor);
          fault(c);
        },
        CRect(0, 0, 50, 50));
    // Does not touch the first view's area, so black at (75, 75) can only come from this view.
    add(
        [](CDrawContext* c, const CRect& r) {
          c->setFillColor(kBlackCColor);
          c->drawRect(r, kDrawFilled);
        },
        CRect(50, 50, 100, 100));
    // Makes both views part of one pass; the second view must draw after the fault, not in a pass
    // of its own.
    frame->invalid();
    EXPECT_EQ(at(75, 75), kBlackCColor);
    // Inside the shape the first view tried to fill: red here would mean that the degenerate
    // drawing left a mark.
    EXPECT_EQ(at(5, 5), kWhiteCColor);
  }
}

TEST_F(Draw, DashedLinesLeaveGaps) {
  add([](CDrawContext* c, const CRect&) {
    c->setFrameColor(kBlackCColor);
    c->setLineWidth(2);
    // Dash lengths count in line widths: {2, 2} at width 2 is 4 units on and 4 off. Pixels 0 to 3
    // are black, 4 to 7 white and 8 to 11 black again. Butt caps keep the dashes from growing into
    // the gaps.
    c->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {2, 2}));
    c->drawLine(CPoint(0, 50), CPoint(100, 50));
  });
  EXPECT_EQ(at(1, 50), kBlackCColor);
  EXPECT_EQ(at(5, 50), kWhiteCColor);
  EXPECT_EQ(at(9, 50), kBlackCColor);
}

// Depends on the machine: the Liberation fonts must be installed and fontconfig must map these
// names to them. The widths and heights measured below rest on the same mapping.
TEST(GuiFont, NamesResolveThroughFontconfig) {
  EXPECT_EQ(makeOwned<CFontDesc>("Arial", 12)->getResolvedFamily(), "Liberation Sans");
  EXPECT_EQ(makeOwned<CFontDesc>("Courier New", 12)->getResolvedFamily(), "Liberation Mono");
}

TEST_F(Draw, TextWidthFollowsFontSizeAndFamily) {
  // Only gives the context something to stand on; the text is measured, never drawn, so the size
  // does not matter.
  auto surface = makeOwned<CBitmap>(10, 10);
  CDrawContext c(surface->getSurface());
  auto arial = makeOwned<CFontDesc>("Arial", 10);
  auto courier = makeOwned<CFontDesc>("Courier New", 10);
  c.setFont(arial);
  CCoord w10 = c.getStringWidth("Hello");
  EXPECT_GT(c.getStringWidth("WWW"), c.getStringWidth("iii"));
  // The second argument sets the size for this context, so the same font can be measured at twice
  // its size.
  c.setFont(arial, 20);
  EXPECT_NEAR(c.getStringWidth("Hello"), 2 * w10, 1.);
  c.setFont(courier);
  EXPECT_DOUBLE_EQ(c.getStringWidth("WWW"), c.getStringWidth("iii"));
  EXPECT_NEAR(c.getStringWidth("iii"), 3 * 6.0, 0.5);  // a 10-unit monospace cell is 0.6 em
  c.setFont(makeOwned<CFontDesc>("Arial", 10, kBoldFace));
  // Compared with the regular face at the same size of 10.
  EXPECT_GT(c.getStringWidth("Hello"), w10);
  EXPECT_EQ(c.getStringWidth(""), 0);
}

TEST_F(Draw, TextPathBoundsMatchTheGlyphs) {
  auto surface = makeOwned<CBitmap>(10, 10);
  CDrawContext c(surface->getSurface());
  auto font = makeOwned<CFontDesc>("Arial", 100);
  auto p = owned(c.createTextPath(font, "H"));
  ASSERT_TRUE(p);
  // y grows downwards and the baseline is 0, so the letter lies at negative y, from about -69 up
  // to 0.
  CRect b = p->getBoundingBox();
  EXPECT_NEAR(b.bottom, 0, 1);            // baseline at y = 0
  EXPECT_NEAR(b.getHeight(), 68.8, 1.5);  // cap height of the sans family: 0.688 em
  EXPECT_GT(b.getWidth(), 50);
  // With no text or no font there is no path at all, not an empty one.
  EXPECT_EQ(c.createTextPath(font, ""), nullptr);
  EXPECT_EQ(c.createTextPath(nullptr, "x"), nullptr);
}

// Paths are measured and hit-tested on one context shared by the whole thread: a text that is not
// UTF-8 or a transform scaled to nothing fails that one call, not every later one.
TEST(GuiPath, AFailedMeasurementLeavesLaterOnesWorking) {
  auto font = makeOwned<CFontDesc>("Arial", 100);
  auto square = makeOwned<CGraphicsPath>();
  square->addRect(CRect(0, 0, 10, 10));
  CGraphicsTransform flat;
  flat.scale(0, 1);
  // The point lies in the untransformed square, but the matrix flattens x to nothing and cannot be
  // inverted, so the answer is a miss.
  EXPECT_FALSE(square->hitTest(CPoint(5, 5), false, &flat));
  EXPECT_TRUE(square->hitTest(CPoint(5, 5)));

  auto broken = makeOwned<CGraphicsPath>();
  // The byte 0xC3 opens a two-byte sequence whose second byte never comes, so the string is
  // malformed UTF-8.
  broken->addString("H\xc3", font, CPoint(0, 0));
  auto text = makeOwned<CGraphicsPath>();
  text->addString("H", font, CPoint(0, 0));
  EXPECT_GT(text->getBoundingBox().getWidth(), 50);
  EXPECT_TRUE(square->hitTest(CPoint(5, 5)));
}

TEST_F(Draw, StringsAreAlignedInTheirRectangle) {
  auto font = makeOwned<CFontDesc>("Arial", 40);
  // Captured by reference: the same view draws with whatever alignment is set at the time.
  CHoriTxtAlign align = kLeftText;
  add([&](CDrawContext* c, const CRect&) {
    c->setFont(font);
    c->setFontColor(kBlackCColor);
    c->drawString("I", CRect(0, 0, 100, 100), align);
  });
  // Changing align does not mark the view dirty, hence the explicit invalidation. The columns come
  // from row 50 in ascending order, so front() is the leftmost dark pixel and back() the
  // rightmost.
  auto darkColumns = [&]() {
    frame->invalid();
    frame->idle();
    std::vector<int> cols;
    for (int x = 0; x < 100; ++x)
      if (frame.pixel(x, 50).red < 100) cols.push_back(x);
    return cols;
  };
  auto left = darkColumns();
  ASSERT_FALSE(left.empty());
  EXPECT_LT(left.front(), 10);
  align = kCenterText;
  auto centre = darkColumns();
  ASSERT_FALSE(centre.empty());
  EXPECT_NEAR((centre.front() + centre.back()) / 2., 50, 2);
  align = kRightText;
  auto right = darkColumns();
  ASSERT_FALSE(right.empty());
  EXPECT_GT(right.back(), 90);
  // Vertically centred: dark pixels above and below the middle line.
  EXPECT_LT(frame.pixel(right.back(), 40).red, 100);
  // A capital is about 27.5 units tall at size 40 (0.688 em), so when centred on 50 it reaches
  // beyond both row 40 and row 60.
  EXPECT_LT(frame.pixel(right.back(), 60).red, 100);
}

TEST_F(Draw, OffscreenBitmapIsReferenceCountedAndDrawable) {
  // Declared outside the block so that the bitmap outlives the context that drew it.
  SharedPointer<CBitmap> bitmap;
  {
    auto off = COffscreenContext::create(frame.get(), 20, 20);
    ASSERT_TRUE(off);
    off->beginDraw();
    off->setFillColor(kGreenCColor);
    off->drawRect(CRect(0, 0, 20, 20), kDrawFilled);
    off->endDraw();
    bitmap = off->getBitmap();
  }
  // The context is gone and must have let go of its reference, which leaves only this pointer.
  EXPECT_EQ(bitmap->getNbReference(), 1);
  EXPECT_EQ(bitmap->getPixel(5, 5), kGreenCColor);
  add([&](CDrawContext* c, const CRect&) { bitmap->draw(c, CRect(50, 50, 70, 70)); });
  EXPECT_EQ(at(60, 60), kGreenCColor);
  EXPECT_EQ(at(75, 60), kWhiteCColor);
  // A size without area gives no context.
  EXPECT_FALSE(COffscreenContext::create(frame.get(), 0, 20));
}

TEST_F(Draw, ZoomScalesTheBackBuffer) {
  add([](CDrawContext* c, const CRect&) {
    c->setFillColor(kBlackCColor);
    c->drawRect(CRect(10, 10, 20, 20), kDrawFilled);
  });
  // The square from 10 to 20 now covers pixels 20 to 39; pixel 15, black at zoom 1, becomes white.
  frame->setZoom(2.);
  EXPECT_EQ(at(25, 25), kBlackCColor);
  EXPECT_EQ(at(39, 39), kBlackCColor);
  EXPECT_EQ(at(15, 15), kWhiteCColor);
  EXPECT_EQ(cairo_image_surface_get_width(frame->getBackBuffer()), 200);
}

// Sizes beyond what an image can hold (a size read from elsewhere, a runaway zoom) keep a back
// buffer that draws; sizes and zooms that are not numbers are refused.
TEST_F(Draw, HugeAndNonFiniteFrameSizesKeepDrawing) {
  add([](CDrawContext* c, const CRect&) {
    c->setFillColor(kBlackCColor);
    c->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
  });
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(frame->setZoom(inf));
  EXPECT_FALSE(frame->setSize(inf, 100));
  EXPECT_FALSE(frame->setSize(100, std::nan("")));
  // The refused calls must have left zoom and size as they were.
  EXPECT_EQ(frame->getZoom(), 1.);
  EXPECT_EQ(frame->getWidth(), 100);
  // Finite, so it is accepted, although no image can be that wide. The test asks only that the
  // buffer is valid and still shows the square.
  EXPECT_TRUE(frame->setSize(1e10, 60));
  EXPECT_EQ(at(5, 5), kBlackCColor);
  EXPECT_EQ(cairo_surface_status(frame->getBackBuffer()), CAIRO_STATUS_SUCCESS);
}

TEST_F(Draw, IdleDrawsOnlyDirtyViewsAndSelfDirtyingViewsAgain) {
  // The two views do not overlap, so redrawing one gives no reason to draw the other.
  auto* one = add(nullptr, CRect(0, 0, 40, 40));
  auto* two = add(nullptr, CRect(50, 50, 90, 90));
  EXPECT_TRUE(frame->idle());
  EXPECT_EQ(one->draws, 1);
  EXPECT_EQ(two->draws, 1);
  // idle returns whether it had anything to draw.
  EXPECT_FALSE(frame->idle());
  one->setDirty();
  EXPECT_TRUE(frame->idle());
  EXPECT_EQ(one->draws, 2);
  EXPECT_EQ(two->draws, 1);
  // Marked dirty during its own draw: drawn again at the next idle, then it rests.
  two->dirtyOnNextDraw = true;
  two->setDirty();
  frame->idle();
  EXPECT_EQ(two->draws, 2);
  // The mark made during the draw must survive the end of that pass; clearing it after drawing
  // would lose the request.
  EXPECT_TRUE(two->isDirty());
  EXPECT_TRUE(frame->idle());
  EXPECT_EQ(two->draws, 3);
  EXPECT_FALSE(frame->idle());
  EXPECT_EQ(two->draws, 3);
  EXPECT_EQ(one->draws, 2);
}

TEST_F(Draw, ControlValueChangeIsRedrawnAtIdle) {
  auto* label = new CParamDisplay(CRect(0, 0, 100, 30));
  label->setFrameColor(kBlackCColor);
  frame->addView(label);
  frame->idle();
  // Shows the frame at rest, so the redraw below can only come from the new value.
  EXPECT_FALSE(frame->idle());
  label->setValue(0.5f);
  EXPECT_TRUE(frame->idle());
}

TEST_F(Draw, TextLabelTruncatesToFit) {
  auto* label = new CTextLabel(CRect(0, 0, 40, 20), "A rather long caption");
  label->setTextTruncateMode(CTextLabel::kTruncateTail);
  frame->addView(label);
  frame->idle();
  // A reference into the label, not to be used after setText below.
  const std::string& t = label->getTruncatedText();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.substr(t.size() - 2), "..");
  EXPECT_EQ(label->getText(), "A rather long caption");
  label->setText("Ok");
  frame->idle();
  // Empty means that the text fits and is drawn whole.
  EXPECT_TRUE(label->getTruncatedText().empty());
}

// Truncation takes whole characters off a text that is not ASCII, so what is drawn is still
// text and the label shows it.
TEST_F(Draw, TextLabelTruncatesWholeCharacters) {
  for (auto mode : {CTextLabel::kTruncateTail, CTextLabel::kTruncateHead}) {
    SCOPED_TRACE(mode);
    frame->removeAll();
    // Twelve characters of two bytes each, so a cut at an odd byte would split one.
    auto* label = new CTextLabel(CRect(0, 0, 40, 20),
                                 "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                 "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    label->setTextTruncateMode(mode);
    label->setFontColor(kBlackCColor);
    label->setBackColor(kWhiteCColor);
    frame->addView(label);
    frame->idle();
    const std::string& t = label->getTruncatedText();
    // One character and the two dots take 4 bytes, so more than one character must be left.
    ASSERT_GT(t.size(), 4u);
    // A split character would not survive the trip through UTF-32 and back unchanged.
    EXPECT_EQ(utf32ToUtf8(utf8ToUtf32(t)), t);
    int ink = 0;
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 20; ++y) ink += frame.pixel(x, y).red < 128;
    EXPECT_GT(ink, 10);
  }
}

// A lower view redrawn for a small dirty rectangle paints only inside it, on whole pixels: the
// view above keeps its colour everywhere else, at any zoom and for rectangles that end inside a
// pixel.
TEST_F(Draw, ARedrawnLowerViewLeavesTheViewAboveIntact) {
  auto* lower = add(
      [](CDrawContext* c, const CRect& r) {
        c->setFillColor(kRedCColor);
        c->drawRect(r, kDrawFilled);
      },
      CRect(0, 0, 60, 60));
  add(
      [](CDrawContext* c, const CRect& r) {
        c->setFillColor(kBlueCColor);
        c->drawRect(r, kDrawFilled);
      },
      CRect(40, 40, 100, 100));
  // At 1.5 the smaller dirty rectangle runs from 68.25 to 70.95 in pixels, so its edges fall
  // inside pixels at both zooms.
  for (double zoom : {1., 1.5}) {
    SCOPED_TRACE(zoom);
    frame->setZoom(zoom);
    // Paints everything at the new zoom first, so that the passes below redraw only the dirty
    // rectangle.
    frame->idle();
    for (CRect dirty : {CRect(0, 0, 50, 50), CRect(45.5, 45.5, 47.3, 47.3)}) {
      lower->invalidRect(dirty);
      frame->idle();
      // Walks the diagonal of the area where the views overlap: pixels 40 to 59 at zoom 1 and 60
      // to 89 at 1.5. The comparison is exact, so a trace of red blended in at a soft clip edge
      // fails it.
      for (int p = static_cast<int>(40 * zoom); p < static_cast<int>(60 * zoom); ++p) {
        EXPECT_EQ(frame.pixel(p, p), kBlueCColor) << p;
        // The same rows at x = 20, where only the lower view lies.
        EXPECT_EQ(frame.pixel(static_cast<int>(20 * zoom), p), kRedCColor) << p;
      }
    }
  }
}

}  // namespace
