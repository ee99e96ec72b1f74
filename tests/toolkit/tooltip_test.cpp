#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

class TipControl : public VLControl, public VLTipExt {
 public:
  TipControl(const CRect& r, VLTipMan* m, const char* title, const char* on = nullptr,
             const char* off = nullptr, const char* unit = nullptr)
      : VLControl(r, nullptr, 1, 1.f), VLTipExt(this, m, title, on, off, unit) {}
  CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
    if (isHoverTimer(sender)) {
      hideTipOnce();
      return kMessageNotified;
    }
    return VLControl::notify(sender, message);
  }
};

struct TipRig {
  TipRig() {
    tip = f.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
    tip->setPad(5);
  }
  TipControl* control(const CRect& r, const char* title, const char* on = nullptr,
                      const char* off = nullptr, const char* unit = nullptr) {
    auto* c = new TipControl(r, tip, title, on, off, unit);
    f.frame->addView(c, tip);  // beneath the overlay
    return c;
  }
  // The editor's idle: the overlay's idle, then the frame's.
  bool idle() {
    bool shown = tip->idle();
    f.idle();
    return shown;
  }
  // Two controls; the bubble shows the first one's tip, fully faded in.
  std::pair<TipControl*, TipControl*> twoControlsFirstShown() {
    auto* a = control(CRect(100, 100, 160, 120), "First");
    auto* b = control(CRect(300, 200, 360, 220), "Second");
    a->onHoverStart(1.f);
    settle();
    for (int k = 0; k < 16; ++k) tick();
    return {a, b};
  }
  void settle() {
    for (int i = 0; i < 8; ++i) idle();
  }
  float tick() {
    f.tick(VLTipMan::kFadePeriodMs);
    f.idle();
    return tip->getFadeAlpha();
  }
  ToolkitFrame f{500, 300};
  VLTipMan* tip;
};

}  // namespace

TEST(ToolTips, AlphaPerTickFadesInHoldsAndFadesOut) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Gain");
  c->onHoverStart(1.f);
  EXPECT_STREQ(rig.tip->getTitle(), "Gain");
  EXPECT_STREQ(rig.tip->getValueText(), "On");
  rig.settle();
  EXPECT_FLOAT_EQ(rig.tip->getFadeAlpha(), 0.f);
  for (int k = 1; k <= 15; ++k) EXPECT_NEAR(rig.tick(), std::pow(k / 15.f, 0.05f), 1e-6) << k;
  EXPECT_NEAR(rig.tip->getFadeAlpha(), 1.f, 1e-6);
  EXPECT_NEAR(std::pow(1 / 15.f, 0.05f), 0.87, 0.01);
  rig.tick();
  EXPECT_EQ(rig.tip->getDirection(), 0);
  for (int k = 0; k < 20; ++k) {
    rig.tick();
    EXPECT_EQ(rig.tip->getDirection(), 0) << k;
  }
  rig.tick();  // the 21st visible tick turns it round
  EXPECT_EQ(rig.tip->getDirection(), -1);
  for (int k = 1; k <= 15; ++k) EXPECT_NEAR(rig.tick(), std::pow((15 - k) / 15.f, 8.f), 1e-6) << k;
  EXPECT_TRUE(rig.tip->getFadeTimer()->isRunning());
  rig.tick();
  EXPECT_FALSE(rig.tip->getFadeTimer()->isRunning());
  EXPECT_EQ(rig.tip->getDirection(), 1);
  EXPECT_FALSE(rig.tip->isShowRequested());
}

// A tip hidden before the window was drawn again (a click on a control that changes the window
// under it, handled with the move that showed the tip) never comes: no fade-in, nothing painted.
TEST(ToolTips, ATipHiddenBeforeItsFirstPaintNeverShows) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Maximize", "---", "---");
  rig.f.drawAll();
  const CColor empty = rig.f.pixel(130, 90);
  c->showStateTip(1.f);
  ASSERT_TRUE(rig.tip->isShowRequested());
  rig.tip->hideTip(c);
  rig.settle();
  for (int k = 0; k < 40; ++k) EXPECT_FLOAT_EQ(rig.tick(), 0.f) << k;
  EXPECT_FALSE(rig.tip->isShowRequested());
  EXPECT_FALSE(rig.tip->getFadeTimer() && rig.tip->getFadeTimer()->isRunning());
  rig.f.drawAll();
  EXPECT_EQ(rig.f.pixel(130, 90), empty);  // where the bubble would be, above the control

  // The next hover shows it as ever.
  c->stateTipShown = false;
  c->showStateTip(1.f);
  rig.settle();
  for (int k = 0; k < 16; ++k) rig.tick();
  EXPECT_FLOAT_EQ(rig.tip->getFadeAlpha(), 1.f);
  rig.f.drawAll();
  EXPECT_NE(rig.f.pixel(130, 90), empty);
}

