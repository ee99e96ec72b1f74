#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_open_recorder.h"
#include "tests/support/button_rig.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_control_arrow.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_manual_button.h"

using namespace VSTGUI;
using zd::test::brightestRed;
using zd::test::centreOf;
using zd::test::HelpRecorder;
using zd::test::OpenRecorder;
using zd::test::press;
using zd::test::RecordingListener;
using zd::test::RecordingView;
using zd::test::ToolkitFrame;

namespace {}  // namespace

TEST(CloseButton, OnlyTheTopRightCloseRectTakesTheMouse) {
  ToolkitFrame f;
  std::vector<std::string> log;
  f.add(new RecordingView(CRect(0, 0, 500, 300), "below", &log));
  RecordingListener l;
  auto* close = f.add(new VLCloseButton(CRect(100, 100, 220, 160), &l, 1, 1.f, nullptr));
  f.drawAll();
  // The close rect: 1.2 : 1 at the top-right, as high as the view.
  EXPECT_EQ(close->getCloseRect(), CRect(148, 100, 220, 160));
  EXPECT_EQ(close->getMouseableArea(), close->getCloseRect());

  CPoint outside(120, 130);
  f.frame->onMouseDown(outside, CButtonState(kLButton));
  f.frame->onMouseUp(outside, CButtonState(kLButton));
  EXPECT_EQ(l.count(), 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "below:down"), log.end());

  CPoint inside(200, 120);
  f.frame->onMouseDown(inside, CButtonState(kLButton));
  f.frame->onMouseUp(inside, CButtonState(kLButton));
  EXPECT_EQ(l.count(), 1);
  EXPECT_EQ(close->getValue(), 0.f);  // momentary

  // After a zoom the close rect follows the view's new size.
  f.resize(750, 450);
  f.drawAll();
  EXPECT_EQ(close->getMouseableArea(), CRect(222, 150, 330, 240));
}

TEST(CloseButton, HoveringSwapsTheOffColourPanelForTheRedGlow) {
  ToolkitFrame f;
  auto* close = f.add(new VLCloseButton(CRect(100, 100, 160, 150), nullptr, 1, 1.f, nullptr));
  close->setOffColor(CColor(0, 0, 255, 255));
  f.drawAll();
  const CRect r = close->getCloseRect();
  // Inside the panel, clear of the cross: the blue body.
  const int x = static_cast<int>(r.left + 6), y = static_cast<int>(r.top + r.getHeight() / 2);
  EXPECT_GT(f.pixel(x, y).blue, 150);
  EXPECT_LT(f.pixel(x, y).red, 30);
  CPoint p(x, y);
  close->onMouseEntered(p, CButtonState());
  f.idle();
  EXPECT_LT(f.pixel(x, y).blue, 30);
  EXPECT_GT(f.pixel(x, y).red, 60);
  // Leaving the close rect takes the hover look away even inside the view.
  CPoint beside(r.left - 5, r.top + 5);
  close->onMouseExited(beside, CButtonState());
  EXPECT_FALSE(close->isHovered());
}

TEST(ControlArrow, TheWheelReachesTheFieldItSteps) {
  ToolkitFrame f;
  RecordingListener l;
  auto* field = f.add(new VLControl(CRect(10, 10, 60, 30), &l, 2, 1.f));
  field->precisionBits = 7;
  auto* arrow = f.add(new VLControlArrow(CRect(60, 10, 70, 30), nullptr, 3, 1.f,
                                         VLControlArrow::kRight, CColor(200, 200, 200, 255)));
  CPoint over(65, 20);
  EXPECT_FALSE(f.frame->onWheel(over, kMouseWheelAxisY, 1.f, CButtonState()));
  arrow->setTarget(field);
  EXPECT_TRUE(f.frame->onWheel(over, kMouseWheelAxisY, 1.f, CButtonState()));
  EXPECT_FLOAT_EQ(field->getValue(), 1.f / 127.f);
  EXPECT_EQ(l.count(), 1);
  // A press is a momentary press: the value stays, the listener hears of it.
  RecordingListener arrowListener;
  arrow->setListener(&arrowListener);
  press(arrow, over);
  EXPECT_EQ(arrow->getValue(), 0.f);
  EXPECT_EQ(arrowListener.count(), 1);
  EXPECT_TRUE(arrow->isPulsing());
}

