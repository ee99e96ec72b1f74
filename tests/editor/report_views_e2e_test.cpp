// The boxes' reports in the real window, end to end: the plug-in's window offscreen at zoom 1 and
// 2, a simulated four-input box on the simulated bus with the I/O thread running. The box sends a
// report, the editor's idle runs, and the test reads the real views: the MIDI monitor's rows, the
// activity lights beside the device picture, the routing page's lamps and filter buttons, the
// level strip under a moving pedal, the pedal picture's texts, the Transformer and routing pages'
// activity, the settings page's LED style, the ribbon switches and the input page's indicators.
// Writes report_views_*.png beside the test binary.
#include <gtest/gtest.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/editor_harness.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/routing_rows.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_basicmeter.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kZdxn4 = 8;  // four inputs, DIN ports, the activity lights
constexpr CColor kAmber{255, 183, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};

// Bytes of a live-event record.
constexpr uint8_t kNoActivity = 0x02, kPressed = 0x04, kInstance1 = 0x10;

sim::Report reportOf(ReportId id, std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  sim::Report r(64, 0);
  r[0] = uint8_t(id);
  for (const auto& [at, value] : bytes) r[at] = value;
  return r;
}

// One record of a live-event report as firmware 2.8 and later writes it.
struct Record {
  int input = 0;
  int subInput = 0;
  uint8_t value = 0;  // byte 2
  uint8_t flags = kPressed;
  uint8_t position = 0, index = 0, state = 0;  // bytes 5, 6, 7
};
sim::Report liveReport(std::initializer_list<Record> records) {
  sim::Report r(64, 0);
  size_t at = 0;
  for (const Record& e : records) {
    r[at + 1] = e.subInput < 2 ? uint8_t(e.input << 1 | e.subInput)
                               : uint8_t(e.subInput << 4 | e.input << 1);
    r[at + 2] = e.value;
    r[at + 4] = e.flags;
    r[at + 5] = e.position;
    r[at + 6] = e.index;
    r[at + 7] = e.state;
    at += 8;
  }
  return r;
}

// A flash that is asked for or under way (its level passes 0 on its way up).
bool flashing(const VLFlashTimer& f) {
  return f.triggered || (f.getFlashTimer() && f.getFlashTimer()->isRunning());
}
bool flashing(const VLButton* b) { return b && flashing(b->getFlash()); }
bool flashing(const LEDView* lamp) {
  return lamp && flashing(static_cast<const VLFlashTimer&>(*lamp));
}

class ReportViewsTest : public ::testing::TestWithParam<float> {
 protected:
  ReportViewsTest() : h(EditorHarness::Options{GetParam(), false, {}}) {}

  // One ZDXN4 (red, firmware 2.9.4), its window open at the zoom of the test and its answers
  // shown.
  void SetUp() override {
    box = h.plug(kZdxn4, 0, {2, 9, 4, 0});
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(highlightedBoxIcon(), 0);
    ASSERT_FLOAT_EQ(e().uiScale, GetParam());
    // The user activates the input, as the overlay over an inactive input asks.
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_TRUE(h.settle());
  }

  Editor& e() const { return h.editor(); }
  std::string png(const char* name) const {
    return std::string("report_views_") + name + (GetParam() > 1.f ? "_z2" : "_z1") + ".png";
  }

