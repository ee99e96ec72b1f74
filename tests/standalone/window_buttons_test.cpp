// The standalone window's own buttons in an offscreen frame, and the editor window that places
// them in its header and turns them into window actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/firmware_programmer.h"
#include "platform/gui/vstgui.h"
#include "standalone/editor_window.h"
#include "ui/editor/editor.h"
#include "ui/editor/settings_panel.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_manual_button.h"
#include "standalone/vl_top_most.h"
#include "standalone/vl_window_buttons.h"
#include "standalone/window_tags.h"
#include "tests/support/button_rig.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"

using namespace VSTGUI;
using zd::test::near;
using zd::test::RecordingListener;
using zd::test::RecordingView;
using zd::test::ToolkitFrame;

namespace {

void clickAt(CFrame* frame, CPoint p) {
  frame->onMouseDown(p, CButtonState(kLButton));
  frame->onMouseUp(p, CButtonState(kLButton));
}

// Whether any pixel of the rect has this colour.
bool anyPixel(ToolkitFrame& f, const CRect& r, const CColor& colour) {
  for (int y = int(r.top); y < r.bottom; ++y)
    for (int x = int(r.left); x < r.right; ++x)
      if (near(f.pixel(x, y), colour, 12)) return true;
  return false;
}

struct ActionLog final : StandaloneWindowActions {
  void requestQuit() override { calls.push_back("quit"); }
  void toggleMaximized() override { calls.push_back("maximize"); }
  void minimize() override { calls.push_back("minimize"); }
  void setTopMost(bool on, bool force) override {
    calls.push_back(std::string("top ") + (on ? "on" : "off") + (force ? " forced" : ""));
    top = on;
  }
  bool isTopMost() const override { return top; }
  std::vector<std::string> calls;
  bool top = false;
};

}  // namespace

// Maximise and minimise take only their glyph box (the close button's): the top part of a tall
// view, the right part of a wide one. A click there flashes and leaves the value at 0; a click
// beside it reaches the view beneath.
TEST(WindowButtons, OnlyTheGlyphBoxTakesTheMouse) {
  struct Case {
    const char* what;
    CRect rect;
    CPoint inside, outside;
  };
  for (const Case& c :
       {Case{"tall", CRect(100, 100, 140, 180), CPoint(120, 110), CPoint(120, 170)},
        Case{"wide", CRect(100, 100, 220, 130), CPoint(200, 115), CPoint(120, 115)}}) {
    SCOPED_TRACE(c.what);
    for (int kind = 0; kind < 2; ++kind) {
      ToolkitFrame f;
      std::vector<std::string> log;
      f.add(new RecordingView(CRect(0, 0, 500, 300), "below", &log));
      RecordingListener l;
      VLWindowButton* b =
          kind == 0
              ? static_cast<VLWindowButton*>(new VLMaximizeButton(c.rect, &l, 1, 1.f, nullptr))
              : new VLMinimizeButton(c.rect, &l, 2, 1.f, nullptr);
      f.add(b);
      f.drawAll();
      EXPECT_EQ(b->getMouseableArea(), b->getCloseRect());
      clickAt(f.frame, c.outside);
      EXPECT_EQ(l.count(), 0);
      EXPECT_FALSE(log.empty());
      clickAt(f.frame, c.inside);
      EXPECT_EQ(l.count(), 1);
      EXPECT_EQ(b->getValue(), 0.f);
    }
  }
}

// The glyphs draw in the icon colour; hovering lays a faint white recess over the glyph box.
TEST(WindowButtons, GlyphsInTheIconColourAndAHoverRecess) {
  ToolkitFrame f;
  const CColor icon(255, 200, 0, 255);
  auto* max = f.add(new VLMaximizeButton(CRect(0, 0, 60, 50), nullptr, 1, 2.f, nullptr));
  auto* min = f.add(new VLMinimizeButton(CRect(100, 0, 160, 50), nullptr, 2, 2.f, nullptr));
  max->setIconColor(icon);
  min->setIconColor(icon);
  f.drawAll();
  EXPECT_TRUE(anyPixel(f, max->getCloseRect(), icon));
  EXPECT_TRUE(anyPixel(f, min->getCloseRect(), icon));
  // The minimise bar lies in the lower half of its glyph only.
  CRect upper = min->getCloseRect();
  upper.bottom = upper.top + upper.getHeight() / 2;
  EXPECT_FALSE(anyPixel(f, upper, icon));

  const CColor before = f.pixel(int(max->getCloseRect().left) + 3, 3);
  CPoint over = max->getCloseRect().getCenter();
  f.frame->onMouseMoved(over, CButtonState());
  f.drawAll();
  const CColor after = f.pixel(int(max->getCloseRect().left) + 3, 3);
  EXPECT_GT(int(after.red) + after.green + after.blue,
            int(before.red) + before.green + before.blue);
}

