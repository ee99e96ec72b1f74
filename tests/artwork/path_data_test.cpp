#include "ui/artwork/path_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace zd::artwork;

namespace {

// Compact text form of the operations: "M x y", "L x y", "C x1 y1 x2 y2 x y", "Z", joined by "; ",
// numbers printed with %g after rounding to 1e-6.
std::string describe(const std::vector<PathOp>& ops) {
  auto num = [](double v) {
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0) r = 0;  // no "-0"
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", r);
    return std::string(b);
  };
  std::string out;
  for (const PathOp& op : ops) {
    if (!out.empty()) out += "; ";
    switch (op.kind) {
      case PathOpKind::Move: out += "M " + num(op.p[0].x) + " " + num(op.p[0].y); break;
      case PathOpKind::Line: out += "L " + num(op.p[0].x) + " " + num(op.p[0].y); break;
      case PathOpKind::Cubic:
        out += "C";
        for (const Point& p : op.p) out += " " + num(p.x) + " " + num(p.y);
        break;
      case PathOpKind::Close: out += "Z"; break;
    }
  }
  return out;
}

struct Case {
  const char* text;
  const char* expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PathDataTable : public ::testing::TestWithParam<Case> {};

TEST_P(PathDataTable, ReadsAsSvg) {
  EXPECT_EQ(describe(parsePathData(GetParam().text)), GetParam().expected)
      << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PathDataTable,
    ::testing::Values(
        // Moves, with implicit line-to for later pairs, relative and absolute.
        Case{"m 10,10 20,0 0,20 z", "M 10 10; L 30 10; L 30 30; Z"},
        Case{"M 10 10 20 10 20 20 Z", "M 10 10; L 20 10; L 20 20; Z"},
        Case{"M1 1m2 2", "M 1 1; M 3 3"},
        // The last number of the text is kept.
        Case{"M 10 10 L 20 20", "M 10 10; L 20 20"}, Case{"M 10 10 L 20 20 ", "M 10 10; L 20 20"},
        // Lines, with implicit repetition.
        Case{"M0 0 L 1 2 3 4", "M 0 0; L 1 2; L 3 4"},
        Case{"M1 1 l 1 2 3 4", "M 1 1; L 2 3; L 5 7"},
        Case{"M1 2 H 5 7 h 1", "M 1 2; L 5 2; L 7 2; L 8 2"},
        Case{"M1 2 V 5 v 1 1", "M 1 2; L 1 5; L 1 6; L 1 7"},
        // Cubics and their smooth forms.
        Case{"M0 0 C 1 2 3 4 5 6", "M 0 0; C 1 2 3 4 5 6"},
        Case{"m0 0 c 1 2 3 4 5 6 s 7 8 9 10", "M 0 0; C 1 2 3 4 5 6; C 7 8 12 14 14 16"},
        Case{"M0 0 C 1 2 3 4 5 6 S 7 8 9 10", "M 0 0; C 1 2 3 4 5 6; C 7 8 7 8 9 10"},
        Case{"M5 5 l 1 0 s 2 2 4 0", "M 5 5; L 6 5; C 6 5 8 7 10 5"},
        Case{"M0 0 S 1 1 2 0", "M 0 0; C 0 0 1 1 2 0"},
        Case{"M0 0 c 0 1 1 1 1 0 1 -1 2 -1 2 0", "M 0 0; C 0 1 1 1 1 0; C 2 -1 3 -1 3 0"},
        // Quadratics become their exact cubic.
        Case{"m0 0 q 10 0 10 10", "M 0 0; C 6.666667 0 10 3.333333 10 10"},
        Case{"M0 0 Q 3 6 6 0", "M 0 0; C 2 4 4 4 6 0"},
        Case{"M0 0 Q 3 6 6 0 T 12 0", "M 0 0; C 2 4 4 4 6 0; C 8 -4 10 -4 12 0"},
        Case{"M0 0 q 3 6 6 0 t 6 0", "M 0 0; C 2 4 4 4 6 0; C 8 -4 10 -4 12 0"},
        // T after something that is no quadratic uses the current point as control point.
        Case{"M0 0 C 1 2 3 4 6 0 T 12 0", "M 0 0; C 1 2 3 4 6 0; C 6 0 8 0 12 0"},
        // Closing: the current point returns to the subpath start; a repeated close changes
        // nothing; drawing after a close starts from the subpath start.
        Case{"M1 1 L 5 1 z z l 0 3", "M 1 1; L 5 1; Z; M 1 1; L 1 4"},
        Case{"M1 1 L 5 1 Z 9 9", "M 1 1; L 5 1; Z"},
        // Number forms.
        Case{"M 1.2e-4 1E5", "M 0.00012 100000"}, Case{"M 1e+2 -.5", "M 100 -0.5"},
        Case{"M1.5-2", "M 1.5 -2"}, Case{"M0.5.5", "M 0.5 0.5"},
        Case{"M-1-2L+3,+4", "M -1 -2; L 3 4"}, Case{"M\t1\n2\r\nL3,4", "M 1 2; L 3 4"},
        Case{"M 1e 2", "M 1 2"},
        // Unknown letters are skipped; an unfinished segment is dropped at a new command.
        Case{"M 1 2 X L 3 4", "M 1 2; L 3 4"},
        Case{"M 1 2 L 3 C 1 1 2 2 3 3", "M 1 2; C 1 1 2 2 3 3"}, Case{"M 1 2 L 3", "M 1 2"},
        // Nothing before the first command; a line before any move starts at (0, 0).
        Case{"1 2 3 M 4 5", "M 4 5"}, Case{"L 4 5", "M 0 0; L 4 5"}, Case{"", ""},
        // Arcs that are no curves.
        Case{"M0 0 a 0 5 0 0 1 10 0", "M 0 0; L 10 0"}, Case{"M0 0 a 5 5 0 0 1 0 0", "M 0 0"},
        Case{"M0 0 A 5 0 0 0 1 10 0", "M 0 0; L 10 0"},
        // Arc flags written without separators.
        Case{"M0 0 a5 5 0 0110 0",
             "M 0 0; C 0 -2.761424 2.238576 -5 5 -5; C 7.761424 -5 10 "
             "-2.761424 10 0"}));

// A number is read whole, however many characters it has, as SVG readers read it: leading
// zeros, long fractions and exponents that bring a long mantissa back into range.
TEST(PathData, LongNumbersAreReadWhole) {
  const std::string zeros(400, '0');
  auto ops =
      parsePathData("M " + zeros + "5 0." + std::string(200, '1') + " L 1" + zeros + "e-395 0." +
                    zeros + "1e402 " + std::string(40, '2') + "e-30 -" + zeros + ".25");
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].p[0].x, 5.0);
  EXPECT_NEAR(ops[0].p[0].y, 1.0 / 9.0, 1e-15);
  EXPECT_DOUBLE_EQ(ops[1].p[0].x, 1e5);
  EXPECT_DOUBLE_EQ(ops[1].p[0].y, 10.0);
  EXPECT_DOUBLE_EQ(ops[2].p[0].x, 2222222222.2222222222);
  EXPECT_EQ(ops[2].p[0].y, -0.25);
  // Numbers too large for a double read as 0.
  EXPECT_EQ(describe(parsePathData("M 1e999 3")), "M 0 3");
  // Large numbers are limited, so that relative steps cannot add up to infinity.
  auto big = parsePathData("m 1e300 0 l 1e300 0 1e300 0");
  ASSERT_EQ(big.size(), 3u);
  EXPECT_EQ(big[2].p[0].x, 3e15);
}

