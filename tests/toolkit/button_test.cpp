#include "ui/toolkit/vl_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/button_rig.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"

using namespace VSTGUI;
using zd::test::centreOf;
using zd::test::HelpRecorder;
using zd::test::key;
using zd::test::MouseScript;
using zd::test::move;
using zd::test::press;
using zd::test::RecordingListener;
using zd::test::release;
using zd::test::ToolkitFrame;

namespace {

VLButton* makeButton(ToolkitFrame& f, IControlListener* l, const CRect& r = CRect(10, 10, 60, 40)) {
  return f.add(new VLButton(r, l, 7, 1.f, nullptr, nullptr, nullptr, nullptr));
}

// Lets the timers run for ms in 10 ms steps, painting between them (paints start the flash).
void run(ToolkitFrame& f, int ms) {
  for (int t = 0; t < ms; t += 10) {
    f.idle();
    f.tick(10);
  }
  f.idle();
}

}  // namespace

TEST(ButtonPulse, MomentaryPressRisesInFourTicksHoldsSevenAndFallsInFour) {
  ToolkitFrame f;
  RecordingListener l;
  VLButton* b = makeButton(f, &l);
  b->setMomentary(true);
  EXPECT_EQ(press(b, centreOf(b)), kMouseEventHandled);
  // Not latching: the value stays, yet the listener hears of the press.
  EXPECT_EQ(b->getValue(), 0.f);
  ASSERT_EQ(l.count(), 1);
  EXPECT_EQ(l.values[0], 0.f);
  EXPECT_TRUE(b->isHovered());

  std::vector<float> levels;
  for (int i = 0; i < 16; ++i) {
    f.tick(VLButton::kPressPulsePeriodMs);
    levels.push_back(b->pulseLevel);
  }
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1,     1,    1,     1, 1,
                                       1,     1,    1,     0.75f, 0.5f, 0.25f, 0, 0};
  EXPECT_EQ(levels, expected);
  EXPECT_FALSE(b->isPulsing());
  // A press without moving: the hover look goes with the pulse.
  EXPECT_FALSE(b->isHovered());
}

TEST(ButtonPress, MomentaryLatchingAndToggleTable) {
  struct Case {
    bool momentary, latching;
    float expected;
    bool pulses;
  } cases[] = {
      {false, false, 1.f, false},  // a toggle
      {true, false, 0.f, true},    // a push button: pulses, keeps its value
      {true, true, 1.f, true},     // latching: toggles and pulses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "momentary " << c.momentary << " latching " << c.latching);
    ToolkitFrame f;
    RecordingListener l;
    VLButton* b = makeButton(f, &l);
    b->setMomentary(c.momentary);
    b->setLatching(c.latching);
    press(b, centreOf(b));
    release(b, centreOf(b));
    EXPECT_EQ(b->getValue(), c.expected);
    EXPECT_EQ(b->isPulsing(), c.pulses);
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l.values[0], c.expected);
    // The second press of a toggle turns it off again.
    press(b, centreOf(b));
    EXPECT_EQ(b->getValue(), 0.f);
    EXPECT_EQ(l.count(), 2);
  }
}

TEST(ButtonNotify, OnPressOnReleaseOrDeferredTable) {
  struct Case {
    const char* name;
    bool onRelease, defer, momentary;
    float start;
    int afterPress, afterRelease, afterTimers;
  } cases[] = {
      {"at the press", false, false, false, 0, 1, 1, 1},
      {"at the release", true, false, false, 0, 0, 1, 1},
      {"when the pulse or the flash ends, once", false, true, true, 0, 0, 0, 1},
      {"when the flash ends", false, true, false, 0, 0, 0, 1},
      {"released, when the pulse or the flash ends", true, true, true, 0, 0, 0, 1},
      // Switching off starts no flash and no pulse: nothing would deliver a deferred notice.
      {"at once when nothing runs", false, true, false, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolkitFrame f;
    RecordingListener l;
    VLButton* b = makeButton(f, &l);
    b->setValue(c.start);
    b->notifyOnRelease = c.onRelease;
    b->deferNotify = c.defer;
    b->setMomentary(c.momentary);
    f.idle();
    press(b, centreOf(b));
    EXPECT_EQ(l.count(), c.afterPress);
    release(b, centreOf(b));
    EXPECT_EQ(l.count(), c.afterRelease);
    run(f, 600);
    EXPECT_EQ(l.count(), c.afterTimers);
    EXPECT_FALSE(b->isNotifyPending());
  }
}

// Played at the button itself, and through the frame, which tells the pressed button that the
// pointer left before it hands on the move.
TEST(ButtonNotify, DraggingOutOfAReleaseButtonTakesThePressBackAndTheReleaseStillNotifies) {
  for (const bool throughFrame : {false, true}) {
    SCOPED_TRACE(throughFrame ? "through the frame" : "at the button");
    ToolkitFrame f;
    RecordingListener l;
    VLButton* b = makeButton(f, &l);
    b->notifyOnRelease = true;
    const CPoint outside(200, 200);
    if (throughFrame) {
      MouseScript mouse{f.frame};
      mouse.down(centreOf(b).x, centreOf(b).y);
      EXPECT_EQ(b->getValue(), 1.f);
      mouse.move(outside.x, outside.y, kLButton);
      EXPECT_EQ(b->getValue(), 0.f);
      mouse.up(outside.x, outside.y);
    } else {
      press(b, centreOf(b));
      EXPECT_EQ(b->getValue(), 1.f);
      EXPECT_EQ(l.count(), 0);
      EXPECT_EQ(move(b, outside, kLButton), kMouseEventNotHandled);
      EXPECT_EQ(b->getValue(), 0.f);
      release(b, outside);
    }
    EXPECT_FALSE(b->isHovered());
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l.values[0], 0.f);
  }
}

