// Panels: which of them pass clicks to the views beneath, the window-drag phases of the bars, the
// painters' shading, alert bar and inset, the inside panel's rescale and the mouse router.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_insidepanel.h"
#include "ui/toolkit/vl_mouserouter.h"
#include "ui/toolkit/vl_panel.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {

// A view that takes every press and wheel turn and counts them.
class Target : public VLView {
 public:
  explicit Target(const CRect& r) : VLView(r, 1) {}
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override {
    ++downs;
    lastPoint = where;
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override {
    ++ups;
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override {
    ++wheels;
    return true;
  }
  int downs = 0, ups = 0, wheels = 0;
  CPoint lastPoint;
};

const CColor kBlue(40, 60, 200, 255);

// Records the drag phases and maximise requests of the window hooks while it lives.
struct DragRecorder {
  DragRecorder() {
    setWindowDragHooks({[this](WindowDragPhase p) { phases.push_back(static_cast<int>(p)); },
                        [this] { ++maximised; }});
  }
  ~DragRecorder() { setWindowDragHooks({}); }
  std::vector<int> phases;
  int maximised = 0;
};

}  // namespace

TEST(Panels, PassiveOnesPassClicksToTheViewsBeneathAndBarsSwallowThem) {
  struct Case {
    const char* name;
    std::function<CView*(const CRect&)> make;
    bool passes;
  } cases[] = {
      {"round panel", [](const CRect& r) { return new VLRoundPanel(r, kNoColor, kBlue, 1, 2, 1); },
       true},
      {"panel", [](const CRect& r) { return new VLPanel(r, kBlue, 1); }, true},
      {"inside panel", [](const CRect& r) { return new VLInsidePanel(r, 1, kBlue, 2); }, true},
      {"tile bar", [](const CRect& r) { return new VLTileBar(r, kNoColor, kBlue, 1, 2, 1); },
       false},
      {"movable panel",
       [](const CRect& r) { return new VLMovablePanel(r, kNoColor, kBlue, 1, 2, 1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ToolkitFrame f;
    MouseScript m{f.frame};
    auto* target = f.add(new Target(CRect(0, 0, 100, 100)));
    f.add(c.make(CRect(10, 10, 90, 90)));
    DragRecorder drag;  // nothing moves a window here
    m.down(50, 50);
    m.up(50, 50);
    EXPECT_EQ(target->downs, c.passes ? 1 : 0);
    EXPECT_EQ(target->ups, c.passes ? 1 : 0);
    EXPECT_EQ(target->lastPoint, c.passes ? CPoint(50, 50) : CPoint());
  }
}

TEST(Panels, TileBarAndMovablePanelReportWindowDragPhases) {
  ToolkitFrame f;
  MouseScript m{f.frame};
  auto* bar = f.add(new VLTileBar(CRect(0, 0, 100, 40), kNoColor, kBlue, 1, 2, 1));
  auto* movable = f.add(new VLMovablePanel(CRect(0, 50, 100, 90), kNoColor, kBlue, 1, 2, 1));
  using P = std::vector<int>;
  {
    DragRecorder r;
    m.down(10, 10);
    m.move(20, 12, kLButton);
    m.up(20, 12);
    m.move(25, 12);  // released: no more phases
    EXPECT_EQ(r.phases, (P{1, 0, 2}));
  }
  {
    // The second press of a double-click ends the drag and maximises; the bar is not pressed, so
    // the moves that follow report nothing.
    DragRecorder r;
    m.doubleClick(30, 10);
    EXPECT_FALSE(bar->pressed);
    m.move(35, 10, kLButton);
    m.up(35, 10);
    EXPECT_EQ(r.phases, (P{1, 2, 2, 2}));
    EXPECT_EQ(r.maximised, 1);
  }
  {
    // On the movable panel a double-click is a press like any other.
    DragRecorder r;
    m.doubleClick(30, 60);
    EXPECT_TRUE(movable->pressed);
    m.move(35, 60, kLButton);
    m.up(35, 60);
    EXPECT_EQ(r.phases, (P{1, 2, 1, 0, 2}));
    EXPECT_EQ(r.maximised, 0);
  }
}

TEST(Panels, RoundPanelShadingAlertBarAndRedraws) {
  ToolkitFrame f(300, 200);
  // Style 3: one flat fill, a fifth of its alpha while shaded.
  auto* flat = f.add(new VLRoundPanel(CRect(0, 0, 100, 100), kNoColor, kWhiteCColor, 1, 2, 1));
  flat->setStyle(VLRoundPanel::kStyleFlat);
  flat->alert = true;  // drawn in the default style only
  // Default style with the alert bar along its bottom edge: 80 % wide, 3 % high, centred.
  auto* framed = f.add(new VLRoundPanel(CRect(100, 0, 300, 200), kNoColor, kBlue, 0, 0, 1));
  framed->alert = true;
  f.drawAll();
  EXPECT_EQ(f.pixel(50, 50), CColor(255, 255, 255, 255));
  EXPECT_NE(f.pixel(50, 99), CColor(255, 0, 0, 255));
  EXPECT_EQ(f.pixel(200, 198), CColor(255, 0, 0, 255));  // bar from y 194
  EXPECT_EQ(f.pixel(121, 198), CColor(255, 0, 0, 255));  // from x 120 ...
  EXPECT_EQ(f.pixel(278, 198), CColor(255, 0, 0, 255));  // ... to 280
  EXPECT_EQ(f.pixel(118, 198), kBlue);
  EXPECT_EQ(f.pixel(282, 198), kBlue);
  EXPECT_EQ(f.pixel(200, 192), kBlue);

  flat->setDirty(false);
  flat->setShaded(false);  // the value it has: no redraw
  EXPECT_FALSE(flat->isDirty());
  flat->setBodyColor(kWhiteCColor);  // the same colour: redrawn all the same
  EXPECT_TRUE(flat->isDirty());
  flat->setShaded(true);
  f.idle();
  EXPECT_EQ(f.pixel(50, 50), CColor(51, 51, 51, 255));  // white at 0.2 over black
}

TEST(Panels, CopiesKeepTheirClassAndLook) {
  auto bar = makeOwned<VLSmoothingBackPanel>(CRect(0, 0, 10, 10), kNoColor, kBlue, 1, 2, 1);
  bar->fillColor = kBlue;
  bar->lines = true;
  bar->glass = true;
  auto copy = owned(bar->newCopy());
  auto* same = dynamic_cast<VLSmoothingBackPanel*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->fillColor, kBlue);
  EXPECT_TRUE(same->lines);
  EXPECT_TRUE(same->glass);
  EXPECT_EQ(same->glassOwner, same);
  auto tile = makeOwned<VLTileBar>(CRect(0, 0, 10, 10), kNoColor, kBlue, 1, 2, 1);
  EXPECT_NE(dynamic_cast<VLTileBar*>(owned(tile->newCopy()).get()), nullptr);
  auto movable = makeOwned<VLMovablePanel>(CRect(0, 0, 10, 10), kNoColor, kBlue, 1, 2, 1);
  EXPECT_NE(dynamic_cast<VLMovablePanel*>(owned(movable->newCopy()).get()), nullptr);
}

TEST(Panels, InsidePanelFollowsTheFrameWidthInWholeUnitsWhateverTheFrameZoom) {
  ToolkitFrame f(200, 100);
  auto* inside = f.add(new VLInsidePanel(CRect(10, 10, 45, 45), 2, kBlue, 3));
  f.drawAll();
  // The frame's own zoom scales everything alike: the panel keeps its rectangle.
  f.frame->setZoom(2);
  f.drawAll();
  EXPECT_EQ(inside->getViewSize(), CRect(10, 10, 45, 45));
  // A wider frame: the design rectangle times 1.5, each edge cut to a whole unit.
  f.frame->setZoom(1);
  f.resize(300, 150);
  f.drawAll();
  EXPECT_EQ(inside->getViewSize(), CRect(15, 15, 67, 67));
  EXPECT_EQ(inside->getMouseableArea(), CRect(15, 15, 67, 67));
  EXPECT_FLOAT_EQ(inside->getScaledUnit(), 2.f);  // the owner builds a new one for that
  // The fill is a unit inside the view: black at the edge, blue within.
  EXPECT_EQ(f.pixel(15, 40), CColor(0, 0, 0, 255));
  EXPECT_EQ(f.pixel(18, 40), kBlue);
}

TEST(Panels, MouseRouterForwardsUnlessDisabledAndSwallowsClicksWithoutATarget) {
  ToolkitFrame f;
  MouseScript m{f.frame};
  auto* beneath = f.add(new Target(CRect(0, 0, 100, 100)));
  auto* field = f.add(new Target(CRect(200, 0, 250, 20)));
  auto* router = f.add(new VLMouseEventRouter(CRect(0, 0, 100, 100), 1));

  // No target: clicks stop at the router, wheel turns are not taken.
  EXPECT_EQ(m.down(50, 50), kMouseEventHandled);
  m.up(50, 50);
  EXPECT_EQ(beneath->downs, 0);
  EXPECT_FALSE(m.wheel(50, 50, 1));

  // With a target: the target hears the same point and buttons and answers for the router.
  router->setTarget(field);
  EXPECT_EQ(m.down(40, 30), kMouseEventHandled);
  m.up(40, 30);
  EXPECT_TRUE(m.wheel(40, 30, 1));
  EXPECT_EQ(field->downs, 1);
  EXPECT_EQ(field->ups, 1);
  EXPECT_EQ(field->wheels, 1);
  EXPECT_EQ(field->lastPoint, CPoint(40, 30));

  // Disabled: not handled, even though the target would handle it.
  router->setEnabled(false);
  CPoint p(40, 30);
  EXPECT_EQ(router->onMouseDown(p, kLButton), kMouseEventNotHandled);
  EXPECT_FALSE(router->onWheel(p, kMouseWheelAxisY, 1, 0));
  EXPECT_EQ(field->downs, 1);
}
