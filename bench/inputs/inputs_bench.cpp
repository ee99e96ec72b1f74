// Input views: one paint of a jack while its glow fades (the socket drawing kept, as every 20 ms
// tick paints it), the same with the socket drawn anew each time, one paint of the whole device
// picture, and one paint of the pedal view of each kind.
#include <benchmark/benchmark.h>

#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"

using namespace VSTGUI;

namespace {

SVGPathView& catalogue() {
  static SVGPathView cat(CRect(0, 0, 1, 1));
  static const bool built = (cat.buildAll(), true);
  (void)built;
  return cat;
}

// A frame with a four-input device picture, a footswitch on each jack.
struct DeviceScene {
  DeviceScene() : frame(new CFrame(CRect(0, 0, 800, 200), nullptr)) {
    deviceCount = 1;
    device = new ZandrelDevice(CRect(20, 20, 780, 180), nullptr);
    device->setArtwork(&catalogue());
    frame->addView(device);
    const uint8_t w1[4] = {12, 0, 0x11, 0}, w2[4] = {};
    device->setDeviceInfo(w1, w2);
    for (int j = 0; j < 4; ++j) {
      device->setJackPedalKind(j, 3);
      device->setJackPedalShown(j, true);
    }
    frame->drawAll();
  }
  ~DeviceScene() { frame->close(); }
  CFrame* frame;
  ZandrelDevice* device;
};

void paintJack(benchmark::State& state, bool keepSocket) {
  DeviceScene scene;
  ZandrelJack* jack = scene.device->jack(1);
  for (auto _ : state) {
    if (!keepSocket) jack->invalidateCache();
    jack->setDirty(true);
    benchmark::DoNotOptimize(scene.frame->idle());
  }
}

void BM_JackFadePaint(benchmark::State& state) { paintJack(state, true); }
BENCHMARK(BM_JackFadePaint);

void BM_JackPaintSocketAnew(benchmark::State& state) { paintJack(state, false); }
BENCHMARK(BM_JackPaintSocketAnew);

void BM_DevicePicturePaint(benchmark::State& state) {
  DeviceScene scene;
  for (auto _ : state) scene.frame->drawAll();
}
BENCHMARK(BM_DevicePicturePaint);

void BM_PedalViewPaint(benchmark::State& state) {
  CFrame* frame = new CFrame(CRect(0, 0, 400, 300), nullptr);
  deviceCount = 1;
  auto* ped = new Ped(CRect(10, 10, 390, 290), 1.f, true);
  ped->setArtwork(&catalogue());
  frame->addView(ped);
  ped->place(ped->getViewSize());
  ped->setPedalKind(static_cast<int>(state.range(0)));
  float v = 0.f;
  for (auto _ : state) {
    v = v > 0.9f ? 0.f : v + 0.1f;
    ped->setLivePositions(v, 1.f - v, true);
    benchmark::DoNotOptimize(frame->idle());
  }
  frame->close();
}
BENCHMARK(BM_PedalViewPaint)->DenseRange(0, 8);

}  // namespace