TEST(ControlArrow, PointsItsWayAndBrightensWhenHovered) {
  ToolkitFrame f;
  auto* left = f.add(new VLControlArrow(CRect(10, 10, 30, 30), nullptr, 1, 1.f,
                                        VLControlArrow::kLeft, CColor(100, 100, 100, 255)));
  f.add(new VLControlArrow(CRect(40, 10, 60, 30), nullptr, 2, 1.f, VLControlArrow::kRight,
                           CColor(100, 100, 100, 255)));
  f.drawAll();
  // Each triangle is widest at its back.
  EXPECT_GT(f.pixel(28, 14).red, 50);
  EXPECT_EQ(f.pixel(12, 12).red, 0);
  EXPECT_GT(f.pixel(42, 14).red, 50);
  EXPECT_EQ(f.pixel(57, 12).red, 0);
  const int before = f.pixel(25, 20).red;
  CPoint p(25, 20);
  left->onMouseEntered(p, CButtonState());
  f.idle();
  EXPECT_GT(f.pixel(25, 20).red, before);
}

TEST(IconButtons, GlyphsFollowTheValue) {
  ToolkitFrame f;
  const CColor gold(240, 200, 80, 255);
  // Unit 2: the glyphs' strokes cover whole pixels.
  auto* led = f.add(new VLLEDButton(CRect(0, 0, 80, 80), nullptr, 1, 2.f, nullptr));
  auto* autoSel = f.add(new VLAutoButton(CRect(100, 0, 180, 80), nullptr, 2, 2.f, nullptr));
  autoSel->setOnOffColors(gold, CColor(255, 255, 255, 50));
  f.add(new VLFWButton(CRect(200, 0, 280, 80), nullptr, 3, 2.f, nullptr));
  f.add(new VLManualButton(CRect(300, 0, 380, 80), nullptr, 4, 2.f, nullptr));
  f.add(new VLBugReportButton(CRect(400, 0, 480, 80), nullptr, 5, 2.f, "Report a Bug", nullptr,
                              "---", "---"));
  auto ledLevel = [&](float v) {
    led->setValue(v);
    f.drawAll();
    return brightestRed(f, CRect(0, 0, 80, 80));
  };
  // The bulb dims to 0.4 exactly at 0.5 and below.
  EXPECT_NEAR(ledLevel(0.5f), 102, 4);
  EXPECT_NEAR(ledLevel(0.51f), 229, 4);
  // The auto button at 0.6 draws in the on colour at 0.6, without hover; at 1 at 0.8.
  autoSel->setValue(0.6f);
  f.drawAll();
  EXPECT_NEAR(brightestRed(f, CRect(100, 0, 180, 80)), 240 * 0.6, 4);
  autoSel->setValue(1.f);
  f.drawAll();
  EXPECT_NEAR(brightestRed(f, CRect(100, 0, 180, 80)), 240 * 0.8, 4);
  // The chip, the "?" and the beetle are drawn whatever the value.
  EXPECT_GT(brightestRed(f, CRect(200, 0, 280, 80)), 200);
  EXPECT_GT(brightestRed(f, CRect(300, 0, 380, 80)), 200);
  EXPECT_GT(brightestRed(f, CRect(400, 0, 480, 80)), 200);
}

TEST(BugReportButton, AnyPressOpensTheFormThenTellsTheListener) {
  ToolkitFrame f;
  HelpRecorder host(f.frame);
  OpenRecorder opened;
  RecordingListener l;
  auto* bug = f.add(new VLBugReportButton(CRect(10, 10, 40, 40), &l, 6, 1.f, "Report a Bug",
                                          nullptr, "---", "---"));
  bug->helpPage = 4;  // even with help, the right button opens the form
  static const char* firmware;
  firmware = "2.9.4.1";  // this run's, whatever an earlier run in the process left
  VLBugReportButton::setFirmwareText([](char* text, bool, int32_t length) {
    std::snprintf(text, static_cast<size_t>(length), "%s", firmware);
  });
  const std::string expected =
      "https://www.velmoor.com/bugReport.php?product=ZDK&os=Linux&version=2.9.4.6&type=plugin"
      "&firmVer=2.9.4.1";
  for (int32 buttons : {kLButton, kRButton, kMButton}) {
    EXPECT_EQ(press(bug, centreOf(bug), buttons), kMouseEventHandled);
  }
  ASSERT_EQ(OpenRecorder::requests().size(), 3u);
  for (const auto& argv : OpenRecorder::requests())
    EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", expected}));
  EXPECT_EQ(l.count(), 3);
  EXPECT_EQ(host.toggles(), 0);
  EXPECT_EQ(bug->getValue(), 0.f);

  // What the device link hands over is only ever a query value.
  firmware = "1.0&type=x #frag";
  EXPECT_EQ(VLBugReportButton::formAddress(firmware).substr(expected.size() - 7),
            "1.0%26type%3Dx%20%23frag");
  VLBugReportButton::setFirmwareText(nullptr);
}
