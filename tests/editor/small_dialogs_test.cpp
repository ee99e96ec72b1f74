// The window's small dialogs on an offscreen frame: the crash notice's close button (its edges,
// presses elsewhere taken but without effect, fonts that keep their size), the colour chooser
// (opening, picking, the swatch edges, staying closed under the mouse after a pick), the About
// panel's click and the logo (its lettering, a click against a drag of the window). The gallery
// writes small_dialogs.png beside the test binary for people to look at: the About panel, the crash
// notice and the colour chooser closed and open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/toolkit_gallery.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/catalogue.h"
#include "ui/editor/about_box.h"
#include "ui/editor/color_chooser.h"
#include "ui/editor/crash_notice.h"
#include "ui/inputs/zd_logo.h"
#include "ui/toolkit/vl_tilebar.h"

namespace zd::test {
namespace {

using VSTGUI::CPoint;
using VSTGUI::CRect;

TEST(CrashNoticeTest, OnlyTheCloseButtonClosesAndEveryPressIsTaken) {
  ToolkitFrame f;
  ControlRecorder editor;
  auto* notice = f.add(new CrashNotice(CRect(0, 45, 500, 300), &editor, 1.f));
  f.drawAll();
  const CRect close = notice->closeButtonRect();
  ASSERT_GT(close.getWidth(), 0);
  MouseScript mouse{f.frame};
  struct Case {
    double x, y;
    bool closes;
  };
  const Case cases[] = {
      {10, 60, false},                        // elsewhere on the notice
      {close.left, close.top, true},          // the top-left corner belongs to the button
      {close.right, close.top + 1, false},    // the right edge does not
      {close.left + 1, close.bottom, false},  // nor the bottom edge
      {close.right - 0.5, close.bottom - 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    crashNoticeCloseRequest = false;
    EXPECT_EQ(mouse.down(c.x, c.y), VSTGUI::kMouseEventHandled);
    EXPECT_EQ(crashNoticeCloseRequest.load(), c.closes);
    mouse.up(c.x, c.y);
  }
  EXPECT_TRUE(editor.reports.empty());
  crashNoticeCloseRequest = false;
}

TEST(CrashNoticeTest, FontsKeepTheSizeTheyGotWhenAttached) {
  ToolkitFrame f;
  auto* notice = f.add(new CrashNotice(CRect(0, 45, 500, 300), nullptr, 1.f));
  f.drawAll();
  ASSERT_TRUE(notice->textFont() && notice->titleFont());
  EXPECT_DOUBLE_EQ(notice->textFont()->getSize(), 255. / 20);
  EXPECT_DOUBLE_EQ(notice->titleFont()->getSize(), 255. / 15);
  f.resize(1000, 600);
  f.drawAll();
  f.drawAll();
  EXPECT_DOUBLE_EQ(notice->textFont()->getSize(), 255. / 20);
  // The close button follows the resized notice.
  EXPECT_NEAR(notice->closeButtonRect().getWidth(), 200, 1e-6);
}

struct ChooserRig {
  ChooserRig() : mouse{f.frame} {
    chooser = f.add(new ColorChooser(CRect(100, 100, 160, 140), &listener, 7, 1.f));
    f.drawAll();
  }
  ToolkitFrame f;
  ControlRecorder listener;
  ColorChooser* chooser;
  MouseScript mouse;
};

TEST(ColorChooserTest, APickReportsTheSwatchAndClosesUntilTheMouseLeaves) {
  ChooserRig r;
  ColorChooser& c = *r.chooser;
  EXPECT_FALSE(c.isOpen());
  r.mouse.move(130, 120);
  EXPECT_TRUE(c.isOpen());
  r.f.drawAll();
  // Swatch 3: the middle column's lower row.
  const CPoint p = c.swatchRect(3).getCenter();
  r.mouse.move(p.x, p.y);
  EXPECT_TRUE(c.swatchHovered[3]);
  r.mouse.down(p.x, p.y);
  r.mouse.up(p.x, p.y);
  ASSERT_EQ(r.listener.reports.size(), 1u);
  EXPECT_FLOAT_EQ(r.listener.reports[0].value, 3.f / 65535.f);
  EXPECT_EQ(c.getSelection(), 3);
  EXPECT_FALSE(c.isOpen());
  // Moving on the chooser does not open it again until the mouse has left it once.
  r.mouse.move(p.x + 1, p.y);
  EXPECT_FALSE(c.isOpen());
  r.mouse.move(10, 10);
  r.mouse.move(p.x, p.y);
  EXPECT_TRUE(c.isOpen());
}

TEST(ColorChooserTest, SwatchEdgesBelongToTheNextSwatchOrToNone) {
  ChooserRig r;
  ColorChooser& c = *r.chooser;
  r.mouse.down(130, 120);  // a press opens the closed chooser
  EXPECT_TRUE(c.isOpen());
  EXPECT_TRUE(r.listener.reports.empty());
  r.f.drawAll();
  const CRect first = c.swatchRect(0);
  EXPECT_EQ(c.swatchAt(CPoint(first.right, first.top)), 2);    // the right edge: next column
  EXPECT_EQ(c.swatchAt(CPoint(first.left, first.bottom)), 1);  // the bottom edge: next row
  EXPECT_EQ(c.swatchAt(CPoint(160, 140)), -1);                 // the view's far corner: none
  c.setSelection(4);
  r.mouse.up(130, 120);
  // A press outside every swatch keeps the selection and closes the chooser.
  CPoint outside(160, 140);
  c.onMouseDown(outside, VSTGUI::CButtonState(VSTGUI::kLButton));
  EXPECT_EQ(c.getSelection(), 4);
  ASSERT_EQ(r.listener.reports.size(), 1u);
  EXPECT_FLOAT_EQ(r.listener.reports[0].value, 4.f / 65535.f);
  EXPECT_FALSE(c.isOpen());
  c.setSelection(9);  // no such colour
  EXPECT_EQ(c.getSelection(), 4);
}

TEST(AboutBoxTest, AClickReportsThePanel) {
  ToolkitFrame f;
  ControlRecorder editor;
  auto* about = f.add(new AboutBox(CRect(0, 0, 500, 300), &editor, 1.f, nullptr));
  f.drawAll();
  MouseScript mouse{f.frame};
  EXPECT_EQ(mouse.down(250, 150), VSTGUI::kMouseEventHandled);
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].tag, AboutBox::kTag);
  EXPECT_EQ(editor.reports[0].control, about);
}

// Whether a pixel of the frame is within a few steps of the colour.
bool nearColour(const VSTGUI::CColor& a, const VSTGUI::CColor& b) {
  return std::abs(a.red - b.red) < 8 && std::abs(a.green - b.green) < 8 &&
         std::abs(a.blue - b.blue) < 8 && a.alpha == 255;
}

// The lettering fills the middle of the view, orange above white, and nothing outside it.
TEST(LogoTest, TheLetteringIsOrangeAboveWhiteCentredInTheView) {
  for (double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    ToolkitFrame f(300, 100);
    f.frame->setZoom(zoom);  // the window grows with the zoom
    auto* logo = f.add(new ZD_Logo(CRect(20, 20, 280, 80), nullptr));
    f.drawAll();
    const CRect letters = logo->letteringRect();
    // Centred, and filling the view's height (the lettering is wider than it is tall).
    EXPECT_NEAR(letters.getCenter().x, 150, 0.5);
    EXPECT_NEAR(letters.getCenter().y, 50, 0.5);
    EXPECT_NEAR(letters.getHeight(), 60, 0.5);
    const VSTGUI::CColor orange(0xFF, 0xB3, 0x80, 255), white(255, 255, 255, 255);
    CRect around = letters;
    around.extend(2, 2);
    int orangeTop = 1 << 30, whiteTop = 1 << 30, outside = 0;
    ASSERT_EQ(f.frame->getWidth(), 300 * zoom);
    for (int y = 0; y < int(100 * zoom); ++y)
      for (int x = 0; x < int(300 * zoom); ++x) {
        const VSTGUI::CColor c = f.pixel(x, y);
        const bool lit = c.red > 40 || c.green > 40 || c.blue > 40;
        if (lit && !around.pointInside(CPoint(x / zoom, y / zoom))) ++outside;
        if (nearColour(c, orange)) orangeTop = std::min(orangeTop, y);
        if (nearColour(c, white)) whiteTop = std::min(whiteTop, y);
      }
    EXPECT_EQ(outside, 0);
    EXPECT_LT(orangeTop, whiteTop);  // "MIDI" above "ZANDREL"
    EXPECT_LT(whiteTop, int(100 * zoom));
    EXPECT_TRUE(f.frame->renderToPNG(
        zd::test::picturePath(zoom == 1 ? "logo_zoom1.png" : "logo_zoom2.png")));
  }
}

// A press released where it began reports one click; a press that moves by one pixel drags the
// window (press, moves, release) and reports nothing.
TEST(LogoTest, AClickReportsOnceAndADragMovesTheWindow) {
  static std::vector<WindowDragPhase> phases;
  phases.clear();
  setWindowDragHooks({[](WindowDragPhase phase) { phases.push_back(phase); }, nullptr});
  ToolkitFrame f;
  ControlRecorder editor;
  auto* logo = f.add(new ZD_Logo(CRect(10, 10, 110, 34), &editor));
  MouseScript mouse{f.frame};
  mouse.down(50, 20);
  mouse.up(50, 20);
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].control, logo);
  EXPECT_TRUE(phases.empty());

  mouse.down(50, 20);
  mouse.move(51, 20, VSTGUI::kLButton);
  mouse.move(60, 25, VSTGUI::kLButton);
  mouse.up(60, 25);
  EXPECT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(phases, (std::vector<WindowDragPhase>{WindowDragPhase::kPress, WindowDragPhase::kMove,
                                                  WindowDragPhase::kRelease}));
  EXPECT_FALSE(logo->isPressed());
  setWindowDragHooks({});
}

TEST(SmallDialogsGallery, WritesThePng) {
  ToolkitFrame f(1000, 340);
  SVGPathView art(CRect(0, 0, 1, 1), 1.f);
  art.buildAll();
  ControlRecorder listener;
  place(f, new AboutBox(CRect(10, 10, 330, 202), &listener, 1.f, &art), "About panel");
  place(f, new CrashNotice(CRect(340, 10, 660, 202), &listener, 1.f), "Crash notice");
  auto* closed =
      place(f, new ColorChooser(CRect(700, 40, 790, 100), &listener, 1, 1.f), "Colour chooser");
  closed->setSelection(1);
  auto* open = place(f, new ColorChooser(CRect(820, 40, 910, 100), &listener, 2, 1.f),
                     "Colour chooser, open");
  f.drawAll();
  MouseScript mouse{f.frame};
  mouse.move(865, 70);
  mouse.move(880, 85);  // over swatch 3
  settle(f);
  f.drawAll();
  EXPECT_TRUE(open->isOpen());
  EXPECT_TRUE(f.frame->renderToPNG(zd::test::picturePath("small_dialogs.png")));
}

}  // namespace
}  // namespace zd::test
