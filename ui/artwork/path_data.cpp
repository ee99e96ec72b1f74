/*
 * Turns SVG path text into move, line, cubic and close calls on a sink, and does the geometry that
 * places and measures the result. Reader walks the text once, gathers the numbers of a segment and
 * emits it as soon as it is complete, converting quadratic curves and arcs to cubics on the way. A
 * second, smaller reader for x,y pairs first collects slots and then draws them. Both track the
 * current point, the subpath start and whether a subpath is open, so that drawing after a close
 * begins with a fresh move. The fitting and bounds functions keep no state.
 */
#include "ui/artwork/path_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zd::artwork {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kDegToRad = 0.01745329251994329577;

bool isSeparator(char ch) {
  return ch == ' ' || ch == ',' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' ||
         ch == '\v';
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool isNumberStart(char ch) { return isDigit(ch) || ch == '.' || ch == '-' || ch == '+'; }

// How many numbers one segment of a command takes; -1 for a letter that is no command.
int arityOf(char cmd) {
  switch (cmd) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'T':
    case 't': return 2;
    case 'H':
    case 'h':
    case 'V':
    case 'v': return 1;
    case 'C':
    case 'c': return 6;
    case 'S':
    case 's':
    case 'Q':
    case 'q': return 4;
    case 'A':
    case 'a': return 7;
    case 'Z':
    case 'z': return 0;
    default: return -1;
  }
}

// Largest magnitude a number is read with, so that sums and squares along a path stay finite.
constexpr double kMaxMagnitude = 1e15;

// Converts the characters of one number. Values that do not fit a double read as 0; others are
// limited to kMaxMagnitude.
double convertNumber(const char* first, const char* last) {
  // std::from_chars accepts a leading minus but no plus, so without this step "+5" would fail and
  // read as 0.
  if (first != last && *first == '+') ++first;
  double value = 0.0;
  auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return std::clamp(value, -kMaxMagnitude, kMaxMagnitude);
}

// Reads one number in the SVG grammar starting at text[pos], converted straight from the text
// whatever its length; pos moves past it. Returns false (having consumed one character) when no
// digit follows, as for a lone "-" or ".".
bool scanNumber(std::string_view text, std::size_t& pos, double& out) {
  // The end of the number is found first and the whole span is then converted once. A sign or a
  // second point ends the span, so "1.5.5-2" yields 1.5, .5 and -2 on three calls.
  const std::size_t n = text.size();
  std::size_t p = pos;
  bool digits = false;
  if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
  for (; p < n && isDigit(text[p]); ++p) digits = true;
  if (p < n && text[p] == '.')
    for (++p; p < n && isDigit(text[p]); ++p) digits = true;
  if (!digits) {
    // Moving on by at least one character keeps the loop in run() from standing still on the same
    // text.
    pos = std::max(p, pos + 1);
    return false;
  }
  // An exponent counts only when a digit follows it. For "3e" the number is 3 and pos stays on the
  // e, which run() then skips as no command.
  if (p < n && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < n && (text[q] == '+' || text[q] == '-')) ++q;
    if (q < n && isDigit(text[q])) {
      for (; q < n && isDigit(text[q]); ++q) {
      }
      p = q;
    }
  }
  out = convertNumber(text.data() + pos, text.data() + p);
  pos = p;
  return true;
}

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double s, Point a) { return {s * a.x, s * a.y}; }

// A state machine over the text: run() gathers numbers for the current letter, and emit() draws
// one segment and updates the current point and the memory that S and T rely on. The sink is held
// by reference and must outlive the reader.
class Reader {
 public:
  explicit Reader(PathSink& sink) : sink_(sink) {}