// Many numbers after a close, or an endless run of numbers, stay within the segment store.
TEST(PathData, SurplusNumbersAreIgnored) {
  std::string text = "M 0 0 Z";
  for (int i = 0; i < 1000; ++i) text += " 1";
  text += " L 2 2";
  EXPECT_EQ(describe(parsePathData(text)), "M 0 0; Z; M 0 0; L 2 2");
}

// Arcs are checked against the true ellipse: every end point of a piece lies on the ellipse, every
// piece spans at most a quarter turn, and the curve's midpoints stay within a small error of it.
struct ArcCase {
  const char* name;
  Point from;
  ArcSegment arc;
  Point centre;   // expected centre of the (possibly scaled) ellipse
  double rx, ry;  // expected radii after scaling
  int pieces;
};
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcTable : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcTable, PiecesLieOnTheEllipse) {
  const ArcCase& c = GetParam();
  PathOpList list;
  arcToBeziers(list, c.arc, c.from);
  ASSERT_EQ(static_cast<int>(list.ops.size()), c.pieces) << c.name;
  const double phi = c.arc.rotation * 3.14159265358979323846 / 180.0;
  // Distance from the ellipse in its own normalised coordinates (1 = on the ellipse).
  auto radius = [&](Point p) {
    const double dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    const double u = (std::cos(phi) * dx + std::sin(phi) * dy) / c.rx;
    const double v = (-std::sin(phi) * dx + std::cos(phi) * dy) / c.ry;
    return std::sqrt(u * u + v * v);
  };
  Point start = c.from;
  double turned = 0.0;
  for (const PathOp& op : list.ops) {
    ASSERT_EQ(op.kind, PathOpKind::Cubic);
    EXPECT_NEAR(radius(op.p[2]), 1.0, 1e-9) << c.name;
    for (double t : {0.25, 0.5, 0.75}) {
      EXPECT_NEAR(radius(cubicPoint(start, op.p[0], op.p[1], op.p[2], t)), 1.0, 1e-3)
          << c.name << " t=" << t;
    }
    auto ang = [&](Point p) {
      const double dx = p.x - c.centre.x, dy = p.y - c.centre.y;
      return std::atan2((-std::sin(phi) * dx + std::cos(phi) * dy) / c.ry,
                        (std::cos(phi) * dx + std::sin(phi) * dy) / c.rx);
    };
    double d = ang(op.p[2]) - ang(start);
    while (d > 3.14159265358979) d -= 2 * 3.14159265358979323846;
    while (d < -3.14159265358979) d += 2 * 3.14159265358979323846;
    EXPECT_LE(std::fabs(d), 3.14159265358979 / 2 + 1e-9) << c.name;
    turned += d;
    start = op.p[2];
  }
  EXPECT_EQ(list.ops.back().p[2], c.arc.end) << c.name;
  // Positive sweep turns clockwise on screen (increasing angle with y down).
  if (c.arc.sweep) {
    EXPECT_GT(turned, 0.0) << c.name;
  } else {
    EXPECT_LT(turned, 0.0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTable,
    ::testing::Values(
        // Half circle of radius 5 from (0,0) to (10,0): sweep 1 passes through (5,-5).
        ArcCase{"half sweep", {0, 0}, {5, 5, 0, false, true, {10, 0}}, {5, 0}, 5, 5, 2},
        ArcCase{"half no sweep", {0, 0}, {5, 5, 0, false, false, {10, 0}}, {5, 0}, 5, 5, 2},
        // Radii too small: scaled up to the half ellipse through both ends.
        ArcCase{"too small", {0, 0}, {1, 1, 0, false, true, {10, 0}}, {5, 0}, 5, 5, 2},
        ArcCase{"too small ellipse", {0, 0}, {2, 1, 0, true, false, {0, 10}}, {0, 5}, 10, 5, 2},
        // Quarter arcs of a circle of radius 10 from (10,0) to (0,10): the four flag
        // combinations pick the two centres and the short or long way round.
        ArcCase{"small sweep", {10, 0}, {10, 10, 0, false, true, {0, 10}}, {0, 0}, 10, 10, 1},
        ArcCase{"small ccw", {10, 0}, {10, 10, 0, false, false, {0, 10}}, {10, 10}, 10, 10, 1},
        ArcCase{"large sweep", {10, 0}, {10, 10, 0, true, true, {0, 10}}, {10, 10}, 10, 10, 3},
        ArcCase{"large ccw", {10, 0}, {10, 10, 0, true, false, {0, 10}}, {0, 0}, 10, 10, 3},
        // A rotated ellipse: radii 20 and 10 turned by 30 degrees, quarter from the end of the
        // major axis to the end of the minor axis.
        ArcCase{"rotated",
                {17.320508075688775, 10},
                {20, 10, 30, false, true, {-5, 8.660254037844387}},
                {0, 0},
                20,
                10,
                1},
        // Negative radii are taken as their absolute values.
        ArcCase{"negative radii", {0, 0}, {-5, -5, 0, false, true, {10, 0}}, {5, 0}, 5, 5, 2}));

TEST(PathData, ArcInPathDataUsesRelativeEnd) {
  // Relative arc from (10,10): end (20,10); half circle of radius 5 through (15,5).
  auto ops = parsePathData("M10 10 a 5 5 0 0 1 10 0");
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].p[2].y, 5.0 + 0.0 * ops[1].p[2].x);
  EXPECT_NEAR(ops[1].p[2].x, 15.0, 1e-9);
  EXPECT_EQ(ops[2].p[2], (Point{20, 10}));
}