TEST(ToolTips, BubbleIsPaintedAtTheControlAndSizedToItsText) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Gain");
  c->onHoverStart(0.f);
  EXPECT_STREQ(rig.tip->getValueText(), "Off");
  rig.settle();
  for (int k = 0; k < 16; ++k) rig.tick();
  const CRect& b = rig.tip->getViewSize();
  // Above the control, centred on it; two lines: int(int(1.5 pad) + 2 font sizes).
  EXPECT_NEAR(b.getCenter().x, 130, 1);
  EXPECT_DOUBLE_EQ(b.getHeight(), 27);
  EXPECT_DOUBLE_EQ(b.bottom, 100 - 5);  // above the top edge by the pad
  rig.f.drawAll();
  CColor body = rig.f.pixel(static_cast<int>(b.left + 3), static_cast<int>(b.top + 3));
  EXPECT_NEAR(body.red, 231 * 228 / 255, 3);  // the translucent background over the black frame
}

TEST(ToolTips, RetargetKeepsTheAlphaWhileIdleHidesMovesAndShows) {
  TipRig rig;
  auto* b = rig.twoControlsFirstShown().second;
  ASSERT_EQ(rig.tip->getDirection(), 0);
  CRect before = rig.tip->getViewSize();

  b->onHoverStart(1.f);
  EXPECT_EQ(rig.tip->getSequence(), 1);
  // When a paint comes first it finds the new rectangle; then three idle calls hide, move, show.
  rig.tip->setDirty(true);
  rig.f.idle();
  EXPECT_EQ(rig.tip->getViewSize(), before);
  EXPECT_FALSE(rig.tip->idle());
  EXPECT_FALSE(rig.tip->getVisibleFlag());
  EXPECT_FALSE(rig.tip->idle());
  EXPECT_NE(rig.tip->getViewSize(), before);
  EXPECT_NEAR(rig.tip->getViewSize().getCenter().x, 330, 1);
  EXPECT_TRUE(rig.tip->idle());
  EXPECT_TRUE(rig.tip->getVisibleFlag());
  EXPECT_FLOAT_EQ(rig.tip->getFadeAlpha(), 1.f);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(rig.tick(), 1.f);
  EXPECT_STREQ(rig.tip->getTitle(), "Second");
}

TEST(ToolTips, RetargetFoundOnlyAfterTheSequenceRunsItAgain) {
  TipRig rig;
  auto* b = rig.twoControlsFirstShown().second;
  b->onHoverStart(1.f);
  int calls = 0;
  while (calls < 10 && std::abs(rig.tip->getViewSize().getCenter().x - 330) > 1) {
    rig.idle();
    ++calls;
  }
  EXPECT_EQ(calls, 5);  // hide, (nothing to move), show; the paint retargets; hide, move
  rig.idle();
  EXPECT_TRUE(rig.tip->getVisibleFlag());
  EXPECT_FLOAT_EQ(rig.tip->getFadeAlpha(), 1.f);
}

TEST(ToolTips, BubbleIsKeptInsideTheFrame) {
  TipRig rig;
  std::string wide(120, 'W');
  {
    rig.tip->showTip(wide.c_str(), "1", CPoint(450, 200), false, nullptr);
    rig.f.idle();
    const CRect& p = rig.tip->getPendingRect();
    EXPECT_DOUBLE_EQ(p.right, 500);  // the right edge wins
    EXPECT_LT(p.left, 0);
  }
  TipRig top;
  top.tip->showTip("Top", "1", CPoint(5, 4), false, nullptr);
  top.f.idle();
  EXPECT_DOUBLE_EQ(top.tip->getPendingRect().top, 0);
  EXPECT_DOUBLE_EQ(top.tip->getPendingRect().left, 0);
  TipRig below;
  below.tip->showTip("Below", "1", CPoint(250, 295), true, nullptr);
  below.f.idle();
  EXPECT_DOUBLE_EQ(below.tip->getPendingRect().top, 295);  // the bottom is not limited
  EXPECT_GT(below.tip->getPendingRect().bottom, 300);
}