  void run(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
      const char ch = text[pos];
      if (isSeparator(ch)) {
        ++pos;
        continue;
      }
      const int arity = arityOf(ch);
      if (arity >= 0) {
        // The letter stays in force until the next one, which gives implicit repetition: "L1 2 3
        // 4" emits two lines.
        cmd_ = ch;
        arity_ = arity;
        count_ = 0;  // an unfinished segment is dropped
        firstPair_ = true;
        ++pos;
        if (arity == 0) closeSubpath();
        continue;
      }
      if (isNumberStart(ch)) {
        double value = 0.0;
        // The two arc flags are single characters and may be packed against what follows. In "a5 5
        // 0 0110 10" the flags are 0 and 1 and the end is (10, 10); scanNumber would swallow
        // "0110" as one number.
        const bool flagSlot = (cmd_ == 'A' || cmd_ == 'a') && (count_ == 3 || count_ == 4);
        if (flagSlot && (ch == '0' || ch == '1')) {
          value = ch == '1' ? 1.0 : 0.0;
          ++pos;
        } else if (!scanNumber(text, pos, value)) {
          continue;
        }
        // The number has already been consumed at this point, so leaving it out still moves the
        // loop forward.
        if (arity_ <= 0) continue;  // numbers before any command or after a close
        // The largest arity is 7, the size of nums_, and count_ returns to 0 when the arity is
        // reached, so the index stays in range. A new command with more numbers needs a larger
        // kMaxSegmentNumbers.
        nums_[count_++] = value;
        if (static_cast<int>(count_) == arity_) {
          emit();
          count_ = 0;
        }
        continue;
      }
      ++pos;  // any other character, among them letters that are no command
    }
  }

 private:
  // Relative points are added to cur_, so emit() must resolve the points of a segment before cur_
  // moves to its end.
  Point at(double x, double y) const {
    return relative() ? Point{cur_.x + x, cur_.y + y} : Point{x, y};
  }
  bool relative() const { return cmd_ >= 'a' && cmd_ <= 'z'; }

  // Must run while cur_ still holds the start of the segment. In "M1 1 L5 1 Z L3 3" the second
  // line first gets its own move to (1, 1), which also becomes the new start_.
  void ensureSubpath() {
    if (!open_) {
      sink_.moveTo(cur_);
      start_ = cur_;
      open_ = true;
    }
  }

  // A close with no open subpath sends nothing to the sink but still puts the current point back
  // on start_. Clearing both flags keeps a following S or T from reflecting a control point across
  // the close.
  void closeSubpath() {
    if (open_) {
      sink_.close();
      open_ = false;
    }
    cur_ = start_;
    prevCubic_ = prevQuad_ = false;
  }

  void cubic(Point c1, Point c2, Point end) {
    ensureSubpath();
    sink_.cubicTo(c1, c2, end);
    cur_ = end;
  }

  void emit() {
    const double* v = nums_;
    bool cubicSeg = false;
    bool quadSeg = false;
    switch (cmd_) {
      case 'M':
      case 'm': {
        const Point p = at(v[0], v[1]);
        // Just the first pair after the letter is a move; the pairs after it are lines. "m1 1 2 0"
        // moves to (1, 1) and draws a line to (3, 1).
        if (firstPair_) {
          sink_.moveTo(p);
          start_ = p;
          open_ = true;
          firstPair_ = false;
        } else {
          ensureSubpath();
          sink_.lineTo(p);
        }
        cur_ = p;
        break;
      }
      case 'L':
      case 'l': {
        const Point p = at(v[0], v[1]);
        ensureSubpath();
        sink_.lineTo(p);
        cur_ = p;
        break;
      }
      case 'H':
      case 'h': {
        const Point p{relative() ? cur_.x + v[0] : v[0], cur_.y};
        ensureSubpath();
        sink_.lineTo(p);
        cur_ = p;
        break;
      }
      case 'V':
      case 'v': {
        const Point p{cur_.x, relative() ? cur_.y + v[0] : v[0]};
        ensureSubpath();
        sink_.lineTo(p);
        cur_ = p;
        break;
      }
      case 'C':
      case 'c': {
        const Point c1 = at(v[0], v[1]);
        const Point c2 = at(v[2], v[3]);
        const Point end = at(v[4], v[5]);
        cubic(c1, c2, end);
        lastC2_ = c2;
        cubicSeg = true;
        break;
      }
      case 'S':
      case 's': {
        // The first control point mirrors the previous second one through the current point, which
        // keeps the join smooth: with cur_ (10, 10) and lastC2_ (8, 6) it is (12, 14). Without a
        // cubic just before, it falls on cur_.
        const Point c1 = prevCubic_ ? 2.0 * cur_ - lastC2_ : cur_;
        const Point c2 = at(v[0], v[1]);
        const Point end = at(v[2], v[3]);
        cubic(c1, c2, end);
        lastC2_ = c2;
        cubicSeg = true;
        break;
      }
      case 'Q':
      case 'q': {
        const Point q = at(v[0], v[1]);
        const Point end = at(v[2], v[3]);
        quadratic(q, end);
        quadSeg = true;
        break;
      }
      case 'T':
      case 't': {
        // The mirrored point is the quadratic control point, not one of the cubic points sent to
        // the sink. quadratic() records the result in lastQ_, so a run of T segments keeps
        // reflecting from one to the next.
        const Point q = prevQuad_ ? 2.0 * cur_ - lastQ_ : cur_;
        const Point end = at(v[0], v[1]);
        quadratic(q, end);
        quadSeg = true;
        break;
      }
      case 'A':
      case 'a': {
        ArcSegment arc;
        arc.rx = v[0];
        arc.ry = v[1];
        arc.rotation = v[2];
        arc.largeArc = v[3] != 0.0;
        arc.sweep = v[4] != 0.0;
        arc.end = at(v[5], v[6]);
        // An arc that ends where it starts draws nothing, so it must not open a subpath either.
        if (!(arc.end == cur_)) {
          ensureSubpath();
          arcToBeziers(sink_, arc, cur_);
        }
        cur_ = arc.end;
        break;
      }
      default: break;
    }
    // The flags describe just the segment before, so a line or an arc between two curves ends the
    // reflection.
    prevCubic_ = cubicSeg;
    prevQuad_ = quadSeg;
  }

  // The exact cubic of a quadratic curve: its control points lie two thirds of the way from
  // each end to the quadratic control point.
  void quadratic(Point q, Point end) {
    const Point p0 = cur_;
    // With p0 (0, 0), q (3, 6) and end (6, 0) the control points come out as (2, 4) and (4, 4).
    const Point c1 = p0 + (2.0 / 3.0) * (q - p0);
    const Point c2 = end + (2.0 / 3.0) * (q - end);
    cubic(c1, c2, end);
    lastQ_ = q;
  }

  PathSink& sink_;
  char cmd_ = 0;
  int arity_ = -1;
  std::size_t count_ = 0;
  double nums_[kMaxSegmentNumbers] = {};
  bool firstPair_ = false;
  // True from a move until the close; it decides whether ensureSubpath() has to send a move.
  bool open_ = false;
  Point cur_;
  Point start_;
  // lastC2_ and lastQ_ hold absolute points and mean something only while prevCubic_ or prevQuad_
  // is set.
  Point lastC2_;
  Point lastQ_;
  bool prevCubic_ = false;
  bool prevQuad_ = false;
};

