// Text labels: the pending text taken over at the next draw, the faded colours, the activity
// frame, the right-click help, the zoom-following font, the movable labels' drag phases and the
// hidden service gesture, and the light caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/toolkit_frame.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_text_label2.h"
#include "ui/toolkit/vl_window_drag.h"

using namespace VSTGUI;
using zd::test::brightestRed;
using zd::test::HelpRecorder;
using zd::test::ToolkitFrame;

namespace {

const CColor kOrange{255, 140, 0, 255};

VLTextLabel* addLabel(ToolkitFrame& f, const char* text = "Start") {
  return f.add(new VLTextLabel(CRect(10, 10, 210, 40), text, 12, 1, false, kOrange));
}

std::vector<WindowDragPhase> phases;
void recordPhase(WindowDragPhase phase) { phases.push_back(phase); }

}  // namespace

TEST(TextLabel, PendingTextIsTakenOverAtTheNextDraw) {
  ToolkitFrame f;
  auto* label = addLabel(f);
  f.idle();

  label->setText("First", false);
  label->setText("Second", false);
  EXPECT_EQ(label->getText(), "Start");  // nothing changes before the draw
  EXPECT_STREQ(label->getPendingText(), "Second");
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(label->getText(), "Second");
  EXPECT_STREQ(label->getPendingText(), "");

  // An empty text means nothing pending; a null text keeps what is pending.
  label->setText("", true);
  f.idle();
  EXPECT_EQ(label->getText(), "Second");
  label->setText("Third", false);
  label->setText(nullptr, true);
  f.idle();
  EXPECT_EQ(label->getText(), "Third");
}

TEST(TextLabel, LongTextIsCutAtAWholeCharacter) {
  ToolkitFrame f;
  auto* label = addLabel(f);
  // 1021 ASCII bytes then a two-byte character that would straddle the 1022-byte limit.
  std::string text(1021, 'a');
  text += "\xc3\xa9tail";
  label->setText(text.c_str(), true);
  f.idle();
  EXPECT_EQ(label->getText(), std::string(1021, 'a'));
  label->setText(std::string(3000, 'b').c_str(), true);
  f.idle();
  EXPECT_EQ(label->getText().size(), VLTextLabel::kMaxTextLength);
}

TEST(TextLabel, DrawnColourFadesWhenDisabledOrDimmed) {
  struct Case {
    bool enabled, dimmed;
    int alpha;
  } cases[] = {{true, false, 255}, {false, false, 127}, {true, true, 178}, {false, true, 51}};
  for (const Case& c : cases) {
    ToolkitFrame f;
    auto* label = addLabel(f);
    label->setEnabled(c.enabled);
    label->setDimmed(c.dimmed);
    f.idle();
    EXPECT_EQ(label->getFontColor().alpha, c.alpha) << c.enabled << c.dimmed;
    EXPECT_EQ(label->getLabelColour(), kOrange);  // the colour asked for keeps full alpha
    EXPECT_FALSE(label->isDirty());
    label->setFontColor(kOrange);  // the same colour again
    EXPECT_FALSE(label->isDirty());
    label->setFontColor(kRedCColor);
    EXPECT_TRUE(label->isDirty());
  }
}

TEST(TextLabel, RedFrameOnlyAboveTheActivityThreshold) {
  ToolkitFrame f;
  auto* label = addLabel(f, "");
  label->level = 0.1;
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(10, 25), CColor(0, 0, 0, 255));
  label->level = 0.11;
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(10, 25), kRedCColor);
  EXPECT_EQ(f.pixel(209, 12), kRedCColor);
  // Over a background the kit frames it in red (one pixel in, on the pixel grid).
  label->setBackColor(CColor(0, 0, 200, 255));
  label->setDrawBackground(true);
  f.idle();
  EXPECT_EQ(f.pixel(11, 25), kRedCColor);
  EXPECT_EQ(f.pixel(100, 25), CColor(0, 0, 200, 255));
  label->level = 0.;
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(11, 25), CColor(0, 0, 0, 255));
}

TEST(TextLabel, FrameColourNoneDrawsNoFrameButActivityStillShows) {
  ToolkitFrame f;
  f.frame->setBackgroundColor(CColor(90, 90, 90, 255));
  auto* label = addLabel(f, "");
  label->setBackColor(CColor(0, 0, 200, 255));
  label->setDrawBackground(true);
  label->setFrameColor(kNoColor);
  f.idle();
  // The background reaches the label's edge: no black ring cuts into it.
  EXPECT_EQ(f.pixel(10, 25), CColor(0, 0, 200, 255));
  EXPECT_EQ(f.pixel(100, 10), CColor(0, 0, 200, 255));
  EXPECT_EQ(f.pixel(100, 25), CColor(0, 0, 200, 255));
  // The activity frame is red over it, and goes again with the activity.
  label->level = 0.5;
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(11, 25), kRedCColor);
  label->level = 0.;
  label->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(11, 25), CColor(0, 0, 200, 255));
  // A colour of its own frames it in that colour.
  label->setFrameColor(CColor(0, 255, 0, 255));
  f.idle();
  EXPECT_EQ(f.pixel(11, 25), CColor(0, 255, 0, 255));
}

