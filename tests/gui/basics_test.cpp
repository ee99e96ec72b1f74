// Basic types, reference counting, controls and timers.
#include <gtest/gtest.h>

#include "platform/gui/vstgui.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/manual_clock.h"

using namespace VSTGUI;

namespace {

// Rectangles are half-open, so neighbours such as r and o, which meet at x = 30, never both
// contain a point.
TEST(GuiBasics, RectHitTestExcludesRightAndBottom) {
  CRect r(10, 20, 30, 40);
  EXPECT_TRUE(r.pointInside(CPoint(10, 20)));
  EXPECT_TRUE(r.pointInside(CPoint(29.9, 39.9)));
  EXPECT_FALSE(r.pointInside(CPoint(30, 25)));
  EXPECT_FALSE(r.pointInside(CPoint(15, 40)));
  EXPECT_FALSE(r.pointInside(CPoint(9.9, 25)));
  CRect o(30, 20, 50, 40);  // shares only an edge
  EXPECT_FALSE(r.rectOverlap(o));
  CRect b(r);
  // bound() cuts b down in place to the shared area: left max(10, 25) = 25, top max(20, 0) = 20,
  // right min(30, 100) = 30, bottom min(40, 100) = 40.
  EXPECT_TRUE(b.bound(CRect(25, 0, 100, 100)) == CRect(25, 20, 30, 40));
  EXPECT_TRUE(CRect(0, 0, 10, 10).bound(CRect(20, 20, 30, 30)).isEmpty());
  EXPECT_EQ(CRect(5, 5, 1, 2).normalize(), CRect(1, 2, 5, 5));
}

// The last case by hand: the channels run from 153 to 213, so l = 366 / 510 = 0.7176, s = 60 /
// (510 - 366) = 0.4167 and h = 60 * (193 - 153) / 60 = 40 degrees.
TEST(GuiBasics, HslConversionRoundTripsAndMatchesKnownValues) {
  struct Case {
    CColor c;
    double h, s, l;
  } cases[] = {
      {{255, 0, 0}, 0, 1, 0.5},
      {{0, 255, 0}, 120, 1, 0.5},
      {{0, 0, 255}, 240, 1, 0.5},
      {{255, 255, 255}, 0, 0, 1},
      {{0, 0, 0}, 0, 0, 0},
      {{128, 128, 128}, 0, 0, 128 / 255.},
      {{213, 193, 153}, 40, 0.4167, 0.7176},
  };
  for (const auto& k : cases) {
    double h, s, l;
    k.c.toHSL(h, s, l);
    EXPECT_NEAR(h, k.h, 0.05);
    EXPECT_NEAR(s, k.s, 0.001);
    EXPECT_NEAR(l, k.l, 0.001);
    // The odd alpha of 77 shows that fromHSL() sets only the colour channels; the tolerance of 1
    // below allows for rounding on the way back.
    CColor back(0, 0, 0, 77);
    back.fromHSL(h, s, l);
    EXPECT_TRUE(zd::test::near(back, CColor(k.c.red, k.c.green, k.c.blue, 77), 1));
  }
  CColor wrapped;
  wrapped.fromHSL(480, 1, 0.5);  // 480 = 120 degrees
  EXPECT_EQ(wrapped, CColor(0, 255, 0));
}

TEST(GuiBasics, ReferenceCountingDeletesAtZero) {
  // Static because the member functions of a local struct cannot use the automatic variables of
  // the enclosing function.
  static int alive = 0;
  struct Counted : CBaseObject {
    Counted() { ++alive; }
    ~Counted() override { --alive; }
  };
  auto* o = new Counted;
  EXPECT_EQ(o->getNbReference(), 1);
  o->remember();
  {
    SharedPointer<Counted> p(o);
    // One reference from new, one from remember() and one held by p; p gives its own back at the
    // end of the block, which leaves two for the forget() calls.
    EXPECT_EQ(o->getNbReference(), 3);
  }
  o->forget();
  EXPECT_EQ(alive, 1);
  o->forget();
  EXPECT_EQ(alive, 0);
  { auto p = makeOwned<Counted>(); }
  // makeOwned() takes over the reference that new created; had it added another, the object would
  // outlive the block and alive would stay at 1.
  EXPECT_EQ(alive, 0);
}

struct Listener : IControlListener {
  std::vector<std::string> log;
  void valueChanged(CControl* c) override {
    log.push_back("changed " + std::to_string(c->getTag()));
  }
  void controlBeginEdit(CControl* c) override { log.push_back("begin"); }
  void controlEndEdit(CControl* c) override { log.push_back("end"); }
};

struct Editor : VSTGUIEditorInterface {
  std::vector<std::string> log;
  void beginEdit(int32 index) override { log.push_back("editor begin " + std::to_string(index)); }
  void endEdit(int32 index) override { log.push_back("editor end " + std::to_string(index)); }
};

TEST(GuiControl, ValueIsClampedAndNormalised) {
  CControl c(CRect(0, 0, 10, 10));
  c.setMin(-1);
  c.setMax(3);
  c.setValue(5);
  EXPECT_FLOAT_EQ(c.getValue(), 3);
  c.setValue(-7);
  EXPECT_FLOAT_EQ(c.getValue(), -1);
  c.setValueNormalized(0.5f);
  // Half of the range from -1 to 3 is -1 + 0.5 * 4 = 1.
  EXPECT_FLOAT_EQ(c.getValue(), 1);
  EXPECT_FLOAT_EQ(c.getValueNormalized(), 0.5f);
  c.setValueNormalized(2.f);
  EXPECT_FLOAT_EQ(c.getValue(), 3);
}

TEST(GuiControl, DirtyWhileTheValueDiffersFromTheLastDrawn) {
  CControl c(CRect(0, 0, 10, 10));
  // Marking the control clean takes its current value as the drawn one; from here a different
  // value is enough to make it dirty, without a setDirty(true).
  c.setDirty(false);
  EXPECT_FALSE(c.isDirty());
  c.setValue(0.f);  // unchanged
  EXPECT_FALSE(c.isDirty());
  c.setValue(0.5f);
  EXPECT_TRUE(c.isDirty());
  c.setDirty(false);
  EXPECT_FALSE(c.isDirty());
  c.setDirty(true);
  EXPECT_TRUE(c.isDirty());
}

// A control asked whether it is dirty, and how often.
class CountingControl : public CControl {
 public:
  using CControl::CControl;
  // Counts the question and passes it on, so the frame gets the same answer as from a plain
  // control; the counter is mutable because this method is const.
  bool isDirty() const override {
    ++asked;
    return CControl::isDirty();
  }
  void draw(CDrawContext*) override { ++draws; }
  mutable int asked = 0;
  int draws = 0;
};

// An idle looks through the views only after something may have made one dirty: a still window
// costs nothing, and a new value is still drawn at the next idle.
TEST(GuiControl, IdleLooksForDirtyViewsOnlyAfterAChange) {
  zd::test::OffscreenFrame frame(100, 100);
  auto* c = new CountingControl(CRect(0, 0, 10, 10));
  frame->addView(c);
  // This idle deals with what adding the view left to draw, so the counts below start from a
  // settled window.
  frame->idle();
  const int draws = c->draws;
  c->asked = 0;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame->idle());
  EXPECT_EQ(c->asked, 0) << "idles with nothing changed looked at the views";
  EXPECT_FALSE(frame->hasDirtyRegion());
  c->setValue(0.5f);  // no invalidation of its own: the idle finds it
  EXPECT_TRUE(frame->hasDirtyRegion());
  EXPECT_TRUE(frame->idle());
  EXPECT_EQ(c->draws, draws + 1);
  EXPECT_FALSE(frame->idle());
}