// A release button pressed through the frame hears the pointer leave while the press lasts: an
// exit with the pointer still over it (the frame sends one when a view is laid over the button)
// keeps the press, and the release tells the listener 1; an exit with the pointer outside takes
// the press back, and the release tells 0.
TEST(ButtonNotify, AnExitWithThePointerStillOverAReleaseButtonKeepsThePress) {
  struct Case {
    const char* name;
    CPoint exitAt;  // the button's parent coordinates
    float told;
  };
  for (const Case& c :
       {Case{"over the button", CPoint(30, 30), 1.f}, Case{"outside", CPoint(200, 200), 0.f}}) {
    SCOPED_TRACE(c.name);
    ToolkitFrame f;
    RecordingListener l;
    VLButton* b = makeButton(f, &l);
    b->notifyOnRelease = true;
    const CPoint at = centreOf(b);
    MouseScript mouse{f.frame};
    mouse.down(at.x, at.y);
    CPoint exit = c.exitAt;
    b->onMouseExited(exit, CButtonState(kLButton));
    mouse.up(at.x, at.y);
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l.values[0], c.told);
  }
}

TEST(ButtonRadio, PressingASelectedRadioButtonChangesNothing) {
  ToolkitFrame f;
  RecordingListener l;
  VLButton* b = makeButton(f, &l);
  b->radioMode = true;
  b->setValue(1.f);
  EXPECT_EQ(press(b, centreOf(b)), kMouseEventHandled);
  EXPECT_EQ(b->getValue(), 1.f);
  EXPECT_FALSE(b->isHovered());
  EXPECT_EQ(l.count(), 0);
  b->setValue(0.f);
  press(b, centreOf(b));
  EXPECT_EQ(b->getValue(), 1.f);
  EXPECT_EQ(l.count(), 1);
}

TEST(ButtonStopAfterNotify, AListenerThatRemovesTheButtonEndsEveryPath) {
  enum Path { kPress, kRelease, kPulseEnd, kReturnKey };
  for (Path path : {kPress, kRelease, kPulseEnd, kReturnKey}) {
    SCOPED_TRACE(path);
    ToolkitFrame f;
    RecordingListener l;
    VLButton* b = makeButton(f, &l);
    b->stopAfterNotify = true;
    b->notifyOnRelease = path == kRelease;
    b->deferNotify = path == kPulseEnd;
    b->setMomentary(path == kPulseEnd);
    b->flashOnPress = false;
    // The frame holds the only reference: removing the button destroys it.
    l.onChange = [&](CControl* c) { f.frame->removeView(c); };
    CPoint p = centreOf(b);
    if (path == kReturnKey) {
      EXPECT_EQ(key(b, VKEY_RETURN), 1);
    } else {
      CMouseEventResult r = press(b, p);
      if (path == kPress) {
        EXPECT_EQ(r, kMouseMoveEventHandledButDontNeedMoreEvents);
      } else if (path == kRelease) {
        EXPECT_EQ(release(b, p), kMouseMoveEventHandledButDontNeedMoreEvents);
      } else {
        run(f, 600);
      }
    }
    EXPECT_EQ(l.count(), 1);
    EXPECT_EQ(f.frame->getNbViews(), 0u);
  }
}

