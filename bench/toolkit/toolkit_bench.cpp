// Full repaint of a container of 200 toolkit views (a raised panel and a halo caption each), at
// zoom 1 and 2, painted directly or copied from each view's offscreen cache.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

using namespace VSTGUI;

namespace {

// The view is its own label host: VLLabel gets this, and paint draws with the labelFont inherited
// from it.
class Cell : public VLView, public VLLabel {
 public:
  Cell(const CRect& r, float unit, int n, bool cache) : VLView(r, unit), VLLabel(this) {
    // Grid numbers its cells 0 to 199, so a caption takes at most four of the eight bytes,
    // terminator included.
    std::snprintf(text_, sizeof text_, "%d", n);
    setCacheOn(cache);
  }
  void onZoomChanged() override { updateLabelFont(9 * getScaledUnit()); }
  void paint(CDrawContext* c, const CRect& r) override {
    drawRaisedPanel(c, r, getScaledUnit(), 3 * getScaledUnit(), makeColor(0x607080FF), 1, 1, true,
                    false);
    drawHaloText(c, r, text_, labelFont, kWhiteCColor, 1, 0);
  }

 private:
  char text_[8];
};

class Grid : public VLContainer {
 public:
  explicit Grid(bool cache)
      : VLContainer(CRect(0, 0, 500, 300), 1, nullptr, nullptr), cache_(cache) {}
  // Cells fill the grid row by row: cell 25 has x = 5 and y = 1. Sizes come from the current width
  // and height, so a width of 500 gives cells 25 wide.
  void createChildren() override {
    const int cols = 20, rows = 10;
    double w = getWidth() / cols, h = getHeight() / rows;
    for (int i = 0; i < cols * rows; ++i) {
      int x = i % cols, y = i / cols;
      addView(new Cell(CRect(x * w, y * h, (x + 1) * w, (y + 1) * h), getScaledUnit(), i, cache_));
    }
  }

 private:
  bool cache_;
};

void BM_Repaint200Views(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0));
  const bool cache = state.range(1) != 0;
  auto* frame = new CFrame(CRect(0, 0, 500, 300), nullptr);
  frame->addView(new Grid(cache));
  frame->drawAll();
  // Resizing follows a first draw at the base size; the three draws below absorb the one-off work,
  // so the timed loop repaints a settled panel.
  frame->setSize(500 * zoom, 300 * zoom);
  for (int i = 0; i < 3; ++i) frame->drawAll();  // rescale, end of resize, caches built
  for (auto _ : state) frame->drawAll();
  state.SetLabel(cache ? "cache on" : "cache off");
  frame->close();
}

}  // namespace

// The argument order must match range(0) and range(1) above; the product gives four runs.
BENCHMARK(BM_Repaint200Views)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"zoom", "cache"})
    ->Unit(benchmark::kMicrosecond);
