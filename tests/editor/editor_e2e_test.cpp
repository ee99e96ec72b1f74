// The editor at work, end to end: the plug-in's window offscreen, simulated boxes on the
// simulated bus with the I/O thread running, and a scripted user. A control's change reaches the
// box as its command and changes its configuration; the box's reports reach the views; a touch
// on another box makes it current; a box unplugged and plugged again while the window is open.
#include <gtest/gtest.h>

#include <cstring>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/inputs/zan_selector.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

float valueOf(const sim::Report& r) {
  float v = 0;
  std::memcpy(&v, r.data() + 4, sizeof v);
  return v;
}

bool sameConfiguration(const DeviceModelRecord& a, const DeviceModelRecord& b) {
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

class EditorEndToEndTest : public ::testing::Test {
 protected:
  // One ZDT (red) with firmware 2.9, its window open and its answers shown.
  void startWithOneBox() {
    box = h.plug(1, 0, {2, 9, 4, 0});
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(currentDevice.load(), 0);
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

// Each kind of input-page control: a numeric field, a level field, a button, a switch-type
// button, a slider, a multi-value switch, the pedal chooser and a mode chooser's code.
TEST_F(EditorEndToEndTest, EveryKindOfInputPageControlReachesTheBox) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  struct Row {
    const char* tag;
    float value;
    CommandCode code;
    uint8_t extra;
    float sent;  // the value the box receives
  };
  const Row rows[] = {
      {"chan", 4.f / 15.f, CommandCode::SetChannel, 0, 4.f / 15.f},
      {"cc", 20.f / 127.f, CommandCode::SetParameterNumber, 0, 20.f / 127.f},
      {"max1", 0.5f, CommandCode::SetMaximum, 0, 0.5f},
      {"chn3", 3.f / 16.f, CommandCode::SetChannel, 2, 3.f / 16.f},
      {"min2", 0.25f, CommandCode::SetMinimumSecond, 0, 0.25f},
      {"inv", 1.f, CommandCode::SetInvert, 0, 1.f},
      {"tgl2", 1.f, CommandCode::SetToggleSecond, 0, 1.f},
      {"mom1", 1.f, CommandCode::SetSwitchType, 0, 1.f},
      {"smth", 0.3f, CommandCode::SetSmoothAmount, 0, 0.3f},
      {"TRIP", 0.7f, CommandCode::SetPeak, 0, 0.7f},
      {"HHT", 0.2f, CommandCode::SetThreshold, 0, 0.2f},
      {"dead", 0.4f, CommandCode::SetDeadSize, 0, 0.4f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    const DeviceModelRecord before = box->configuration();
    box->clearWritten();
    h.setValue(row.tag, row.value);
    ASSERT_TRUE(h.waitForCommand(*box, row.code));
    const sim::Report sent = EditorHarness::commands(*box, row.code).front();
    EXPECT_EQ(sent[1], currentInput.load());
    EXPECT_EQ(sent[2], row.extra);
    EXPECT_FLOAT_EQ(valueOf(sent), row.sent);
    EXPECT_FALSE(sameConfiguration(before, box->configuration()));
  }
  // 'max2' and 'min2' end with the box's follow-up command 102 (1.0 and 0).
  box->clearWritten();
  h.setValue("max2", 0.75f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::Command102));
  EXPECT_FLOAT_EQ(valueOf(EditorHarness::commands(*box, CommandCode::Command102).front()), 1.f);
  // The TRIP slider and the WEIGHT field show one value.
  EXPECT_FLOAT_EQ(h.editor().weightField->getField()->getValue(), 0.7f);
}

TEST_F(EditorEndToEndTest, TheUsersMouseAndKeysOnAField) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  auto* channel = dynamic_cast<VLStackedNumericTextEdit*>(h.view("chan"));
  ASSERT_TRUE(channel);
  channel->setShown(true);
  h.frame()->drawAll();
  box->clearWritten();
  // A drag upwards raises the channel.
  const float start = channel->getField()->getValue();
  h.drag("chan", 0, -30);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetChannel));
  EXPECT_GT(channel->getField()->getValue(), start);
  // The wheel steps it back down.
  box->clearWritten();
  const float dragged = channel->getField()->getValue();
  h.wheel("chan", -1.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetChannel));
  EXPECT_LT(channel->getField()->getValue(), dragged);
}

TEST_F(EditorEndToEndTest, LiveEventsMoveThePicturesAndConfigurationsFillThePage) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  ASSERT_TRUE(e.pedalView && e.devicePicture);
  // A continuous pedal on input 0 moves.
  box->sendLiveEvents({{0, 0, 90, 0x00, 200}});  // flag byte 0: no event at all
  box->sendLiveEvents({{0, 0, 90, 0x04, 200}});
  ASSERT_TRUE(h.idleUntil([&] { return e.devicePicture->jackValue(0, 0) > 0.f; }));
  EXPECT_FLOAT_EQ(e.devicePicture->jackValue(0, 0), 200.f / 255.f);
  EXPECT_FLOAT_EQ(e.pedalView->values[0], 200.f / 255.f);
  EXPECT_STREQ(e.pedalView->valueTexts[0], "90");

  // The page shows the box's configuration: a channel set on the box comes back.
  h.setValue("chan", 6.f / 15.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetChannel));
  auto* channel = dynamic_cast<VLStackedNumericTextEdit*>(h.view("chan"));
  channel->getField()->setValue(0.f);
  box->clearWritten();
  e.selectInput(0.f);
  ASSERT_TRUE(h.idleUntil([&] { return channel->getField()->getValue() > 0.f; }));
  // Channel 7: from firmware 2.5 the field offers "ALL" above 16, so it has sixteen steps.
  EXPECT_NEAR(channel->getField()->getValue(), 6.f / 16.f, 1e-6);
}

TEST_F(EditorEndToEndTest, ATouchOnAnotherBoxMakesItCurrent) {
  auto first = h.plug(1, 0, {2, 9, 4, 0});
  auto second = h.plug(1, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(deviceCount.load(), 2);
  const int other = EditorHarness::deviceOf(*second);
  ASSERT_GE(other, 0);
  if (currentDevice.load() == other) GTEST_SKIP() << "the second box came up current";
  appSettings().autoFollow = true;
  holdOffTimer().start(0);
  second->clearWritten();
  // A press on input 2 of the other box, asking to be followed.
  second->sendLiveEvents({{2, 0, 127, 0x01 | 0x08, 255}});
  ASSERT_TRUE(h.idleUntil([&] { return currentDevice.load() == other; }));
  ASSERT_TRUE(h.waitForCommand(*second, CommandCode::Refresh));
  ASSERT_TRUE(h.settle());
  // The views follow: the device chooser marks the box, the picture its input.
  EXPECT_EQ(h.editor().deviceSelector->selection, other);
  EXPECT_EQ(h.editor().devicePicture->selectedJack, currentInput.load());
}

TEST_F(EditorEndToEndTest, ABoxUnpluggedAndPluggedAgainWhileTheWindowIsOpen) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  EXPECT_EQ(e.ownerNoticeLabel, nullptr);
  h.unplug(box);
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 0 && e.ownerNoticeLabel; }));
  box = h.plug(1, 0, {2, 9, 4, 0});
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && !e.ownerNoticeLabel; }));
  // The box is asked for its state again and the window shows it.
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::Refresh));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(currentDevice.load(), 0);
}

}  // namespace
}  // namespace zd::test
