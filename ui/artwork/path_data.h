// Readers of SVG path data and the geometry helpers of the artwork.
//
// The readers know nothing of any drawing kit: they hand the shapes they read to a PathSink as
// four operations (move, line, cubic curve, close). Arcs and quadratic curves arrive as cubic
// curves. PathOpList is a sink that keeps the operations as a plain list; the path containers use
// a sink that feeds a graphics path directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zd::artwork {

struct Point {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left, top, right, bottom.
struct Rect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool empty() const { return !(right > left) || !(bottom > top); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Receives the shapes a reader finds, in order.
class PathSink {
 public:
  virtual ~PathSink() = default;
  virtual void moveTo(Point p) = 0;
  virtual void lineTo(Point p) = 0;
  virtual void cubicTo(Point c1, Point c2, Point end) = 0;
  virtual void close() = 0;
};

enum class PathOpKind : std::uint8_t { Move, Line, Cubic, Close };

// One path operation. Move and Line use p[0]; Cubic uses p[0] and p[1] as control points and p[2]
// as end point; Close uses none.
struct PathOp {
  PathOpKind kind = PathOpKind::Move;
  Point p[3] = {};
};

// A sink that keeps every operation.
class PathOpList final : public PathSink {
 public:
  void moveTo(Point p) override { ops.push_back({PathOpKind::Move, {p, {}, {}}}); }
  void lineTo(Point p) override { ops.push_back({PathOpKind::Line, {p, {}, {}}}); }
  void cubicTo(Point c1, Point c2, Point end) override {
    ops.push_back({PathOpKind::Cubic, {c1, c2, end}});
  }
  void close() override { ops.push_back({PathOpKind::Close, {}}); }

  std::vector<PathOp> ops;
};

// The arc of an "A" or "a" segment: radii, x-axis rotation in degrees, the two flags and the end.
struct ArcSegment {
  double rx = 0.0;
  double ry = 0.0;
  double rotation = 0.0;
  bool largeArc = false;
  bool sweep = false;
  Point end;
};

// Limits of the readers' stores. The pair reader keeps at most kMaxPairChars characters of a
// number (the surplus ones are skipped); surplus numbers of a segment are dropped, pairs beyond
// the store are ignored. The path-data reader reads every number whole.
inline constexpr std::size_t kMaxSegmentNumbers = 7;
inline constexpr std::size_t kMaxPairChars = 19;
inline constexpr std::size_t kMaxPairs = 500;

// Reads SVG path data (commands M L H V C S Q T A Z, upper case absolute, lower case relative,
// with implicit repetition) and hands its shapes to the sink. Numbers follow the SVG grammar:
// optional sign, digits with an optional fraction, an optional exponent ("1E5", "1.2e-4"); a sign
// or a second decimal point starts a new number; the last number of the text is kept. A number
// of any length is read whole; one too large for a double reads as 0, and magnitudes are
// limited to 1e15. A segment
// that is left unfinished (by the end of the text or by a new command letter) is dropped. Letters
// that are not commands are skipped. Drawing commands before any move start at (0, 0).
void parsePathData(std::string_view text, PathSink& sink);

// Convenience form returning the operations.
std::vector<PathOp> parsePathData(std::string_view text);

// Appends one elliptical arc from `from` to arc.end (absolute) as cubic curves, each spanning at
// most a quarter turn. Equal end points add nothing, a zero radius adds a straight line, radii too
// small for the end points are scaled up until the arc fits.
void arcToBeziers(PathSink& sink, const ArcSegment& arc, Point from);

// The small reader of comma-separated pairs ("m 1,2 3,4 z"): commands m M l L h v c C z, every
// point written as x,y. A pair ends at the next blank or at the end of the text; at most kMaxPairs
// pairs are read.
void parsePairPathData(std::string_view text, PathSink& sink);

// A 2-D affine transform in SVG order: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This transform followed by `next`.
  Affine then(const Affine& next) const;
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  // Rotation by `degrees` about `centre`; positive angles turn clockwise on a y-down screen.
  static Affine rotate(double degrees, Point centre);
};

// Scales `transform` uniformly so that `src` fits `dest` and centres it there, moved by the
// offsets; the scale and then the translation are applied after the given transform. Returns the
// scale, or 0 (leaving the transform alone) when `src` has no area.
float fitTransformCentered(Affine& transform, const Rect& src, const Rect& dest, double offsetX,
                           double offsetY);

// Fitting a drawing's bounds into a box. Alignment 4 puts it against the left edge, 10 against
// the bottom edge, anything else centres it. The rotation turns about `centre`. `scale` receives
// the fitted scale (0 when the bounds have no area, in which case the identity is returned).
inline constexpr int kAlignLeft = 4;
inline constexpr int kAlignBottom = 10;
Affine fitTransform(const Rect& bounds, const Rect& dest, double offsetX, double offsetY,
                    int alignment, double rotationDegrees, Point centre, float& scale);

// The rectangle a drawing with `bounds` occupies when fitted into `dest` with that alignment.
Rect fittedRect(const Rect& bounds, const Rect& dest, int alignment);

// Exact bounding box of the operations (curves by their extrema); empty Rect when there are none.
Rect boundsOf(const std::vector<PathOp>& ops);

// Point on the cubic curve at parameter t.
Point cubicPoint(Point p0, Point c1, Point c2, Point p3, double t);

}  // namespace zd::artwork