TEST(ToolTips, ValueModeTextsAndOneLineBubbles) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Level", "Upper", "Lower", "dB");
  c->valueMode = true;
  c->offAtZero = true;
  c->showValueTip(0.f, 0, true);
  EXPECT_STREQ(rig.tip->getValueText(), "Off");
  EXPECT_STREQ(rig.tip->getTitle(), "Level");
  c->showValueTip(0.5f, 0, true);
  EXPECT_STREQ(rig.tip->getValueText(), "0.50 dB");
  c->showValueTip(0.25f, 1, true);
  EXPECT_STREQ(rig.tip->getTitle(), "Upper");
  c->showValueTip(0.25f, 2, true);
  EXPECT_STREQ(rig.tip->getTitle(), "Lower");
  EXPECT_EQ(c->hoverTimer, nullptr);  // value mode runs no hover timer
  c->offAtZero = false;
  c->showValueTip(0.f, 0, true);
  EXPECT_STREQ(rig.tip->getValueText(), "0.00 dB");
  c->showValueTip(-3.f, 0, true);
  EXPECT_STREQ(rig.tip->getValueText(), "-3.00 dB");
  rig.f.idle();
  EXPECT_DOUBLE_EQ(rig.tip->getPendingRect().getHeight(),
                   15);  // int(int(pad) + font size): one line
}

TEST(ToolTips, ValueTipsWaitForTheNextHoverAfterAHoverEnds) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Level", nullptr, nullptr, "dB");
  c->valueMode = true;
  c->onHoverStart(0.3f);
  EXPECT_TRUE(rig.tip->isHeld());
  c->onHoverEnd();
  EXPECT_FALSE(rig.tip->isHeld());
  EXPECT_EQ(c->state, 2);
  c->showValueTip(0.75f, 0, true);
  EXPECT_STRNE(rig.tip->getValueText(), "0.75 dB");
  c->onHoverStart(0.3f);
  c->showValueTip(0.75f, 0, true);
  EXPECT_STREQ(rig.tip->getValueText(), "0.75 dB");
}

TEST(ToolTips, NotAvailableTimesOutAndIgnoresTheControlsHide) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Level");
  c->showValueTip(0.5f, 0, false);
  EXPECT_STREQ(rig.tip->getTitle(), "Not Available");
  EXPECT_STREQ(rig.tip->getValueText(), "---");
  EXPECT_EQ(rig.tip->getTipOwner(), nullptr);
  rig.settle();
  EXPECT_DOUBLE_EQ(rig.tip->getViewSize().getHeight(), 15);
  for (int k = 0; k < 16; ++k) rig.tick();
  for (int k = 0; k < 20; ++k) {
    c->hideTipOnce();
    c->hiddenOnce = false;
    rig.tick();
    EXPECT_EQ(rig.tip->getDirection(), 0) << k;
  }
  rig.tick();
  EXPECT_EQ(rig.tip->getDirection(), -1);
}

TEST(ToolTips, ControlWithoutHoverTipShowsNothingAndStartsNoTimer) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Silent", "---");
  EXPECT_FALSE(c->hasTip());
  c->onHoverStart(1.f);
  EXPECT_STREQ(rig.tip->getTitle(), "");
  EXPECT_EQ(c->hoverTimer, nullptr);
  EXPECT_FALSE(rig.tip->isShowRequested());
}

TEST(ToolTips, HoverTimerHidesTheTipOnceAndExitOutsideHides) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Gain");
  c->onHoverStart(1.f);
  ASSERT_NE(c->hoverTimer, nullptr);
  rig.settle();
  for (int k = 0; k < 16; ++k) rig.tick();
  rig.f.tick(2000);
  EXPECT_TRUE(c->hiddenOnce);
  EXPECT_EQ(rig.tip->getDirection(), -1);

  TipRig again;
  auto* d = again.control(CRect(100, 100, 160, 120), "Gain");
  d->onHoverStart(1.f);
  again.settle();
  for (int k = 0; k < 16; ++k) again.tick();
  d->onOwnerMouseExited(CPoint(160, 120));  // on the edge: still inside
  EXPECT_EQ(again.tip->getDirection(), 0);
  d->onOwnerMouseExited(CPoint(161, 120));
  EXPECT_EQ(again.tip->getDirection(), -1);
  EXPECT_FALSE(d->stateTipShown);
}