// atan2 gives angles from minus to plus half a turn; negative ones are raised by a full turn, so
// (0, -1) gives three quarters of a turn.
double angleOf(double ux, double uy) {
  double a = std::atan2(uy, ux);
  if (a < 0) a += kTwoPi;
  return a;
}

}  // namespace

void parsePathData(std::string_view text, PathSink& sink) {
  if (text.empty()) return;
  Reader(sink).run(text);
}

std::vector<PathOp> parsePathData(std::string_view text) {
  PathOpList list;
  parsePathData(text, list);
  // ops is a member of a local, which a plain return would copy, so the move is spelled out.
  return std::move(list.ops);
}

void arcToBeziers(PathSink& sink, const ArcSegment& arc, Point from) {
  const double x0 = from.x, y0 = from.y;
  const double x = arc.end.x, y = arc.end.y;
  if (x == x0 && y == y0) return;
  double rx = std::fabs(arc.rx);
  double ry = std::fabs(arc.ry);
  // Both radii are divisors below, so a zero has to leave here.
  if (rx == 0.0 || ry == 0.0) {
    sink.lineTo(arc.end);
    return;
  }
  const double phi = arc.rotation * kDegToRad;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx2 = (x0 - x) / 2.0, dy2 = (y0 - y) / 2.0;
  // Half the chord, turned into the axes of the ellipse, so that the centre can be found without
  // the rotation.
  const double x1p = cosPhi * dx2 + sinPhi * dy2;
  const double y1p = -sinPhi * dx2 + cosPhi * dy2;

  double f = 0.0;
  const double rx2 = rx * rx, ry2 = ry * ry;
  // Negative when the ellipse is too small to reach both ends. The growth factor then makes it
  // just fit, with the centre midway (f stays 0): for radii 1 and ends 4 apart, q is -3, grow is 2
  // and both radii become 2.
  const double q = rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p;
  if (q < 0.0) {
    const double grow = std::sqrt(1.0 - q / (rx2 * ry2));
    rx *= grow;
    ry *= grow;
  } else {
    f = std::sqrt(q / (rx2 * y1p * y1p + ry2 * x1p * x1p));
    // Two centres fit the same ends, and the flags choose between them. For radius 5 from (0, 0)
    // to (6, 0), f is 4/3: the centre is (3, 4) when the flags differ and (3, -4) when they are
    // equal.
    if (arc.largeArc == arc.sweep) f = -f;
  }
  const double cxp = f * rx * y1p / ry;
  const double cyp = -f * ry * x1p / rx;
  const double cx = cosPhi * cxp - sinPhi * cyp + (x0 + x) / 2.0;
  const double cy = sinPhi * cxp + cosPhi * cyp + (y0 + y) / 2.0;

  const double theta1 = angleOf((x1p - cxp) / rx, (y1p - cyp) / ry);
  const double theta2 = angleOf((-x1p - cxp) / rx, (-y1p - cyp) / ry);
  double delta = theta2 - theta1;
  // The difference is first brought into one positive turn and then reversed if sweep is off. From
  // angle 0 to a quarter turn, sweep gives plus a quarter and no sweep gives minus three quarters.
  if (delta < 0) delta += kTwoPi;
  if (!arc.sweep && delta > 0) delta -= kTwoPi;

  // Radii whose squares underflow to zero, such as 1e-200, leave f as 0/0. The line stands in for
  // the arc, and the conversion to int below gets a finite value.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta) || !std::isfinite(rx) ||
      !std::isfinite(ry)) {
    sink.lineTo(arc.end);
    return;
  }
  // The small allowance keeps rounding from adding a piece: a half turn computed as a hair over 2
  // quarters still gives 2 pieces.
  const int pieces = static_cast<int>(std::ceil(std::fabs(delta) / kHalfPi - 1e-12));
  if (pieces <= 0) return;
  const double step = delta / pieces;
  // Length of the control arms as a share of the tangent, about 0.5523 for a quarter turn. It
  // carries the sign of step, so arcs with sweep off point their arms backwards.
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);

  auto pointAt = [&](double t) {
    return Point{cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                 cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t)};
  };
  // Derivative of pointAt by t; the two must be changed together.
  auto tangentAt = [&](double t) {
    return Point{-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t),
                 -rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t)};
  };
  Point start = from;
  double theta = theta1;
  for (int i = 0; i < pieces; ++i) {
    const double next = theta + step;
    // The last piece ends exactly on the requested end point.
    const Point end = (i == pieces - 1) ? arc.end : pointAt(next);
    const Point d0 = tangentAt(theta);
    const Point d1 = tangentAt(next);
    sink.cubicTo({start.x + k * d0.x, start.y + k * d0.y}, {end.x - k * d1.x, end.y - k * d1.y},
                 end);
    start = end;
    theta = next;
  }
}

