// The slide-in container's positions per timer tick and applied idle, and the window's resize
// grip: its drag, a release off the grip, and the bounds of the size it asks for.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_resizer.h"
#include "ui/toolkit/vl_slidein.h"

using namespace VSTGUI;
using zd::test::ControlRecorder;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {

class Slider : public VLSlideInContainer {
 public:
  explicit Slider(const CRect& r) : VLSlideInContainer(r, 1, nullptr, nullptr) {}
  void createChildren() override { ++creates; }
  int creates = 0;
};

// One timer tick of the slide, then the editor's idle applying it; the left edge after it.
double step(ToolkitFrame& f, Slider* s) {
  f.tick(VLSlideInContainer::kSlidePeriodMs);
  s->applyPendingRect();
  return s->getViewSize().left;
}

}  // namespace

TEST(SlideIn, ComesInOneEighthPerAppliedTickAndStandsStillWithoutTheIdle) {
  ToolkitFrame f;
  auto* s = f.add(new Slider(CRect(0, 20, 80, 120)));
  // Attached: out by its width, then the first step in at once; the children built again.
  EXPECT_EQ(s->getViewSize(), CRect(-70, 20, 10, 120));
  EXPECT_EQ(s->getHomeRect(), CRect(0, 20, 80, 120));
  EXPECT_EQ(s->creates, 3);
  s->applyPendingRect();  // the step taken at once: nothing left to move

  // The timer ticks, but without the idle the panel stays and the same step is worked out.
  f.tick(VLSlideInContainer::kSlidePeriodMs);
  f.tick(VLSlideInContainer::kSlidePeriodMs);
  EXPECT_EQ(s->getViewSize().left, -70);
  EXPECT_EQ(s->getPendingRect(), CRect(-60, 20, 20, 120));
  s->applyPendingRect();
  EXPECT_EQ(s->getViewSize().left, -60);
  EXPECT_EQ(s->getDesignViewRect(), CRect(-60, 20, 20, 120));

  std::vector<double> lefts;
  for (int i = 0; i < 6; ++i) lefts.push_back(step(f, s));
  EXPECT_EQ(lefts, (std::vector<double>{-50, -40, -30, -20, -10, 0}));
  EXPECT_EQ(s->getDirection(), 1);
  f.tick(VLSlideInContainer::kSlidePeriodMs);  // home: the slide ends
  EXPECT_EQ(s->getDirection(), 0);
  EXPECT_FALSE(s->getSlideTimer()->isRunning());
}

TEST(SlideIn, WidthsThatAreNotWholeEighthsEndExactlyAtHome) {
  for (double width : {41.7, 29.7, 33.3}) {
    SCOPED_TRACE(width);
    ToolkitFrame f;
    auto* s = f.add(new Slider(CRect(0, 0, width, 50)));
    for (int i = 0; i < 12 && s->getDirection() != 0; ++i) {
      step(f, s);
      EXPECT_LE(s->getViewSize().left, 0.);
    }
    EXPECT_EQ(s->getViewSize(), CRect(0, 0, width, 50));
    EXPECT_EQ(s->getDirection(), 0);
  }
}

TEST(SlideIn, SlidesOutOnlyOnceInAndWaitsHalfASecondWhenDelayed) {
  ToolkitFrame f;
  auto* s = f.add(new Slider(CRect(0, 20, 80, 120)));
  step(f, s);
  s->slideOut(false);  // still partly out: nothing
  EXPECT_EQ(s->getDirection(), 1);
  while (s->getDirection() != 0) step(f, s);

  s->slideOut(true);
  EXPECT_EQ(s->getDirection(), -1);
  EXPECT_EQ(f.tick(VLSlideInContainer::kSlideOutDelayMs - 1), 0);
  EXPECT_EQ(f.tick(1), 1);
  s->applyPendingRect();
  EXPECT_EQ(s->getViewSize().left, -10);
  std::vector<double> lefts;
  while (s->getDirection() != 0) lefts.push_back(step(f, s));
  // Out until the right edge reaches the parent's left edge, then the timer stops.
  EXPECT_EQ(lefts, (std::vector<double>{-20, -30, -40, -50, -60, -70, -80, -80}));
  EXPECT_FALSE(s->getSlideTimer()->isRunning());

  // In again at the normal pace, and a container that never slid slides out at once.
  s->slideIn();
  EXPECT_EQ(s->getViewSize().left, -70);
  EXPECT_EQ(s->getSlideTimer()->getFireTime(), VLSlideInContainer::kSlidePeriodMs);
  auto fresh = makeOwned<Slider>(CRect(0, 0, 40, 40));
  fresh->slideOut(true);
  ASSERT_NE(fresh->getSlideTimer(), nullptr);
  EXPECT_EQ(fresh->getSlideTimer()->getFireTime(), VLSlideInContainer::kSlidePeriodMs);
}

TEST(SlideIn, AfterTheWindowGrowsItComesHomeToTheNewPlace) {
  // Rested in, then the window grows by half: home follows the grown rectangle, and a slide out
  // and in again ends there, not at the old size's home.
  ToolkitFrame f(500, 300);
  auto* s = f.add(new Slider(CRect(0, 20, 80, 120)));
  while (s->getDirection() != 0) step(f, s);
  f.drawAll();  // the design geometry, at the first size
  f.resize(750, 450);
  f.drawAll();  // views notice the new size when they draw
  EXPECT_EQ(s->getHomeRect(), CRect(0, 30, 120, 180));
  s->slideOut(false);
  while (s->getDirection() != 0) step(f, s);
  EXPECT_EQ(s->getViewSize().right, 0.);
  // Out of the window when the size changes again: home is where it rests inside.
  f.resize(500, 300);
  f.drawAll();
  EXPECT_EQ(s->getHomeRect(), CRect(0, 20, 80, 120));
  s->slideIn();
  while (s->getDirection() != 0) step(f, s);
  EXPECT_EQ(s->getViewSize(), CRect(0, 20, 80, 120));
}

