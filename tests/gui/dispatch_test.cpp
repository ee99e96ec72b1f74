// Scripted mouse, wheel and key sequences on nested containers.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/gui_frame_fixture.h"
#include "tests/support/manual_clock.h"

using namespace VSTGUI;
using zd::test::OffscreenFrame;
using zd::test::RecordingContainer;
using zd::test::RecordingView;
using Log = std::vector<std::string>;

namespace {

// Frame 200 x 200; container A at (20, 20)-(180, 180); inside A: b at (10, 10)-(60, 60) and c at
// (40, 40)-(100, 100) added after b (on top). In frame coordinates b spans 30..80, c 60..120.
class Dispatch : public ::testing::Test {
 protected:
  Dispatch() : frame(200, 200) {
    a = new RecordingContainer(CRect(20, 20, 180, 180), "A", &log);
    b = new RecordingView(CRect(10, 10, 60, 60), "b", &log);
    c = new RecordingView(CRect(40, 40, 100, 100), "c", &log);
    a->addView(b);
    a->addView(c);
    frame->addView(a);
  }
  CMouseEventResult down(CCoord x, CCoord y, int32 buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseDown(p, buttons);
  }
  CMouseEventResult up(CCoord x, CCoord y, int32 buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseUp(p, buttons);
  }
  CMouseEventResult move(CCoord x, CCoord y, int32 buttons = 0) {
    CPoint p(x, y);
    return frame->onMouseMoved(p, buttons);
  }
  // The log without hover bookkeeping, for tests about presses.
  Log presses() const {
    Log out;
    for (const auto& e : log)
      if (e.find(":enter") == std::string::npos && e.find(":exit") == std::string::npos)
        out.push_back(e);
    return out;
  }

