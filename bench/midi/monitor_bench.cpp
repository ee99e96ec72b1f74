// The MIDI monitor under load, each figure beside a 60 Hz frame (pct_of_60Hz_frame: how much of
// one 16.7 ms frame an iteration takes).
// - Records through the device pump, the report decoder and the monitor page into the list, at
//   the rate four boxes sending at full speed reach: 4,000 reports of 7 records a second. One
//   iteration is one frame's worth (67 reports, 469 records); items_per_second counts records,
//   x_4000_reports_per_s how many times that rate one core keeps up with. With repaint=1 the
//   iteration also draws the window's idle, as the editor's idle does after its pump.
// - The list's repaint while it scrolls: a full list of every kind of row, one wheel step and
//   one idle per iteration, at zoom 1 and 2; and while records stream in with auto-scroll on.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/settings.h"
#include "device/device_port.h"
#include "device/hid_packet.h"
#include "device/selection.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/pump_fakes.h"
#include "ui/artwork/catalogue.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "tests/support/box_numbers.h"

namespace {

using namespace zd::test;
using VSTGUI::CRect;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kReportsPerSecond = 4000;
constexpr int kRecordsPerReport = 7;
constexpr int kReportsPerFrame = (kReportsPerSecond + 59) / 60;  // 67

// Share of a 60 Hz frame that one iteration takes, in percent.
benchmark::Counter frameShare(benchmark::State& state) {
  return benchmark::Counter(double(state.iterations()) * kFrameSeconds / 100.0,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame's worth of monitor reports from the current box.
std::vector<VL_HID_Packet> monitorTraffic() {
  const auto rows = sampleMonitorRows();
  std::vector<VL_HID_Packet> out;
  size_t next = 0;
  for (int n = 0; n < kReportsPerFrame; ++n) {
    VL_HID_Packet p;
    p.device = 0;
    p.data[0] = 0x99;
    p.data[2] = kRecordsPerReport;
    for (int k = 0; k < kRecordsPerReport; ++k) {
      const MonitorRecord& m = rows[next++ % rows.size()];
      uint8_t* at = p.data + 4 + 8 * k;
      const uint32_t a = firstWordOf(m.status, m.channel, m.ports, m.actions);
      const uint32_t b = secondWordOf(m.value1, m.value2);
      for (int i = 0; i < 4; ++i) {
        at[i] = uint8_t(a >> (8 * i));
        at[4 + i] = uint8_t(b >> (8 * i));
      }
    }
    out.push_back(p);
  }
  return out;
}

// The window as the decoder sees it, with the real monitor page.
class MonitorWindow : public FakeEditorWindow {
 public:
  MidiMonitorView* monitorPage() override { return page; }
  VL_MIDI_Monitor* page = nullptr;
};

// The editor's window at its design size (or zoomed) with the monitor on its page rect.
struct MonitorRig {
  explicit MonitorRig(double zoom) : frame(new VSTGUI::CFrame(CRect(0, 0, 500, 300), nullptr)) {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
    art.buildAll();
    page = new VL_MIDI_Monitor(CRect(35, 48.864, 500, 300), 1.f, nullptr, nullptr);
    page->setArtwork(&art);
    frame->addView(page);
    frame->drawAll();
    if (zoom != 1) {
      frame->setSize(500 * zoom, 300 * zoom);
      frame->drawAll();
      frame->drawAll();
    }
  }
  ~MonitorRig() { frame->close(); }
  void fill() {
    setMonitorFilterOn(false);
    const auto rows = sampleMonitorRows();
    for (int i = 0; i < VL_MIDI_MonitorView::kCapacity * 2; ++i)
      page->addMessage(rows[size_t(i) % rows.size()]);
    setMonitorFilterOn(true);
    frame->drawAll();
  }

  VSTGUI::CFrame* frame;
  SVGPathView art{CRect(0, 0, 1, 1)};
  VL_MIDI_Monitor* page;
};

void BM_MonitorRecordsThroughDecoderAndList(benchmark::State& state) {
  MonitorRig rig(1);
  MonitorWindow window;
  window.page = rig.page;
  DecoderLinks links;
  links.views = &window;
  ReportDecoder decoder(links);
  PacketRing ring;
  DevicePump pump(ring, links, &decoder);
  resetDeviceSelection();
  resetEditorState();
  deviceCount = 1;
  chooseCurrentDevice(0);
  pumpEnabled = true;
  windowOpen = true;
  const bool repaint = state.range(0) != 0;
  const auto traffic = monitorTraffic();
  int64_t reports = 0;
  for (auto _ : state) {
    for (const auto& p : traffic) ring.push(p);
    reports += pump.deviceIdlePump();
    if (repaint) rig.frame->idle();
  }
  state.SetItemsProcessed(reports * kRecordsPerReport);
  state.counters["x_4000_reports_per_s"] =
      benchmark::Counter(double(reports) / kReportsPerSecond, benchmark::Counter::kIsRate);
  state.counters["pct_of_60Hz_frame"] = frameShare(state);
  resetDeviceSelection();
  resetEditorState();
}
BENCHMARK(BM_MonitorRecordsThroughDecoderAndList)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("repaint")
    ->Unit(benchmark::kMicrosecond);

void BM_MonitorListRepaintWhileScrolling(benchmark::State& state) {
  MonitorRig rig(double(state.range(0)));
  rig.fill();
  VL_MIDI_MonitorView* list = rig.page->list();
  const VSTGUI::CPoint inside = list->getViewSize().getCenter();
  VSTGUI::CPoint where = inside;
  list->localToFrame(where);
  float step = 1.f;
  for (auto _ : state) {
    if (list->getFirstVisible() == 0) step = -1.f;
    if (list->getFirstVisible() == list->getCount() - VL_MIDI_MonitorView::kRows) step = 1.f;
    rig.frame->onWheel(where, VSTGUI::kMouseWheelAxisY, step, 0);
    rig.frame->idle();
  }
  state.counters["pct_of_60Hz_frame"] = frameShare(state);
}
BENCHMARK(BM_MonitorListRepaintWhileScrolling)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("zoom")
    ->Unit(benchmark::kMicrosecond);

void BM_MonitorListRepaintWhileStreaming(benchmark::State& state) {
  MonitorRig rig(double(state.range(0)));
  rig.fill();
  const auto rows = sampleMonitorRows();
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < kRecordsPerReport; ++k) rig.page->addMessage(rows[next++ % rows.size()]);
    rig.frame->idle();
  }
  state.counters["pct_of_60Hz_frame"] = frameShare(state);
}
BENCHMARK(BM_MonitorListRepaintWhileStreaming)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("zoom")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
