// Repaint of a panel of 100 text buttons (a rounded face and a halo caption each, painted through
// the offscreen cache or directly): the whole panel, and one button whose state changed. The
// second reports its time as a ratio to the whole panel's repaint (counter "ratio"), measured on
// the same panel just before.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_new_text_button.h"

using namespace VSTGUI;

namespace {

constexpr int kColumns = 10, kRows = 10;

class Panel : public VLContainer {
 public:
  explicit Panel(bool cache)
      : VLContainer(CRect(0, 0, 600, 300), 1, nullptr, nullptr), cache_(cache) {}
  void createChildren() override {
    buttons.clear();
    const double w = getWidth() / kColumns, h = getHeight() / kRows;
    for (int i = 0; i < kColumns * kRows; ++i) {
      const int x = i % kColumns, y = i / kColumns;
      char caption[16];
      std::snprintf(caption, sizeof caption, "Button %d", i);
      auto* b = new VLNewTextButton(CRect(x * w + 2, y * h + 2, (x + 1) * w - 2, (y + 1) * h - 2),
                                    nullptr, i, caption, getScaledUnit(), nullptr, 11);
      b->setOnOffColors(CColor(60, 150, 255, 255), CColor(30, 40, 70, 255));
      b->setLatching(true);
      b->setCacheOn(cache_);
      addView(b);
      buttons.push_back(b);
    }
  }
  std::vector<VLNewTextButton*> buttons;

 private:
  bool cache_;
};

struct Rig {
  explicit Rig(bool cache) : frame(new CFrame(CRect(0, 0, 600, 300), nullptr)) {
    panel = new Panel(cache);
    frame->addView(panel);
    for (int i = 0; i < 3; ++i) frame->drawAll();  // geometry captured, caches built
  }
  ~Rig() { frame->close(); }
  // Mean time of one full repaint, in microseconds.
  double fullRepaintUs(int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) frame->drawAll();
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
    return d.count() / times;
  }
  CFrame* frame;
  Panel* panel;
};

void BM_Repaint100Buttons(benchmark::State& state) {
  Rig rig(state.range(0) != 0);
  for (auto _ : state) rig.frame->drawAll();
  state.SetLabel(state.range(0) ? "cache on" : "cache off");
}

void BM_RepaintOneChangedButton(benchmark::State& state) {
  Rig rig(state.range(0) != 0);
  const double fullUs = rig.fullRepaintUs(50);
  VLNewTextButton* b = rig.panel->buttons[kColumns * 4 + 5];
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    b->setValue(b->getValue() > 0.5f ? 0.f : 1.f);
    rig.frame->idle();
  }
  const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
  const double oneUs = state.iterations() ? d.count() / static_cast<double>(state.iterations()) : 0;
  state.counters["full_us"] = fullUs;
  state.counters["ratio"] = fullUs > 0 ? oneUs / fullUs : 0;
  state.SetLabel(state.range(0) ? "cache on" : "cache off");
}

}  // namespace

BENCHMARK(BM_Repaint100Buttons)->Arg(0)->Arg(1)->ArgName("cache")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintOneChangedButton)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cache")
    ->Unit(benchmark::kMicrosecond);