  zd::test::ManualClock clock;
  Log log;  // outlives the frame, whose close still tells views
  OffscreenFrame frame;
  RecordingContainer* a;
  RecordingView* b;
  RecordingView* c;
};

TEST_F(Dispatch, TopmostViewTakesThePressInItsParentsCoordinates) {
  EXPECT_EQ(down(70, 70), kMouseEventHandled);
  EXPECT_EQ(presses(), (Log{"c:down"}));
  EXPECT_EQ(c->lastPoint, CPoint(50, 50));
}

TEST_F(Dispatch, HandledPressCapturesMovesAndReleaseOutsideTheView) {
  down(70, 70);
  move(5, 5, kLButton);
  move(150, 150, kLButton);
  up(150, 150);
  EXPECT_EQ(log, (Log{"A:enter", "c:enter", "c:down", "c:exit", "c:drag", "c:drag", "c:up"}));
  EXPECT_EQ(c->lastPoint, CPoint(130, 130));  // A's coordinates, outside c
  // After the release the hover chain follows the pointer again: (150, 150) is inside A only.
  log.clear();
  move(70, 70);
  EXPECT_EQ(log, (Log{"c:enter", "c:hover"}));
}

TEST_F(Dispatch, CapturedViewHearsLeaveAndReturnOnly) {
  down(70, 70);
  move(40, 40, kLButton);  // over b, but b is not told while c holds the press
  move(70, 70, kLButton);
  EXPECT_EQ(log, (Log{"A:enter", "c:enter", "c:down", "c:exit", "c:drag", "c:enter", "c:drag"}));
}

TEST_F(Dispatch, HoverSynthesisesEnterAndExitAndSendsMovesWithoutButtons) {
  move(5, 5);
  move(35, 35);
  move(70, 70);
  move(5, 5);
  EXPECT_EQ(log, (Log{"A:enter", "b:enter", "b:hover", "b:exit", "c:enter", "c:hover", "c:exit",
                      "A:exit"}));
  EXPECT_EQ(c->lastButtons.getButtonState(), 0);
}

TEST_F(Dispatch, LeavingTheWindowExitsTheWholeChain) {
  move(70, 70);
  CPoint p(-1, -1);
  frame->onMouseExited(p, 0);
  EXPECT_EQ(log, (Log{"A:enter", "c:enter", "c:hover", "c:exit", "A:exit"}));
}

TEST_F(Dispatch, MouseableAreaSmallerThanTheView) {
  b->setMouseableArea(CRect(10, 10, 30, 30));
  c->setVisible(false);
  down(55, 55);  // inside b's view, outside its mouseable area
  up(55, 55);
  EXPECT_TRUE(presses().empty());
  down(40, 40);
  EXPECT_EQ(presses(), (Log{"b:down"}));
}

TEST_F(Dispatch, RightAndBottomEdgesAreOutside) {
  down(80, 40);  // b's right edge in frame coordinates
  EXPECT_TRUE(presses().empty());
  down(79.5, 40);
  EXPECT_EQ(presses(), (Log{"b:down"}));
}

TEST_F(Dispatch, HiddenAndMouseDisabledViewsAreSkipped) {
  c->setVisible(false);
  down(70, 70);
  up(70, 70);
  c->setVisible(true);
  c->setMouseEnabled(false);
  down(70, 70);
  up(70, 70);
  EXPECT_EQ(presses(), (Log{"b:down", "b:up", "b:down", "b:up"}));
  a->setVisible(false);
  log.clear();
  down(70, 70);
  EXPECT_TRUE(presses().empty());
}

TEST_F(Dispatch, ResultsByNumber) {
  // 0 passes the press on to the view beneath.
  c->downResult = kMouseEventNotImplemented;
  down(70, 70);
  up(70, 70);
  EXPECT_EQ(presses(), (Log{"c:down", "b:down", "b:up"}));
  // 2 stops it without a capture.
  log.clear();
  c->downResult = kMouseEventNotHandled;
  down(70, 70);
  move(71, 71, kLButton);  // a plain move with the button down, no capture
  up(71, 71);
  EXPECT_EQ(presses(), (Log{"c:down", "c:drag"}));
  // 3: handled, no moves and no release.
  log.clear();
  c->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  EXPECT_EQ(down(70, 70), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  move(72, 72, kLButton);
  up(72, 72);
  EXPECT_EQ(presses(), (Log{"c:down", "c:drag"}));
  // 4 on a move ends the gesture: no further moves, no release.
  log.clear();
  c->downResult = kMouseEventHandled;
  c->moveResult = kMouseMoveEventHandledButDontNeedMoreEvents;
  down(70, 70);
  move(73, 73, kLButton);
  move(74, 74, kLButton);
  up(74, 74);
  EXPECT_EQ(presses(), (Log{"c:down", "c:drag", "c:drag"}));
  // The second "drag" above is a hover move with the button still down, after the capture ended.
}

TEST_F(Dispatch, FocusIsGivenBeforeTheMouseDownAndLostOnAPressElsewhere) {
  b->setWantsFocus(true);
  down(35, 35);
  up(35, 35);
  EXPECT_EQ(frame->getFocusView(), b);
  down(110, 110);  // c, which does not want the focus
  EXPECT_EQ(presses(), (Log{"b:takeFocus", "b:down", "b:up", "b:looseFocus", "c:down"}));
  EXPECT_EQ(frame->getFocusView(), nullptr);
}

// The frame's observer hears each of the user's events around its handling, each press from its
// start (once a focus view it misses let the focus go, before the pressed view takes it) to its
// release (a press whose release never came ends at the next press), and the focus moving once
// the view that had it let it go.
TEST_F(Dispatch, TheObserverHearsEventsPressesAndTheFocus) {
  struct Observer : IFrameEventObserver {
    explicit Observer(Log& log) : log(log) {}
    void eventBegins(CFrame*) override { log.push_back("event("); }
    void eventEnds(CFrame*) override { log.push_back(")"); }
    void pressBegins(CFrame*) override { log.push_back("press"); }
    void pressEnds(CFrame*) override { log.push_back("release"); }
    void focusMoved(CFrame*, CView* now, CView* before) override {
      log.push_back(std::string("focus ") + (now ? "to a view" : "to none") +
                    (before ? " from a view" : ""));
    }
    Log& log;
  } observer(log);
  frame->setEventObserver(&observer);
  b->setWantsFocus(true);
  down(35, 35);
  move(36, 36, kLButton);
  up(36, 36);
  EXPECT_EQ(presses(), (Log{"event(", "press", "focus to a view", "b:takeFocus", "b:down", ")",
                            "event(", "b:drag", ")", "event(", "b:up", "release", ")"}));
  log.clear();
  VstKeyCode key{'a', 0, 0};
  frame->onKeyDown(key);
  frame->onWheel(CPoint(70, 70), kMouseWheelAxisY, 1.f, 0);
  down(110, 110);  // c: the focus leaves b
  down(110, 110);  // captured: the same press goes on
  EXPECT_EQ(presses(),
            (Log{"event(", "b:key", ")", "event(", "c:wheel", ")", "event(", "b:looseFocus",
                 "focus to none from a view", "press", "c:down", ")", "event(", "c:down", ")"}));
  log.clear();
  frame->platformOnMouseCancel();  // the window lost the mouse: no release comes
  down(70, 70);
  EXPECT_EQ(presses(), (Log{"c:cancel", "event(", "release", "press", "c:down", ")"}));
  frame->setEventObserver(nullptr);
}

TEST_F(Dispatch, KeysGoToTheFocusViewThenUpItsParents) {
  VstKeyCode key{'a', 0, 0};
  EXPECT_EQ(frame->onKeyDown(key), -1);  // no focus: nobody
  EXPECT_TRUE(log.empty());
  frame->setFocusView(b);
  b->keyResult = -1;
  EXPECT_EQ(frame->onKeyDown(key), -1);
  a->keyResult = 1;
  EXPECT_EQ(frame->onKeyDown(key), 1);
  EXPECT_EQ(log, (Log{"b:takeFocus", "b:key", "A:key", "b:key", "A:key"}));
}

TEST_F(Dispatch, KeyboardHookSeesKeysFirst) {
  struct Hook : IKeyboardHook {
    int32 onKeyDown(const VstKeyCode& code, CFrame*) override {
      return code.virt == VKEY_ESCAPE ? 1 : -1;
    }
  } hook;
  frame->registerKeyboardHook(&hook);
  frame->setFocusView(b);
  VstKeyCode esc{0, VKEY_ESCAPE, 0}, other{'x', 0, 0};
  EXPECT_EQ(frame->onKeyDown(esc), 1);
  EXPECT_EQ(frame->onKeyDown(other), 1);
  EXPECT_EQ(log, (Log{"b:takeFocus", "b:key"}));
  frame->unregisterKeyboardHook(&hook);
}

TEST_F(Dispatch, DoubleClickBitOnASecondPressWithinTheInterval) {
  down(70, 70);
  up(70, 70);
  EXPECT_FALSE(c->lastButtons.isDoubleClick());
  clock.advance(200);
  down(71, 70);
  EXPECT_TRUE(c->lastButtons.isDoubleClick());
  up(71, 70);
  clock.advance(100);
  down(71, 70);  // a third press starts over
  EXPECT_FALSE(c->lastButtons.isDoubleClick());
  up(71, 70);
  clock.advance(1000);
  down(71, 70);  // too late
  EXPECT_FALSE(c->lastButtons.isDoubleClick());
  up(71, 70);
  clock.advance(100);
  down(90, 70);  // too far away
  EXPECT_FALSE(c->lastButtons.isDoubleClick());
  up(90, 70);
  clock.advance(100);
  down(90, 70, kRButton);  // another button
  EXPECT_FALSE(c->lastButtons.isDoubleClick());
}

TEST_F(Dispatch, WheelGoesToTheViewUnderThePointer) {
  EXPECT_TRUE(frame->onWheel(CPoint(70, 70), kMouseWheelAxisY, 1.f, 0));
  c->wheelResult = false;
  EXPECT_FALSE(frame->onWheel(CPoint(70, 70), kMouseWheelAxisY, 1.f, 0));
  EXPECT_TRUE(frame->onWheel(CPoint(35, 35), kMouseWheelAxisY, -1.f, 0));
  EXPECT_FALSE(frame->onWheel(CPoint(5, 5), kMouseWheelAxisY, 1.f, 0));
  EXPECT_EQ(log, (Log{"c:wheel", "c:wheel", "b:wheel"}));
  EXPECT_EQ(b->lastPoint, CPoint(15, 15));
}

TEST_F(Dispatch, ViewRemovedDuringItsPressIsForgottenSafely) {
  c->remember();
  down(70, 70);
  a->removeView(c);
  EXPECT_EQ(c->getNbReference(), 1);
  move(10, 10, kLButton);
  up(10, 10);
  EXPECT_EQ(presses(), (Log{"c:down"}));
  c->forget();
  // The next press finds b.
  down(35, 35);
  EXPECT_EQ(presses(), (Log{"c:down", "b:down"}));
}

// A view that runs an action from its handlers and then touches itself (as a view does that
// closes a page or itself and then records what happened).
struct ActingView : RecordingView {
  using RecordingView::RecordingView;
  std::function<void(ActingView*)> onDown, onExit;
  int seen = 0;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    auto r = RecordingView::onMouseDown(where, buttons);
    if (onDown) onDown(this);
    ++seen;
    return r;
  }
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override {
    auto r = RecordingView::onMouseExited(where, buttons);
    if (onExit) onExit(this);
    ++seen;
    return r;
  }
};

TEST_F(Dispatch, CapturedViewRemovingItselfOnASecondButtonLivesUntilItsHandlerEnds) {
  auto* d = new ActingView(CRect(120, 120, 160, 160), "d", &log);
  frame->addView(d);
  d->onDown = [&](ActingView* self) {
    if (self->lastButtons.getButtonState() & kRButton) frame->removeView(self);
  };
  down(130, 130, kLButton);
  EXPECT_EQ(down(130, 130, kLButton | kRButton), kMouseEventHandled);
  up(130, 130);
  EXPECT_EQ(frame->getMouseDownView(), nullptr);
}

TEST_F(Dispatch, ViewRemovedByTheExitOfAnotherIsNotEntered) {
  auto* e = new ActingView(CRect(120, 0, 150, 30), "e", &log);
  auto* f = new RecordingView(CRect(150, 0, 190, 30), "f", &log);
  frame->addView(e);
  frame->addView(f);
  e->onExit = [&](ActingView*) { frame->removeView(f); };
  move(130, 10);
  log.clear();
  move(160, 10);
  EXPECT_EQ(log, (Log{"e:exit"}));
  move(170, 10);
  down(170, 10);
  EXPECT_EQ(log, (Log{"e:exit"}));
}

TEST_F(Dispatch, ModalViewTakesEveryPressAndTheKeys) {
  auto* m = new RecordingView(CRect(150, 150, 190, 190), "m", &log);
  frame->addView(m);
  frame->addView(
      new RecordingView(CRect(0, 0, 200, 200), "late", &log));  // added after, still below
  ASSERT_TRUE(frame->setModalView(m));
  down(70, 70);
  up(70, 70);
  VstKeyCode key{'k', 0, 0};
  frame->onKeyDown(key);
  EXPECT_EQ(presses(), (Log{"m:down", "m:up", "m:key"}));
  EXPECT_EQ(m->lastPoint, CPoint(70, 70));
  frame->setModalView(nullptr);
  log.clear();
  down(160, 160);
  EXPECT_EQ(presses(), (Log{"m:down"}));  // the modal view was moved to the top
}

// A view laid over part of a container (a question over a page) made modal: every press lands
// on it, also beside it, in its parent's coordinates, and its moves and release follow; nothing
// beneath hears a press, a wheel or a key (the focus view and the keyboard hooks included), and
// no key goes past it to its parents.
TEST_F(Dispatch, ANestedModalViewTakesEveryEventOfTheWindow) {
  struct Hook : IKeyboardHook {
    int32 onKeyDown(const VstKeyCode&, CFrame*) override {
      ++keys;
      return 1;
    }
    int keys = 0;
  } hook;
  frame->registerKeyboardHook(&hook);
  b->setWantsFocus(true);
  frame->setFocusView(b);
  auto* m = new RecordingView(CRect(100, 100, 150, 150), "m", &log);
  m->keyResult = -1;
  a->keyResult = 1;
  a->addView(m);
  ASSERT_TRUE(frame->setModalView(m));
  log.clear();

  down(40, 40);  // over b, beside m
  move(45, 45, kLButton);
  up(45, 45);
  EXPECT_EQ(presses(), (Log{"m:down", "m:drag", "m:up"}));
  EXPECT_EQ(m->lastPoint, CPoint(25, 25)) << "not in the coordinates of m's parent";
  log.clear();
  CPoint over(140, 140);
  frame->onWheel(over, kMouseWheelAxisY, 1.f, 0);
  EXPECT_EQ(m->lastPoint, CPoint(120, 120));
  VstKeyCode key{'k', 0, 0};
  EXPECT_EQ(frame->onKeyDown(key), -1) << "a key went past the modal view";
  EXPECT_EQ(presses(), (Log{"m:wheel", "m:key"}));
  EXPECT_EQ(hook.keys, 0);

  // Without it the window is as before.
  frame->setModalView(nullptr);
  log.clear();
  EXPECT_EQ(frame->onKeyDown(key), 1);
  EXPECT_EQ(hook.keys, 1);
  frame->unregisterKeyboardHook(&hook);
  down(40, 40);
  EXPECT_EQ(presses(), (Log{"b:down"}));
}

// A press that makes a view modal (a question asked on a press) ends there: the view that took
// it hears a cancel, and its moves and release reach nobody.
TEST_F(Dispatch, APressThatOpensAModalViewEndsThere) {
  auto* m = new RecordingView(CRect(0, 0, 200, 200), "m", &log);
  RecordingView* opened = nullptr;
  struct Opener : RecordingView {
    using RecordingView::RecordingView;
    std::function<void()> onDown;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
      RecordingView::onMouseDown(where, buttons);
      if (onDown) onDown();
      return kMouseEventHandled;
    }
  };
  auto* asker = new Opener(CRect(120, 120, 150, 150), "asker", &log);
  asker->onDown = [&] {
    frame->addView(m);
    frame->setModalView(m);
    opened = m;
  };
  a->addView(asker);
  down(150, 150);
  ASSERT_EQ(opened, m);
  move(155, 155, kLButton);
  up(155, 155);
  // The move reaches the modal view as any move over it does, not as the press's drag.
  EXPECT_EQ(presses(), (Log{"asker:down", "asker:cancel", "m:drag"}));
  EXPECT_EQ(frame->getMouseDownView(), nullptr);
}

