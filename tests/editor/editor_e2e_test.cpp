// The editor at work, end to end: the plug-in's window offscreen, simulated boxes on the
// simulated bus with the I/O thread running, and a scripted user. A control's change reaches the
// box as its command and changes its configuration; the box's reports reach the views; a touch
// on another box makes it current; a box unplugged and plugged again while the window is open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_views.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_rangebase.h"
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
  void startWithOneBox() { ASSERT_TRUE(h.startWithOneBox(box)); }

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
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SecondLimitEdited));
  EXPECT_FLOAT_EQ(valueOf(EditorHarness::commands(*box, CommandCode::SecondLimitEdited).front()),
                  1.f);
  // The TRIP slider and the WEIGHT field show one value.
  EXPECT_FLOAT_EQ(h.editor().weightField->getField()->getValue(), 0.7f);
}

// The input views report through their own tags: a click on a jack makes its input current on
// the box, and the curve editor and the gesture switches send what they report.
TEST_F(EditorEndToEndTest, TheInputViewsReachTheBox) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  ZandrelJack* jack = e.devicePicture->jack(2);
  ASSERT_TRUE(jack && jack->isVisible());
  box->clearWritten();
  const CRect r = jack->getViewSize();
  CPoint centre(r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
  centre = jack->localToFrame(centre);
  h.frame()->onMouseDown(centre, CButtonState(kLButton));
  h.frame()->onMouseUp(centre, CButtonState(kLButton));
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SelectInput));
  EXPECT_EQ(EditorHarness::commands(*box, CommandCode::SelectInput).front()[1], 2);
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_TRUE(jack->selected);
  ASSERT_TRUE(h.settle());  // the input's configuration has come back and set the curve

  struct Row {
    const char* tag;
    float value;  // the reported code / 127, or the threshold
    CommandCode code;
    float sent;
  };
  e.curveEditor->setMinimumLevel(0.25f);
  e.curveEditor->setMaximumLevel(0.75f);
  const Row rows[] = {
      {"curv", 1.f / 127.f, CommandCode::SetMinimum, 0.25f},
      {"curv", 2.f / 127.f, CommandCode::SetMaximum, 0.75f},
      {"GSTR", 0.3f, CommandCode::SetGestureThreshold, 0.3f},
      {"mom2", 1.f, CommandCode::SetSwitchTypeSecond, 1.f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    box->clearWritten();
    h.setValue(row.tag, row.value);
    ASSERT_TRUE(h.waitForCommand(*box, row.code));
    const sim::Report sent = EditorHarness::commands(*box, row.code).front();
    EXPECT_EQ(sent[1], 2);
    EXPECT_FLOAT_EQ(valueOf(sent), row.sent);
  }

  // While the curve is shown, each idle appends the latest live value to its waveform.
  e.curveEditor->setShown(true);
  e.curveEditor->setLiveValue(0.5f);
  const int before = e.curveEditor->sampleCount();
  h.idle();
  EXPECT_EQ(e.curveEditor->sampleCount(), before + 1);
  EXPECT_FLOAT_EQ(e.curveEditor->sample(0), 0.5f);
}

TEST_F(EditorEndToEndTest, TheUsersMouseAndKeysOnAField) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  auto* channel = dynamic_cast<VLStackedNumericTextEdit*>(h.view("chan"));
  ASSERT_TRUE(channel);
  channel->setShown(true);
  // The page laid out for the box's function type has other controls where the channel field is
  // shown by hand here: they go, so the pointer reaches the field.
  for (int i = 0; i < 16; ++i) {
    CView* hit = h.frame()->getViewAt(h.centreOf("chan"), true, true);
    if (!hit || hit == channel || hit->getParentView() == channel || hit == channel->getField())
      break;
    hit->setVisible(false);
  }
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
  box->sendLiveEvents({{0, 0, 90, 0x00}});  // flag byte 0: no event at all
  box->sendLiveEvents({{0, 0, 90, 0x04}});
  ASSERT_TRUE(h.idleUntil([&] { return e.devicePicture->jackValue(0, 0) > 0.f; }));
  // The box reports value 90 of 127 at position 181 of 255.
  constexpr float kPosition = float((90 * 255 + 63) / 127) / 255.f;
  EXPECT_FLOAT_EQ(e.devicePicture->jackValue(0, 0), kPosition);
  EXPECT_FLOAT_EQ(e.pedalView->value(0), kPosition);
  EXPECT_STREQ(e.pedalView->valueText(0), "90");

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
  // The user picks the first box in the device chooser.
  h.setValue("esl", float(EditorHarness::deviceOf(*first)) / 127.f);
  ASSERT_TRUE(h.settle());
  ASSERT_NE(highlightedBoxIcon(), other);
  appSettings().autoFollow = true;
  second->clearWritten();
  // A press on input 2 of the other box, asking to be followed. A status report still on its way
  // holds the follow off for a while (on a slow machine the press may fall in it): the user
  // presses again, as they would.
  bool followed = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
  while (!followed && std::chrono::steady_clock::now() < end) {
    holdOffTimer().start(0);
    second->sendLiveEvents({{2, 0, 127, 0x01 | 0x08}});
    followed = h.idleUntil([&] { return highlightedBoxIcon() == other; }, 1000);
  }
  ASSERT_TRUE(followed);
  ASSERT_TRUE(h.waitForCommand(*second, CommandCode::Refresh));
  ASSERT_TRUE(h.settle());
  // The views follow: the device chooser marks the box, the picture its input.
  EXPECT_EQ(h.editor().deviceSelector->getChosenIndex(), other);
  ZandrelJack* jack = h.editor().devicePicture->jack(currentInput.load());
  ASSERT_NE(jack, nullptr);
  EXPECT_TRUE(jack->selected);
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
  EXPECT_EQ(highlightedBoxIcon(), 0);
}

