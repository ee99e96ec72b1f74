/*
 * Checks how a VLView follows its frame, caches its picture, changes state and deals with a help
 * host. Resizing the frame tells the views nothing: a view compares the frame width with the one
 * recorded at its first draw, so a test must call idle() after a resize before it reads the new
 * zoom or rectangle. The draw that meets a new width rescales the view and begins a resize, and
 * the first draw at an unchanged width ends it. Probe and LookProbe count the calls, and pixels
 * read from the frame show what was painted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_view.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

// Paints itself red and counts what the zoom scheme calls.
class Probe : public VLView {
 public:
  // The base class is built first, so scaledUnitSource() is called on a finished VLView.
  Probe(const CRect& r, float unit) : VLView(r, unit), font("Arial", 10, scaledUnitSource()) {}
  void paint(CDrawContext* c, const CRect& r) override {
    ++paints;
    paintRect = r;
    c->setFillColor(kRedCColor);
    c->drawRect(r, kDrawFilled);
  }
  void onZoomChanged() override {
    ++zoomChanges;
    // The font takes the scaled unit when it is updated; this call brings it from 20 to 30 at zoom
    // 1.5.
    font.updateFont();
  }
  void onResizeBegin() override { ++begins; }
  void onResizeEnd() override { ++ends; }
  void onLayoutChanged() override { ++layouts; }
  void setVisible(bool s) override {
    // Counts calls, not changes, so a repeated setShown() shows up here too.
    ++visibleCalls;
    CView::setVisible(s);
  }
  int paints = 0, zoomChanges = 0, begins = 0, ends = 0, layouts = 0, visibleCalls = 0;
  CRect paintRect;
  VLFontExt font;
};

void expectRect(const CRect& r, double l, double t, double rt, double b) {
  EXPECT_DOUBLE_EQ(r.left, l);
  EXPECT_DOUBLE_EQ(r.top, t);
  EXPECT_DOUBLE_EQ(r.right, rt);
  EXPECT_DOUBLE_EQ(r.bottom, b);
}

}  // namespace

TEST(ZoomScheme, GrowingTheFrameFrom500To750ZoomsEveryViewByOneAndAHalf) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(100, 50, 200, 100), 2));
  auto* b = f.add(new Probe(CRect(0, 0, 40, 20), 1));
  f.idle();
  EXPECT_TRUE(a->isGeometryCaptured());
  EXPECT_DOUBLE_EQ(a->font.getFont()->getSize(), 20);
  f.resize(750, 300);  // the height does not enter the zoom
  // No view is told: the rectangle changes only when the view draws again.
  expectRect(a->getViewSize(), 100, 50, 200, 100);
  f.idle();
  EXPECT_DOUBLE_EQ(a->getZoom(), 1.5);
  expectRect(a->getViewSize(), 150, 75, 300, 150);
  expectRect(a->getMouseableArea(), 150, 75, 300, 150);
  expectRect(a->getLocalRect(), 0, 0, 150, 75);
  EXPECT_FLOAT_EQ(a->getScaledUnit(), 3.f);
  EXPECT_DOUBLE_EQ(a->font.getFont()->getSize(), 30);
  expectRect(b->getViewSize(), 0, 0, 60, 30);
  EXPECT_FLOAT_EQ(b->getScaledUnit(), 1.5f);
  // Painting follows: the grown view is red at a point outside its old rectangle.
  f.idle();
  // The old rectangle ended at 200, 100, so red here needs the new one, which reaches 300, 150.
  EXPECT_EQ(f.pixel(250, 125), kRedCColor);
  // Shrinking below the recorded size gives a zoom below 1.
  f.resize(250, 150);
  f.idle();
  // Measured from the recorded 500, not from the last 750: 250 / 500 = 0.5, and the original width
  // of 100 becomes 50.
  EXPECT_DOUBLE_EQ(a->getZoom(), 0.5);
  expectRect(a->getViewSize(), 50, 25, 100, 50);
}

TEST(ZoomScheme, AViewFirstDrawnOnAGrownFrameZoomsRelativeToThatSize) {
  ToolkitFrame f(500, 300);
  f.resize(1000, 600);
  auto* a = f.add(new Probe(CRect(10, 10, 110, 60), 1));
  f.idle();
  // The first draw happens at a width of 1000, which becomes zoom 1; going back to 500 therefore
  // halves the view.
  EXPECT_DOUBLE_EQ(a->getZoom(), 1);
  f.resize(500, 300);
  f.idle();
  EXPECT_DOUBLE_EQ(a->getZoom(), 0.5);
  expectRect(a->getViewSize(), 5, 5, 55, 30);
}

TEST(ZoomScheme, ViewDrawnWithoutAFrameSizeKeepsZoomOne) {
  // Drawn straight into a context, outside any frame: the recorded frame is empty.
  auto probe = makeOwned<Probe>(CRect(0, 0, 20, 20), 2);
  auto ctx = COffscreenContext::create(nullptr, 20, 20);
  probe->draw(ctx);
  probe->draw(ctx);
  EXPECT_DOUBLE_EQ(probe->getZoom(), 1);
  EXPECT_FLOAT_EQ(probe->getScaledUnit(), 2.f);
  EXPECT_EQ(probe->paints, 2);
  // Its frame gets a size later: the recorded width of 0 gives no zoom to divide by.
  ToolkitFrame f(500, 300);
  // The frame takes over one reference to a view added to it, so the probe needs a second one for
  // its own pointer.
  probe->remember();
  f.add(probe.get());
  f.idle();
  EXPECT_DOUBLE_EQ(probe->getZoom(), 1);
  EXPECT_FLOAT_EQ(probe->getScaledUnit(), 2.f);
  expectRect(probe->getViewSize(), 0, 0, 20, 20);
}

TEST(ZoomScheme, ResizeBeginsOnceAndEndsAtTheFirstStableDraw) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(0, 0, 50, 50), 1));
  f.idle();
  // The first draw may already have called these hooks, so only the differences are checked below.
  int zooms = a->zoomChanges, layouts = a->layouts;
  for (double w : {600., 700., 800.}) {
    f.resize(w, 300);
    f.idle();
    EXPECT_TRUE(a->isResizing());
  }
  // Three widths in a row form one resize, with a single begin, while each new width brings its
  // own zoom and layout call.
  EXPECT_EQ(a->begins, 1);
  EXPECT_EQ(a->zoomChanges - zooms, 3);
  EXPECT_EQ(a->layouts - layouts, 3);
  EXPECT_EQ(a->ends, 0);
  f.idle();  // the rescale left the view dirty: it draws again and sees the same size
  EXPECT_EQ(a->ends, 1);
  EXPECT_FALSE(a->isResizing());
}

TEST(OffscreenCache, PaintsOnceForTwoDrawsAndAgainAfterInvalidation) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(10, 10, 60, 40), 1));
  a->setCacheOn(true);
  f.idle();
  EXPECT_EQ(a->paints, 1);
  expectRect(a->paintRect, 0, 0, 50, 30);  // painted in the bitmap's own coordinates
  ASSERT_NE(a->getCachedBitmap(), nullptr);
  EXPECT_EQ(f.pixel(30, 20), kRedCColor);
  // Being dirty only asks for another draw; the bitmap is still valid and is shown without a
  // paint() call.
  a->setDirty(true);
  f.idle();
  EXPECT_EQ(a->paints, 1);
  EXPECT_EQ(f.pixel(30, 20), kRedCColor);
  a->invalidateCache();
  a->setDirty(true);
  f.idle();
  EXPECT_EQ(a->paints, 2);
  // State changes invalidate the cache too.
  a->setHovered(true);
  // No setDirty() this time: the hover change has asked for the redraw itself.
  f.idle();
  EXPECT_EQ(a->paints, 3);
}

TEST(OffscreenCache, BypassedWhileResizingAndRebuiltAtTheNewSize) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(10, 10, 60, 40), 1));
  a->setCacheOn(true);
  f.idle();
  f.resize(1000, 600);
  f.idle();
  EXPECT_EQ(a->getCachedBitmap(), nullptr);   // no bitmap for an intermediate size
  expectRect(a->paintRect, 20, 20, 120, 80);  // painted directly into the view size
  f.idle();
  // The second draw finds the width unchanged, so it ends the resize and caches again: 50 x 2
  // gives a bitmap 100 wide.
  ASSERT_NE(a->getCachedBitmap(), nullptr);
  EXPECT_DOUBLE_EQ(a->getCachedBitmap()->getWidth(), 100);
  expectRect(a->paintRect, 0, 0, 100, 60);
}

TEST(OffscreenCache, ViewThatCannotMakeItsOffscreenDrawsNothing) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(10, 10, 10.5, 40), 1));
  a->setCacheOn(true);
  f.idle();
  // Without a bitmap the view does not fall back to painting directly, as it does during a resize.
  EXPECT_EQ(a->paints, 0);
  EXPECT_EQ(a->getCachedBitmap(), nullptr);
}

TEST(ViewRect, SameRectangleChangesNothingAndMovesSurviveRescale) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(100, 50, 200, 100), 1));
  a->setCacheOn(true);
  f.idle();
  a->setViewRect(CRect(100, 50, 200, 100), true, true);
  a->setDirty(true);
  f.idle();
  EXPECT_EQ(a->paints, 1);  // no cache invalidation
  CPoint c = a->getViewSize().getCenter();
  a->moveCentreTo(c.x, c.y);
  f.idle();
  EXPECT_EQ(a->layouts, 0);
  a->moveCentreTo(250, 75);
  expectRect(a->getViewSize(), 200, 50, 300, 100);
  EXPECT_EQ(a->layouts, 1);
  f.resize(1000, 600);
  f.idle();
  // The rescale starts from the moved rectangle: left goes from 200 to 400. Starting from the one
  // first recorded would give 200 again.
  expectRect(a->getViewSize(), 400, 100, 600, 200);
  // A resize through setViewRect keeps the cache painting at the new size.
  f.idle();
  a->setViewRect(CRect(0, 0, 300, 100), true, false);
  f.idle();
  // A rectangle set at zoom 2 is taken as it is and not multiplied again.
  expectRect(a->paintRect, 0, 0, 300, 100);
}

TEST(ViewRect, SnapToPixelsRoundsInFrameCoordinates) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(0, 0, 50, 50), 1));
  CRect r(1.4, 2.6, 10.5, 20.2);
  a->snapRectToPixels(r);
  // Each edge is rounded by itself, so the size may change: the width of 9.1 becomes 10, the
  // height of 17.6 becomes 17.
  expectRect(r, 1, 3, 11, 20);
}

TEST(ViewStates, ShownEnabledDimmedHovered) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(0, 0, 50, 50), 1));
  f.idle();
  a->setShown(false);
  EXPECT_FALSE(a->isShown());
  EXPECT_FALSE(a->getMouseEnabled());
  int calls = a->visibleCalls;
  // Cleared first, so that the flag checked below can come only from the repeated call.
  a->setDirty(false);
  a->setShown(false);
  EXPECT_EQ(a->visibleCalls, calls + 1);  // still passed on
  EXPECT_FALSE(a->isDirty());             // but nothing changed
  a->setShown(true);
  EXPECT_TRUE(a->getMouseEnabled());

  // The return value says whether the state changed, so the same call made again gives false.
  EXPECT_TRUE(a->setHovered(true));
  EXPECT_FALSE(a->setHovered(true));
  EXPECT_TRUE(a->setEnabled(false));
  EXPECT_FALSE(a->isHovered());  // disabling clears the hover look
  EXPECT_FALSE(a->isActiveLook());
  EXPECT_FALSE(a->setEnabled(false));
  a->setEnabled(true);
  EXPECT_TRUE(a->isActiveLook());
  a->setDirty(false);
  a->setDimmed(true);
  EXPECT_TRUE(a->isDirty());
  EXPECT_FALSE(a->isActiveLook());
  // A hidden view paints nothing.
  int paints = a->paints;
  a->setShown(false);
  // A hidden view must return before it touches the context, which is null here.
  a->draw(nullptr);
  f.drawAll();
  EXPECT_EQ(a->paints, paints);
}

TEST(FontExt, SizeFollowsTheScaledUnitOrStandsAlone) {
  double unit = 2;
  VLFontExt withSource("Courier New", 10, &unit, 0.5);
  withSource.updateFont();
  // Base size, scaled unit and the font's own factor multiply: 10 x 2 x 0.5 = 10.
  EXPECT_DOUBLE_EQ(withSource.getFont()->getSize(), 10);
  VLFontExt alone("Arial", 10, nullptr, 1.5);
  alone.updateFont();
  // Without a source the unit counts as 1: 10 x 1.5 = 15.
  EXPECT_DOUBLE_EQ(alone.getFont()->getSize(), 15);
  alone.setFontName("A very long font name that goes past thirty-one characters");
  // Names are cut to 31 characters and the font is made with the cut name. A null name, as passed
  // below, leaves the last one in place.
  EXPECT_EQ(std::string(alone.getFontName()).size(), 31u);
  EXPECT_EQ(alone.getFont()->getName(), alone.getFontName());
  alone.setFontName(nullptr);
  EXPECT_EQ(std::string(alone.getFontName()).size(), 31u);
}

namespace {
// A help host that records the views it is told are destroyed.
class RecordingHost final : public VLHelpHost {
 public:
  // Withdraws while the object is still whole: after this body the vector is destroyed and virtual
  // calls no longer reach this class.
  ~RecordingHost() { withdrawHelpHost(); }
  // Gives a distinct non-null pointer to compare with. It must not be dereferenced, since no
  // VL_Help_View stands behind it.
  VL_Help_View* helpView() override { return reinterpret_cast<VL_Help_View*>(this); }
  void viewWillDestroy(const VLExt* view) override { destroyed.push_back(view); }
  std::vector<const VLExt*> destroyed;
};
}  // namespace

TEST(HelpView, ViewsTakeTheFramesHelpViewWhenAttachedAndTellItWhenDestroyed) {
  ToolkitFrame f(500, 300);
  RecordingHost host;
  // Registered before the view is added, because the view takes the help view when it is attached.
  VLExt::registerHelpView(f.frame, &host);
  EXPECT_EQ(VLExt::helpHostOf(f.frame), &host);
  auto* a = f.add(new Probe(CRect(0, 0, 10, 10), 1));
  EXPECT_EQ(a->getHelpView(), host.helpView());
  a->setHelpLink("a-link-longer-than-thirty-one-characters-for-sure");
  EXPECT_EQ(std::string(a->helpLink).size(), 31u);
  // Kept for its address only: removing the view destroys it.
  const VLExt* gone = a;
  f.frame->removeView(a);
  ASSERT_EQ(host.destroyed.size(), 1u);
  EXPECT_EQ(host.destroyed[0], gone);
  VLExt::registerHelpView(f.frame, nullptr);
  EXPECT_EQ(VLExt::helpViewOf(f.frame), nullptr);
}

TEST(HelpView, AHostDestroyedFirstIsUnpublishedAndNeverReached) {
  ToolkitFrame f(500, 300);
  auto host = std::make_unique<RecordingHost>();
  VLExt::registerHelpView(f.frame, host.get());
  auto* a = f.add(new Probe(CRect(0, 0, 10, 10), 1));
  // The host is still registered at this point, so its destructor has to take it off the frame.
  host.reset();
  EXPECT_EQ(VLExt::helpHostOf(f.frame), nullptr);
  EXPECT_EQ(a->getHelpView(), nullptr);
  f.frame->removeView(a);  // its destruction reaches no host
}

TEST(Copies, CopyOwnsNoBitmapAndPointsToItself) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(0, 0, 30, 30), 1));
  a->setCacheOn(true);
  f.idle();
  ASSERT_NE(a->getCachedBitmap(), nullptr);
  // The qualified call picks VLView's own newCopy() without virtual dispatch, and owned() adopts
  // the reference it returns.
  auto copy = owned(static_cast<VLView*>(a->VLView::newCopy()));
  EXPECT_EQ(copy->getCachedBitmap(), nullptr);
  // The owner must be set anew in the copy, or it would still refer to the original view.
  EXPECT_EQ(copy->getExtOwner(), copy.get());
  EXPECT_TRUE(copy->isCacheOn());
}

namespace {
// Paints its state: green when active, blue when only dimmed, grey when disabled.
class LookProbe : public VLView {
 public:
  LookProbe() : VLView(CRect(10, 10, 60, 40), 1) {}
  void paint(CDrawContext* c, const CRect& r) override {
    ++paints;
    // Disabled is tested first and wins over dimmed, so a view that is both turns grey.
    c->setFillColor(!isEnabled() ? kGreyCColor : isDimmed() ? kBlueCColor : kGreenCColor);
    c->drawRect(r, kDrawFilled);
  }
  int paints = 0;
};
}  // namespace

TEST(OffscreenCache, EveryEnabledOrDimmedChangeRepaints) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new LookProbe);
  a->setCacheOn(true);
  f.idle();
  EXPECT_EQ(f.pixel(30, 20), kGreenCColor);
  a->setDimmed(true);
  f.idle();
  EXPECT_EQ(f.pixel(30, 20), kBlueCColor);
  // Dimmed and then disabled: the active look stays off, but the picture changes.
  a->setEnabled(false);
  f.idle();
  EXPECT_EQ(f.pixel(30, 20), kGreyCColor);
  a->setEnabled(true);
  f.idle();
  // Dimming outlasts the disabled state, so enabling brings back blue, not green.
  EXPECT_EQ(f.pixel(30, 20), kBlueCColor);
  // One paint for the first draw and one for each of the three changes.
  EXPECT_EQ(a->paints, 4);
}

TEST(OffscreenCache, FollowsTheFramesOwnZoom) {
  ToolkitFrame f(500, 300);
  auto* a = f.add(new Probe(CRect(10, 10, 60, 40), 1));
  a->setCacheOn(true);
  f.idle();
  ASSERT_NE(a->getCachedBitmap(), nullptr);
  EXPECT_DOUBLE_EQ(a->getCachedBitmap()->getScaleFactor(), 1);
  f.frame->setZoom(2);  // the unzoomed size stays: no rescale, but twice the pixels
  f.drawAll();
  ASSERT_NE(a->getCachedBitmap(), nullptr);
  EXPECT_DOUBLE_EQ(a->getCachedBitmap()->getScaleFactor(), 2);
  // The new scale factor calls for a new bitmap and so a second paint, while the view's own zoom
  // follows the frame size and stays 1.
  EXPECT_EQ(a->paints, 2);
  EXPECT_DOUBLE_EQ(a->getZoom(), 1);
}