// The pair reader: comma pairs only; a close in its own slot; h and v use the first number.
TEST(PathData, PairReader) {
  struct PairCase {
    const char* text;
    const char* expected;
  };
  const PairCase cases[] = {
      {"m 1,2 3,4 z ", "M 1 2; L 4 6; Z"},
      {"m 1,2 3,4 z", "M 1 2; L 4 6; Z"},
      {"M 1,2 L 3,4 5,6", "M 1 2; L 3 4; L 5 6"},
      {"m 1,1 h 2,0 v 3,0 l 1,1", "M 1 1; L 3 1; L 3 4; L 4 5"},
      {"m 0,0 c 1,1 2,2 3,0 1,1 2,2 3,0", "M 0 0; C 1 1 2 2 3 0; C 4 1 5 2 6 0"},
      {"M 0,0 C 1,1 2,2 3,0", "M 0 0; C 1 1 2 2 3 0"},
      {"", ""},
  };
  for (const auto& c : cases) {
    PathOpList list;
    parsePairPathData(c.text, list);
    EXPECT_EQ(describe(list.ops), c.expected) << c.text;
  }
  // More pairs than the store keeps are ignored.
  std::string many = "M 0,0";
  for (int i = 0; i < 2000; ++i) many += " 1,1";
  PathOpList list;
  parsePairPathData(many, list);
  EXPECT_EQ(list.ops.size(), kMaxPairs);
}