void parsePairPathData(std::string_view text, PathSink& sink) {
  if (text.empty()) return;
  struct Slot {
    Point p;
    char code = 0;
  };
  // Pass 1: collect the pairs with the command letter that precedes each.
  std::vector<Slot> slots;
  slots.reserve(16);
  char pendingCode = 0;
  char buf[kMaxPairChars];
  std::size_t len = 0;
  bool waitingY = false;
  double px = 0.0;
  auto take = [&]() {
    const double v = convertNumber(buf, buf + len);
    len = 0;
    return v;
  };
  auto store = [&](Slot s) {
    if (slots.size() < kMaxPairs) slots.push_back(s);
  };
  // Runs one step past the text with a blank as the character, so a pair at the very end is stored
  // too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    const char ch = atEnd ? ' ' : text[i];
    switch (ch) {
      case 'm':
      case 'l':
      case 'h':
      case 'v':
      case 'c':
      case 'M':
      case 'L':
      case 'H':
      case 'V':
      case 'C': pendingCode = ch; break;
      case 'z':
      case 'Z':
        store({{}, 'z'});
        pendingCode = 0;
        break;
      case ',':
        px = take();
        waitingY = true;
        break;
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        // A pair is complete only after its comma and at least one character of y, so blanks after
        // the comma are passed over. "m 1,2 3,4 z" stores (1, 2) with m, (3, 4) with code 0 and an
        // entry for z.
        if (waitingY && len > 0) {
          store({{px, take()}, pendingCode});
          pendingCode = 0;
          waitingY = false;
        }
        break;
      default:
        if (isDigit(ch) || ch == '.' || ch == '-' || ch == 'e') {
          if (len < kMaxPairChars) buf[len++] = ch;
        }
        break;
    }
  }

  // Pass 2: draw.
  char cmd = 0;
  int pairIndex = 0;
  Point cur, start, cubicPts[3];
  bool open = false;
  for (const Slot& s : slots) {
    // Code 0 means the pair repeats the current command, and pairIndex goes on counting. H and V
    // leave the command as it was too.
    if (s.code != 0 && s.code != 'H' && s.code != 'V') {
      cmd = s.code;
      pairIndex = 0;
    }
    const bool rel = cmd >= 'a' && cmd <= 'z';
    switch (cmd) {
      case 'm':
      case 'M': {
        const Point p = rel ? Point{cur.x + s.p.x, cur.y + s.p.y} : s.p;
        if (pairIndex == 0) {
          sink.moveTo(p);
          start = p;
          open = true;
        } else {
          if (!open) sink.moveTo(cur), open = true;
          sink.lineTo(p);
        }
        cur = p;
        break;
      }
      case 'l':
      case 'L':
      case 'h':
      case 'v': {
        // Relative h and v take their distance from the first number of the pair and ignore the
        // second: "v 5,0" goes down by 5.
        Point p = s.p;
        if (cmd == 'l') p = {cur.x + s.p.x, cur.y + s.p.y};
        if (cmd == 'h') p = {cur.x + s.p.x, cur.y};
        if (cmd == 'v') p = {cur.x, cur.y + s.p.x};
        if (!open) sink.moveTo(cur), start = cur, open = true;
        sink.lineTo(p);
        cur = p;
        break;
      }
      case 'c':
      case 'C': {
        // cur moves only after the third pair, so the three relative points share the start of the
        // curve as their origin. A curve with fewer than three pairs is never drawn.
        cubicPts[pairIndex % 3] = rel ? Point{cur.x + s.p.x, cur.y + s.p.y} : s.p;
        if (pairIndex % 3 == 2) {
          if (!open) sink.moveTo(cur), start = cur, open = true;
          sink.cubicTo(cubicPts[0], cubicPts[1], cubicPts[2]);
          cur = cubicPts[2];
        }
        break;
      }
      // Pairs after a z without a new letter also arrive here and draw nothing, since open is
      // already false.
      case 'z':
        if (open) sink.close();
        open = false;
        cur = start;
        break;
      default: break;
    }
    if (s.code != 'z') ++pairIndex;
  }
}

