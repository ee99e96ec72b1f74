/*
 * Checks how VLControl steps, takes wheel input and notifies its listener, and how VLContainer
 * builds, rebuilds, rescales and animates its children. Control tests run without a frame: they
 * set a state, make one call and read the value, the flags and the listener's count. Container
 * tests put a Row into a ToolkitFrame, since attaching is what builds the children, and move time
 * on by hand with idle() and tick(). Ownership matters throughout: some listeners release the
 * control that calls them, so those tests hold a raw pointer and must not use it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_view.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

// Leaves the control untouched, so any state a test reads after the call was left there by the
// control itself.
struct CountingListener : IControlListener {
  void valueChanged(CControl* c) override { ++count; }
  int count = 0;
};

// A container with three children laid out over its width.
class Row : public VLContainer {
 public:
  Row(const CRect& r, IControlListener* l) : VLContainer(r, 1, l, nullptr) {}
  void createChildren() override {
    ++creates;
    // Child rects are relative to the container: a row 90 wide at any position gives 0 to 30, 30
    // to 60 and 60 to 90.
    double w = getWidth() / 3;
    for (int i = 0; i < 3; ++i) {
      auto* c = new VLControl(CRect(i * w, 0, (i + 1) * w, getHeight()), getChildListener(), i,
                              getScaledUnit());
      addView(c);
    }
  }
  // Counts whole sets, not single children: one rebuild that throws away three children adds 1.
  void childrenRemoved() override { ++removes; }
  void childrenAttached() override { ++attaches; }
  int creates = 0, removes = 0, attaches = 0;
};

// Takes the edges in the order left, top, right, bottom. The tolerance absorbs rounding from the
// thirds and the animation steps.
void expectRect(const CRect& r, double l, double t, double rt, double b) {
  EXPECT_NEAR(r.left, l, 1e-4);
  EXPECT_NEAR(r.top, t, 1e-4);
  EXPECT_NEAR(r.right, rt, 1e-4);
  EXPECT_NEAR(r.bottom, b, 1e-4);
}

}  // namespace

TEST(ControlSteps, StepTable) {
  struct Case {
    int bits;
    float start;
    bool up;
    bool cleanFirst;
    float expected;
    int notified;
  } cases[] = {
      {7, 126.f / 127.f, true, true, 1.f, 1},
      {7, 1.f, true, true, 1.f, 0},  // clean at the top: no notification
      {7, 0.f, false, true, 0.f, 0},
      {7, 0.5f, false, true, static_cast<float>(0.5 - 1. / 127.), 1},
      {14, 0.f, true, true, static_cast<float>(1. / 16383.), 1},
      {0, 0.5f, true, true, 0.5f, 0},  // a control without precision does not step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.bits << " bits from " << c.start << (c.up ? " up" : " down"));
    CountingListener l;
    // The 7 is the control's tag, not its precision. The step size follows precisionBits, set on
    // the next line: 1/127 for 7 bits, 1/16383 for 14, so 126/127 steps up to exactly 1.
    auto ctl = makeOwned<VLControl>(CRect(0, 0, 10, 10), &l, 7, 1.f);
    ctl->precisionBits = c.bits;
    ctl->setValue(c.start);
    ctl->setHighlighted(true);
    // The step has to start from a clean control, so that a notification can only come from the
    // step and not from the setValue above.
    if (c.cleanFirst) ctl->setDirty(false);
    if (c.up)
      ctl->stepUp();
    else
      ctl->stepDown();
    EXPECT_FLOAT_EQ(ctl->getValue(), c.expected);
    EXPECT_EQ(l.count, c.notified);
    EXPECT_EQ(ctl->isHighlighted(),
              c.notified == 0);  // a step that notified clears the pressed look
  }
}

TEST(ControlSteps, WheelTable) {
  struct Case {
    int bits;
    bool inverted;
    float distance;
    bool shown, enabled, dimmed;
    bool handled;
    // The sign alone picks the direction, so -3 moves one step, not three. A distance of 0 counts
    // as down, inverted or not. A control that is hidden, disabled, dimmed or without precision
    // leaves the event unhandled and keeps its value.
    int direction;  // +1 up, -1 down, 0 unchanged
  } cases[] = {
      {7, false, 1.f, true, true, false, true, 1},   {7, false, -3.f, true, true, false, true, -1},
      {7, false, 0.f, true, true, false, true, -1},  {7, true, -1.f, true, true, false, true, 1},
      {7, true, 2.f, true, true, false, true, -1},   {7, true, 0.f, true, true, false, true, -1},
      {7, false, 1.f, true, false, false, false, 0}, {7, false, 1.f, true, true, true, false, 0},
      {7, false, 1.f, false, true, false, false, 0}, {0, false, 1.f, true, true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "bits " << c.bits << " inverted " << c.inverted << " distance " << c.distance
                 << " shown " << c.shown << " enabled " << c.enabled << " dimmed " << c.dimmed);
    CountingListener l;
    auto ctl = makeOwned<VLControl>(CRect(0, 0, 10, 10), &l, 1, 1.f);
    ctl->precisionBits = c.bits;
    ctl->wheelInverted = c.inverted;
    ctl->setValue(0.5f);
    ctl->setShown(c.shown);
    ctl->setEnabled(c.enabled);
    ctl->setDimmed(c.dimmed);
    EXPECT_EQ(ctl->onWheel(CPoint(5, 5), kMouseWheelAxisY, c.distance, 0), c.handled);
    // One step from 0.5 gives about 0.5079 up or 0.4921 down; direction 0 expects 0.5 unchanged.
    EXPECT_FLOAT_EQ(ctl->getValue(), static_cast<float>(0.5 + c.direction / 127.));
  }
}

TEST(ControlBasics, TagIsTheViewIdAndSetValueRemembersChanges) {
  auto ctl = makeOwned<VLControl>(CRect(0, 0, 10, 10), nullptr, 42, 1.f);
  EXPECT_EQ(ctl->viewId, 42);
  ctl->setValue(0.25f);
  EXPECT_FLOAT_EQ(ctl->lastSetValue, 0.25f);
  ctl->setValue(0.25f);
  EXPECT_FLOAT_EQ(ctl->lastSetValue, 0.25f);
  // owned() takes over the reference that newCopy() returns. The copy must name itself as its
  // owner: a pointer carried over from the original would dangle once the original is gone.
  auto copy = owned(static_cast<VLControl*>(ctl->newCopy()));
  EXPECT_EQ(copy->viewExtOwner, copy.get());
  EXPECT_EQ(copy->getExtOwner(), copy.get());
}

namespace {
// A control whose listener may destroy it.
class Destroyable : public VLControl {
 public:
  using VLControl::VLControl;
  CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
    // A true result means the control may already be destroyed, so the method has to return a
    // constant without reading any member.
    if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
    setValue(1.f);  // touches the control: only safe when it was not stopped
    return kMouseEventHandled;
  }
};
// Releases a reference it does not own. A control given to it must have just the one reference
// from new; a SharedPointer beside it would release the control a second time.
struct Destroyer : IControlListener {
  void valueChanged(CControl* c) override {
    ++count;
    c->forget();
  }
  int count = 0;
};
}  // namespace

TEST(ControlBasics, StopAfterNotifyReturnsAtOnceWhenTheListenerDestroysTheControl) {
  Destroyer d;
  auto* ctl = new Destroyable(CRect(0, 0, 10, 10), &d, 1, 1.f);
  ctl->stopAfterNotify = true;
  CPoint p(1, 1);
  EXPECT_EQ(ctl->onMouseDown(p, kLButton), kMouseMoveEventHandledButDontNeedMoreEvents);
  EXPECT_EQ(d.count, 1);  // under the address sanitizer a touch after the release would fail here
}

TEST(ContainerBuild, ChildrenBuiltOnAttachAndRebuiltOnlyWhenTheSizeChanges) {
  ToolkitFrame f(500, 300);
  CountingListener l;
  auto* row = new Row(CRect(0, 0, 90, 30), &l);
  EXPECT_EQ(row->getNbViews(), 0u);
  f.add(row);
  EXPECT_EQ(row->creates, 1);
  EXPECT_EQ(row->attaches, 1);
  EXPECT_TRUE(row->isBuilt());
  ASSERT_EQ(row->getNbViews(), 3u);
  // Holding a reference keeps the first child alive through the rebuild, so its missing parent can
  // still be checked.
  SharedPointer<CView> old = row->getView(0);
  EXPECT_EQ(static_cast<CControl*>(old.get())->getListener(), &l);

  row->setViewRect(CRect(0, 0, 90, 30), true, true);
  EXPECT_EQ(row->creates, 1);
  EXPECT_EQ(row->getView(0), old.get());

  // The new width of 150 gives thirds of 50, so the last child spans 100 to 150 inside the row,
  // whatever the row's own offset of 10.
  row->setViewRect(CRect(10, 10, 160, 40), true, true);
  EXPECT_EQ(row->creates, 2);
  EXPECT_EQ(row->removes, 1);
  EXPECT_EQ(row->getNbViews(), 3u);
  EXPECT_EQ(old->getParentView(), nullptr);  // thrown away
  expectRect(row->getView(2)->getViewSize(), 100, 0, 150, 30);
  expectRect(row->getDesignViewRect(), 10, 10, 160, 40);
}

TEST(ContainerBuild, MovedToTheTopItKeepsItsOneSetOfChildren) {
  // Owners lift a container above its siblings by removing it and adding it again.
  ToolkitFrame f(500, 300);
  CountingListener l;
  auto* row = f.add(new Row(CRect(0, 0, 90, 30), &l));
  // This later sibling lies above the first row. Without it the first row would be last already
  // and the lift would prove nothing.
  f.add(new Row(CRect(0, 40, 90, 70), &l));
  SharedPointer<CView> first = row->getView(0);
  // Keeps the row alive while no parent holds it; the matching forget() comes after the frame has
  // it back.
  row->remember();
  f.frame->removeView(row, false);
  f.frame->addView(row);
  row->forget();
  EXPECT_EQ(f.frame->getView(f.frame->getNbViews() - 1), row);
  EXPECT_EQ(row->creates, 1);
  ASSERT_EQ(row->getNbViews(), 3u) << "no second set laid over the first";
  EXPECT_EQ(row->getView(0), first.get());
  EXPECT_EQ(first->getParentView(), row);
}

TEST(ContainerBuild, ARescaleScalesTheContainerAndTheChildrenRescaleThemselves) {
  ToolkitFrame f(500, 300);
  auto* row = f.add(new Row(CRect(0, 0, 90, 30), nullptr));
  f.idle();
  // Doubling the frame is a zoom of 2: the row grows from 90 x 30 to 180 x 60 and its middle child
  // moves from 30..60 to 60..120.
  f.resize(1000, 600);
  f.idle();
  f.idle();
  EXPECT_EQ(row->creates, 1);  // a zoom is not a rebuild
  expectRect(row->getViewSize(), 0, 0, 180, 60);
  expectRect(row->getView(1)->getViewSize(), 60, 0, 120, 60);
}

TEST(ContainerBuild, DimmingSetsChildAlphaAndDirtyStaysOwn) {
  ToolkitFrame f(500, 300);
  auto* row = f.add(new Row(CRect(0, 0, 90, 30), nullptr));
  row->setDimmed(false);  // already false: nothing
  EXPECT_FLOAT_EQ(row->getView(0)->getAlphaValue(), 1.f);
  // The children's alpha changes on the way from true to false, not on the way to true.
  row->setDimmed(true);
  EXPECT_FLOAT_EQ(row->getView(0)->getAlphaValue(), 1.f);
  row->setDimmed(false);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(row->getView(i)->getAlphaValue(), 0.00001f);

  // Cleaning the container must not clean a child, or the child's pending repaint would be lost.
  row->getView(1)->setDirty(true);
  row->setDirty(false);
  EXPECT_TRUE(row->getView(1)->isDirty());
}

TEST(ContainerAnimation, TenTicksOfTenUnitsEndAtTheTarget) {
  ToolkitFrame f(500, 300);
  auto* row = f.add(new Row(CRect(0, 0, 100, 50), nullptr));
  row->setAnimationTarget(CRect(100, 0, 200, 50));
  row->startAnimation();
  std::vector<double> lefts;
  for (int i = 0; i < 12; ++i) {
    f.tick(VLContainer::kAnimationPeriodMs);
    lefts.push_back(row->getViewSize().left);
    // Covers ticks one to nine; the tenth tick reaches the target and may set the flag.
    if (i < 9) {
      EXPECT_FALSE(row->animationFinished) << i;
    }
  }
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(lefts[i], 10. * (i + 1), 1e-4) << i;
  EXPECT_NEAR(lefts[11], 100, 1e-4);  // stopped after ten ticks
  EXPECT_TRUE(row->animationFinished);
  EXPECT_EQ(row->getAnimationTick(), 10);
  // One build on attach plus one for each of the ten moves: a changed position rebuilds the
  // children even though the size stays 100 x 50.
  EXPECT_EQ(row->creates, 11);
  expectRect(row->getViewSize(), 100, 0, 200, 50);
  expectRect(row->getMouseableArea(), 100, 0, 200, 50);

  // Started again without a new target, nothing moves and the timer stops.
  row->startAnimation();
  f.tick(VLContainer::kAnimationPeriodMs);
  f.tick(VLContainer::kAnimationPeriodMs);
  expectRect(row->getViewSize(), 100, 0, 200, 50);
  EXPECT_EQ(row->creates, 11);
}

// With target and current rectangle equal, each step is zero. The ten ticks still have to pass
// before the animation counts as finished, but an unchanged rectangle triggers no rebuild.
TEST(ContainerAnimation, ToTheCurrentRectangleRunsTenTicksWithoutRebuilding) {
  ToolkitFrame f(500, 300);
  auto* row = f.add(new Row(CRect(0, 0, 100, 50), nullptr));
  row->setAnimationTarget(CRect(0, 0, 100, 50));
  row->startAnimation();
  for (int i = 0; i < 10; ++i) f.tick(VLContainer::kAnimationPeriodMs);
  EXPECT_TRUE(row->animationFinished);
  EXPECT_EQ(row->creates, 1);
}

TEST(ContainerAnimation, ResizingAnimationAndANewTargetMidway) {
  ToolkitFrame f(500, 300);
  auto* row = f.add(new Row(CRect(0, 0, 100, 50), nullptr));
  row->setAnimationTarget(CRect(0, 0, 200, 100));
  row->startAnimation();
  for (int i = 0; i < 5; ++i) f.tick(VLContainer::kAnimationPeriodMs);
  // Halfway: the right edge has gone 5 x 10 from 100 to 150, the bottom 5 x 5 from 50 to 75.
  expectRect(row->getViewSize(), 0, 0, 150, 75);
  row->setAnimationTarget(CRect(50, 0, 150, 75));  // steps recomputed from here
  // The new target gets a full ten ticks, not the five left over, and needs no second
  // startAnimation(). Only the left edge moves, by 5 a tick from 0 to 50.
  for (int i = 0; i < 10; ++i) f.tick(VLContainer::kAnimationPeriodMs);
  expectRect(row->getViewSize(), 50, 0, 150, 75);
}

TEST(ContainerAnimation, DestroyingARunningAnimationStopsItsTimer) {
  ToolkitFrame f(500, 300);
  // Taken before the row exists, so timers already running do not disturb the comparison.
  int before = TimerPump::runningCount();
  auto* row = f.add(new Row(CRect(0, 0, 100, 50), nullptr));
  row->setAnimationTarget(CRect(100, 0, 200, 50));
  row->startAnimation();
  f.tick(VLContainer::kAnimationPeriodMs);
  f.frame->removeView(row, true);
  EXPECT_EQ(TimerPump::runningCount(), before);
  // A timer that outlived the row would fire here on a destroyed object.
  f.tick(VLContainer::kAnimationPeriodMs);
}

namespace {
// Leaves its own marks on the control it hears about: a control that stops after notifying must
// find them untouched when it returns.
struct Marker : IControlListener {
  void valueChanged(CControl* c) override {
    ++count;
    static_cast<VLControl*>(c)->setHighlighted(true);
    c->setDirty(false);
  }
  int count = 0;
};
}  // namespace

TEST(ControlSteps, StopAfterNotifyLeavesTheControlAloneOnceTheStepIsReported) {
  // Both ways into a step are covered, since each has its own code to run after the listener
  // returns.
  for (bool wheel : {false, true}) {
    SCOPED_TRACE(wheel ? "wheel" : "stepUp");
    Marker m;
    auto ctl = makeOwned<VLControl>(CRect(0, 0, 10, 10), &m, 1, 1.f);
    ctl->precisionBits = 7;
    ctl->stopAfterNotify = true;
    ctl->setValue(0.5f);
    ctl->setDirty(false);
    if (wheel)
      EXPECT_TRUE(ctl->onWheel(CPoint(5, 5), kMouseWheelAxisY, 1.f, 0));
    else
      ctl->stepUp();
    EXPECT_EQ(m.count, 1);
    EXPECT_FLOAT_EQ(ctl->getValue(), static_cast<float>(0.5 + 1. / 127.));
    EXPECT_FALSE(ctl->isDirty());
    // In StepTable a notified step ends with the pressed look cleared. Here the listener set it
    // during the notification, so it survives only if the step does nothing more to the control.
    EXPECT_TRUE(ctl->isHighlighted());
  }
  // A listener that destroys the control: the address sanitizer sees any touch afterwards.
  Destroyer d;
  // Held by a raw pointer because the listener drops the only reference; the test must not release
  // or read the control after the wheel call.
  auto* ctl = new VLControl(CRect(0, 0, 10, 10), &d, 1, 1.f);
  ctl->precisionBits = 7;
  ctl->stopAfterNotify = true;
  ctl->setValue(0.5f);
  ctl->setDirty(false);
  // The event still counts as handled, though the control is gone by the time the call returns.
  EXPECT_TRUE(ctl->onWheel(CPoint(5, 5), kMouseWheelAxisY, -1.f, 0));
  EXPECT_EQ(d.count, 1);
}
