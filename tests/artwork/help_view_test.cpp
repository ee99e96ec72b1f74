#include "ui/artwork/help_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/open.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_pictures.h"

using namespace VSTGUI;

namespace {

std::vector<std::vector<std::string>> opened;
bool recordOpen(const std::vector<std::string>& argv) {
  opened.push_back(argv);
  return true;
}

// A frame of 800 x 600 with the catalogue, the help pop-up (90 x 30) and a control with help.
struct HelpFixture : ::testing::Test {
  HelpFixture()
      : frame(new CFrame(CRect(0, 0, 800, 600), nullptr)),
        catalogue(new SVGPathView(CRect(0, 0, 1, 1))),
        popup(new VL_Help_View(CRect(0, 0, 90, 30), nullptr, 0, 1.f, catalogue)),
        control(new VLControl(CRect(10, 10, 60, 30), nullptr, 1, 1.f)) {
    opened.clear();
    zd::os::setOpener(recordOpen);
    catalogue->buildAll();
    frame->addView(catalogue);
    VLExt::registerHelpView(frame, popup);
    frame->addView(popup);
    frame->addView(control);
    popup->setShown(false);
    popup->setManualLinkPrefix("https://example.org/manual.pdf#page=");
  }
  ~HelpFixture() override {
    zd::os::setOpener(nullptr);
    frame->forget();
  }
  // One paint of the whole frame.
  void paint() { frame->drawAll(); }
  // Advances the clock and fires what is due, then paints.
  void tick(int64_t ms) {
    clock.advance(ms);
    TimerPump::fireDue();
    paint();
  }
  void click(CPoint p) {
    CButtonState left(kLButton);
    popup->onMouseDown(p, left);
  }

  zd::test::ManualClock clock;
  CFrame* frame;
  SVGPathView* catalogue;
  VL_Help_View* popup;
  VLControl* control;
};

TEST_F(HelpFixture, TwoIconsPlacedByTheClickAndOpeningTheManual) {
  control->helpPage = 17;
  control->setHelpLink("abc123");
  popup->toggleFor(control, CPoint(400, 300));
  EXPECT_TRUE(popup->isShown());
  EXPECT_TRUE(popup->isPlacementPending());
  EXPECT_EQ(popup->getIconCount(), 2);
  paint();  // the placement pass draws nothing
  EXPECT_FALSE(popup->isPlacementPending());
  EXPECT_EQ(popup->getViewSize(), CRect(355, 270, 445, 300));
  EXPECT_TRUE(popup->takePlacedFlag());
  EXPECT_FALSE(popup->takePlacedFlag());
  paint();
  // The body covers two thirds; the right third does not take the mouse.
  EXPECT_LT(popup->getMouseableArea().right, 355 + 60 + 1);
  click(CPoint(360, 280));  // manual icon: left third
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            (std::vector<std::string>{"xdg-open", "https://example.org/manual.pdf#page=17"}));
  EXPECT_EQ(popup->getLastAction(), 0);
  EXPECT_EQ(popup->getTarget(), nullptr);
  EXPECT_FALSE(popup->isShown());
}

TEST_F(HelpFixture, VideoIconOpensTheVideo) {
  control->helpPage = 17;
  control->setHelpLink("abc123?t=42");
  popup->toggleFor(control, CPoint(400, 300));
  paint();
  click(CPoint(355 + 45, 280));  // middle third
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0][1], "https://youtu.be/abc123?t=42&rel=0");
  EXPECT_EQ(popup->getLastAction(), 1);
}

TEST_F(HelpFixture, OnlyALinkGivesOneIconOnTheLeftWithoutShift) {
  control->setHelpLink("abc123");
  popup->toggleFor(control, CPoint(400, 300));
  EXPECT_EQ(popup->getIconCount(), 1);
  paint();
  EXPECT_EQ(popup->getViewSize(), CRect(355, 270, 445, 300));
  click(CPoint(360, 280));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0][1], "https://youtu.be/abc123?rel=0");
}

TEST_F(HelpFixture, OnlyAPageShiftsRightAndTheRestOfTheStripOpensNothing) {
  control->helpPage = 3;
  popup->toggleFor(control, CPoint(400, 300));
  paint();
  EXPECT_EQ(popup->getViewSize(), CRect(377.5, 270, 467.5, 300));
  click(CPoint(377.5 + 45, 280));  // middle third: no video
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(popup->getTarget(), nullptr);  // any click closes it
}

TEST_F(HelpFixture, KeptInsideTheFrame) {
  control->helpPage = 3;
  control->setHelpLink("x");
  popup->toggleFor(control, CPoint(795, 598));
  paint();
  EXPECT_EQ(popup->getViewSize(), CRect(710, 568, 800, 598));
}

TEST_F(HelpFixture, SameControlClosesAnotherRetargets) {
  control->helpPage = 3;
  popup->toggleFor(control, CPoint(400, 300));
  popup->toggleFor(control, CPoint(400, 300));
  EXPECT_EQ(popup->getTarget(), nullptr);
  EXPECT_FALSE(popup->isShown());
  VLControl* other = new VLControl(CRect(100, 10, 150, 30), nullptr, 2, 1.f);
  frame->addView(other);
  other->setHelpLink("y");
  popup->toggleFor(control, CPoint(400, 300));
  popup->toggleFor(other, CPoint(100, 100));
  EXPECT_EQ(popup->getTarget(), other);
  EXPECT_EQ(popup->getIconCount(), 1);
}

