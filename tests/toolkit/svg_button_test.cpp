#include "ui/artwork/vl_svg_button.h"

#include <gtest/gtest.h>

#include "tests/support/button_rig.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"

using namespace VSTGUI;
using zd::test::centreOf;
using zd::test::near;
using zd::test::press;
using zd::test::ToolkitFrame;

namespace {

const CColor kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const CColor kBlack(0, 0, 0, 255);

// A drawing of two squares side by side, 2 : 1: "L" red on the left, "RIGHTSQR" green on the
// right (an id of the longest length).
// Built only when asked, like a catalogue drawing.
class TwoSquares : public VLPathContainer {
 public:
  void build(CDrawContext*) override {
    if (isBuilt()) return;
    auto square = [&](double left, const CColor& c, const char* id) {
      CGraphicsPath* p = new CGraphicsPath();
      p->addRect(CRect(left, 0, left + 10, 10));
      addElement(p, c, id, nullptr, nullptr);
    };
    square(0, kRed, "L");
    square(10, kGreen, "RIGHTSQR");
  }
};

// The button's rect is 100 x 50 at (10, 10): the artwork fills 80 x 40 in its centre, the left
// square around (40, 35), the right one around (80, 35).
class SvgButtonTest : public ::testing::Test {
 protected:
  VLSVG_Button* button(const CColor& tint = kNoColor) {
    return f.add(new VLSVG_Button(CRect(10, 10, 110, 60), nullptr, 1, &art, tint, 1.f, nullptr,
                                  nullptr, nullptr, nullptr, 1.f));
  }
  CColor left() { return f.pixel(40, 35); }
  CColor right() { return f.pixel(80, 35); }

  ToolkitFrame f;
  TwoSquares art;
};

TEST_F(SvgButtonTest, AnArtworkNotBuiltYetPaintsTheBackgroundAndAsksAgainUntilBuilt) {
  VLSVG_Button* b = button();
  b->setFillColor(CColor(0, 0, 200, 255));
  f.idle();
  EXPECT_TRUE(near(f.pixel(15, 15), CColor(0, 0, 100, 255), 2)) << "the fill at half strength";
  EXPECT_TRUE(near(left(), CColor(0, 0, 100, 255), 2)) << "no artwork yet";
  EXPECT_TRUE(b->isDirty()) << "painted again at the next idle";
  EXPECT_TRUE(art.wasRequested());
  art.ensureBuilt(nullptr, true);  // what the catalogue does next
  f.idle();
  EXPECT_EQ(left(), kRed);
  EXPECT_EQ(right(), kGreen);
  EXPECT_FALSE(b->isDirty());
}

TEST_F(SvgButtonTest, TheHoverColourWinsAndFadesWhenDimmed) {
  art.build(nullptr);
  VLSVG_Button* b = button(kRed);
  b->setTintMode(kTintFlat);
  b->setArtworkHoverColor(kBlue);
  f.drawAll();
  EXPECT_EQ(left(), kBlue);
  EXPECT_EQ(right(), kBlue);
  b->setDimmed(true);
  f.drawAll();
  EXPECT_TRUE(near(left(), CColor(0, 0, 153, 255), 2)) << "fade 0.8: alpha x 0.6";
}

TEST_F(SvgButtonTest, OnAndOffColoursAndTheTileTag) {
  art.build(nullptr);
  VLSVG_Button* b = button();
  b->setTintMode(kTintFlat);
  b->setOnOffColors(kGreen, kRed);
  f.drawAll();
  EXPECT_EQ(right(), kRed);
  b->setValue(1.f);
  f.drawAll();
  EXPECT_EQ(right(), kGreen);
  // Without colours and with a tile tag only the tagged shapes, in their own colours.
  VLSVG_Button* tile = f.add(new VLSVG_Button(CRect(10, 100, 110, 150), nullptr, 2, &art, kNoColor,
                                              1.f, nullptr, nullptr, nullptr, nullptr, 1.f));
  tile->setTileTag("RIGHTSQR");
  f.drawAll();
  EXPECT_EQ(f.pixel(40, 125), kBlack);
  EXPECT_EQ(f.pixel(80, 125), kGreen);
}

TEST_F(SvgButtonTest, APressGrowsTheArtworkWithThePulse) {
  art.build(nullptr);
  VLSVG_Button* b = button();
  b->setMomentary(true);
  f.drawAll();
  EXPECT_EQ(f.pixel(19, 35), kBlack);  // left of the artwork at rest
  press(b, centreOf(b));
  for (int i = 0; i < 4; ++i) f.tick(VLButton::kPressPulsePeriodMs);
  f.idle();
  EXPECT_EQ(b->pulseLevel, 1.f);
  // Hovered and grown by a twentieth: the left edge moves out from 20 to 17.5.
  EXPECT_EQ(f.pixel(19, 35), kRed);
}

TEST_F(SvgButtonTest, TheOptionCheckBoxDrawsItsIconWhiteWhileFlashingGreenWhenOnGreyWhenOff) {
  auto* box = f.add(new VLSVG_OptionCheckBox(CRect(10, 10, 210, 50), nullptr, 3, "Notes", &art, 1.f,
                                             nullptr, nullptr, nullptr, nullptr, 1.f));
  f.drawAll();
  // The icon is built at once: 80 x 40 at the left, drawn at 0.8 of it.
  EXPECT_TRUE(art.isReady());
  const CColor off = f.pixel(50, 30);
  EXPECT_EQ(off, kGreyCColor);
  EXPECT_EQ(box->indent, 81) << "the caption starts after the icon";
  press(box, centreOf(box));
  f.drawAll();  // starts the flash
  f.tick(10);
  f.tick(10);
  f.drawAll();
  EXPECT_GT(box->getFlash().level, 0.f);
  EXPECT_EQ(f.pixel(50, 30), kWhiteCColor);
  for (int i = 0; i < 20; ++i) {
    f.tick(10);
    f.idle();
  }
  EXPECT_EQ(box->getFlash().level, 0.f);
  EXPECT_EQ(f.pixel(50, 30), kGreenCColor);
}

TEST_F(SvgButtonTest, AViewIsPaintedAgainOnlyWhileItsDrawingIsNotBuilt) {
  auto* whole = f.add(new VLSVG_View(CRect(10, 10, 110, 60), 1.f, &art));
  whole->setBackgroundColor(CColor(30, 30, 30, 255));
  f.idle();
  EXPECT_EQ(left(), CColor(30, 30, 30, 255));
  EXPECT_TRUE(whole->isDirty());
  art.ensureBuilt(nullptr, true);
  f.idle();
  EXPECT_EQ(left(), kRed);
  EXPECT_FALSE(whole->isDirty());
  // One element of the drawing, tinted; clean after its paint once the drawing is built.
  auto* tileView = f.add(new VLSVG_View(CRect(10, 100, 110, 150), 1.f, &art));
  tileView->setElementId("L");
  tileView->setTintColor(kBlue);
  f.idle();
  EXPECT_FALSE(tileView->isDirty());
  EXPECT_EQ(f.pixel(40, 125), kBlue);
  EXPECT_EQ(f.pixel(80, 125), kBlack);
  EXPECT_FALSE(f.idle()) << "nothing left to paint";
}

}  // namespace
