// The MIDI activity lights on an offscreen frame: where the four lights sit, which light each
// port flashes and in what colour, a click anywhere (also on a light) reaching the button that
// opens the monitor, the button following the monitor page, and the shown state.
#include <gtest/gtest.h>

#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/toolkit_frame.h"
#include "ui/midi/midi_activity.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_ledview.h"

namespace zd::test {
namespace {

using VSTGUI::CColor;
using VSTGUI::CRect;

class ActivityTest : public ::testing::Test {
 protected:
  ActivityTest() : f(200, 100) {
    activity = f.add(new MIDIActivity(CRect(20, 30, 140, 60), 1.f, &editor, nullptr));
    f.drawAll();
  }

  ToolkitFrame f;
  ControlRecorder editor;
  MIDIActivity* activity;
};

TEST_F(ActivityTest, FourSquareLightsAcrossTheMiddleUnderOneButton) {
  // 120 x 30: squares of 5 (a sixth of the height) centred at 24, 48, 72 and 96, at 15.
  for (int i = 0; i < MIDIActivity::kLights; ++i) {
    ASSERT_NE(activity->light(i), nullptr);
    const double x = 24. * (i + 1);
    EXPECT_EQ(activity->light(i)->getViewSize(), CRect(x - 2.5, 12.5, x + 2.5, 17.5)) << i;
    EXPECT_EQ(activity->light(i)->getColour(), CColor(255, 0, 0, 255)) << "red until flashed";
  }
  ASSERT_NE(activity->button(), nullptr);
  EXPECT_EQ(activity->button()->getViewSize(), CRect(0, 0, 120, 30));
  EXPECT_EQ(activity->button()->getTag(), charTag("mm"));
  EXPECT_EQ(activity->button()->helpPage, MIDIActivity::kHelpTopic);
  EXPECT_EQ(activity->getView(activity->getNbViews() - 1), activity->button()) << "on top";
}

TEST_F(ActivityTest, EachPortFlashesItsOwnLight) {
  const struct {
    MidiPort port;
    int light;
    uint32_t colour;
  } cases[] = {{MidiPort::UsbIn, 0, 0x00FF00FFu},
               {MidiPort::DinIn, 1, 0xFF0000FFu},
               {MidiPort::UsbOut, 2, 0xD9D9D9FFu},
               {MidiPort::DinOut, 3, 0x00FF00FFu}};
  for (const auto& c : cases) {
    ActivityPanelView& panel = *activity;
    ASSERT_NE(panel.lamp(c.port), nullptr);
    panel.lamp(c.port)->flash(c.colour);
    EXPECT_EQ(activity->light(c.light)->getColour(), VLDrawTools::makeColor(c.colour));
    EXPECT_TRUE(activity->light(c.light)->triggered);
  }
  EXPECT_EQ(static_cast<ActivityPanelView&>(*activity).lamp(MidiPort(4)), nullptr);
  // The flash fades by itself.
  for (int t = 0; t < 40; ++t) {
    f.idle();
    f.tick(10);
  }
  EXPECT_EQ(activity->light(0)->level, 0.f);
}

TEST_F(ActivityTest, AClickAnywhereAlsoOnALightTogglesTheMonitorButton) {
  MouseScript mouse{f.frame};
  const VSTGUI::CPoint onLight(20 + 48, 30 + 15);  // the centre of light 2
  const VSTGUI::CPoint between(20 + 60, 30 + 5);
  mouse.down(onLight.x, onLight.y);
  mouse.up(onLight.x, onLight.y);
  mouse.down(between.x, between.y);
  mouse.up(between.x, between.y);
  ASSERT_EQ(editor.reports.size(), 2u);
  EXPECT_EQ(editor.reports[0].tag, MIDIActivity::kMonitorTag);
  EXPECT_EQ(editor.reports[0].value, 1.f) << "open the monitor";
  EXPECT_EQ(editor.reports[1].value, 0.f) << "close it";
  // A press that reaches a light itself (in the control's coordinates) is the button's too.
  VSTGUI::CPoint local(48, 15);
  activity->light(1)->onMouseDown(local, VSTGUI::CButtonState(VSTGUI::kLButton));
  ASSERT_EQ(editor.reports.size(), 3u);
  EXPECT_EQ(editor.reports[2].value, 1.f);
}

TEST_F(ActivityTest, TheButtonFollowsTheMonitorPageWithoutTellingTheEditor) {
  activity->setMonitorOpen(true);
  EXPECT_EQ(activity->button()->getValue(), 1.f);
  activity->setMonitorOpen(false);
  EXPECT_EQ(activity->button()->getValue(), 0.f);
  EXPECT_TRUE(editor.reports.empty());
}

TEST_F(ActivityTest, HiddenLightsAndButtonTakeNoClick) {
  ActivityPanelView& panel = *activity;
  panel.setShown(false);
  EXPECT_FALSE(activity->isShown());
  for (int i = 0; i < MIDIActivity::kLights; ++i) EXPECT_FALSE(activity->light(i)->isShown());
  EXPECT_FALSE(activity->button()->isShown());
  MouseScript mouse{f.frame};
  mouse.down(80, 45);
  mouse.up(80, 45);
  EXPECT_TRUE(editor.reports.empty());
  panel.setShown(true);
  EXPECT_TRUE(activity->button()->isShown());
  mouse.down(80, 45);
  mouse.up(80, 45);
  EXPECT_EQ(editor.reports.size(), 1u);
}

}  // namespace
}  // namespace zd::test