// Whatever bytes a box sends, no view is indexed past its end: every byte of a live event and of
// an input configuration takes every value, on every pedal kind a jack can report (and one no
// kind has), with the function types that pick slots, key icons and texts.
TEST_F(EditorEndToEndTest, HostileBytesIntoTheViews) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 255};
  const uint8_t types[] = {0, 9, 10, 14, 15, 20, 22, 45, 63};
  for (int kind : kinds) {
    for (int jack = 0; jack < ZandrelDevice::kJacks; ++jack)
      e.devicePicture->setJackPedalKind(jack, kind);
    for (uint8_t type : types) {
      for (auto& input : e.inputFunctionTypes) input[0] = input[1] = type;
      for (uint8_t& third : e.thirdFunctionTypes) third = type;
      for (int byte = 0; byte < 8; ++byte)
        for (int value = 0; value < 256; ++value) {
          uint8_t event[8] = {0x00, 0x00, 0x7F, 0x7F, 0x0C, 0x80, 0x01, 0x08};
          event[byte] = uint8_t(value);
          uint32_t first = 0, second = 0;
          std::memcpy(&first, event, 4);
          std::memcpy(&second, event + 4, 4);
          e.showLiveInputEvent(first, second, shownBox());
        }
    }
  }
  uint8_t part[60];
  const uint8_t extremes[] = {0x00, 0x01, 0x3F, 0x7F, 0x80, 0xFE, 0xFF};
  for (int byte = 0; byte < 60; ++byte)
    for (uint8_t value : extremes) {
      std::memset(part, 0xFF, sizeof part);
      part[byte] = value;
      for (int kind : kinds) e.applyInputConfig(part, kind);
      e.applyTripleSwitchConfig(part);
      e.applyTriplePedalConfig(part);
    }
  for (int value = 0; value < 256; ++value) {
    std::memset(part, value, sizeof part);
    e.applyInputConfig(part, 0);
    e.applyTripleSwitchConfig(part);
    e.applyTriplePedalConfig(part);
    e.layoutInputControls(value);
  }
  // The boxes' channel bytes run past 16: the fields stay in 0..1.
  EXPECT_LE(e.subInputFields[0].channel->getField()->getValue(), 1.f);
  h.frame()->drawAll();
}

// Rows whose controls live on pages and ranges: the routing rows address a fixed input (or the
// input their tag's place in its run gives); the hi-hat range sends the handle that moved.
TEST_F(EditorEndToEndTest, RoutingRowsAndRangesSendTheirInputsAndHandles) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  struct Row {
    const char* tag;
    CommandCode code;
    uint8_t input;
  };
  const Row rows[] = {
      {"GIC", CommandCode::SetInputChannel, 0},     {"GT", CommandCode::SetTranspose, 0},
      {"LOOP", CommandCode::SetLoopUsbMidi, 0},     {"ug", CommandCode::SetSendToTransformer, 0},
      {"uj", CommandCode::SetSendToTransformer, 3}, {"ul", CommandCode::SetSendToTransformer, 5},
      {"REV", CommandCode::SetMaxResolution, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    box->clearWritten();
    auto* c = new CControl(CRect(0, 0, 1, 1), &h.editor(), EditorHarness::tag(row.tag));
    c->setValue(1.f);
    h.editor().valueChanged(c);
    c->forget();
    ASSERT_TRUE(h.waitForCommand(*box, row.code));
    EXPECT_EQ(EditorHarness::commands(*box, row.code).front()[1], row.input);
  }
  // 'um' is past the six Send-to-Transformer rows: nothing is sent.
  box->clearWritten();
  auto* past = new CControl(CRect(0, 0, 1, 1), &h.editor(), EditorHarness::tag("um"));
  h.editor().valueChanged(past);
  past->forget();
  h.settle();
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::SetSendToTransformer).empty());

  // The hi-hat range: exactly 1.0 sends the upper handle as the peak, anything else the lower
  // handle as the threshold.
  auto* range = dynamic_cast<VLRangeBase*>(h.control("hht"));
  ASSERT_TRUE(range);
  range->setLowValue(0.25f);
  range->setHighValue(0.75f);
  struct RangeCase {
    float value;
    CommandCode code;
    float sent;
  };
  for (const RangeCase& rc : {RangeCase{1.f, CommandCode::SetPeak, 0.75f},
                              RangeCase{0.9999f, CommandCode::SetThreshold, 0.25f}}) {
    box->clearWritten();
    h.setValue("hht", rc.value);
    ASSERT_TRUE(h.waitForCommand(*box, rc.code));
    EXPECT_FLOAT_EQ(valueOf(EditorHarness::commands(*box, rc.code).front()), rc.sent);
  }
}

