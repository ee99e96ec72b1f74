// One idle after a box's report that makes the window build a page anew, at zoom 1 and 2: the
// idle takes the report from the packet ring, rebuilds the page and paints what changed, while
// the host's GUI thread waits for it. Each figure is held against one 60 Hz frame (16.7 ms).
// - routing: a status report of the current box while the routing page is shown (the page is
//   built afresh and asks the box again);
// - transformer: the same with the Transformer page shown (the page builds its children again);
// - input: the current input's configuration with another pedal kind (the input page is laid
//   out for it: rows, fields, pedal picture);
// - firmware: a status report of a box whose configuration needs the firmware page, after one
//   that did not (the page is built and shown).
// The CPU of the idle (the GUI thread's) is the time; wall_ms is the idle's wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/editor/window_rig.h"
#include "device/command.h"
#include "device/selection.h"
#include "ui/editor/editor.h"

namespace {

using zd::bench::Clock;
using zd::bench::WindowRig;

enum Page : int { kRouting, kTransformer, kInput, kFirmware };

// The box's answer that rebuilds the page, queued; each call alternates where the page needs it
// (another pedal kind, the firmware page's configuration version).
void queueRebuild(WindowRig& rig, Page page, int n) {
  zd::sim::SimBox& box = rig.box();
  switch (page) {
    case kRouting:
    case kTransformer:
      // Refresh answers with the status (which rebuilds the page), the input's configuration
      // and its SysEx messages.
      sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, true, 0);
      break;
    case kInput:
      box.setInputType(0,
                       n % 2 == 0 ? int(PedalKind::Footswitch) : int(PedalKind::ContinuousPedal));
      sendDeviceCommand(CommandCode::RefreshInput, 0.f, 0, 0, true, 0);
      break;
    case kFirmware:
      // Configuration version 2 asks for the firmware page; 12 puts it away again.
      box.setConfigVersion(2);
      sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, true, 0);
      break;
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
      // The page goes away with a box of a current configuration.
      rig.box().setConfigVersion(12);
      sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, true, 0);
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