TEST(PathData, FitTransformCentered) {
  Affine t;
  const float s = fitTransformCentered(t, {10, 10, 30, 20}, {0, 0, 100, 100}, 1, 2);
  EXPECT_FLOAT_EQ(s, 5.0f);
  // Source 20 x 10 scaled to 100 x 50, centred vertically (25 down), moved by the offsets.
  EXPECT_EQ(t.apply({10, 10}), (Point{1, 27}));
  EXPECT_EQ(t.apply({30, 20}), (Point{101, 77}));
  // A given transform is applied first.
  Affine pre = Affine::scale(2, 2);
  fitTransformCentered(pre, {0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0);
  EXPECT_EQ(pre.apply({1, 1}), (Point{2, 2}));
  // Source without area: no scale, transform unchanged.
  Affine id;
  EXPECT_EQ(fitTransformCentered(id, {0, 0, 0, 10}, {0, 0, 10, 10}, 0, 0), 0.0f);
  EXPECT_EQ(id.apply({3, 4}), (Point{3, 4}));
}

TEST(PathData, FitTransformAlignmentAndRotation) {
  const Rect bounds{0, 0, 20, 10};
  const Rect dest{0, 0, 100, 100};
  float s = 0;
  Affine centred = fitTransform(bounds, dest, 0, 0, 3, 0, {}, s);
  EXPECT_FLOAT_EQ(s, 5.0f);
  EXPECT_EQ(centred.apply({0, 0}), (Point{0, 25}));
  Affine bottom = fitTransform(bounds, dest, 0, 0, kAlignBottom, 0, {}, s);
  EXPECT_EQ(bottom.apply({0, 10}), (Point{0, 100}));
  const Rect tall{0, 0, 10, 20};
  Affine left = fitTransform(tall, dest, 0, 0, kAlignLeft, 0, {}, s);
  EXPECT_EQ(left.apply({0, 0}), (Point{0, 0}));
  EXPECT_EQ(fittedRect(tall, dest, kAlignLeft), (Rect{0, 0, 50, 100}));
  EXPECT_EQ(fittedRect(tall, dest, 3), (Rect{25, 0, 75, 100}));
  EXPECT_EQ(fittedRect(bounds, dest, kAlignBottom), (Rect{0, 50, 100, 100}));
  // 90 degrees about the centre of dest turns clockwise on screen: the left end of the
  // centred drawing goes to the top.
  Affine turned = fitTransform(bounds, dest, 0, 0, 3, 90, {50, 50}, s);
  Point p = turned.apply({0, 5});  // left middle -> (0, 50) before turning
  EXPECT_NEAR(p.x, 50, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(PathData, BoundsOfCurvesAreTight) {
  // Half circle of radius 5 above the x axis: bounds reach y = -5 though no point is there.
  Rect b = boundsOf(parsePathData("M0 0 a 5 5 0 0 1 10 0"));
  EXPECT_NEAR(b.left, 0, 1e-9);
  EXPECT_NEAR(b.right, 10, 1e-9);
  EXPECT_NEAR(b.top, -5, 1e-3);
  EXPECT_NEAR(b.bottom, 0, 1e-9);
  EXPECT_TRUE(boundsOf({}).empty());
}

}  // namespace

namespace {

// Scrambled path data of every kind stays within bounds and yields only finite points.
TEST(PathData, ScrambledTextIsReadSafely) {
  const std::string alphabet = "MmLlHhVvCcSsQqTtAaZzEe0123456789.-+, \t\nX";
  unsigned state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = 1 + next() % 120;
    for (int i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
    PathOpList list;
    parsePathData(text, list);
    parsePairPathData(text, list);
    for (const PathOp& op : list.ops) {
      for (const Point& p : op.p) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << text;
      }
    }
  }
}

}  // namespace
