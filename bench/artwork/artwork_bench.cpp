// Artwork: path-data reading speed, building the whole catalogue, drawing each drawing fitted.
#include "ui/artwork/catalogue.h"
#include "ui/artwork/drawing_data.h"
#include "ui/artwork/path_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

using namespace zd::artwork;

namespace {

// Counts operations without storing them, so that the figure is the reader's own.
class CountingSink final : public PathSink {
 public:
  void moveTo(Point) override { ++count; }
  void lineTo(Point) override { ++count; }
  void cubicTo(Point, Point, Point) override { ++count; }
  void close() override { ++count; }
  long count = 0;
};

// Every path text of every drawing, read once per iteration.
void BM_ParseAllDrawings(benchmark::State& state) {
  std::size_t bytes = 0;
  for (int i = 0; i < static_cast<int>(DrawingId::Count); ++i) {
    const DrawingData& d = drawingData(static_cast<DrawingId>(i));
    for (int e = 0; e < d.elementCount; ++e) {
      if (d.elements[e].text) bytes += std::char_traits<char>::length(d.elements[e].text);
    }
  }
  CountingSink sink;
  for (auto _ : state) {
    for (int i = 0; i < static_cast<int>(DrawingId::Count); ++i) {
      const DrawingData& d = drawingData(static_cast<DrawingId>(i));
      for (int e = 0; e < d.elementCount; ++e) {
        if (d.elements[e].text) parsePathData(d.elements[e].text, sink);
      }
    }
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ParseAllDrawings);

// A long relative path with curves, arcs and compact numbers, as vector editors write it.
void BM_ParseDenseText(benchmark::State& state) {
  std::string text = "m 12.5,-3.25 ";
  for (int i = 0; i < 2000; ++i) {
    text += "c 1.234,-0.5 2.5e-1,3.75 -4.125,2 l 10,0 a 5 5 0 0 1 10,0 s -1.5.5 2-3 h 4.5 v-2 z ";
    text += "M 100.75 200.5 q 3 4 5 6 t 7 8 ";
  }
  CountingSink sink;
  for (auto _ : state) {
    parsePathData(text, sink);
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ParseDenseText);

// Building every drawing of a new catalogue (no window, no context).
void BM_BuildCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    SVGPathView cat(VSTGUI::CRect(0, 0, 1, 1));
    cat.buildAll();
    benchmark::DoNotOptimize(cat.isComplete());
  }
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

// The largest drawing of the catalogue (most elements, then most path text), built on its own:
// the one-per-paint schedule keeps a paint to at most this (beside a 60 Hz frame of 16.7 ms).
void BM_BuildLargestDrawing(benchmark::State& state) {
  DrawingId largest = DrawingId::Count;
  std::size_t best = 0;
  for (int i = 0; i < static_cast<int>(DrawingId::Count); ++i) {
    const DrawingData& d = drawingData(static_cast<DrawingId>(i));
    std::size_t size = static_cast<std::size_t>(d.elementCount) << 32;
    for (int e = 0; e < d.elementCount; ++e) {
      if (d.elements[e].text) size += std::char_traits<char>::length(d.elements[e].text);
    }
    if (size > best) {
      best = size;
      largest = static_cast<DrawingId>(i);
    }
  }
  class Drawing : public VLPathContainer {
   public:
    explicit Drawing(DrawingId id) : id_(id) {}
    void build(VSTGUI::CDrawContext* context) override { buildFrom(drawingData(id_), context); }

   private:
    DrawingId id_;
  };
  for (auto _ : state) {
    Drawing d(largest);
    d.ensureBuilt(nullptr, false);
    benchmark::DoNotOptimize(d.isBuilt());
  }
  state.SetLabel(drawingData(largest).name);
}
BENCHMARK(BM_BuildLargestDrawing)->Unit(benchmark::kMillisecond);

// The schedule as the window runs it: one catalogue paint after another until it completes. The
// slowest single paint is reported as max_paint_ms.
void BM_SchedulePaints(benchmark::State& state) {
  double slowest = 0;
  for (auto _ : state) {
    SVGPathView cat(VSTGUI::CRect(0, 0, 1, 1));
    while (!cat.isComplete()) {
      const auto start = std::chrono::steady_clock::now();
      cat.draw(nullptr);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
    }
  }
  state.counters["max_paint_ms"] = slowest;
}
BENCHMARK(BM_SchedulePaints)->Unit(benchmark::kMillisecond);

// Drawing one member fitted into a square of the given size, with its bounds known (as views
// keep them). One benchmark per member and size.
SVGPathView& builtCatalogue() {
  static SVGPathView* cat = [] {
    auto* c = new SVGPathView(VSTGUI::CRect(0, 0, 1, 1));
    c->buildAll();
    return c;
  }();
  return *cat;
}

void drawFitted(benchmark::State& state, std::size_t member, int size) {
  VLPathContainer* m = builtCatalogue().allMembers()[member];
  auto canvas = VSTGUI::COffscreenContext::create(nullptr, size, size);
  const VSTGUI::CRect dest(0, 0, size, size);
  const VSTGUI::CRect bounds = m->getBounds(canvas);
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->draw(canvas, dest, {.bounds = bounds}));
  }
}

const bool registered = [] {
  std::size_t index = 0;
#define ZD_REGISTER(CLASS, FIELD)                                                           \
  for (int size : {100, 400}) {                                                             \
    const std::string name = std::string("BM_Draw/") + #FIELD + "/" + std::to_string(size); \
    benchmark::RegisterBenchmark(name.c_str(), drawFitted, index, size)                     \
        ->Unit(benchmark::kMicrosecond);                                                    \
  }                                                                                         \
  ++index;
  ZD_ARTWORK_MEMBERS(ZD_REGISTER)
#undef ZD_REGISTER
  return true;
}();

}  // namespace