TEST_F(HelpFixture, FadesAfterOneAndAHalfSecondsAndHidesAtTheSixthStep) {
  control->helpPage = 3;
  popup->toggleFor(control, CPoint(400, 300));
  paint();  // placement
  paint();  // the countdown starts
  tick(1499);
  EXPECT_FLOAT_EQ(popup->getAlphaValue(), 1.f);
  tick(1);  // 1500 ms: first step
  EXPECT_NEAR(popup->getAlphaValue(), 0.8f, 1e-6);
  for (float expected : {0.6f, 0.4f, 0.2f}) {
    tick(120);
    EXPECT_NEAR(popup->getAlphaValue(), expected, 1e-6);
  }
  tick(120);  // fifth step: all but gone
  EXPECT_TRUE(popup->isShown());
  tick(120);  // sixth step: hidden
  EXPECT_FALSE(popup->isShown());
  EXPECT_EQ(popup->getTarget(), nullptr);
  EXPECT_FLOAT_EQ(popup->getAlphaValue(), 1.f);
}

TEST_F(HelpFixture, MouseOverHoldsTheFadeAndLeavingRestartsIt) {
  control->helpPage = 3;
  popup->toggleFor(control, CPoint(400, 300));
  paint();
  paint();
  tick(1500);
  tick(120);
  EXPECT_NEAR(popup->getAlphaValue(), 0.6f, 1e-6);
  CPoint inside(380, 280);
  CButtonState none;
  popup->onMouseMoved(inside, none);
  EXPECT_FLOAT_EQ(popup->getAlphaValue(), 1.f);
  tick(5000);
  EXPECT_FLOAT_EQ(popup->getAlphaValue(), 1.f);  // held
  popup->onMouseExited(inside, none);
  paint();  // the countdown restarts
  tick(1499);
  EXPECT_FLOAT_EQ(popup->getAlphaValue(), 1.f);
  tick(1);
  EXPECT_NEAR(popup->getAlphaValue(), 0.8f, 1e-6);
}

TEST_F(HelpFixture, ADestroyedTargetIsForgotten) {
  control->helpPage = 3;
  popup->toggleFor(control, CPoint(400, 300));
  popup->forgetTarget(control);
  EXPECT_EQ(popup->getTarget(), nullptr);
  EXPECT_FALSE(popup->isShown());
  click(CPoint(380, 280));
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpFixture, AControlRemovedFromTheFrameIsNeverReached) {
  VLControl* other = new VLControl(CRect(100, 10, 150, 30), nullptr, 2, 1.f);
  frame->addView(other);
  other->helpPage = 4;
  popup->toggleFor(other, CPoint(400, 300));
  paint();
  frame->removeView(other);  // destroyed with its last reference
  paint();
  EXPECT_EQ(popup->getTarget(), nullptr);
  EXPECT_FALSE(popup->isShown());
  click(CPoint(380, 280));
  EXPECT_TRUE(opened.empty());
}

// A control destroyed while the pop-up points at it clears the link itself: the pop-up's paint,
// fade and click never reach it, also when the control was attached before the pop-up was
// registered with the frame.
TEST_F(HelpFixture, AControlDestroyedWhileShownClearsTheLinkAtOnce) {
  for (bool attachedFirst : {false, true}) {
    VLControl* other = new VLControl(CRect(100, 10, 150, 30), nullptr, 2, 1.f);
    if (attachedFirst) VLExt::registerHelpView(frame, nullptr);
    frame->addView(other);
    VLExt::registerHelpView(frame, popup);
    other->helpPage = 4;
    popup->toggleFor(other, CPoint(400, 300));
    paint();
    frame->removeView(other);  // destroyed with its last reference
    EXPECT_EQ(popup->getTarget(), nullptr) << attachedFirst;
    EXPECT_FALSE(popup->isShown()) << attachedFirst;
    paint();
    tick(1500);
    click(CPoint(380, 280));
    EXPECT_TRUE(opened.empty());
  }
}

// The pop-up destroyed first: the frame no longer publishes it, and the views that took it are
// destroyed later without reaching it.
TEST_F(HelpFixture, APopupDestroyedFirstLeavesNoLinkBehind) {
  control->helpPage = 3;
  ASSERT_EQ(control->getHelpView(), popup);
  popup->toggleFor(control, CPoint(400, 300));
  paint();
  frame->removeView(popup);
  EXPECT_EQ(VLExt::helpViewOf(frame), nullptr);
  EXPECT_EQ(control->getHelpView(), nullptr);
  frame->removeView(control);
  paint();
}

TEST_F(HelpFixture, DrawsItsIcons) {
  control->helpPage = 3;
  control->setHelpLink("abc");
  popup->toggleFor(control, CPoint(400, 300));
  paint();
  paint();
  const std::string file = zd::test::picturePath("help_popup.png");
  ASSERT_TRUE(frame->renderToPNG(file));
  // The manual icon's red band and the video icon's red body are painted inside the pop-up.
  cairo_surface_t* s = frame->getBackBuffer();
  ASSERT_NE(s, nullptr);
  CBitmap bitmap(cairo_surface_reference(s));
  int red = 0;
  for (int y = 272; y < 298; ++y) {
    for (int x = 357; x < 415; ++x) {
      const CColor c = bitmap.getPixel(x, y);
      red += c.red > 150 && c.green < 80;
    }
  }
  EXPECT_GT(red, 20);
}

}  // namespace
