// One idle after a box's report that makes the window build a page anew, at zoom 1 and 2: the
// idle takes the report from the packet ring, rebuilds the page and paints what changed, while
// the host's GUI thread waits for it. Each figure is held against one 60 Hz frame (16.7 ms).
// - routing: a status report of the current box while the routing page is shown (the page is
//   built afresh and asks the box again);
// - transformer: the same with the Transformer page shown (the page builds its children again);
// - input: the current input's configuration with another pedal kind (the input page is laid
//   out for it: rows, fields, pedal picture);
// - firmware: a box's request for the firmware page (the page is built and shown).
// The CPU of the idle (the GUI thread's) is the time; wall_ms is the idle's wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/editor/window_rig.h"
#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/support/box_numbers.h"
#include "ui/editor/editor.h"

namespace {

using zd::bench::Clock;
using zd::bench::WindowRig;

enum Page : int { kRouting, kTransformer, kInput, kFirmware };

// The status report of the ZDXN4 (model 8, unit 0, configuration 12, firmware 2.9.4, four
// continuous inputs shown), as the box sends it when asked.
zd::sim::Report statusReport() {
  zd::sim::Report r(64, 0);
  r[0] = uint8_t(ReportId::DeviceStatusFull);
  r[4] = 12;  // configuration version
  r[6] = 8;   // model 8, colour 0
  zd::le::put32(r.data() + 12, 0x00010001u);
  zd::le::put32(r.data() + 16, FirmwareVersion{2, 9, 4, 0}.packed());
  r[20] = 4;     // inputs
  r[21] = 0x0F;  // controllers shown
  return r;
}

// The box's report that rebuilds the page, queued; each call alternates what the page needs
// (another pedal kind).
void queueRebuild(WindowRig& rig, Page page, int n) {
  zd::sim::SimBox& box = rig.box();
  switch (page) {
    case kRouting:
    case kTransformer: box.queueReport(statusReport()); break;
    case kInput:
      box.setInputType(0,
                       n % 2 == 0 ? int(PedalKind::Footswitch) : int(PedalKind::ContinuousPedal));
      sendDeviceCommand(CommandCode::RefreshInput, 0.f, 0, 0, true, 0);
      break;
    case kFirmware: {
      // A box asks for the firmware page (for type code 0).
      zd::sim::Report ask(64, 0);
      ask[0] = uint8_t(ReportId::FirmwareRequest);
      box.queueReport(ask);
      break;
    }
  }
}

bool pageShown(Editor& e, Page page) {
  switch (page) {
    case kRouting: return e.routingPage != nullptr;
    case kTransformer: return e.transformerPage != nullptr;
    case kInput: return true;
    case kFirmware: return e.firmwarePage != nullptr;
  }
  return false;
}

void BM_IdleThatRebuildsAPage(benchmark::State& state) {
  const Page page = Page(state.range(0));
  const float zoom = float(state.range(1));
  WindowRig rig({{8}}, zoom);  // a ZDXN4: four inputs and DIN ports, its rows on every page
  Editor* e = rig.editor();
  if (!e) {
    state.SkipWithError("the window did not open");
    return;
  }
  if (page == kRouting) e->showPage(kRoutingPage);
  if (page == kTransformer) e->showPage(kTransformerPage);
  rig.settle();
  double wallMs = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (page == kFirmware) {
      e->showPage(kInputEditorPage);
      rig.idleUntil([&] { return e->firmwarePage == nullptr; });
    }
    rig.settle();
    queueRebuild(rig, page, n++);
    if (!rig.waitForRing()) {
      state.SkipWithError("the box did not answer");
      return;
    }
    // The I/O thread puts the box's answers in the ring one by one: all of them, then the idle.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
    const auto start = Clock::now();
    rig.idle();
    wallMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    if (!pageShown(*e, page)) {
      state.SkipWithError("the page is not shown after the idle");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleThatRebuildsAPage)
    ->ArgsProduct({{kRouting, kTransformer, kInput, kFirmware}, {1, 2}})
    ->ArgNames({"page", "zoom"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
