// The seam to a native window: a recording platform frame stands in for the window layer.
#include <gtest/gtest.h>

#include "tests/support/gui_frame_fixture.h"
#include "tests/support/manual_clock.h"

using namespace VSTGUI;

namespace {

// Puts a recording window behind the frame and checks the traffic both ways. What the frame
// reports outwards (redrawn rectangles, sizes, cursor shapes, closing) lands in vectors and a
// counter, and what a window would report inwards is fed in through the platformOn... calls. The
// fixture registers the factory before a test's body runs, so open() creates the recorder, which
// leaves its address in a static pointer for the test to pick up. The timer test at the end needs
// no window: it steps a manual clock and follows a tick through the dirty mark to the painted
// pixels.
struct FakeWindow : IPlatformFrame {
  // Set by the constructor and never cleared, so read it only after an open() in the same test.
  static inline FakeWindow* last = nullptr;
  std::vector<CRect> invalidated;
  std::vector<CRect> sizes;
  std::vector<CCursorType> cursors;
  // Static, so it can be read after close() without touching the window object. It runs on from
  // test to test, so a test that reads it sets it to 0 first.
  static inline int closedCount = 0;
  FakeWindow() { last = this; }
  void invalidRect(const CRect& r) override { invalidated.push_back(r); }
  bool setSize(const CRect& r) override {
    sizes.push_back(r);
    return true;
  }
  bool setMouseCursor(CCursorType t) override {
    cursors.push_back(t);
    return true;
  }
  int32 getDoubleClickTimeMs() const override { return 50; }
  void close() override { ++closedCount; }
};

// Ignores the parent handle and the type, which is why the tests can open with nullptr or a
// made-up number.
IPlatformFrame* makeFake(CFrame*, void*, PlatformType) { return new FakeWindow; }

class Platform : public ::testing::Test {
 protected:
  Platform() { CFrame::setPlatformFrameFactory(&makeFake); }
  // The factory is a static setting: left in place, it would give frames of later tests outside
  // this fixture a recording window too.
  ~Platform() override { CFrame::setPlatformFrameFactory(nullptr); }
};

TEST_F(Platform, WithoutAPlatformLayerOpenFailsAndTheFrameStillDraws) {
  // Undoes what the fixture's constructor has just set.
  CFrame::setPlatformFrameFactory(nullptr);
  zd::test::OffscreenFrame frame(50, 50);
  EXPECT_FALSE(frame->open(nullptr));
  frame->setBackgroundColor(kRedCColor);
  EXPECT_TRUE(frame->idle());
  EXPECT_EQ(frame.pixel(10, 10), kRedCColor);
}

TEST_F(Platform, WindowIsToldOfRedrawnRectanglesSizesAndCursor) {
  zd::test::OffscreenFrame frame(100, 80);
  ASSERT_TRUE(frame->open(reinterpret_cast<void*>(0x1234), kX11EmbedWindowID));
  FakeWindow* w = FakeWindow::last;
  frame->idle();
  ASSERT_EQ(w->invalidated.size(), 1u);
  EXPECT_EQ(w->invalidated[0], CRect(0, 0, 100, 80));
  auto* v = new CView(CRect(10, 10, 20, 20));
  frame->addView(v);
  frame->setZoom(2);
  ASSERT_EQ(w->sizes.size(), 1u);
  EXPECT_EQ(w->sizes[0], CRect(0, 0, 200, 160));
  // Paints whatever adding the view and zooming left to redraw. With the records cleared after it,
  // the next rectangle can only come from setDirty().
  frame->idle();
  w->invalidated.clear();
  v->setDirty();
  frame->idle();
  ASSERT_EQ(w->invalidated.size(), 1u);
  EXPECT_EQ(w->invalidated[0], CRect(20, 20, 40, 40));  // window pixels
  // A resize that comes from the window is not echoed back to it.
  frame->platformOnSizeChanged(300, 240);
  EXPECT_EQ(w->sizes.size(), 1u);
  // The window's size is taken as it is, not multiplied or divided by the zoom of 2.
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 240));
  frame->setCursor(kCursorHand);
  // Setting the same cursor again must not reach the window, so one entry is expected.
  frame->setCursor(kCursorHand);
  EXPECT_EQ(w->cursors, (std::vector<CCursorType>{kCursorHand}));
}

TEST_F(Platform, DoubleClickIntervalComesFromTheWindow) {
  zd::test::ManualClock clock;
  zd::test::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame->open(nullptr));
  std::vector<std::string> log;
  auto* v = new zd::test::RecordingView(CRect(0, 0, 100, 100), "v", &log);
  frame->addView(v);
  frame->platformOnMouseDown(CPoint(5, 5), kLButton);
  frame->platformOnMouseUp(CPoint(5, 5), kLButton);
  clock.advance(60);  // longer than this window's 50 ms
  frame->platformOnMouseDown(CPoint(5, 5), kLButton);
  EXPECT_FALSE(v->lastButtons.isDoubleClick());
  frame->platformOnMouseUp(CPoint(5, 5), kLButton);
  // Counted from the second press, 40 ms is within the window's 50. Counted from the first it
  // would be 100 ms and no double-click.
  clock.advance(40);
  frame->platformOnMouseDown(CPoint(5, 5), kLButton);
  EXPECT_TRUE(v->lastButtons.isDoubleClick());
}