  // The report reaches the packet ring; then exactly one idle shows it.
  void deliver(const sim::Report& r) {
    ASSERT_TRUE(h.settle());
    box->queueReport(r);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
    while (box->pendingReports() > 0 || hidManager().packetRing.empty()) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "the report never reached the ring";
      std::this_thread::yield();
    }
    h.idle();
  }

  // The current input's configuration from the box, after the test changed it on the box.
  void refreshInput(int input = 0) {
    sendDeviceCommand(CommandCode::RefreshInput, float(input), 0, uint8_t(input), true, 0);
    ASSERT_TRUE(h.settle());
  }
  // A command straight to the box, as another program would change it.
  void tellBox(CommandCode code, float value, int input = 0) {
    sendDeviceCommand(code, value, 0, uint8_t(input), true, 0);
  }

  // The page of a tab, its box activated where the page asks for it.
  void openPage(const char* tab, const std::function<bool()>& shown) {
    h.setValue(tab, 1.f);
    ASSERT_TRUE(h.idleUntil(shown));
    ASSERT_TRUE(h.settle());
    if (e().activationOverlay) {
      h.click("AIN");
      ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    }
  }

  // The share of the strip's middle column, from the bottom, that is drawn lighter than its black
  // background.
  double litShare(CView* view) {
    h.frame()->drawAll();
    cairo_surface_t* surface = h.frame()->getBackBuffer();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double zoom = h.frame()->getZoom();
    CRect r = view->getViewSize();
    CPoint origin(r.left, r.top);
    view->localToFrame(origin);
    const int x = int((origin.x + r.getWidth() / 2) * zoom);
    const int top = int(std::ceil(origin.y * zoom)),
              bottom = int((origin.y + r.getHeight()) * zoom);
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
      const unsigned char* p = data + y * stride + x * 4;
      if (p[0] + p[1] + p[2] > 3 * 40) ++lit;
    }
    return bottom > top ? double(lit) / (bottom - top) : 0.;
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

// The box plays three notes in one monitor report: the monitor page lists them after one idle,
// in order; "Clear" empties the list and asks for a redraw of the window.
TEST_P(ReportViewsTest, TheMonitorPageListsTheNotesTheBoxPlays) {
  ASSERT_TRUE(h.idleUntil([&] { return e().midiActivity && e().midiActivity->isShown(); }));
  h.click("mm");
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr; }));
  ASSERT_TRUE(h.idleUntil([&] { return box->monitorStreaming(); }));
  VL_MIDI_MonitorView* list = e().monitorPage->list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getCount(), 0);

  sim::Report notes = reportOf(ReportId::MonitorRecords, {{2, 3}});
  for (int i = 0; i < 3; ++i) {
    uint8_t* record = notes.data() + 4 + 8 * i;
    record[0] = MonitorRecord::kNoteOn;
    record[1] = 1;
    record[2] = 0x10;  // from input 1 to the USB port
    record[4] = uint8_t(60 + 2 * i);
    record[6] = 100;
  }
  ASSERT_NO_FATAL_FAILURE(deliver(notes));
  ASSERT_EQ(list->getCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const MonitorRecord* row = list->rowRecord(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->status, MonitorRecord::kNoteOn);
    EXPECT_EQ(row->value1, 60 + 2 * i);
    EXPECT_EQ(row->value2, 100);
  }
  EXPECT_TRUE(h.frame()->renderToPNG(png("monitor")));

  redrawCountdown = -1;
  h.click("clr");
  EXPECT_EQ(list->getCount(), 0);
  EXPECT_GE(redrawCountdown.load(), 0) << "Clear asks the editor for a redraw";
  ASSERT_TRUE(h.idleUntil([] { return redrawCountdown.load() == -1; }));

  // A second click on the lights closes the page and the box stops streaming.
  h.click("mm");
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage == nullptr && !box->monitorStreaming(); }));
}

