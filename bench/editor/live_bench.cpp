// A box's live event on its way to the screen: from the simulated box queueing the report, through
// the HID I/O thread, the packet ring, the device pump, the report decoder and the views, to the
// changed pixels in the frame's back buffer, with the editor's idle called every 10 ms as a host
// does. The latency is reported as its median and 99th percentile (counters p50_ms and p99_ms);
// a second benchmark measures the CPU of one idle that shows one live change.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdlePeriod = std::chrono::milliseconds(10);

intptr_t host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// The plug-in object owning the device link with one box, its I/O thread running and its window
// open offscreen with the box's answers shown.
class LiveRig {
 public:
  LiveRig() {
    hidManager().setBus(&bus_);
    box_ = zd::sim::SimBox::make(1, 0, {2, 9, 4, 0});
    box_->attach(&bus_);
    bus_.plug(box_);
    installEditorFactory();
    setPluginUiScale(1.f);
    effect_ = pluginEntry(&host);
    if (!effect_) return;
    call(effOpen);
    call(effMainsChanged, 1);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (deviceCount.load() != 1 && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    editor_ = dynamic_cast<Editor*>(static_cast<AGain*>(effect_->object)->pluginEditor());
    if (!editor_ || !editor_->openOffscreen()) {
      editor_ = nullptr;
      return;
    }
    for (int i = 0; i < 100; ++i) {
      call(effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~LiveRig() {
    if (effect_) {
      call(effEditClose);
      call(effMainsChanged, 0);
      call(effClose);
    }
    hidManager().setBus(nullptr);
  }
  Editor* editor() const { return editor_; }
  zd::sim::SimBox& box() { return *box_; }
  void idle() { call(effEditIdle); }

  // A hash of the back buffer's pixels over the pedal picture.
  uint64_t pedalPixels() const {
    cairo_surface_t* surface = editor_->getFrame()->getBackBuffer();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    VSTGUI::CRect r = editor_->pedalView->getViewSize();
    VSTGUI::CPoint origin(r.left, r.top);
    editor_->pedalView->localToFrame(origin);
    const int x0 = std::max(0, int(origin.x)), y0 = std::max(0, int(origin.y));
    const int x1 = std::min(cairo_image_surface_get_width(surface), x0 + int(r.getWidth()));
    const int y1 = std::min(cairo_image_surface_get_height(surface), y0 + int(r.getHeight()));
    uint64_t hash = 1469598103934665603ull;
    for (int y = y0; y < y1; ++y)
      for (int x = x0 * 4; x < x1 * 4; ++x) hash = (hash ^ data[y * stride + x]) * 1099511628211ull;
    return hash;
  }

 private:
  void call(int32_t opcode, intptr_t value = 0) {
    effect_->dispatcher(effect_, opcode, 0, value, nullptr, 0.f);
  }
  zd::sim::SimBus bus_;
  std::shared_ptr<zd::sim::SimBox> box_;
  AEffect* effect_ = nullptr;
  Editor* editor_ = nullptr;
};

// Each iteration: one live event with a new position at some phase of the idle's 10 ms grid, then
// idles on the grid until the pedal picture's pixels changed in the back buffer.
void BM_LiveEventToPixels(benchmark::State& state) {
  LiveRig rig;
  if (!rig.editor()) {
    state.SkipWithError("the window did not open");
    return;
  }
  std::vector<double> latencies;
  int step = 0;
  // The host's idle runs on a fixed 10 ms grid; each event is sent at another phase of it.
  auto tick = Clock::now();
  for (auto _ : state) {
    const uint64_t before = rig.pedalPixels();
    step = (step + 37) % 256;
    std::this_thread::sleep_for(std::chrono::microseconds((step * 389) % 10000));
    const auto sent = Clock::now();
    rig.box().sendLiveEvents({{0, 0, step / 2, 0x04}});
    for (;;) {
      while (tick <= Clock::now()) tick += kIdlePeriod;
      std::this_thread::sleep_until(tick);
      rig.idle();
      if (rig.pedalPixels() != before) break;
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
void BM_IdleWithOneLiveChange(benchmark::State& state) {
  LiveRig rig;
  if (!rig.editor()) {
    state.SkipWithError("the window did not open");
    return;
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
BENCHMARK(BM_IdleWithOneLiveChange)->Unit(benchmark::kMicrosecond);

}  // namespace
