// A box's live event on its way to the screen: from the simulated box queueing the report, through
// the HID I/O thread, the packet ring, the device pump, the report decoder and the views, to the
// changed pixels in the frame's back buffer, with the editor's idle called every 10 ms as a host
// does. The latency is reported as its median and 99th percentile (counters p50_ms and p99_ms);
// a second benchmark measures the CPU of one idle that shows one live change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/editor/window_rig.h"
#include "device/hid_platform.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"

namespace {

using zd::bench::Clock;
using zd::bench::WindowRig;
constexpr auto kIdlePeriod = std::chrono::milliseconds(10);

// One ZDT (four inputs, firmware 2.9.4), its window open.
WindowRig::Box zdt() { return {1}; }

// Each iteration: one live event with a new position at some phase of the idle's 10 ms grid, then
// idles on the grid until the pedal picture's pixels changed in the back buffer.
void BM_LiveEventToPixels(benchmark::State& state) {
  WindowRig rig({zdt()});
  if (!rig.editor()) {
    state.SkipWithError("the window did not open");
    return;
  }
  std::vector<double> latencies;
  int step = 0;
  // The host's idle runs on a fixed 10 ms grid; each event is sent at another phase of it.
  auto tick = Clock::now();
  for (auto _ : state) {
    const uint64_t before = rig.pixelsOf(rig.editor()->pedalView);
    step = (step + 37) % 256;
    std::this_thread::sleep_for(std::chrono::microseconds((step * 389) % 10000));
    const auto sent = Clock::now();
    rig.box().sendLiveEvents({{0, 0, step / 2, 0x04}});
    for (;;) {
      while (tick <= Clock::now()) tick += kIdlePeriod;
      std::this_thread::sleep_until(tick);
      rig.idle();
      if (rig.pixelsOf(rig.editor()->pedalView) != before) break;
      if (Clock::now() - sent > std::chrono::seconds(2)) {
        state.SkipWithError("the pixels never changed");
        return;
      }
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] =
        latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
}
BENCHMARK(BM_LiveEventToPixels)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU of one idle that takes one live event from the ring and repaints what changed.
// With active=0 the input is not yet activated and the activation overlay lies over the moving
// pedal (as in a fresh project), with active=1 the user has activated it.
void BM_IdleWithOneLiveChange(benchmark::State& state) {
  WindowRig rig({zdt()});
  if (!rig.editor()) {
    state.SkipWithError("the window did not open");
    return;
  }
  if (state.range(0) != 0) {
    rig.editor()->setInputActiveFromButton(true);
    rig.idleUntil([&] { return rig.editor()->activationOverlay == nullptr; });
    rig.settle();
  }
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    step = (step + 37) % 256;
    rig.box().sendLiveEvents({{0, 0, step / 2, 0x04}});
    // Wait until the I/O thread put the report in the ring.
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (hidManager().packetRing.empty() && Clock::now() < end) std::this_thread::yield();
    state.ResumeTiming();
    rig.idle();
  }
}
BENCHMARK(BM_IdleWithOneLiveChange)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("active")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