// An activity report with every bit set flashes the four lights of the activity panel and, with
// the routing page open, its four port lamps and its four filter buttons.
TEST_P(ReportViewsTest, ActivityFlashesTheLightsAndTheRoutingPagesLampsAndFilterButtons) {
  ASSERT_NO_FATAL_FAILURE(openPage("adv", [&] { return e().routingPage != nullptr; }));
  RoutingPanel* panel = e().routingPage->routingPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(deliver(reportOf(ReportId::MidiActivity, {{4, 0xFF}, {5, 0x0F}})));
  for (int port = 0; port < 4; ++port) {
    EXPECT_TRUE(flashing(panel->lamp(port))) << "routing lamp " << port;
    EXPECT_TRUE(flashing(panel->filterButton(port))) << "filter button " << port;
    EXPECT_TRUE(flashing(e().midiActivity->light(port))) << "light " << port;
  }
  // Red last: a message on a port lights its activity light red, its routing lamp green.
  EXPECT_EQ(e().midiActivity->light(0)->getColour(), CColor(255, 0, 0, 255));
  EXPECT_EQ(panel->lamp(0)->getColour(), CColor(0, 255, 0, 255));
  ASSERT_TRUE(h.idleUntil([&] { return panel->lamp(0)->level > 0.5f; }));
  EXPECT_TRUE(h.frame()->renderToPNG(png("routing_lamps")));

  // Only filtered messages on the DIN ports: the other lamps and buttons stay dark.
  ASSERT_TRUE(h.idleUntil([&] {
    for (int port = 0; port < 4; ++port)
      if (flashing(panel->lamp(port)) || flashing(panel->filterButton(port))) return false;
    return true;
  }));
  ASSERT_NO_FATAL_FAILURE(deliver(reportOf(ReportId::MidiActivity, {{5, 0x0A}})));
  EXPECT_TRUE(flashing(panel->filterButton(int(RoutingPort::DinIn))));
  EXPECT_TRUE(flashing(panel->filterButton(int(RoutingPort::DinOut))));
  EXPECT_FALSE(flashing(panel->filterButton(int(RoutingPort::UsbIn))));
  EXPECT_FALSE(flashing(panel->lamp(int(RoutingPort::UsbIn))));
}

// The lights of a four-input box sit beside its picture in the header, take the window's tip
// manager, and open and close the monitor, also when the click lands on a light.
TEST_P(ReportViewsTest, TheActivityLightsSitBesideTheDevicePictureAndOpenTheMonitor) {
  MIDIActivity* lights = e().midiActivity;
  ASSERT_TRUE(h.idleUntil([&] { return lights->isShown(); }));
  h.idle();
  const CRect picture = e().devicePicture->pictureRect();
  const CRect r = lights->getViewSize();
  EXPECT_EQ(r, e().layout->activityPanelRect(picture));
  EXPECT_NEAR(r.left, picture.right, 0.06 * picture.getWidth()) << "beside the picture";
  const CRect header = e().layout->getViewSize();
  EXPECT_GE(r.top, header.top);
  EXPECT_LE(r.bottom, header.top + ZDKLayout::kHeaderHeight * header.getHeight());
  EXPECT_LE(r.right, header.right);
  EXPECT_TRUE(lights->button()->isShown());

  // Hovering the panel shows no tip, even with tips on.
  appSettings().showToolTips = true;
  e().tipManager->setEnabled(true);
  CPoint centre = h.centreOf("mm");
  h.frame()->onMouseMoved(centre, CButtonState());
  h.idle();
  EXPECT_NE(e().tipManager->getTipOwner(), lights->button());
  EXPECT_STRNE(e().tipManager->getTitle(), "Open MIDI Monitor");
  EXPECT_TRUE(h.frame()->renderToPNG(png("activity")));

  // A click on the first light opens the monitor, the next one closes it.
  CPoint light = lights->light(0)->getViewSize().getCenter();
  lights->light(0)->localToFrame(light);
  h.frame()->onMouseDown(light, CButtonState(kLButton));
  h.frame()->onMouseUp(light, CButtonState(kLButton));
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr; }));
  EXPECT_EQ(lights->button()->getValue(), 1.f);
  h.click("mm");
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage == nullptr; }));
  EXPECT_EQ(lights->button()->getValue(), 0.f);
}