// The order matters: scale(2, 2).then(translate(3, 0)) takes (1, 1) to (5, 2), while the reverse
// order takes it to (8, 2).
Affine Affine::then(const Affine& n) const {
  return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
          n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

// The last two terms are the shift that leaves centre where it is, the same as moving it to the
// origin, turning and moving back.
Affine Affine::rotate(double degrees, Point centre) {
  const double r = degrees * kDegToRad;
  const double cs = std::cos(r), sn = std::sin(r);
  return {cs,
          sn,
          -sn,
          cs,
          centre.x - cs * centre.x + sn * centre.y,
          centre.y - sn * centre.x - cs * centre.y};
}

namespace {
// The smaller ratio wins, so that the whole source fits: 100 by 50 into 200 by 200 gives 2, not 4.
// The negated comparisons also catch NaN sizes, and the callers treat 0 as "cannot be fitted".
float fitScale(const Rect& src, const Rect& dest) {
  if (!(src.width() > 0.0) || !(src.height() > 0.0)) return 0.0f;
  const double sx = static_cast<float>(dest.width() / src.width());
  const double sy = dest.height() / src.height();
  return static_cast<float>(std::min(sx, sy));
}
}  // namespace

float fitTransformCentered(Affine& transform, const Rect& src, const Rect& dest, double ox,
                           double oy) {
  const float s = fitScale(src, dest);
  if (s == 0.0f) return 0.0f;
  // Half of the spare width goes to the left, and the scaled source origin is taken off. A source
  // (0, 0, 100, 50) in (10, 0, 210, 200) with no offset has scale 2, tx 10 and ty 50.
  const double tx = ox + (dest.width() - s * src.width()) / 2.0 + dest.left - s * src.left;
  const double ty = oy + (dest.height() - s * src.height()) / 2.0 + dest.top - s * src.top;
  transform = transform.then(Affine::scale(s, s)).then(Affine::translate(tx, ty));
  return s;
}

Affine fitTransform(const Rect& bounds, const Rect& dest, double ox, double oy, int alignment,
                    double rotationDegrees, Point centre, float& scale) {
  scale = fitScale(bounds, dest);
  if (scale == 0.0f) return {};
  const double s = scale;
  // Each alignment changes one axis and leaves the other centred: left gives up the horizontal
  // share of spare room, bottom puts the whole vertical spare room above the drawing.
  const double tx = alignment == kAlignLeft
                        ? ox + dest.left
                        : ox + dest.left + (dest.width() - s * bounds.width()) / 2.0;
  const double ty = alignment == kAlignBottom
                        ? oy + dest.top + (dest.height() - s * bounds.height())
                        : oy + dest.top + (dest.height() - s * bounds.height()) / 2.0;
  Affine t{s, 0, 0, s, tx - s * bounds.left, ty - s * bounds.top};
  // The turn comes after scaling and placing, so centre is given in the coordinates of the box,
  // not of the drawing.
  if (rotationDegrees != 0.0) t = t.then(Affine::rotate(rotationDegrees, centre));
  return t;
}

Rect fittedRect(const Rect& bounds, const Rect& dest, int alignment) {
  const float s = fitScale(bounds, dest);
  // Bounds without area give scale 0, hence a rectangle of zero size inside dest rather than an
  // error.
  const double w = bounds.width() * s, h = bounds.height() * s;
  Rect r;
  r.left = dest.left + (dest.width() - w) / 2.0;
  r.top = dest.top + (dest.height() - h) / 2.0;
  if (alignment == kAlignBottom) r.top = dest.bottom - h;
  if (alignment == kAlignLeft) r.left = dest.left;
  r.right = r.left + w;
  r.bottom = r.top + h;
  return r;
}

Point cubicPoint(Point p0, Point c1, Point c2, Point p3, double t) {
  const double u = 1.0 - t;
  // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * p0.x + b1 * c1.x + b2 * c2.x + b3 * p3.x,
          b0 * p0.y + b1 * c1.y + b2 * c2.y + b3 * p3.y};
}