TEST(TextLabel, FontFollowsTheZoomAndBackgroundIsOptional) {
  ToolkitFrame f(500, 300);
  auto* label = addLabel(f, "");
  label->setBackColor(CColor(0, 0, 200, 255));
  f.idle();
  ASSERT_NE(label->getLabelFont(), nullptr);
  EXPECT_DOUBLE_EQ(label->getLabelFont()->getSize(), 12);
  EXPECT_EQ(f.pixel(100, 25), CColor(0, 0, 0, 255));
  label->setDrawBackground(true);
  EXPECT_TRUE(label->isDirty());
  f.resize(750, 450);
  f.idle();
  EXPECT_DOUBLE_EQ(label->getLabelFont()->getSize(), 18);
  EXPECT_EQ(f.pixel(150, 37), CColor(0, 0, 200, 255));
}

TEST(TextLabel, RightClickTogglesHelpAtTheFramePoint) {
  ToolkitFrame f;
  HelpRecorder host(f.frame);
  auto* label = addLabel(f);
  CPoint p(50, 20);
  EXPECT_EQ(label->onMouseDown(p, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(label->onMouseUp(p, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(host.toggles(), 0);

  CPoint down(50, 20);
  EXPECT_EQ(f.frame->onMouseDown(down, kRButton), kMouseEventHandled);
  CPoint up(50, 20);
  f.frame->onMouseUp(up, kRButton);
  ASSERT_EQ(host.toggles(), 1);
  EXPECT_EQ(host.targets[0], static_cast<VLExt*>(label));
  EXPECT_EQ(host.anchors[0], CPoint(50, 20));

  // Without a help view the release is still taken and does nothing.
  auto* alone = new VLTextLabel(CRect(0, 0, 10, 10), "x", 10, 1, false, kOrange);
  EXPECT_EQ(alone->onMouseUp(p, kRButton), kMouseEventHandled);
  alone->forget();
}

TEST(MovableTextLabel, ReportsDragPhasesAndSwallowsEveryClick) {
  ToolkitFrame f;
  auto* label = f.add(new MovableTextLabel(CRect(0, 0, 100, 20), "Drag", 12, 1, false));
  EXPECT_EQ(label->getLabelColour(), kWhiteCColor);
  label->dragCallback = recordPhase;
  phases.clear();
  CPoint p(10, 10);
  // A move without a press reports nothing but is still handled.
  EXPECT_EQ(label->onMouseMoved(p, 0), kMouseEventHandled);
  EXPECT_TRUE(phases.empty());

  CPoint down(10, 10), move(30, 12), up(30, 12);
  EXPECT_EQ(f.frame->onMouseDown(down, kRButton), kMouseEventHandled);  // any button
  f.frame->onMouseMoved(move, kRButton);
  f.frame->onMouseUp(up, kRButton);
  EXPECT_EQ(phases, (std::vector<WindowDragPhase>{WindowDragPhase::kPress, WindowDragPhase::kMove,
                                                  WindowDragPhase::kRelease}));
  EXPECT_FALSE(label->isPressed());

  // A press that the window takes away ends the drag.
  phases.clear();
  f.frame->onMouseDown(down, kLButton);
  f.frame->platformOnMouseCancel();
  EXPECT_EQ(phases,
            (std::vector<WindowDragPhase>{WindowDragPhase::kPress, WindowDragPhase::kRelease}));

  // Without a slot the phases go to the program's hooks; a frame without a window is not moved.
  label->dragCallback = nullptr;
  setWindowDragHooks(frameWindowDragHooks(f.frame));
  f.frame->onMouseDown(down, kLButton);
  EXPECT_FALSE(isWindowDragActive());
  f.frame->onMouseUp(up, kLButton);
  setWindowDragHooks({});
}

TEST(MovableTextLabel, HiddenGestureRequestsTheServiceModeAndCountsAgain) {
  ToolkitFrame f;
  auto* label = f.add(new TrickyMovableTextLabel(CRect(0, 0, 100, 20), "Notice", 12, 1, false));
  label->dragCallback = recordPhase;
  manualDeviceTypeMode = 0;
  CPoint p(5, 5);
  for (int i = 0; i < TrickyMovableTextLabel::kServiceModeClicks; ++i) {
    label->onMouseDown(p, kLButton);
    label->onMouseUp(p, kLButton);
  }
  EXPECT_EQ(manualDeviceTypeMode, 0);
  EXPECT_TRUE(label->onMouseDown(p, kLButton) == kMouseEventHandled);
  EXPECT_EQ(manualDeviceTypeMode, 2);
  EXPECT_EQ(label->getClickCount(), 0);
  EXPECT_TRUE(label->isPressed());
  manualDeviceTypeMode = 0;

  // A copy of the notice is a plain movable label with the same settings.
  label->setText("Copied", false);
  std::unique_ptr<CView, void (*)(CView*)> copy(label->newCopy(), [](CView* v) { v->forget(); });
  auto* movable = dynamic_cast<MovableTextLabel*>(copy.get());
  ASSERT_NE(movable, nullptr);
  EXPECT_EQ(dynamic_cast<TrickyMovableTextLabel*>(copy.get()), nullptr);
  EXPECT_STREQ(movable->getPendingText(), "Copied");
  EXPECT_TRUE(movable->isPressed());
}

TEST(TextLabel2, CaptionIsHalfTransparentWhenNotActive) {
  ToolkitFrame f;
  auto* caption = f.add(new VLTextLabel2(CRect(10, 10, 200, 40), "Caption", 16, 1));
  EXPECT_FALSE(caption->getMouseEnabled());
  f.idle();
  const CRect area(10, 10, 200, 40);
  EXPECT_GT(brightestRed(f, area), 240);
  caption->setDimmed(true);
  f.idle();
  const int dimmed = brightestRed(f, area);
  EXPECT_GT(dimmed, 100);
  EXPECT_LT(dimmed, 140);
}