// A pedal moved on the current input moves the level strip beside the curve; its number shows
// on the pedal picture. A controller pulled out drops the strip.
TEST_P(ReportViewsTest, AMovingPedalMovesTheLevelStrip) {
  VertInd* strip = e().levelIndicator;
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(h.idleUntil([&] { return strip->isShown(); }));
  const double before = litShare(strip);
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 100, kPressed, 200, 40, 90}})));
  // The band and its top from the record's bytes 5, 6 and 7; the fill from the position.
  EXPECT_FLOAT_EQ(strip->getBandLow(), 200 / 255.f);
  EXPECT_FLOAT_EQ(strip->getBandHigh(), 40 / 255.f);
  EXPECT_FLOAT_EQ(strip->getBandTop(), 90 / 255.f);
  EXPECT_FLOAT_EQ(strip->getLevel(), 200 / 255.f);
  EXPECT_STREQ(e().pedalView->valueText(0), "100");
  const double after = litShare(strip);
  EXPECT_GT(after, before + 0.5) << "the strip lights up to the pedal's position";
  EXPECT_NEAR(after, 200 / 255., 0.06);
  EXPECT_TRUE(h.frame()->renderToPNG(png("level_strip")));

  // The box reports the controller gone: the strip drops.
  ASSERT_NO_FATAL_FAILURE(deliver(reportOf(
      ReportId::InputState, {{1, 0}, {3, 1}, {4, uint8_t(InputStateItem::JackState)}, {5, 0}})));
  EXPECT_EQ(strip->getLevel(), 0.f);
}

// In the hi-hat mode the configuration's threshold reaches the strip, which flashes each hit:
// the hit's strength lights the weight meter's peak, and an event of the mode fills the strip.
TEST_P(ReportViewsTest, HihatHitsFlashTheStripAndLightTheWeightMeter) {
  tellBox(CommandCode::SetFunctionTypeSecond, 10 / 127.f);
  tellBox(CommandCode::SetFunctionType, 10 / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  VertInd* strip = e().levelIndicator;
  ASSERT_TRUE(h.idleUntil([&] { return strip->getFlashMode() != 0; }));
  const float threshold = strip->getThreshold();
  EXPECT_FLOAT_EQ(threshold, e().hiHatMinField->getField()->getValue());

  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 64, kPressed, 0, 230, 0}})));
  EXPECT_FLOAT_EQ(e().weightField->getMeter()->getPeak(), 230 / 255.f);
  EXPECT_FLOAT_EQ(strip->getFlashValue(), 230 / 255.f);
  EXPECT_FLOAT_EQ(strip->getLevel(), 64 / 127.f);
}

// With the Transformer, routing, snapshot or monitor page open a live event moves the jack of the
// device picture but not the pedal picture or the level strip of the input page under it.
TEST_P(ReportViewsTest, PagesOverTheInputPageHoldItsPicturesStill) {
  struct Page {
    const char* tab;
    std::function<bool()> open;
  };
  const Page pages[] = {{"trns", [&] { return e().transformerPage != nullptr; }},
                        {"adv", [&] { return e().routingPage != nullptr; }},
                        {"vprs", [&] { return e().snapshotPage != nullptr; }},
                        {"mm", [&] { return e().monitorPage != nullptr; }}};
  uint8_t position = 10;
  for (const Page& page : pages) {
    SCOPED_TRACE(page.tab);
    ASSERT_NO_FATAL_FAILURE(openPage(page.tab, page.open));
    const float pedal = e().pedalView->value(0);
    const float level = e().levelIndicator->getLevel();
    position = uint8_t(position + 50);
    ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 7, kPressed, position}})));
    EXPECT_FLOAT_EQ(e().devicePicture->jackValue(0, 0), position / 255.f);
    EXPECT_EQ(e().pedalView->value(0), pedal);
    EXPECT_EQ(e().levelIndicator->getLevel(), level);
    ASSERT_NO_FATAL_FAILURE(openPage("edtr", [&] { return !page.open(); }));
  }
  // Back on the input page the next event moves both again.
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 7, kPressed, 77}})));
  EXPECT_FLOAT_EQ(e().pedalView->value(0), 77 / 255.f);
  EXPECT_FLOAT_EQ(e().levelIndicator->getLevel(), 77 / 255.f);
}