namespace {
// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
int cubicExtrema(double p0, double p1, double p2, double p3, double out[2]) {
  // Coefficients of a third of the derivative, a t² + b t + c. For 0, 1, 1, 0 they are 0, -2 and
  // 1, so the linear branch finds t = 0.5. Without that branch the division by 2a would fail.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  int n = 0;
  auto add = [&](double t) {
    if (t > 0.0 && t < 1.0) out[n++] = t;
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) add(-c / b);
    return n;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  const double sq = std::sqrt(disc);
  add((-b + sq) / (2 * a));
  add((-b - sq) / (2 * a));
  return n;
}
}  // namespace

Rect boundsOf(const std::vector<PathOp>& ops) {
  bool any = false;
  Rect r;
  // The first point sets the box; starting from the zero Rect would wrongly pull the origin into
  // it.
  auto grow = [&](Point p) {
    if (!any) {
      r = {p.x, p.y, p.x, p.y};
      any = true;
      return;
    }
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  };
  Point cur;
  for (const PathOp& op : ops) {
    switch (op.kind) {
      case PathOpKind::Move:
      case PathOpKind::Line:
        grow(op.p[0]);
        cur = op.p[0];
        break;
      case PathOpKind::Cubic: {
        grow(cur);
        grow(op.p[2]);
        // Room for two turning points per axis. Control points are not added themselves, since the
        // curve may stay short of them: with y values 0, 1, 1, 0 it reaches just 0.75.
        double ts[4];
        int n = cubicExtrema(cur.x, op.p[0].x, op.p[1].x, op.p[2].x, ts);
        n += cubicExtrema(cur.y, op.p[0].y, op.p[1].y, op.p[2].y, ts + n);
        for (int i = 0; i < n; ++i) grow(cubicPoint(cur, op.p[0], op.p[1], op.p[2], ts[i]));
        cur = op.p[2];
        break;
      }
      // cur is left alone, which relies on a move coming before the next drawing operation, as
      // both readers send it.
      case PathOpKind::Close: break;
    }
  }
  return r;
}

}  // namespace zd::artwork
