// The MIDI monitor page open in the real window while four boxes each send 1,000 monitor reports
// a second (seven records each): the editor's idle runs every 10 ms as a host calls it, the HID
// I/O thread reads the boxes. Counters: cpu_ms_per_tick (the GUI thread's CPU in one idle: the
// pump, the decoder, the list and the paint), rows_per_s (records that reached the list) against
// sent_per_s (records the boxes sent), and dropped_pct (records lost on the way).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "bench/editor/window_rig.h"
#include "device/command.h"
#include "ui/editor/editor.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/monitor_record.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"

namespace {

using zd::bench::Clock;
using zd::bench::WindowRig;

constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kReportsPerBoxPerTick = 10;  // 1,000 a second
constexpr int kRecordsPerReport = 7;

// A report of seven records: Note On and Control Change from the box's inputs, which the monitor's
// default filter lets through.
zd::sim::Report monitorReport(int n) {
  zd::sim::Report r(64, 0);
  r[0] = uint8_t(ReportId::MonitorRecords);
  r[2] = kRecordsPerReport;
  for (int k = 0; k < kRecordsPerReport; ++k) {
    uint8_t* at = r.data() + 4 + 8 * k;
    at[0] = (n + k) % 2 == 0 ? MonitorRecord::kNoteOn : MonitorRecord::kControlChange;
    at[1] = uint8_t(1 + k);
    at[2] = uint8_t(0x10 | (k % 4));
    at[4] = uint8_t((n + k) % 128);
    at[6] = uint8_t(1 + (n % 127));
  }
  return r;
}

void BM_MonitorPageFourBoxesStreaming(benchmark::State& state) {
  WindowRig rig({{8}, {8}, {2}, {8}});
  Editor* e = rig.editor();
  if (!e) {
    state.SkipWithError("the window did not open");
    return;
  }
  monitorFilterMask = kDefaultMonitorFilterMask;
  setMonitorFilterOn(true);
  e->showPage(kMonitorPage);
  rig.settle();
  VL_MIDI_MonitorView* list = e->monitorPage ? e->monitorPage->list() : nullptr;
  if (!list) {
    state.SkipWithError("no monitor page");
    return;
  }
  const uint64_t rowsBefore = list->pushedCount();
  uint64_t sent = 0;
  double cpuMs = 0;
  int n = 0;
  auto tick = Clock::now();
  const auto start = tick;
  for (auto _ : state) {
    for (size_t b = 0; b < rig.boxCount(); ++b)
      for (int i = 0; i < kReportsPerBoxPerTick; ++i) rig.box(b).queueReport(monitorReport(n++));
    sent += rig.boxCount() * kReportsPerBoxPerTick * kRecordsPerReport;
    tick += kTick;
    std::this_thread::sleep_until(tick);
    const double before = zd::bench::threadCpuMs();
    rig.idle();
    cpuMs += zd::bench::threadCpuMs() - before;
  }
  // What is still on its way when the ticks end reaches the list too.
  rig.settle();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const uint64_t rows = list->pushedCount() - rowsBefore;
  state.counters["cpu_ms_per_tick"] = cpuMs / double(state.iterations());
  state.counters["rows_per_s"] = double(rows) / seconds;
  state.counters["sent_per_s"] = double(sent) / seconds;
  state.counters["dropped_pct"] =
      sent > 0 ? 100.0 * double(sent - std::min(sent, rows)) / double(sent) : 0.0;
}
BENCHMARK(BM_MonitorPageFourBoxesStreaming)
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
