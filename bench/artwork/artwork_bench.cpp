// Artwork: path-data reading speed.
#include "ui/artwork/drawing_data.h"
#include "ui/artwork/path_data.h"

#include <benchmark/benchmark.h>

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

}  // namespace