// The pedal picture's texts of the switch pedals: a channel jump shows the channel it jumps to
// (switch 1 the second channel field's, switch 2 the first's), a linked pair shows its number
// in the first text.
TEST_P(ReportViewsTest, SwitchPedalTextsShowChannelsAndLinkedNumbers) {
  box->setInputType(0, int(PedalKind::Footswitch));
  tellBox(CommandCode::SetFunctionType, 20 / 127.f);
  tellBox(CommandCode::SetFunctionTypeSecond, 20 / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_TRUE(h.idleUntil([&] { return e().inputFunctionTypes[0][0] == 20; }));
  e().subInputFields[0].channel->getField()->setValue(2 / 16.f);  // channel 3
  e().subInputFields[1].channel->getField()->setValue(8 / 16.f);  // channel 9
  Ped* ped = e().pedalView;
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 1, kPressed, 0, 0, 1}})));
  EXPECT_STREQ(ped->valueText(1), "9");
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 1, 1, kPressed, 0, 1, 1}})));
  EXPECT_STREQ(ped->valueText(0), "3");

  // A linked pair (Control Change, linked): switch 2's number shows in the first text.
  tellBox(CommandCode::SetFunctionType, 12 / 127.f);
  tellBox(CommandCode::SetFunctionTypeSecond, 12 / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_TRUE(h.idleUntil([&] { return e().inputFunctionTypes[0][0] == 12; }));
  ped->clearValueText(0);
  ped->clearValueText(1);
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 1, 99, kPressed, 0, 1, 1}})));
  EXPECT_STREQ(ped->valueText(0), "99");
  EXPECT_STREQ(ped->valueText(1), "");

  // A dual CC with its toggle on shows 127 or 0 by the number's two bits, on both lines.
  tellBox(CommandCode::SetFunctionType, 9 / 127.f);
  h.setValue("tgl1", 1.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_TRUE(h.idleUntil([&] {
    return e().inputFunctionTypes[0][0] == 9 && e().toggleButtons[0]->getValue() > 0.5f;
  }));
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 0, 1, kPressed, 0, 0, 1}})));
  EXPECT_STREQ(ped->valueText(0), "127");
  EXPECT_STREQ(ped->valueText(Ped::kValues), "0");
}

// The piano pedals with a linked first type only store a pedal's value: no number is written.
TEST_P(ReportViewsTest, PianoPedalsOfALinkedTypeOnlyStoreTheValue) {
  box->setInputType(0, int(PedalKind::PianoPedals));
  // The piano pedals keep sub-input 0's type where the page's first column reads it.
  tellBox(CommandCode::SetFunctionType, 12 / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_TRUE(h.idleUntil([&] { return e().inputFunctionTypes[0][0] == 12; }));
  Ped* ped = e().pedalView;
  ped->clearValueText(0);
  const bool shown = ped->isShown();
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{0, 1, 55, kPressed, 0, 1, 1}})));
  EXPECT_STREQ(ped->valueText(0), "");
  if (shown) {
    EXPECT_FLOAT_EQ(ped->value(0), 1.f);
  }
}

