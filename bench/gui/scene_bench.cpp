// Repaint cost of the busy scene: full repaints at 500 x 300 and 1000 x 600, and the idle
// repaint of one small dirty control. A 60 Hz frame leaves 16.7 ms.
#include <benchmark/benchmark.h>

#include "tests/support/gui_scene.h"

using namespace VSTGUI;

namespace {

struct Scene {
  explicit Scene(double zoom) : frame(new CFrame(CRect(0, 0, 500, 300), nullptr)) {
    tile = zd::test::buildScene(frame);
    frame->setZoom(zoom);
    frame->drawAll();
  }
  ~Scene() { frame->close(); }
  CFrame* frame;
  zd::test::SceneTile* tile;
};

void fullRepaint(benchmark::State& state, double zoom) {
  Scene scene(zoom);
  for (auto _ : state) {
    scene.frame->invalid();
    scene.frame->idle();
  }
}

void BM_FullRepaint_500x300(benchmark::State& state) { fullRepaint(state, 1.); }
void BM_FullRepaint_1000x600(benchmark::State& state) { fullRepaint(state, 2.); }

void BM_DirtyControlRepaint_500x300(benchmark::State& state) {
  Scene scene(1.);
  for (auto _ : state) {
    scene.tile->setDirty(true);
    scene.frame->idle();
  }
}

void BM_IdleWithNothingDirty(benchmark::State& state) {
  Scene scene(1.);
  for (auto _ : state) benchmark::DoNotOptimize(scene.frame->idle());
}

}  // namespace

BENCHMARK(BM_FullRepaint_500x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint_1000x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyControlRepaint_500x300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleWithNothingDirty)->Unit(benchmark::kMicrosecond);
