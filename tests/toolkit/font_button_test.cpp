/*
 * Checks how the toolkit's buttons and edge-drawing helpers paint, mostly by reading single
 * pixels. The button tests put a view into a ToolkitFrame, change its state, repaint through
 * idle() or drawAll() and then probe; a probe before the repaint would read the old picture. The
 * drawing tools need no view, so their tests paint through paintOffscreen() into a bitmap of 40 by
 * 40. Probe points lie away from captions, rounded corners and colour seams, where blending would
 * blur the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/button_rig.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_new_text_button.h"

using namespace VSTGUI;
using zd::test::brightestRed;
using zd::test::near;
using zd::test::ToolkitFrame;

namespace {

// Counts how often the face is painted.
class CountingTextButton : public VLNewTextButton {
 public:
  using VLNewTextButton::VLNewTextButton;
  // Calls the base class after counting, so the button looks as usual. With the cache on, the
  // count tells a newly painted face from a copied bitmap.
  void drawFace(CDrawContext* context, const CRect& rect) override {
    ++faces;
    VLNewTextButton::drawFace(context, rect);
  }
  int faces = 0;
};

// Runs the painter between beginDraw() and endDraw() and takes the bitmap only afterwards, when
// the drawing is complete. The shared pointer keeps the bitmap alive once the local context is
// gone. Pixels that the painter leaves alone have alpha 0, which the tests use to find untouched
// areas.
SharedPointer<CBitmap> paintOffscreen(const std::function<void(CDrawContext*)>& paint) {
  auto offscreen = COffscreenContext::create(nullptr, 40, 40);
  offscreen->beginDraw();
  offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  paint(offscreen);
  offscreen->endDraw();
  return offscreen->getBitmap();
}

}  // namespace

TEST(NewTextButton, WithoutAnOffColourAnIdleButtonPaintsOnlyItsCaption) {
  ToolkitFrame f;
  auto* b =
      f.add(new VLNewTextButton(CRect(10, 10, 110, 40), nullptr, 1, "Send", 1.f, nullptr, 12));
  f.drawAll();
  // (14, 14) is 4 pixels inside the button's corner, far from the centred caption; black there is
  // the frame showing through.
  EXPECT_EQ(f.pixel(14, 14), CColor(0, 0, 0, 255)) << "no face";
  EXPECT_GT(brightestRed(f, CRect(10, 10, 110, 40)), 200) << "the caption";
  b->setOffColor(CColor(0, 0, 200, 255));
  f.idle();
  EXPECT_GT(f.pixel(14, 14).blue, 150);
}

TEST(NewTextButton, EqualColoursShowTheHoverColourAtTheGlowAlphaWhenOn) {
  // On, the hover colour at the glow alpha lies over the face: on always shows apart from off,
  // also when the glow alone would be fainter than the face.
  ToolkitFrame f;
  auto* b = f.add(new VLNewTextButton(CRect(10, 10, 110, 40), nullptr, 1, "", 1.f, nullptr, 12));
  b->setOnOffColors(CColor(200, 0, 0, 255), CColor(200, 0, 0, 255));
  b->setLatching(true);
  b->setGlowWhenOn(false);  // only the face, no glow beneath it
  f.drawAll();
  EXPECT_TRUE(near(f.pixel(14, 14), CColor(200, 0, 0, 255)));
  b->setValue(1.f);
  f.idle();
  // 200 + 55 * 0.1 = 205.5 for red and 255 * 0.1 = 25.5 for the other channels, rounded to 206 and
  // 26.
  EXPECT_TRUE(near(f.pixel(14, 14), CColor(206, 26, 26, 255), 2));  // white at 0.1 over red
  // A faint face (the monitor's "Scroll": white at 0.2) shows brighter on than off.
  b->setOnOffColors(CColor(255, 255, 255, 51), CColor(255, 255, 255, 51));
  b->setValue(0.f);
  f.drawAll();
  const int off = f.pixel(14, 14).red;
  b->setValue(1.f);
  f.drawAll();
  // Over the black frame the face alone reads 51. White at 0.1 above it adds (255 - 51) * 0.1,
  // about 20, so a margin of 15 still tells the states apart.
  EXPECT_GT(f.pixel(14, 14).red, off + 15);
}

TEST(NewTextButton, ALongCaptionIsCutAt127Characters) {
  const std::string text(200, 'x');
  auto b =
      owned(new VLNewTextButton(CRect(0, 0, 10, 10), nullptr, 1, text.c_str(), 1.f, nullptr, 12));
  // The limit holds for the painted caption only; the title below keeps all 200 characters.
  EXPECT_EQ(std::string(b->getCaption()), std::string(127, 'x'));
  EXPECT_STREQ(b->title, text.substr(0, 200).c_str()) << "the caption is the tip title";
}

TEST(NewTextButton, TheCachedFaceIsPaintedOnceAndAgainAfterAChange) {
  ToolkitFrame f;
  auto* b =
      f.add(new CountingTextButton(CRect(10, 10, 110, 40), nullptr, 1, "Send", 1.f, nullptr, 12));
  b->setOnOffColors(CColor(0, 200, 0, 255), CColor(0, 0, 200, 255));
  b->setCacheOn(true);
  f.drawAll();
  f.drawAll();
  EXPECT_EQ(b->faces, 1) << "the second repaint copies the bitmap";
  EXPECT_GT(f.pixel(14, 14).blue, 150);
  // A new value makes the cached bitmap stale: one more face, in the on colour.
  b->setValue(1.f);
  f.idle();
  EXPECT_EQ(b->faces, 2);
  EXPECT_GT(f.pixel(14, 14).green, 150) << "the cache never shows the old state";
  CPoint p(60, 25);
  // Hovering changes the look as well, so it must also cost exactly one new face. The handler is
  // called directly, without a real pointer.
  b->onMouseEntered(p, CButtonState());
  f.idle();
  EXPECT_EQ(b->faces, 3);
}

TEST(BeautyButton, CaptionStrengthFollowsStateAndDisabledBodiesDoNotLightUp) {
  ToolkitFrame f;
  auto* b = f.add(new VLBeautyButton(CRect(10, 10, 210, 70), nullptr, 1, "HH", 1.f, 40));
  // Repaints, then takes the brightest red in the middle of the button, which stands for a fully
  // covered stroke of the caption and not for its soft edges.
  auto caption = [&] {
    f.drawAll();
    return brightestRed(f, CRect(60, 25, 160, 60));
  };
  const int enabledOff = caption();
  b->setEnabled(false);
  const int disabledOff = caption();
  b->setValue(1.f);
  const int disabledOn = caption();
  // White over the body (63 off, 127 on) at 0.3 + 0.5 active (+ 0.2 when on).
  EXPECT_NEAR(enabledOff, 63 + 192 * 0.8, 12);
  EXPECT_NEAR(disabledOff, 63 + 192 * 0.3, 12);
  EXPECT_NEAR(disabledOn, 127 + 128 * 0.5, 12);
  // Hover brightens an enabled body that is off, not a disabled one.
  b->setValue(0.f);
  b->setHovered(true);
  EXPECT_EQ(b->bodyColour(), b->offColor);
  b->setEnabled(true);
  // Set again after enabling, so the check does not rest on what became of the hover set while
  // disabled.
  b->setHovered(true);
  EXPECT_EQ(b->bodyColour(), VLDrawTools::blendColors(b->offColor, b->onColor, 0.3));
}

TEST(DrawTools, BevelFrameIsDarkUpperLeftAndLightLowerRight) {
  const CColor dark(200, 0, 0, 255), light(0, 0, 200, 255);
  auto bitmap = paintOffscreen([&](CDrawContext* c) {
    VLDrawTools::drawBevelFrame(c, CRect(0, 0, 40, 40), dark, light, 8, 3);
  });
  // The bands are 3 wide, so 1 and 38 fall inside them, and 12 and 28 stay clear of the corners of
  // radius 8.
  EXPECT_TRUE(near(bitmap->getPixel(12, 1), dark, 8));    // top band
  EXPECT_TRUE(near(bitmap->getPixel(1, 20), dark, 8));    // left strip
  EXPECT_TRUE(near(bitmap->getPixel(28, 38), light, 8));  // bottom band
  EXPECT_TRUE(near(bitmap->getPixel(38, 20), light, 8));  // right strip
  EXPECT_EQ(bitmap->getPixel(20, 20).alpha, 0) << "the inside stays clear";
  // Square corners: bands as high as the frame is wide.
  auto square = paintOffscreen([&](CDrawContext* c) {
    VLDrawTools::drawBevelFrame(c, CRect(0, 0, 40, 40), dark, light, 0, 3);
  });
  EXPECT_TRUE(near(square->getPixel(10, 1), dark, 8));
  EXPECT_TRUE(near(square->getPixel(30, 38), light, 8));
  EXPECT_EQ(square->getPixel(20, 20).alpha, 0);
}

// Strokes both paths in different colours. With a line width of 2 the probes at 1 and 38 are fully
// covered, so the colours must match exactly. owned() takes over the reference that each path
// function returns.
TEST(DrawTools, EdgePathsSplitTheOutlineAtTheTopRightAndBottomLeftCorners) {
  auto bitmap = paintOffscreen([&](CDrawContext* c) {
    c->setLineWidth(2);
    auto upper = owned(VLDrawTools::upperLeftEdgePath(c, 0, 0, 40, 40, 4, 2));
    auto lower = owned(VLDrawTools::lowerRightEdgePath(c, 0, 0, 40, 40, 4, 2));
    c->setFrameColor(CColor(255, 0, 0, 255));
    c->drawGraphicsPath(upper, CDrawContext::kPathStroked);
    c->setFrameColor(CColor(0, 0, 255, 255));
    c->drawGraphicsPath(lower, CDrawContext::kPathStroked);
  });
  EXPECT_EQ(bitmap->getPixel(20, 1), CColor(255, 0, 0, 255));
  EXPECT_EQ(bitmap->getPixel(1, 20), CColor(255, 0, 0, 255));
  EXPECT_EQ(bitmap->getPixel(20, 38), CColor(0, 0, 255, 255));
  EXPECT_EQ(bitmap->getPixel(38, 20), CColor(0, 0, 255, 255));
  // Without a context there is no path to build: the result is null, and the caller must expect
  // it.
  EXPECT_EQ(VLDrawTools::upperLeftEdgePath(nullptr, 0, 0, 1, 1, 1, 1), nullptr);
}