// A live event that a Transformer instance took flashes the Transformer page's button of its
// input and the instance; on the routing page it flashes the input's send toggles that are on.
TEST_P(ReportViewsTest, LiveActivityFlashesTheTransformerAndRoutingPages) {
  ASSERT_NO_FATAL_FAILURE(openPage("trns", [&] { return e().transformerPage != nullptr; }));
  ZDK_Transformer& page = *e().transformerPage;
  ASSERT_NE(page.sourceButton(1), nullptr);
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{1, 0, 5, kPressed | kInstance1, 30}})));
  EXPECT_TRUE(flashing(page.sourceButton(1)));
  EXPECT_EQ(page.sourceButton(1)->flashColor, kAmber);
  EXPECT_FALSE(flashing(page.sourceButton(2)));
  EXPECT_TRUE(flashing(page.instanceButton(0)));
  EXPECT_FALSE(flashing(page.instanceButton(1)));
  EXPECT_TRUE(flashing(e().pageBar->transformerTab));

  ASSERT_NO_FATAL_FAILURE(openPage("adv", [&] { return e().routingPage != nullptr; }));
  RoutingPanel* panel = e().routingPage->routingPanel();
  ASSERT_NE(panel, nullptr);
  panel->usbToggle(1)->setValue(1.f);
  panel->dinToggle(1)->setValue(0.f);
  panel->transformerToggle(1)->setValue(1.f);
  ASSERT_NO_FATAL_FAILURE(deliver(liveReport({{1, 0, 5, kPressed | kInstance1, 60}})));
  EXPECT_TRUE(flashing(panel->usbToggle(1)));
  EXPECT_FALSE(flashing(panel->dinToggle(1)));
  EXPECT_TRUE(flashing(panel->transformerToggle(1)));
  EXPECT_FALSE(flashing(panel->usbToggle(0)));

  // An event marked as no activity flashes nothing.
  ASSERT_TRUE(h.idleUntil([&] { return !flashing(panel->usbToggle(1)); }));
  ASSERT_NO_FATAL_FAILURE(
      deliver(liveReport({{1, 0, 5, kPressed | kNoActivity | kInstance1, 90}})));
  EXPECT_FALSE(flashing(panel->usbToggle(1)));
}

// The Transformer's shown instance lights its switched-on output fields yellow when it flashes.
TEST_P(ReportViewsTest, TheTransformersFieldsLightYellowOnActivity) {
  ASSERT_NO_FATAL_FAILURE(openPage("trns", [&] { return e().transformerPage != nullptr; }));
  // The box set instance 1's output channel: the shown instance's channel field is switched on.
  ASSERT_NO_FATAL_FAILURE(deliver(
      reportOf(ReportId::InputState,
               {{4, uint8_t(InputStateItem::TransformerChannel)}, {5, 0}, {6, 0}, {8, 3}})));
  VLCheckBoxNumericTextEdit* channel = e().transformerPage->outputChannelField();
  ASSERT_TRUE(channel && channel->isChecked());
  VLBasicNumbericTextEdit* field = channel->getField();
  field->setFlashColour(kNoColor);
  field->level = 0.;
  ASSERT_NO_FATAL_FAILURE(deliver(reportOf(ReportId::MidiActivity, {{2, 0x01}})));
  EXPECT_EQ(field->getFlashColour(), kYellow);
  EXPECT_GT(field->level, 0.);
}

// The settings page's LED style follows the box's status reports while it is open.
TEST_P(ReportViewsTest, TheLedStyleFollowsTheBoxWhileTheSettingsPageIsOpen) {
  ASSERT_NO_FATAL_FAILURE(openPage("OPT", [&] { return e().optionsPage != nullptr; }));
  VLMultiValueSwitch* led = e().optionsPage->ledStyleSwitch;
  ASSERT_NE(led, nullptr);
  const int before = led->getSelectedIndex();
  tellBox(CommandCode::SetLedStyle, before == 0 ? 1.f : 0.f);
  tellBox(CommandCode::Refresh, 1 / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return led->getSelectedIndex() != before; }));
  EXPECT_TRUE(led->isEnabled()) << "a second-generation box with firmware 2.9.4";
}

