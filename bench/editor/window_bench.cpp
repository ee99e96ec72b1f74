// The editor window of the plug-in, offscreen, with four simulated boxes open: opening the window
// (the plug-in object's editor from its open call to the first full paint of the frame), a full
// repaint with every drawing built and the views' caches warm at 500 x 300 and at 1000 x 600,
// and an idle call with nothing to draw. A frame at 60 Hz lasts 16.7 ms: each figure is to be
// held against that.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "ui/artwork/catalogue.h"
#include "ui/editor/editor.h"

namespace {

intptr_t host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// A plug-in object owning the device link, with four boxes on the simulated bus.
class Rig {
 public:
  Rig() {
    hidManager().setBus(&bus_);
    for (int i = 0; i < 4; ++i) {
      boxes_.push_back(zd::sim::SimBox::make(i % 2 == 0 ? 8 : 1, i));
      bus_.plug(boxes_.back());
    }
    installEditorFactory();
    effect_ = pluginEntry(&host);
    hidManager().rescanRequested.store(1);
    hidManager().pollDevices();
  }
  ~Rig() {
    if (effect_) effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.f);
    hidManager().free_all_hid();
    deviceCount.store(0);
    hidManager().setBus(nullptr);
  }
  Editor* editor() const {
    return effect_ ? dynamic_cast<Editor*>(static_cast<AGain*>(effect_->object)->pluginEditor())
                   : nullptr;
  }
  // Opens the window at the scale and builds every drawing, so that repaints find them ready.
  Editor* openWarm(float scale) {
    setPluginUiScale(scale);
    Editor* e = editor();
    if (!e || !e->openOffscreen()) return nullptr;
    e->artwork->buildAll();
    for (int i = 0; i < 3; ++i) e->getFrame()->drawAll();
    return e;
  }

 private:
  zd::sim::SimBus bus_;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes_;
  AEffect* effect_ = nullptr;
};

void BM_OpenToFirstPaint(benchmark::State& state) {
  Rig rig;
  Editor* editor = rig.editor();
  setPluginUiScale(1.f);
  for (auto _ : state) {
    // The binding's offscreen open ends with the frame drawn whole into its back buffer.
    if (!editor->openOffscreen()) state.SkipWithError("the window did not open");
    state.PauseTiming();
    editor->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  Rig rig;
  Editor* editor = rig.openWarm(static_cast<float>(state.range(0)) / 500.f);
  if (!editor) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state) editor->getFrame()->drawAll();
  state.SetLabel(std::to_string(state.range(0)) + " x " + std::to_string(state.range(0) * 3 / 5));
  editor->close();
}
BENCHMARK(BM_FullRepaint)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_IdleNothingDirty(benchmark::State& state) {
  Rig rig;
  Editor* editor = rig.openWarm(1.f);
  if (!editor) {
    state.SkipWithError("the window did not open");
    return;
  }
  // Let the boxes' answers and the first redraws settle.
  for (int i = 0; i < 50; ++i) editor->idle();
  for (auto _ : state) editor->idle();
  editor->close();
}
BENCHMARK(BM_IdleNothingDirty)->Unit(benchmark::kMicrosecond);

}  // namespace