TEST(GuiControl, ListenerAndEditorHearNestedEditsOnce) {
  // The listener and the editor are declared before the frame so that they are destroyed after it
  // and outlive the control that the frame owns.
  Listener listener;
  Editor editor;
  zd::test::OffscreenFrame frame(100, 100, &editor);
  auto* c = new CControl(CRect(0, 0, 10, 10), &listener, 42);
  frame->addView(c);
  // Only the outermost pair is reported: the depth goes 1, 2, then 1, 0, and the third endEdit()
  // finds nothing open.
  c->beginEdit();
  c->beginEdit();
  EXPECT_TRUE(c->isEditing());
  c->setValue(0.25f);
  c->valueChanged();
  c->endEdit();
  c->endEdit();
  c->endEdit();  // unbalanced: ignored
  EXPECT_FALSE(c->isEditing());
  EXPECT_EQ(listener.log, (std::vector<std::string>{"begin", "changed 42", "end"}));
  EXPECT_EQ(editor.log, (std::vector<std::string>{"editor begin 42", "editor end 42"}));
}

TEST(GuiTimer, FiresByTheManualClockOncePerPeriod) {
  zd::test::ManualClock clock;
  struct Target : CBaseObject {
    // Messages are kept as pointers because a message is recognised by its address, which the test
    // compares with kMsgTimer.
    std::vector<const void*> messages;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
      messages.push_back(message);
      return kMessageNotified;
    }
  } target;
  auto timer = makeOwned<CVSTGUITimer>(&target, 10, false);
  // With false as its last argument the timer is created stopped, and -1 means that no timer is
  // running.
  EXPECT_EQ(TimerPump::msUntilNext(), -1);
  timer->start();
  EXPECT_EQ(TimerPump::msUntilNext(), 10);
  clock.advance(9);
  EXPECT_EQ(TimerPump::fireDue(), 0);
  clock.advance(1);
  EXPECT_EQ(TimerPump::fireDue(), 1);
  EXPECT_EQ(TimerPump::fireDue(), 0);  // once per period
  ASSERT_EQ(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0], CVSTGUITimer::kMsgTimer);
  EXPECT_STREQ(CVSTGUITimer::kMsgTimer, "timer fired");
  // The clock goes from 10 to 65, past the due times 20, 30, 40, 50 and 60; a single call makes up
  // for them and the next is due at 75.
  clock.advance(55);  // fell behind: fires once, then keeps its period from now
  EXPECT_EQ(TimerPump::fireDue(), 1);
  EXPECT_EQ(TimerPump::msUntilNext(), 10);
  timer->stop();
  clock.advance(100);
  EXPECT_EQ(TimerPump::fireDue(), 0);
  EXPECT_EQ(target.messages.size(), 2u);
}