// The box's polarity report picks the polarity switch's entry, and the switch draws a fixed
// polarity larger than "Auto".
TEST_P(ReportViewsTest, ThePolarityReportScalesTheSwitchArtwork) {
  auto polarity = [](uint8_t w) {
    return reportOf(ReportId::InputState, {{4, uint8_t(InputStateItem::Polarity)}, {5, 0}, {8, w}});
  };
  ASSERT_NO_FATAL_FAILURE(deliver(polarity(1)));
  EXPECT_EQ(e().polaritySwitch->getSelectedIndex(), 1);
  EXPECT_FLOAT_EQ(e().polaritySwitch->artworkScale, 0.95f);
  ASSERT_NO_FATAL_FAILURE(deliver(polarity(0)));
  EXPECT_FLOAT_EQ(e().polaritySwitch->artworkScale, 0.75f);
}

// The input page's indicators: raw readings light the sensing button, the level report moves the
// hi-hat meter, and the panel behind the pedal is shaded while no controller is plugged in.
TEST_P(ReportViewsTest, TheInputPagesIndicatorsFollowTheBox) {
  ASSERT_TRUE(e().senseButton->isShown());
  ASSERT_NO_FATAL_FAILURE(deliver(reportOf(
      ReportId::InputState, {{4, uint8_t(InputStateItem::RawReadings)}, {5, 0}, {8, 0x10}})));
  EXPECT_GT(e().senseButton->level, 0.);

  sim::Report levels = reportOf(ReportId::InputState, {{1, 0}, {2, kInputStateLevels}});
  const float l1 = 0.6f;
  std::memcpy(levels.data() + 4, &l1, sizeof l1);
  ASSERT_NO_FATAL_FAILURE(deliver(levels));
  EXPECT_FLOAT_EQ(e().hiHatRange->getMeter()->getValue(), 0.6f);

  auto jack = [](uint8_t plugged) {
    return reportOf(ReportId::InputState,
                    {{3, 1}, {4, uint8_t(InputStateItem::JackState)}, {5, 0}, {8, plugged}});
  };
  ASSERT_NO_FATAL_FAILURE(deliver(jack(0)));
  EXPECT_TRUE(e().pedalPanel->isShaded());
  ASSERT_NO_FATAL_FAILURE(deliver(jack(1)));
  EXPECT_FALSE(e().pedalPanel->isShaded());
}

// The ribbon's options select the switches' entries by their bits: both set shows "Center" and
// "Relative".
TEST_P(ReportViewsTest, TheRibbonSwitchesShowTheBoxsOptions) {
  box->setInputType(0, int(PedalKind::SoftPotRibbon));
  tellBox(CommandCode::SetRibbonRelease, 1.f);
  tellBox(CommandCode::SetRibbonTracking, 1.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  EXPECT_EQ(e().releaseSwitch->getSelectedIndex(), 1);
  EXPECT_EQ(e().trackingSwitch->getSelectedIndex(), 1);
  tellBox(CommandCode::SetRibbonTracking, 0.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  EXPECT_EQ(e().releaseSwitch->getSelectedIndex(), 1);
  EXPECT_EQ(e().trackingSwitch->getSelectedIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Zoom, ReportViewsTest, ::testing::Values(1.f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return info.param > 1.f ? std::string("Two") : std::string("One");
                         });

// A box without the lights (a first-generation model) keeps them hidden; the SysEx pop-up keeps
// its own background, grey blended 0.97 toward black at half strength.
TEST(ReportViewsOtherBoxTest, AZdtHasNoActivityLightsAndTheSysExPopupItsOwnBackground) {
  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
  ASSERT_TRUE(h.startWithOneBox(box));
  EXPECT_FALSE(h.editor().midiActivity->isShown());
  h.setValue("sysx", 1.f);
  ZD_SysEx_Editor* popup = h.editor().sysExEditor;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getBackgroundColor(), CColor(4, 4, 4, 127));
  h.idle();
  EXPECT_TRUE(h.frame()->renderToPNG("report_views_sysex_popup.png"));
}

}  // namespace
}  // namespace zd::test