// The routing tab opens the routing page itself; the decoder sees it while it is shown, a click on
// a row's toggle reaches the box as its command, and the box's refresh
// rebuilds the page. Another page removes it and the decoder sees none.
TEST_F(EditorEndToEndTest, TheRoutingTabOpensTheRoutingPageAndItsTogglesReachTheBox) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("adv", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.routingPage != nullptr; }));
  EXPECT_EQ(e.pageView(kRoutingPage), e.routingPage);
  EXPECT_NE(e.reportViews().routingPage(), nullptr);
  ASSERT_TRUE(h.settle());

  box->clearWritten();
  ASSERT_TRUE(e.routingPage->routingPanel());
  // This box has no DIN ports: its rows carry the "Send to Transformer" toggles, which the page
  // hands to the editor.
  VLSVG_Button* toggle = e.routingPage->routingPanel()->transformerToggle(1);
  ASSERT_TRUE(toggle && toggle->getListener());
  toggle->setValue(1.f);
  toggle->getListener()->valueChanged(toggle);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetSendToTransformer));
  EXPECT_EQ(EditorHarness::commands(*box, CommandCode::SetSendToTransformer).front()[1], 1);

  routingRefreshRequest = 1;
  h.idle();
  EXPECT_NE(e.routingPage, nullptr);
  EXPECT_EQ(routingRefreshRequest.load(), -1);

  e.showPage(kInputEditorPage);
  EXPECT_EQ(e.routingPage, nullptr);
  EXPECT_EQ(e.reportViews().routingPage(), nullptr);
}

// The Transformer tab opens the Transformer page itself. An edit (the power button) sends one
// report 0x91 to the box after the page's delay and nudges the host's parameter 0 to 1.0; leaving
// the page removes it.
TEST_F(EditorEndToEndTest, TheTransformerTabOpensThePageAndAnEditSendsOneReport) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("trns", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.transformerPage != nullptr; }));
  EXPECT_EQ(e.pageView(kTransformerPage), e.transformerPage);
  ASSERT_TRUE(h.settle());

  box->clearWritten();
  VLSVG_Button* power = e.transformerPage->powerButton();
  ASSERT_TRUE(power);
  power->setValue(power->getValue() > 0.5f ? 0.f : 1.f);
  e.transformerPage->valueChanged(power);
  const auto reports = [&] {
    return EditorHarness::commands(*box, CommandCode(uint8_t(ReportId::TransformerReport))).size();
  };
  ASSERT_TRUE(h.idleUntil([&] { return reports() > 0; }));
  h.settle();
  EXPECT_EQ(reports(), 1u);
  EXPECT_FLOAT_EQ(h.plugin().getParameter(0), 1.f);

  e.showPage(kInputEditorPage);
  EXPECT_EQ(e.transformerPage, nullptr);
}

// A change of the note naming reaches the note fields at the next idle.
TEST_F(EditorEndToEndTest, NoteFieldsFollowTheNoteNaming) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  auto* number = dynamic_cast<VLStackedNumericTextEdit*>(h.view("cc"));
  ASSERT_TRUE(number);
  number->setNoteNames(true);
  number->getField()->setValue(60.f / 127.f);
  const std::string before = number->getField()->getText();
  toggleUseNoteNumbers();
  h.idle();
  EXPECT_NE(number->getField()->getText(), before);
  EXPECT_EQ(noteNamingSettings().changed.load() & 1, 0);
  toggleUseNoteNumbers();
  h.idle();
  EXPECT_EQ(number->getField()->getText(), before);
}

// Edits raise the plug-in's parameter so that the host notes a change; it stays in 0..1.
TEST_F(EditorEndToEndTest, TheEditNudgeStaysInsideTheParametersRange) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  h.plugin().setParameter(0, 0.5f);
  h.editor().bumpParameter();
  EXPECT_NEAR(h.plugin().getParameter(0), 0.51f, 1e-6);
  h.plugin().setParameter(0, 0.995f);
  h.editor().bumpParameter();
  EXPECT_NEAR(h.plugin().getParameter(0), 0.01f, 1e-6);
}

}  // namespace
}  // namespace zd::test