TEST(ButtonHover, TheHoverGlowStaysSuppressedUntilFiveMovesAfterAPress) {
  ToolkitFrame f;
  VLButton* b = makeButton(f, nullptr, CRect(10, 10, 60, 40));
  auto glow = [&] {
    f.idle();
    return static_cast<int>(f.pixel(35, 25).red);
  };
  CPoint inside(35, 25);
  b->onMouseEntered(inside, CButtonState());
  for (int i = 0; i < 5; ++i) move(b, inside);
  EXPECT_GT(glow(), 5) << "hovered and moved: the glow shows";
  // Moves count from one press to the next: the first press keeps the glow, a second press
  // without moves in between suppresses it.
  for (int i = 0; i < 2; ++i) {
    press(b, inside);
    release(b, inside);
  }
  EXPECT_EQ(b->getValue(), 0.f);
  EXPECT_TRUE(b->barelyMoved);
  EXPECT_EQ(glow(), 0) << "pressed without moving: no glow while barely moved";
  for (int i = 0; i < 4; ++i) move(b, inside);
  EXPECT_TRUE(b->barelyMoved);
  EXPECT_EQ(glow(), 0);
  move(b, inside);
  EXPECT_FALSE(b->barelyMoved);
  EXPECT_GT(glow(), 5);
  // A latching button that is on glows without hover too; strength 0 paints nothing at all.
  CPoint outside(200, 200);
  b->onMouseExited(outside, CButtonState());
  EXPECT_EQ(glow(), 0);
  b->setMomentary(true);
  b->setLatching(true);
  b->setValue(1.f);
  EXPECT_GT(glow(), 10);
}

TEST(ButtonKeys, ReturnWithoutModifiersTogglesAndReportsAnEdit) {
  ToolkitFrame f;
  RecordingListener l;
  VLButton* b = makeButton(f, &l);
  EXPECT_EQ(key(b, VKEY_RETURN, MODIFIER_SHIFT), -1);
  EXPECT_EQ(key(b, VKEY_SPACE), -1);
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(key(b, VKEY_RETURN), 1);
  EXPECT_EQ(b->getValue(), 1.f);
  EXPECT_EQ(l.events, (std::vector<std::string>{"begin", "changed", "end"}));
  b->setEnabled(false);
  EXPECT_EQ(key(b, VKEY_RETURN), -1);
  EXPECT_EQ(b->getValue(), 1.f);
}

TEST(ButtonHelp, ARightClickOpensHelpOnlyForAButtonWithHelp) {
  ToolkitFrame f;
  HelpRecorder host(f.frame);
  auto* box = f.add(new CViewContainer(CRect(100, 50, 300, 200)));
  RecordingListener l;
  auto* b = new VLButton(CRect(10, 10, 60, 40), &l, 8, 1.f, nullptr, nullptr, nullptr, nullptr);
  box->addView(b);

  // Without help a right click is a press with another button: hover and flash, nothing more.
  EXPECT_EQ(press(b, CPoint(20, 20), kRButton), kMouseEventNotHandled);
  EXPECT_TRUE(b->isHovered());
  EXPECT_TRUE(b->getFlash().triggered);
  EXPECT_EQ(b->getValue(), 0.f);
  EXPECT_EQ(l.count(), 0);
  EXPECT_TRUE(host.targets.empty());

  b->helpPage = 12;
  EXPECT_EQ(press(b, CPoint(20, 20), kRButton), kMouseEventHandled);
  ASSERT_EQ(host.targets.size(), 1u);
  EXPECT_EQ(host.targets[0], static_cast<VLExt*>(b));
  EXPECT_EQ(host.anchors[0], CPoint(120, 70));  // in frame coordinates
  EXPECT_FALSE(b->isHovered());
  EXPECT_EQ(l.count(), 0);
}

TEST(ButtonCopy, ACopyTakesTheSettingsButNotTheTimers) {
  ToolkitFrame f;
  VLButton* b = makeButton(f, nullptr);
  b->setMomentary(true);
  b->setOnColor(CColor(10, 20, 30, 255));
  b->getFlash().holdTime = 20;
  press(b, centreOf(b));
  ASSERT_TRUE(b->isPulsing());
  auto copy = owned(static_cast<VLButton*>(b->newCopy()));
  EXPECT_TRUE(copy->momentary);
  EXPECT_EQ(copy->onColor, CColor(10, 20, 30, 255));
  EXPECT_EQ(copy->flashColor, b->flashColor);
  EXPECT_EQ(copy->getPressTimer(), nullptr);
  EXPECT_NE(&copy->getFlash(), &b->getFlash());
  EXPECT_EQ(copy->getFlash().holdTime, 20.f);
  EXPECT_EQ(copy->tipOwner, copy.get());
}

TEST(ButtonColours, TheOnColourSetsTheFlashColourATenthTowardWhite) {
  ToolkitFrame f;
  VLButton* b = makeButton(f, nullptr);
  b->setOnColor(CColor(0, 100, 200, 255));
  EXPECT_EQ(b->flashColor, CColor(25, 115, 205, 255));
  b->setFlashColor(CColor(1, 2, 3, 4));
  b->setHoverColor(CColor(0, 0, 0, 255));
  EXPECT_EQ(b->flashColor, CColor(25, 115, 205, 255));
}