// A modal view that a press answers (a question's button) keeps the rest of that click: its moves
// and release, and the presses of a double or triple click at the same place, with their moves
// and releases, reach nothing beneath, also once the view went. A press later than the
// double-click interval, or farther away, is a click of its own.
TEST_F(Dispatch, TheRestOfAKeptClickReachesNothingBeneath) {
  struct Answering : RecordingView {
    using RecordingView::RecordingView;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
      RecordingView::onMouseDown(where, buttons);
      getFrame()->setModalView(nullptr);
      getFrame()->keepRestOfClick();
      return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
  };
  auto* m = new Answering(CRect(50, 50, 130, 130), "m", &log);
  frame->addView(m);
  ASSERT_TRUE(frame->setModalView(m));
  down(70, 70);
  move(71, 71, kLButton);
  up(71, 71);
  frame->removeView(m);  // the answered view goes, as at the next idle
  clock.advance(150);
  down(71, 71);
  move(72, 72, kLButton);
  up(72, 72);
  clock.advance(100);
  down(70, 70);  // a third press, within the interval of the first
  up(70, 70);
  EXPECT_EQ(presses(), (Log{"m:down"}));

  log.clear();
  clock.advance(50);
  down(90, 90);  // farther away
  up(90, 90);
  clock.advance(1000);
  down(70, 70);  // later
  EXPECT_EQ(presses(), (Log{"c:down", "c:up", "c:down"}));
}

