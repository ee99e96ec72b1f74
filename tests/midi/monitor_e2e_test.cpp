// End to end: a simulated box on the simulated bus, the HID I/O thread running, the device pump
// run by hand with the report decoder on a window whose monitor page and activity lights are the
// real views. The box is asked to stream as the editor asks it when the monitor opens; its
// monitor records reach the list (filtered, SysEx parts put together) and its activity report
// flashes the lights.
#include <gtest/gtest.h>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/pump_fakes.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/toolkit/vl_ledview.h"

namespace zd::test {
namespace {

using VSTGUI::CRect;

// The recording window with the real monitor page (while open) and activity lights.
class MonitorWindow : public FakeEditorWindow {
 public:
  MidiMonitorView* monitorPage() override { return page; }
  ActivityPanelView* activityPanel() override { return lights; }
  VL_MIDI_Monitor* page = nullptr;
  MIDIActivity* lights = nullptr;
};

constexpr int kZdx = 2;  // three inputs and DIN ports

class MonitorEndToEndTest : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    resetEditorState();
    editorOpened = true;
    pumpEnabled = true;
    windowOpen = true;
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
    art.buildAll();
    window.lights = new MIDIActivity(CRect(0, 0, 120, 30), 1.f, &editor, nullptr);
    frame->addView(window.lights);
    links.views = &window;
    links.model = model.get();
    links.host = &host;
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder.get());
  }
  void TearDown() override {
    SimModelFixture::TearDown();
    resetEditorState();
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
  }

  bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs) {
    return runPumpUntil(*pump, condition, timeoutMs);
  }

  // What the editor does to show and hide the monitor page.
  void openMonitor() {
    window.page = new VL_MIDI_Monitor(CRect(0, 40, 465, 291), 1.f, &editor, nullptr);
    window.page->setArtwork(&art);
    frame->addView(window.page);
    window.lights->setMonitorOpen(true);
    sendDeviceCommand(CommandCode::SetMonitorStream, 1.0f, highlightedBoxIcon(), 0, true, 0);
  }
  void closeMonitor() {
    sendDeviceCommand(CommandCode::SetMonitorStream, 0.0f, highlightedBoxIcon(), 0, true, 0);
    frame->removeView(window.page, true);
    window.page = nullptr;
    window.lights->setMonitorOpen(false);
  }
  VL_MIDI_MonitorView& list() { return *window.page->list(); }

  // A report 0x99 with the records (at most seven).
  static sim::Report monitorReport(const std::vector<MonitorRecord>& records) {
    sim::Report r(64, 0);
    r[0] = uint8_t(ReportId::MonitorRecords);
    r[2] = uint8_t(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      const MonitorRecord& m = records[i];
      uint8_t* at = r.data() + 4 + 8 * i;
      const uint8_t bytes[8] = {m.status,          m.channel,
                                m.ports,           m.actions,
                                uint8_t(m.value1), uint8_t(m.value1 >> 8),
                                uint8_t(m.value2), uint8_t(m.value2 >> 8)};
      std::copy(std::begin(bytes), std::end(bytes), at);
    }
    return r;
  }

  OffscreenFrame frame{500, 300};
  SVGPathView art{CRect(0, 0, 1, 1)};
  MonitorWindow window;
  ControlRecorder editor;
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  std::unique_ptr<DevicePump> pump;
};

TEST_F(MonitorEndToEndTest, TheBoxsMidiReachesTheListAndItsActivityTheLights) {
  auto box = plug(kZdx, 0);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
  ASSERT_TRUE(pumpUntil([&] {
    return highlightedBoxIcon() == 0 && statusCountdown.load() == -1 &&
           !window.journal.starting("chooser.status 0").empty();
  }));

  openMonitor();
  ASSERT_TRUE(waitFor([&] { return box->monitorStreaming(); })) << "the box was asked to stream";

  // The box's own stream: one Note On per tick; the filter is off so that any velocity shows.
  setMonitorFilterOn(false);
  box->tick();
  box->tick();
  ASSERT_TRUE(pumpUntil([&] { return list().getCount() == 2; }));
  EXPECT_EQ(list().recordAt(1).status, MonitorRecord::kNoteOn);
  setMonitorFilterOn(true);
  list().clear();

  // Seven records, then the end of the SysEx message and one more.
  box->queueReport(monitorReport({
      monitorRecord(0xB0, 2, 7, 100, 0x1B),  // from the MIDI port to USB
      monitorRecord(0xF8, 1, 0, 0),          // clock: filtered
      monitorRecord(0xF0, 1, 60, MonitorRecord::kFirstPart),
      monitorRecord(0x90, 1, 60, 0),                   // a Note Off: filtered
      monitorRecord(0xFD, 3, 1000, 2000, 0x10, 0x08),  // NRPN, transformed
      monitorRecord(0xF0, 1, 60, 3),                   // a middle part
      monitorRecord(0xE0, 16, 8192, 8192, 0x2F),       // from the USB host to the MIDI port
  }));
  box->queueReport(monitorReport(
      {monitorRecord(0xF0, 1, 20, MonitorRecord::kLastPart), monitorRecord(0xC0, 5, 9, 0)}));
  ASSERT_TRUE(pumpUntil([&] { return list().getCount() == 5; }));
  const uint8_t expected[] = {0xB0, 0xFD, 0xE0, 0xF0, 0xC0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list().recordAt(i).status, expected[i]) << i;
  EXPECT_EQ(list().recordAt(0).source(), MonitorRecord::kSourceMidiPort);
  EXPECT_EQ(list().recordAt(1).actions, MonitorRecord::kTransformed);
  EXPECT_EQ(list().recordAt(3).value1, 140);
  EXPECT_TRUE(window.page->filterButton()->getFlash().triggered) << "the filtered ones flashed";

  // Activity on USB in (green) and a filtered message on DIN out (grey).
  sim::Report activity(64, 0);
  activity[0] = uint8_t(ReportId::MidiActivity);
  activity[4] = 0x20;
  activity[5] = 0x08;
  box->queueReport(activity);
  ASSERT_TRUE(pumpUntil([&] { return window.lights->light(0)->triggered; }));
  EXPECT_EQ(window.lights->light(0)->getColour(), VSTGUI::CColor(0, 255, 0, 255));
  EXPECT_EQ(window.lights->light(3)->getColour(), VSTGUI::CColor(217, 217, 217, 255));
  EXPECT_FALSE(window.lights->light(1)->triggered);

  closeMonitor();
  EXPECT_TRUE(waitFor([&] { return !box->monitorStreaming(); }));
  EXPECT_EQ(window.lights->button()->getValue(), 0.f);
  stopIo();
}

}  // namespace
}  // namespace zd::test