// Presses the window system stamped are timed by their stamps, not by when the frame gets to
// them (a busy program handles a quick double click late, or two slow clicks at once).
TEST_F(Platform, StampedPressesAreTimedByTheirStamps) {
  struct Case {
    const char* name;
    uint32_t firstStamp, secondStamp;
    int handledApartMs;
    bool doubleClick;
  };
  // By the stamps the presses are 40, 700 and 32 ms apart. The last is 0x10 - 0xFFFFFFF0 = 0x20 in
  // unsigned 32-bit arithmetic; a wider or signed difference would miss it. In the first two rows
  // the clock says the opposite of the stamps.
  const Case cases[] = {
      {"made close, handled apart", 1000, 1040, 700, true},
      {"made apart, handled together", 1000, 1700, 0, false},
      {"across the stamps' wrap", 0xFFFFFFF0u, 0x10u, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zd::test::ManualClock clock;
    zd::test::OffscreenFrame frame(100, 100);
    ASSERT_TRUE(frame->open(nullptr));
    std::vector<std::string> log;
    auto* v = new zd::test::RecordingView(CRect(0, 0, 100, 100), "v", &log);
    frame->addView(v);
    frame->platformOnMouseDown(CPoint(5, 5), kLButton, c.firstStamp);
    frame->platformOnMouseUp(CPoint(5, 5), kLButton);
    clock.advance(c.handledApartMs);
    frame->platformOnMouseDown(CPoint(5, 5), kLButton, c.secondStamp);
    EXPECT_EQ(v->lastButtons.isDoubleClick(), c.doubleClick);
    frame->platformOnMouseUp(CPoint(5, 5), kLButton);
  }
}

TEST_F(Platform, ViewMayRemoveItselfAfterItsOwnEvent) {
  zd::test::OffscreenFrame frame(100, 100);
  struct Closer : CView {
    using CView::CView;
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
      // Removing the view right here could destroy it while its own method is still running, so
      // the removal is queued until the event is done.
      getFrame()->doAfterEventProcessing([this, f = getFrame()] { f->removeView(this); });
      EXPECT_EQ(getFrame()->getNbViews(), 1u);  // still there while the event runs
      return kMouseEventHandled;
    }
  };
  frame->addView(new Closer(CRect(0, 0, 50, 50)));
  frame->platformOnMouseDown(CPoint(10, 10), kLButton);
  EXPECT_EQ(frame->getNbViews(), 0u);
  // The release arrives when the view that took the press is gone; the frame must no longer reach
  // for it.
  frame->platformOnMouseUp(CPoint(10, 10), kLButton);
}

TEST_F(Platform, CloseClosesTheWindowAndReleasesTheViews) {
  auto* frame = new CFrame(CRect(0, 0, 10, 10), nullptr);
  ASSERT_TRUE(frame->open(nullptr));
  auto* view = new CView(CRect(0, 0, 5, 5));
  // A second reference keeps the view alive through close(), so its count and attachment can still
  // be read. The forget() at the end gives it back.
  view->remember();
  frame->addView(view);
  FakeWindow::closedCount = 0;
  frame->close();
  EXPECT_EQ(FakeWindow::closedCount, 1);
  EXPECT_EQ(view->getNbReference(), 1);
  EXPECT_FALSE(view->isAttached());
  view->forget();
}

}  // namespace

namespace {

// A view that animates through its own timer: a tick changes a level and marks the view dirty;
// painting reads the level.
TEST(GuiRunLoop, TimerTicksRedrawTheViewThroughIdle) {
  zd::test::ManualClock clock;
  zd::test::OffscreenFrame frame(40, 40);
  struct Blinker : CView {
    SharedPointer<CVSTGUITimer> timer = makeOwned<CVSTGUITimer>(this, 100, true);
    int level = 0, draws = 0;
    explicit Blinker(const CRect& r) : CView(r) {}
    // The timer reports to this view, so it must not tick once the view is gone.
    ~Blinker() override { timer->stop(); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
      if (sender == timer.get() && message == CVSTGUITimer::kMsgTimer) {
        level = 1 - level;
        // Only marks the view; draw() runs at the next idle(), which is why the test counts draws
        // and not ticks.
        setDirty();
        return kMessageNotified;
      }
      return kMessageUnknown;
    }
    void draw(CDrawContext* c) override {
      ++draws;
      c->setFillColor(level ? kBlackCColor : kWhiteCColor);
      c->drawRect(getViewSize(), kDrawFilled);
    }
  };
  auto* b = new Blinker(CRect(0, 0, 40, 40));
  frame->addView(b);
  frame->idle();
  EXPECT_EQ(b->draws, 1);
  // 90 ms is short of the 100 ms interval. The 10 ms after it complete the first tick (level 1,
  // black), and 100 more the second (level 0, white).
  frame.run(clock, 90);
  EXPECT_EQ(b->draws, 1);
  frame.run(clock, 10);
  EXPECT_EQ(b->draws, 2);
  EXPECT_EQ(frame.pixel(20, 20), kBlackCColor);
  frame.run(clock, 100);
  EXPECT_EQ(frame.pixel(20, 20), kWhiteCColor);
  frame->removeView(b);  // the destructor stops the timer
  EXPECT_EQ(TimerPump::runningCount(), 0);
}

}  // namespace