// Both timers fall due at 10 and the first, started earlier, runs first; its callback destroys the
// second while fireDue() is still at work, so the pump must not call a timer that has gone.
TEST(GuiTimer, TimerStoppedOrDestroyedByAnotherTimersCallbackDoesNotFire) {
  zd::test::ManualClock clock;
  int secondFired = 0;
  CVSTGUITimer* second = nullptr;
  auto first = makeOwned<CVSTGUITimer>(
      [&](CVSTGUITimer*) {
        if (second) {
          second->forget();
          // The first timer keeps running, so the pointer is cleared to stop a later call from
          // releasing the same timer twice.
          second = nullptr;
        }
      },
      10, true);
  second = new CVSTGUITimer([&](CVSTGUITimer*) { ++secondFired; }, 10, true);
  clock.advance(10);
  TimerPump::fireDue();
  EXPECT_EQ(secondFired, 0);
  EXPECT_EQ(TimerPump::runningCount(), 1);
  // A timer that stops itself in its callback.
  auto self = makeOwned<CVSTGUITimer>([](CVSTGUITimer* t) { t->stop(); }, 5, true);
  // The clock reaches 15: only the new timer is due, as the first one waits until 20.
  clock.advance(5);
  TimerPump::fireDue();
  EXPECT_FALSE(self->isRunning());
  first->stop();
}

}  // namespace
