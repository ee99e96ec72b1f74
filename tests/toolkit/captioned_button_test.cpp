/*
 * Checks buttons that carry a caption by painting them into an offscreen test frame and reading
 * pixels back, alongside their values and what a recording listener heard. Helpers build the
 * widgets with fixed colours, so a colour threshold can tell box, tick, body and highlight apart.
 * Tests follow one order: change the state, paint with drawAll or idle, then sample. A pixel read
 * before that paint would still show the earlier state. Timed behaviour is driven by tick, so
 * decay and blinking are stepped by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/button_rig.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
using zd::test::centreOf;
using zd::test::HelpRecorder;
using zd::test::move;
using zd::test::near;
using zd::test::press;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;

namespace {

const CColor kBoxColour(40, 40, 60, 255);

VLCheckBoxAndText* checkBox(ToolkitFrame& f, IControlListener* l, float unit = 2.f) {
  return f.add(new VLCheckBoxAndText(CRect(10, 10, 210, 50), l, 1, "Check", unit, kWhiteCColor,
                                     kBoxColour, 12, 12, 2, 4, nullptr, nullptr, nullptr, nullptr));
}

// The most saturated pixel (largest red minus blue) inside the rect: the tick's gold.
CColor mostGold(ToolkitFrame& f, const CRect& r) {
  CColor best(0, 0, 0, 0);
  // Channel differences lie between -255 and 255, so the first pixel beats this start value even
  // when it is pure blue. An empty rect returns the transparent black above. Ties keep the earlier
  // pixel in row order.
  int score = -1000;
  for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
    for (int x = static_cast<int>(r.left); x < r.right; ++x) {
      CColor c = f.pixel(x, y);
      if (c.red - c.blue > score) {
        score = c.red - c.blue;
        best = c;
      }
    }
  return best;
}

// Every pixel of the rect is the colour.
bool allOf(ToolkitFrame& f, const CRect& r, const CColor& c) {
  // One differing pixel ends the scan. An empty rect counts as matching, so callers must pass a
  // rect that covers something.
  for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
    for (int x = static_cast<int>(r.left); x < r.right; ++x)
      if (!near(f.pixel(x, y), c, 1)) return false;
  return true;
}

}  // namespace

TEST(CaptionText, SetTextKeepsAtMost49CharactersAndIgnoresLonger) {
  ToolkitFrame f;
  auto* b = checkBox(f, nullptr);
  f.drawAll();
  const std::string fortyNine(49, 'a'), fifty(50, 'b');
  // One character too many refuses the whole string rather than cutting it to 49, so the
  // constructor's caption must survive.
  b->setText(fifty.c_str());
  EXPECT_STREQ(b->getText(), "Check");
  b->setText(fortyNine.c_str());
  EXPECT_EQ(b->getText(), fortyNine);
  EXPECT_TRUE(b->isDirty());
  // The flag is cleared by hand because the first setText raised it; otherwise the next check
  // could not tell whether the repeated text asked for a redraw.
  b->setDirty(false);
  b->setText(fortyNine.c_str());
  EXPECT_FALSE(b->isDirty()) << "the same text does not redraw";
  b->setText(nullptr);
  EXPECT_EQ(b->getText(), fortyNine);
  // A compare limit: only the first characters are compared, the lengths must still agree.
  b->setText("abcd");
  // With a limit of 2, "abXY" matches "abcd" on "ab" and both are 4 long, so it counts as the same
  // text and is dropped. "abc" below matches on "ab" too, but 3 against 4 makes it a new text.
  b->setText("abXY", 2);
  EXPECT_STREQ(b->getText(), "abcd");
  b->setText("abc", 2);
  EXPECT_STREQ(b->getText(), "abc");
}

TEST(CaptionText, ACaptionWithATabOrANonAsciiByteIsNotDrawn) {
  for (const char* caption : {"Tab\there", "Caf\xc3\xa9", "Plain"}) {
    SCOPED_TRACE(caption);
    ToolkitFrame f;
    auto* b = f.add(new VLButtonAndText(CRect(0, 0, 200, 40), nullptr, 1, caption, 2.f,
                                        kWhiteCColor, 12, 0, nullptr, nullptr, nullptr, nullptr));
    // With the glow off, the caption is what is left to light a pixel, so an all-black view means
    // that it was not drawn.
    b->glowEnabled = false;
    f.drawAll();
    // Compares two truths: the view must be black for the tab and the two-byte UTF-8 letter, and
    // must not be black for "Plain". The last case shows that the check can fail.
    EXPECT_EQ(allOf(f, CRect(0, 0, 200, 40), CColor(0, 0, 0, 255)),
              std::string(caption) != "Plain");
  }
}

TEST(CheckBox, TheTickShowsTheStateAndDimsWhenDisabled) {
  ToolkitFrame f;
  RecordingListener l;
  auto* b = checkBox(f, &l);
  f.drawAll();
  const CRect box = b->boxRect();
  EXPECT_EQ(box, CRect(14, 18, 38, 42));  // 12 units of 2 from the offset, centred vertically
  const CColor inside = f.pixel(static_cast<int>(box.left + 5), static_cast<int>(box.top + 5));
  EXPECT_TRUE(near(inside, kBoxColour, 2));
  // The bare box colour scores 40 - 60 = -20, far under the limit of 40, so a tick cannot hide
  // below it.
  EXPECT_LT(mostGold(f, box).red - mostGold(f, box).blue, 40) << "off: no tick";

  press(b, centreOf(b));
  EXPECT_EQ(b->getValue(), 1.f);
  EXPECT_EQ(l.count(), 1);
  EXPECT_FALSE(b->getFlash().triggered) << "a check box does not flash on press";
  f.drawAll();
  const CColor tick = mostGold(f, box);
  EXPECT_GT(tick.red, 150);
  EXPECT_GT(tick.red - tick.blue, 80);

  b->setEnabled(false);
  f.drawAll();
  // The value is still 1, so the tick must be drawn, only weaker. For a tick with red 200, a 40 %
  // move toward the box's red 40 gives 200 - 0.4 * 160 = 136, a drop of 64.
  const CColor dim = mostGold(f, box);
  // Moved 40 % toward the box colour.
  EXPECT_LT(dim.red, tick.red - 40);
  EXPECT_GT(dim.red - dim.blue, 20);
}

TEST(CheckBox, ShowsNoGlowEvenWhenHovered) {
  ToolkitFrame f;
  auto* b = checkBox(f, nullptr);
  f.drawAll();
  const CColor before = f.pixel(150, 15);
  CPoint p(150, 30);
  b->onMouseEntered(p, CButtonState());
  // Six moves exceed the five after which a plain button's hover glow is no longer held back, so
  // an unchanged pixel is not just a glow still waiting.
  for (int i = 0; i < 6; ++i) move(b, p);
  EXPECT_TRUE(b->isHovered());
  f.drawAll();
  EXPECT_EQ(f.pixel(150, 15), before);
}

TEST(RadioButton, ClickingSelectsAndClickingAgainChangesNothing) {
  ToolkitFrame f;
  HelpRecorder host(f.frame);
  RecordingListener l;
  auto* r = f.add(new VLRadialButtonAndText(CRect(10, 10, 210, 40), &l, 1, "Option", 2.f, nullptr,
                                            kWhiteCColor, 8, 12, 0));
  f.drawAll();
  const CPoint dot = r->circleRect().getCenter();
  EXPECT_LT(f.pixel(static_cast<int>(dot.x), static_cast<int>(dot.y)).red, 60);

  EXPECT_EQ(press(r, centreOf(r)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(r->getValue(), 1.f);
  EXPECT_EQ(l.count(), 1);
  f.drawAll();
  EXPECT_GT(f.pixel(static_cast<int>(dot.x), static_cast<int>(dot.y)).red, 190);

  // Selected: a click changes nothing; only the owner sets it back.
  press(r, centreOf(r));
  EXPECT_EQ(r->getValue(), 1.f);
  EXPECT_EQ(l.count(), 1);

  // A right click opens help only for a button with help; without it is a press of another
  // button and changes nothing.
  r->setValue(0.f);
  // The value was put back to 0 first: on a selected radio button a right click that wrongly
  // selected would go unnoticed.
  EXPECT_EQ(press(r, centreOf(r), kRButton), kMouseEventNotHandled);
  EXPECT_EQ(host.toggles(), 0);
  r->helpPage = 2;
  EXPECT_EQ(press(r, centreOf(r), kRButton), kMouseEventHandled);
  EXPECT_EQ(host.toggles(), 1);
  EXPECT_EQ(r->getValue(), 0.f);
  // Still the one notice from the first click: neither setValue from code nor the right clicks
  // reached the listener.
  EXPECT_EQ(l.count(), 1);
}

TEST(RadioButton, DisabledRadioButtonsDrawGreyAndIgnorePresses) {
  ToolkitFrame f;
  RecordingListener l;
  auto* r = f.add(new VLRadialButtonAndText(CRect(10, 10, 210, 40), &l, 1, "Option", 2.f, nullptr,
                                            kWhiteCColor, 8, 12, 0));
  r->setValue(1.f);
  r->setEnabled(false);
  f.drawAll();
  const CPoint dot = r->circleRect().getCenter();
  // The dot shows about 102 here, against more than 190 when enabled.
  EXPECT_NEAR(f.pixel(static_cast<int>(dot.x), static_cast<int>(dot.y)).red, 127 * 0.8, 6);
  r->setValue(0.f);
  // The value is 0 before this press because a selected radio button ignores clicks even when
  // enabled. The result is the same as for a press that selects, so only the value and the
  // listener count show that nothing happened.
  EXPECT_EQ(press(r, centreOf(r)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(r->getValue(), 0.f);
  EXPECT_EQ(l.count(), 0);
}

namespace {
// The off body has green 20 and blue 80, the on body green 160 and blue 255. Tests rely on that
// gap: blue above 100 means the on body, green below 60 the off body. Changing these colours means
// revisiting those limits.
VLTextButton* textButton(ToolkitFrame& f, int32_t style, const CRect& r = CRect(10, 10, 110, 40)) {
  return f.add(new VLTextButton(r, nullptr, 1, "Go", 1.f, kWhiteCColor, CColor(20, 20, 80, 255),
                                CColor(60, 160, 255, 255), 12, nullptr, nullptr, nullptr, nullptr,
                                style));
}
}  // namespace

TEST(TextButton, BodyHiddenShowsOnlyTheCaptionUntilHovered) {
  ToolkitFrame f;
  auto* b = textButton(f, VLTextButton::kStyleNoFrame);
  b->setBodyHidden(true);
  // Switched on, a drawn body would be bright blue at the corner, so exact black there shows that
  // the body is left out.
  b->setValue(1.f);
  f.drawAll();
  const CPoint corner(16, 14);  // inside the body, clear of the caption
  EXPECT_EQ(f.pixel(static_cast<int>(corner.x), static_cast<int>(corner.y)), CColor(0, 0, 0, 255));
  CPoint p(60, 25);
  b->onMouseEntered(p, CButtonState());
  f.drawAll();
  EXPECT_GT(f.pixel(static_cast<int>(corner.x), static_cast<int>(corner.y)).blue, 100);
}

TEST(TextButton, TheActivityHighlightDecaysFromYellowTowardNothingIn200Then120MsSteps) {
  ToolkitFrame f;
  auto* b = textButton(f, VLTextButton::kStyleNoFrame);
  f.drawAll();
  b->trigger(0.f, 'a');  // value 0: pure yellow
  f.drawAll();
  const CColor full = f.pixel(16, 14);
  EXPECT_GT(full.red, 150);
  EXPECT_GT(full.green, 150);
  // The off body alone has blue 80, so a value under 40 shows that the highlight replaces the body
  // colour instead of being added to it.
  EXPECT_LT(full.blue, 40);
  std::vector<double> levels;
  int64_t elapsed = 0;
  // Nine ticks reach 360 ms, which covers the steps at 200 and 320 ms and stops short of the one
  // at 440 ms. Only changed levels are stored, so the first entry is the level before any step.
  for (int i = 0; i < 9; ++i) {
    f.tick(40);
    elapsed += 40;
    f.idle();
    if (levels.empty() || levels.back() != b->VLMeterTimer::level)
      levels.push_back(b->VLMeterTimer::level);
    if (levels.size() == 2) {
      EXPECT_GE(elapsed, 200);  // the first step after 200 ms
    }
  }
  ASSERT_GE(levels.size(), 3u);
  EXPECT_NEAR(levels[1], 0.8, 1e-9);
  EXPECT_NEAR(levels[2], 0.6, 1e-9);
  for (int i = 0; i < 10; ++i) {
    f.tick(120);
    f.idle();
  }
  // Exact zero is required, although subtracting 0.2 from 1 five times in doubles leaves a tiny
  // remainder. The timer must also have stopped by itself.
  EXPECT_EQ(b->VLMeterTimer::level, 0.);
  EXPECT_FALSE(b->getMeterTimer()->isRunning());
  const CColor after = f.pixel(16, 14);
  EXPECT_LT(after.green, 60);  // back to the off body
}

TEST(TextButton, StylesPaintTheirBodiesAndFrames) {
  ToolkitFrame f(500, 200);
  auto* noFrame = textButton(f, VLTextButton::kStyleNoFrame, CRect(10, 10, 110, 50));
  auto* tab = textButton(f, VLTextButton::kStyleTab, CRect(130, 10, 230, 50));
  auto* framed = textButton(f, VLTextButton::kStyleRoundFrame, CRect(250, 10, 350, 50));
  for (auto* b : {noFrame, tab, framed}) b->setValue(1.f);
  f.drawAll();
  // Style 3: the body alone.
  EXPECT_GT(f.pixel(14, 30).blue, 100);
  // Style 4: no body, only a red underline near the bottom.
  EXPECT_EQ(f.pixel(140, 20), CColor(0, 0, 0, 255));
  // Column 180 is the middle of the tab, where white caption pixels could occur; the blue limit
  // keeps them out of the count. Up to two rows allow for a line that straddles a pixel boundary.
  int redRows = 0;
  for (int y = 10; y < 50; ++y)
    if (f.pixel(180, y).red > 120 && f.pixel(180, y).blue < 60) ++redRows;
  EXPECT_GE(redRows, 1);
  EXPECT_LE(redRows, 2);
  // Style 0: the same body with a bevel ring at its edge.
  EXPECT_EQ(f.pixel(254, 30), f.pixel(14, 30));
  // The buttons have the same size and lie 240 pixels apart, so x 250 and x 10 are matching edge
  // pixels and differ only by the ring.
  EXPECT_NE(f.pixel(250, 30), f.pixel(10, 30));
}

TEST(TextButton, CaptionsWithDescendersAreLifted) {
  ToolkitFrame f(400, 100);
  auto* b = textButton(f, VLTextButton::kStyleNoFrame, CRect(0, 0, 100, 40));
  b->setBodyHidden(true);
  b->setFontSize(20);
  // Returns the first row holding a bright pixel, or 40, one past the last row, when nothing was
  // drawn. A smaller result means a higher caption.
  auto topOfInk = [&] {
    f.drawAll();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x)
        if (f.pixel(x, y).red > 128) return y;
    return 40;
  };
  b->setText("ag");
  const int lifted = topOfInk();
  b->descenderLift = false;
  b->setDirty(true);
  EXPECT_EQ(topOfInk() - lifted, 2);  // a tenth of the 20-unit font
  // Each caption is compared only with itself, since "b" reaches higher than "a" and would shift
  // the top row without any lift.
  b->setText("ab");
  b->descenderLift = true;
  const int plain = topOfInk();
  b->descenderLift = false;
  b->setDirty(true);
  EXPECT_EQ(topOfInk(), plain) << "no descender, no lift";
}

TEST(TextButton, TheCaptionGreysWhenDisabledOrDimmed) {
  // The white caption alone (no body): its brightest pixel shows the caption's colour.
  struct Case {
    bool enabled, dimmed;
    // 191 is 255 * 0.75. Disabled and dimmed together stay at 191, so the two do not multiply,
    // which would give about 143.
    int brightest;  // the caption's brightest channel
  } cases[] = {{true, false, 255}, {false, false, 191}, {true, true, 191}, {false, true, 191}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << " dimmed " << c.dimmed);
    ToolkitFrame f;
    auto* b = textButton(f, VLTextButton::kStyleNoFrame);
    b->setBodyHidden(true);
    b->setValue(1.f);
    b->setEnabled(c.enabled);
    b->setDimmed(c.dimmed);
    f.drawAll();
    // If no caption is drawn, best stays 0 and the brightness check fails. The colour spread is
    // taken from the brightest pixel alone.
    int best = 0, chroma = 0;
    for (int y = 10; y < 40; ++y)
      for (int x = 10; x < 110; ++x) {
        const CColor p = f.pixel(x, y);
        if (p.red > best) {
          best = p.red;
          chroma = std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
        }
      }
    EXPECT_NEAR(best, c.brightest, 8);  // antialiased glyphs peak a little below
    EXPECT_LE(chroma, 2) << "grey, not tinted";
  }
}

TEST(FlashingTextButton, BlinksEveryHalfSecondWhileOnAndStopsAtOnceWhenOff) {
  ToolkitFrame f;
  RecordingListener l;
  auto* b =
      f.add(new VLFlashingTextButton(CRect(10, 10, 110, 40), &l, 1, "Rec", 1.f, kWhiteCColor,
                                     CColor(0, 0, 0, 255), CColor(255, 0, 0, 255), 12, nullptr));
  f.drawAll();
  EXPECT_FLOAT_EQ(b->blinkStrength(), 0.1f);
  EXPECT_EQ(press(b, centreOf(b)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(b->getValue(), 1.f);
  EXPECT_EQ(l.events, (std::vector<std::string>{"begin", "changed", "end"}));
  std::vector<float> strengths;
  std::vector<int> reds;
  for (int i = 0; i < 4; ++i) {
    f.tick(VLFlashingTextButton::kBlinkMs);
    f.idle();
    strengths.push_back(b->blinkStrength());
    reds.push_back(f.pixel(60, 14).red);
  }
  // The press leaves the phase off, so the first tick gives the bright 0.9 and the list starts
  // high. While on, the dark phase is 0, lower than the 0.1 of a button that is off.
  EXPECT_EQ(strengths, (std::vector<float>{0.9f, 0.f, 0.9f, 0.f}));
  EXPECT_GT(reds[0], reds[1] + 60);
  EXPECT_GT(reds[2], reds[3] + 60);
  // After four ticks the phase is off already. This fifth one turns it on, so that the phase check
  // below proves that switching off resets it.
  f.tick(VLFlashingTextButton::kBlinkMs);  // phase on again
  press(b, centreOf(b));
  EXPECT_EQ(b->getValue(), 0.f);
  EXPECT_FALSE(b->getBlinkPhase());
  EXPECT_FALSE(b->getBlinkTimer()->isRunning());
  EXPECT_FLOAT_EQ(b->blinkStrength(), 0.1f);
  CPoint p(60, 25);
  b->onMouseEntered(p, CButtonState());
  EXPECT_FLOAT_EQ(b->blinkStrength(), 0.3f);
}