TEST(WindowButtons, OnTopTogglesAndDrawsOnOrOff) {
  ToolkitFrame f;
  RecordingListener l;
  const CColor on(0, 255, 0, 255), off(255, 0, 0, 255);
  auto* top = f.add(new VLTopMost(CRect(0, 0, 60, 50), &l, kTopMostTag, 1.f, nullptr));
  top->setOnOffColors(on, off);
  f.drawAll();
  EXPECT_TRUE(anyPixel(f, top->getViewSize(), off));
  clickAt(f.frame, top->getViewSize().getCenter());
  EXPECT_EQ(l.values, std::vector<float>{1.f});
  for (int i = 0; i < 100; ++i) f.tick(30);  // the press flash ends
  f.drawAll();
  EXPECT_TRUE(anyPixel(f, top->getViewSize(), on));
  EXPECT_FALSE(anyPixel(f, top->getViewSize(), off));
  clickAt(f.frame, top->getViewSize().getCenter());
  EXPECT_EQ(l.values.back(), 0.f);
}

// The editor window places the buttons at the top right of its header and turns them into
// window actions; closing it twice is safe.
TEST(StandaloneEditorWindowTest, ButtonsBecomeWindowActionsAndClosingTwiceIsSafe) {
  ActionLog actions;
  setFirmwareProgrammerStandalone(false);
  StandaloneEditorWindow editor(actions);
  // The firmware worker's log names the program.
  EXPECT_TRUE(firmwareProgrammer().standalone());
  editor.setWindowSize(500, 303);
  ASSERT_TRUE(editor.openOffscreen());
  CFrame* frame = editor.getFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getWidth(), 500);
  EXPECT_EQ(frame->getHeight(), 303);
  // The close button's glyph box sits in the header's top-right corner.
  const CRect closeArea = editor.windowButton(kCloseWindowTag)->getMouseableArea();
  EXPECT_NEAR(closeArea.right, 500, 8);
  EXPECT_LT(closeArea.top, 10);
  double left = 500;
  for (int32_t tag : {kCloseWindowTag, kMaximizeWindowTag, kMinimizeWindowTag}) {
    const CRect area = editor.windowButton(tag)->getMouseableArea();
    EXPECT_LT(area.right, left + 1);  // each further left
    left = area.left;
    clickAt(frame, area.getCenter());
  }
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"quit", "maximize", "minimize"}));

  // The on-top button lives in the settings panel, directly below auto-select; the firmware,
  // manual and bug-report buttons move down by one slot. It is there again after a rebuild.
  EXPECT_EQ(editor.windowButton(kTopMostTag), nullptr);
  Editor& e = editor.editor();
  e.showSettingsPanel(true);
  editor.idle();
  SettingsPanel* panel = e.settingsPanel;
  ASSERT_TRUE(panel && panel->built);
  VLButton* top = editor.windowButton(kTopMostTag);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getParentView(), panel);
  const CRect autoSelect = panel->autoSelectButton->getViewSize();
  EXPECT_DOUBLE_EQ(top->getViewSize().top, autoSelect.bottom);
  EXPECT_DOUBLE_EQ(top->getViewSize().getHeight(), autoSelect.getHeight());
  EXPECT_DOUBLE_EQ(panel->firmwareButton->getViewSize().top,
                   top->getViewSize().bottom + autoSelect.getHeight() / 2);
  EXPECT_GT(panel->bugReportButton->getViewSize().top, panel->manualButton->getViewSize().top);
  top->setValue(1.f);
  top->valueChanged();
  EXPECT_EQ(actions.calls.back(), "top on");
  frame->drawAll();
  EXPECT_TRUE(frame->renderToPNG(std::string(ZD_STANDALONE_TEST_OUT) + "/editor_window.png"));

  editor.close();
  EXPECT_FALSE(editor.isOpen());
  EXPECT_EQ(editor.getFrame(), nullptr);
  EXPECT_EQ(editor.windowButton(kCloseWindowTag), nullptr);
  editor.close();
  editor.idle();  // nothing to do without a frame
}

// The program's keys for the About panel: Alt with "?" or "/"; the keys alone do nothing.
TEST(StandaloneEditorWindowTest, AltWithAQuestionMarkOpensTheAboutPanel) {
  ActionLog actions;
  StandaloneEditorWindow editor(actions);
  ASSERT_TRUE(editor.openOffscreen());
  CFrame* frame = editor.getFrame();
  Editor& e = editor.editor();
  struct Key {
    int32 character;
    uint8 modifier;
    bool opens;
  };
  for (const Key& k : {Key{'?', 0, false}, Key{'x', MODIFIER_ALTERNATE, false},
                       Key{'?', MODIFIER_ALTERNATE, true}, Key{'/', MODIFIER_ALTERNATE, true}}) {
    SCOPED_TRACE(char(k.character));
    e.showAboutBox(false);
    VstKeyCode code;
    code.character = k.character;
    code.modifier = k.modifier;
    frame->onKeyDown(code);
    EXPECT_EQ(e.aboutBox != nullptr, k.opens);
  }
  editor.close();
}