// Outside a press there is no click to keep.
TEST_F(Dispatch, KeepingWithoutAPressKeepsNothing) {
  frame->keepRestOfClick();
  down(70, 70);
  up(70, 70);
  EXPECT_EQ(presses(), (Log{"c:down", "c:up"}));
}

TEST_F(Dispatch, ZoomedWindowPointsAreUnzoomed) {
  frame->setZoom(2.);
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 400, 400));
  frame->platformOnMouseDown(CPoint(140, 140), kLButton);
  EXPECT_EQ(presses(), (Log{"c:down"}));
  EXPECT_EQ(c->lastPoint, CPoint(50, 50));
}

TEST_F(Dispatch, ModifierClickGoesToTheListenerFirst) {
  struct Listener : IControlListener {
    int modifierClicks = 0;
    void valueChanged(CControl*) override {}
    int32 controlModifierClicked(CControl*, CButtonState) override {
      ++modifierClicks;
      return 1;
    }
  } listener;
  struct Control : CControl {
    using CControl::CControl;
    int downs = 0;
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
      ++downs;
      return kMouseEventHandled;
    }
  };
  auto* control = new Control(CRect(150, 0, 200, 50), &listener, 7);
  frame->addView(control);
  down(160, 10, kLButton | kShift);
  down(160, 10, kLButton);
  EXPECT_EQ(listener.modifierClicks, 1);
  EXPECT_EQ(control->downs, 1);
}

}  // namespace