TEST(ToolTips, TextsAreCutAndAnchorFollowsBelowAndAnchorMode) {
  TipRig rig;
  std::string longText(400, 'x');
  auto* c = rig.control(CRect(100, 100, 160, 120), longText.c_str());
  EXPECT_EQ(std::string(c->title).size(), 254u);
  EXPECT_EQ(c->anchorPoint(), CPoint(130, 100));
  c->below = true;
  EXPECT_EQ(c->anchorPoint(), CPoint(130, 120));
  c->setTexts("T", nullptr, "Down");
  EXPECT_STREQ(c->title, "T");
  EXPECT_STREQ(c->offText, "Down");
  c->anchorMode = 1;
  c->onHoverStart(0.f);
  EXPECT_STREQ(rig.tip->getValueText(), "Down");
  rig.f.idle();
  EXPECT_NEAR(rig.tip->getPendingRect().getCenter().x, 160, 1);
}

TEST(ToolTips, ValueTipWithAnEmptyTitleStillShowsItsValueLine) {
  TipRig rig;
  // Value mode titles the tip with the on-text for kind 1; this control has none.
  auto* c = rig.control(CRect(100, 100, 160, 120), "Level", nullptr, nullptr, "dB");
  c->valueMode = true;
  c->showValueTip(0.5f, 1, true);
  EXPECT_STREQ(rig.tip->getTitle(), "");
  EXPECT_STREQ(rig.tip->getValueText(), "0.50 dB");
  rig.settle();
  for (int k = 0; k < 16; ++k) rig.tick();
  const CRect b = rig.tip->getViewSize();
  EXPECT_DOUBLE_EQ(b.getHeight(), 27);  // two lines
  EXPECT_NEAR(b.getCenter().x, 130, 1);
  rig.f.drawAll();
  // The value line is drawn in black in the lower half of the bubble.
  int dark = 0;
  for (int y = static_cast<int>(b.top + b.getHeight() / 2); y < b.bottom - 2; ++y)
    for (int x = static_cast<int>(b.left + 2); x < b.right - 2; ++x)
      if (rig.f.pixel(x, y).red < 60) ++dark;
  EXPECT_GT(dark, 5);
}

TEST(ToolTips, HeldValueTipIsMovedByIdleAndSeen) {
  TipRig rig;
  auto* c = rig.control(CRect(100, 100, 160, 120), "Level", nullptr, nullptr, "dB");
  c->valueMode = true;
  c->onHoverStart(0.5f);  // value mode holds the bubble while hovered
  ASSERT_TRUE(rig.tip->isHeld());
  c->showValueTip(0.5f, 0, true);
  rig.settle();
  for (int k = 0; k < 16; ++k) rig.tick();
  // The kit clips each view to its own size: the bubble must be where it is painted.
  const CRect b = rig.tip->getViewSize();
  EXPECT_NEAR(b.getCenter().x, 130, 1);
  EXPECT_DOUBLE_EQ(b.bottom, 100 - 5);
  EXPECT_TRUE(rig.tip->getVisibleFlag());
  rig.f.drawAll();
  EXPECT_GT(rig.f.pixel(static_cast<int>(b.left + 3), static_cast<int>(b.top + 3)).red, 150);
  // A new value while held keeps the bubble in place: no hide, move and show.
  c->showValueTip(0.75f, 0, true);
  rig.idle();
  EXPECT_EQ(rig.tip->getSequence(), 0);
  EXPECT_TRUE(rig.tip->getVisibleFlag());
  // Releasing the hold fades the bubble out.
  c->onHoverEnd();
  rig.idle();
  EXPECT_EQ(rig.tip->getDirection(), -1);
}

// The editor's idle runs far slower than the fade timer: the first bubble's fade-out ends before
// the paint that would start the second control's tip.
TEST(ToolTips, RetargetWhileFadingOutShowsTheNewTipAtASlowIdleRate) {
  TipRig rig;
  auto* b = rig.twoControlsFirstShown().second;
  for (int k = 0; k < 21 && rig.tip->getDirection() != -1; ++k) rig.tick();
  ASSERT_EQ(rig.tip->getDirection(), -1);
  rig.tick();
  ASSERT_GT(rig.tip->getFadeAlpha(), 0.f);

  b->onHoverStart(1.f);
  EXPECT_STREQ(rig.tip->getTitle(), "Second");
  // Idle every 100 ms, five fade ticks in between: the second tip comes up fully at its control.
  bool seen = false;
  for (int round = 0; round < 12 && !seen; ++round) {
    for (int k = 0; k < 5; ++k) rig.f.tick(VLTipMan::kFadePeriodMs);
    rig.idle();
    seen = rig.tip->getVisibleFlag() && rig.tip->getFadeAlpha() == 1.f &&
           std::abs(rig.tip->getViewSize().getCenter().x - 330) <= 1;
  }
  EXPECT_TRUE(seen);
  EXPECT_STREQ(rig.tip->getTitle(), "Second");
}
