// Fuzz target: any text through both path-data readers, straight into a graphics path and into an
// operation list whose bounds are taken, and the arc conversion with arbitrary numbers (the first
// 56 bytes of an input, when it has them, are read as the seven arc numbers and a start point is
// taken from the next 16). Any memory error, undefined behaviour or point that is not a number
// where the input held only finite numbers ends the run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ui/artwork/path_container.h"
#include "ui/artwork/path_data.h"

namespace {

using namespace zd::artwork;

// Counts the operations and checks that every point of a reader's output is finite (the readers
// keep their numbers within bounds, so nothing they emit may overflow).
class CheckingSink final : public PathSink {
 public:
  explicit CheckingSink(bool requireFinite) : requireFinite_(requireFinite) {}
  void moveTo(Point p) override { check(p); }
  void lineTo(Point p) override { check(p); }
  void cubicTo(Point c1, Point c2, Point end) override {
    check(c1);
    check(c2);
    check(end);
  }
  void close() override {}

 private:
  void check(Point p) const {
    if (requireFinite_ && (!std::isfinite(p.x) || !std::isfinite(p.y))) std::abort();
  }
  bool requireFinite_;
};

double readDouble(const std::uint8_t* p) {
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CheckingSink full(true);
  parsePathData(text, full);
  CheckingSink pairs(true);
  parsePairPathData(text, pairs);
  const Rect bounds = boundsOf(parsePathData(text));
  (void)bounds;

  // Through the graphics path, as the drawings are built; the text is NUL-terminated here.
  const std::string terminated(text);
  auto* path = new VSTGUI::CGraphicsPath();
  VLPathContainer::parsePathData(path, terminated.c_str());
  SVGSupport::parsePathData(path, terminated.c_str());
  (void)path->getBoundingBox();
  path->forget();

  if (size >= 72) {
    ArcSegment arc;
    arc.rx = readDouble(data);
    arc.ry = readDouble(data + 8);
    arc.rotation = readDouble(data + 16);
    arc.largeArc = data[24] & 1;
    arc.sweep = data[25] & 1;
    arc.end = {readDouble(data + 40), readDouble(data + 48)};
    const Point from{readDouble(data + 56), readDouble(data + 64)};
    bool finite = true;
    for (double v : {arc.rx, arc.ry, arc.rotation, arc.end.x, arc.end.y, from.x, from.y}) {
      finite = finite && std::isfinite(v) && std::fabs(v) <= 1e15;
    }
    CheckingSink arcSink(finite);
    arcToBeziers(arcSink, arc, from);
  }
  return 0;
}