//------------------------------------------------------------------------------------------------
namespace {

// What the editor gives the grip: a 500 x 300 design, a screen, and a window that follows.
class FakeResizeHost : public VLResizeHost {
 public:
  explicit FakeResizeHost(CFrame* f) : frame(f) {}
  CPoint designSize() const override { return CPoint(500, 300); }
  CPoint screenSize() const override { return screen; }
  void requestWindowSize(CCoord w, CCoord h) override {
    requests.push_back(CPoint(w, h));
    frame->setSize(w, h);
  }
  void setInResize(bool in) override { inResize.push_back(in); }
  void redrawAfterResize() override { ++redraws; }

  CFrame* frame;
  CPoint screen;
  std::vector<CPoint> requests;
  std::vector<bool> inResize;
  int redraws = 0;
};

struct GripRig {
  GripRig() {
    grip = f.add(new VLZDResize(CRect(0, 0, 500, 300), &listener, 9, 16, 1));
    grip->setResizeHost(&host);
    f.drawAll();
  }
  ToolkitFrame f{500, 300};
  MouseScript m{f.frame};
  ControlRecorder listener;
  FakeResizeHost host{f.frame};
  VLZDResize* grip;
};

}  // namespace

TEST(ResizeGrip, DragsTheWindowKeepingItsAspectFromTheCornerOnly) {
  GripRig r;
  // Outside the bottom-right 5 % the grip takes nothing.
  r.m.down(470, 290);
  r.m.up(470, 290);
  EXPECT_TRUE(r.host.inResize.empty());

  r.m.move(490, 295);
  EXPECT_TRUE(r.grip->isHovered());
  r.m.down(490, 295);
  r.m.move(490, 200, kLButton);  // straight up: no change
  EXPECT_TRUE(r.host.requests.empty());
  r.m.move(520, 240, kLButton);  // 30 right
  ASSERT_EQ(r.host.requests.size(), 1u);
  EXPECT_EQ(r.host.requests[0], CPoint(530, 318));
  EXPECT_EQ(r.listener.reports.size(), 2u);  // every drag step is reported
  r.m.up(520, 240);
  EXPECT_EQ(r.host.inResize, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.host.redraws, 1);
  // Drawn at the new size, the grip reports once more: its scaled unit is the new scale.
  r.f.idle();
  EXPECT_FLOAT_EQ(r.grip->getScaledUnit(), 530.f / 500.f);
  EXPECT_EQ(r.listener.reports.size(), 3u);
}

TEST(ResizeGrip, AReleaseOffTheGripEndsTheDrag) {
  GripRig r;
  r.m.move(490, 295);
  r.m.down(490, 295);
  r.m.move(700, 500, kLButton);  // far outside the grip (and the window)
  EXPECT_FALSE(r.grip->isHovered());
  r.m.up(700, 500);
  EXPECT_FALSE(r.grip->isDragging());
  EXPECT_EQ(r.host.inResize, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.host.redraws, 1);
  const auto asked = r.host.requests.size();
  r.m.move(720, 500);
  r.m.move(400, 100);
  EXPECT_EQ(r.host.requests.size(), asked);
}

TEST(ResizeGrip, SizeStaysBetweenHalfTheDesignAndTheScreen) {
  struct Case {
    double dx;
    CPoint screen;
    CPoint expected;
  } cases[] = {
      {-400, CPoint(), CPoint(250, 150)},            // half the design at least
      {-1e9, CPoint(), CPoint(250, 150)},            // however far
      {100, CPoint(1000, 700), CPoint(600, 360)},    // within the screen
      {2000, CPoint(1000, 700), CPoint(1000, 600)},  // the screen's width
      {2000, CPoint(3000, 900), CPoint(1500, 900)},  // the screen's height
      {1e9, CPoint(), CPoint(4000, 2400)},           // at most 8 times the design
      {2000, CPoint(100, 50), CPoint(250, 150)},     // a screen smaller than the least size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", screen " << c.screen.x);
    GripRig r;
    r.host.screen = c.screen;
    r.m.down(495, 295);
    r.m.move(495 + c.dx, 295, kLButton);
    ASSERT_EQ(r.host.requests.size(), 1u);
    EXPECT_EQ(r.host.requests[0], c.expected);
    r.m.up(495 + c.dx, 295);
  }
}

TEST(ResizeGrip, WithoutAHostTheGripSizesItsFrame) {
  ToolkitFrame f(500, 300);
  MouseScript m{f.frame};
  auto* grip = f.add(new VLResizer(CRect(0, 0, 500, 300), nullptr, 9, 16, 1));
  f.drawAll();
  m.down(495, 295);
  m.move(745, 295, kLButton);
  m.up(745, 295);
  EXPECT_EQ(f.frame->getViewSize(), CRect(0, 0, 750, 450));
  f.idle();
  EXPECT_FLOAT_EQ(grip->getScaledUnit(), 1.5f);
  EXPECT_EQ(grip->getMouseableArea(), CRect(712.5, 427.5, 750, 450));
}
