/*
 * Computes colours and rectangles for the toolkit's views and paints their panels, bevels, glosses
 * and halo texts through VSTGUI paths and gradients. Two small tables turn a placement code into a
 * horizontal and a vertical position, from which the scaling and inset functions build their
 * result; the panel painters nest such insets and lay fills and bevel rings into them. Halo text
 * takes a longer way: the outline is placed, painted once into a bitmap kept in a process-wide
 * map, and copied from there while its key stays the same.
 */
#include "ui/toolkit/vl_drawtools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <unordered_map>

using namespace VSTGUI;

namespace {

enum HPos { kH0, kHC, kHR };
enum VPos { kV0, kVM, kVB };

// Places a w x h rectangle in the box.
CRect place(const CRect& box, double w, double h, HPos hp, VPos vp) {
  // A rectangle larger than the box is not cut: centred, it overhangs both sides equally, so a
  // width of 120 in a box from 0 to 100 starts at -10.
  double l = box.left, t = box.top;
  if (hp == kHC) l = box.left + (box.getWidth() - w) / 2.;
  if (hp == kHR) l = box.right - w;
  if (vp == kVM) t = box.top + (box.getHeight() - h) / 2.;
  if (vp == kVB) t = box.bottom - h;
  return CRect(l, t, l + w, t + h);
}

// Placement of the scaling functions by code.
void scalePlacement(uint32_t code, HPos& h, VPos& v) {
  // The start values are the answer for each code without a case, so an unknown code means the top
  // left corner.
  h = kH0;
  v = kV0;
  switch (code) {
    case 1:
    case 12: h = kHC; break;
    case 2:
    case 4: v = kVM; break;
    case 3:
      h = kHC;
      v = kVM;
      break;
    case 5:
      h = kHR;
      v = kVM;
      break;
    case 8:
      h = kHR;
      v = kVB;
      break;
    case 9: v = kVB; break;
    case 10:
      h = kHC;
      v = kVB;
      break;
    case 11: h = kHR; break;
    default: break;
  }
}

// Differs from scalePlacement in the codes 1, 2 and 9, which have no case here and keep the top
// left corner. Merging the two tables would move the rectangles of callers that use these codes.
void insetPlacement(uint32_t code, HPos& h, VPos& v) {
  h = kH0;
  v = kV0;
  switch (code) {
    case 3:
      h = kHC;
      v = kVM;
      break;
    case 4: v = kVM; break;
    case 5:
      h = kHR;
      v = kVM;
      break;
    case 8:
      h = kHR;
      v = kVB;
      break;
    case 10:
      h = kHC;
      v = kVB;
      break;
    case 11: h = kHR; break;
    case 12: h = kHC; break;
    default: break;
  }
}

// A radius of zero or less gives a plain rectangle path. The caller takes over the reference to
// the new path, which can be null.
CGraphicsPath* roundRectPath(CDrawContext* context, const CRect& r, double radius) {
  return radius > 0 ? context->createRoundRectGraphicsPath(r, radius) : [&] {
    CGraphicsPath* p = context->createGraphicsPath();
    if (p) p->addRect(r);
    return p;
  }();
}

void fillPath(CDrawContext* context, CGraphicsPath* path, const CColor& c,
              CDrawContext::PathDrawMode mode) {
  context->setFillColor(c);
  context->drawGraphicsPath(path, mode);
}

// Accepts printable ASCII only. Bytes above 127 fail on either kind of char: as signed they are
// negative and fall below the space, as unsigned they lie above the tilde. An empty text passes.
bool isCaptionText(const char* text) {
  for (const char* p = text; *p; ++p)
    if (*p < ' ' || *p > '~') return false;
  return true;
}

}  // namespace

VLDrawTools::VLDrawTools() : firstColor(0, 0, 0, 0), secondColor(makeColor(0xD5C199FF)) {}

//------------------------------------------------------------------------------------------------
CColor VLDrawTools::makeColor(uint32_t rgba) {
  // Red sits in the highest byte and alpha in the lowest: 0x1C6691FF gives red 28, green 102, blue
  // 145 and alpha 255.
  return CColor(static_cast<uint8>(rgba >> 24), static_cast<uint8>(rgba >> 16),
                static_cast<uint8>(rgba >> 8), static_cast<uint8>(rgba & 0xFF));
}

// Multiplies the alpha the colour already has instead of replacing it, and cuts the fraction off:
// 255 at 0.5 gives 127. A factor above 1 changes nothing; zero, negative and NaN factors make the
// colour fully transparent, which is why the test is written as a negation.
CColor VLDrawTools::withAlpha(const CColor& c, double factor) {
  CColor r(c);
  if (factor > 1.) return r;
  if (!(factor > 0.)) {
    r.alpha = 0;
    return r;
  }
  r.alpha = static_cast<uint8>(static_cast<int>(c.alpha * factor));
  return r;
}

// Blends alpha along with the three colours. The ends are returned as they are, so no rounding
// touches them; a NaN t counts as 0. The step is cut toward zero and so stops short of b: from 0
// to 255 at 0.5 gives 127, from 255 to 0 gives 128.
CColor VLDrawTools::blendColors(const CColor& a, const CColor& b, double t) {
  if (!(t > 0.)) return a;
  if (t >= 1.) return b;
  auto ch = [t](uint8 x, uint8 y) { return static_cast<uint8>(x + static_cast<int>((y - x) * t)); };
  return CColor(ch(a.red, b.red), ch(a.green, b.green), ch(a.blue, b.blue), ch(a.alpha, b.alpha));
}

CColor VLDrawTools::lerpColor(const CColor& a, const CColor& b, float t) {
  return blendColors(a, b, t);
}

float VLDrawTools::clamp01(double x) {
  if (x > 1.) return 1.f;
  // Written as a negation so that NaN, which fails each comparison, ends up as 0.
  if (!(x >= 0.)) return 0.f;
  return static_cast<float>(x);
}

//------------------------------------------------------------------------------------------------
CRect VLDrawTools::scaleRect(const CRect& source, double fw, double fh, uint32_t code,
                             double shiftY, double shiftX) {
  // A height factor of -1 means the same as the width factor. The shifts count in scaled sizes,
  // with Y before X in the parameters: a 100 x 50 source at 0.5 with code 3 gives 50 x 25 at (25,
  // 12.5), and a shiftY of 1 moves that down by 25.
  if (fh == -1) fh = fw;
  double w = source.getWidth() * fw, h = source.getHeight() * fh;
  HPos hp;
  VPos vp;
  scalePlacement(code, hp, vp);
  CRect r = place(source, w, h, hp, vp);
  r.offset(shiftX * w, shiftY * h);
  return r;
}

// The amounts are taken from the whole width and height, not from each side: 10 off a width of 100
// leaves 5 free left and right when centred, or 10 on the right when placed left. A dh of -1
// repeats dw. The offsets are plain units, X first, unlike the shifts of scaleRect.
CRect VLDrawTools::insetRect(const CRect& source, double dw, double dh, uint32_t code,
                             double offsetX, double offsetY) {
  if (dh == -1) dh = dw;
  HPos hp;
  VPos vp;
  insetPlacement(code, hp, vp);
  CRect r = place(source, source.getWidth() - dw, source.getHeight() - dh, hp, vp);
  r.offset(offsetX, offsetY);
  return r;
}

// Finds the largest rectangle of the given width to height ratio inside the source. One axis is
// filled and the code places the result along the other only: 200 x 100 at ratio 1 gives 100 x
// 100, starting at 50 with code 3 and at 100 with code 5. A ratio or height that is not positive
// returns the source, which also keeps both divisions defined.
CRect VLDrawTools::fitAspectRect(const CRect& source, double ratio, uint32_t code) {
  double w = source.getWidth(), h = source.getHeight();
  if (!(ratio > 0.) || !(h > 0.)) return source;
  if (w / h > ratio) {
    HPos hp = kH0;
    if (code == 3 || code == 10) hp = kHC;
    if (code == 5 || code == 8 || code == 11) hp = kHR;
    return place(source, h * ratio, h, hp, kV0);
  }
  VPos vp = kV0;
  if (code == 3 || code == 4 || code == 5) vp = kVM;
  if (code == 8 || code == 9 || code == 10) vp = kVB;
  return place(source, w, w / ratio, kH0, vp);
}

// Moves the rectangle without changing its size. Codes 1 and 2 move it along one axis and keep its
// place on the other; a code without a case leaves it where it was.
CRect VLDrawTools::alignRectIn(const CRect& rect, const CRect& box, uint32_t code) {
  double w = rect.getWidth(), h = rect.getHeight();
  // Centring offsets in single precision.
  double cx = box.left + static_cast<float>((box.getWidth() - w) / 2.f);
  double cy = box.top + static_cast<float>((box.getHeight() - h) / 2.f);
  double l = rect.left, t = rect.top;
  switch (code) {
    case 0:
      l = box.left;
      t = box.top;
      break;
    case 1: l = cx; break;
    case 2: t = cy; break;
    case 3:
      l = cx;
      t = cy;
      break;
    case 5:
    case 8:
      l = box.right - w;
      t = box.bottom - h;
      break;
    case 9:
      l = box.left;
      t = box.bottom - h;
      break;
    case 10:
      l = cx;
      t = box.bottom - h;
      break;
    case 11:
      l = box.right - w;
      t = box.top;
      break;
    case 12:
      l = cx;
      t = box.top;
      break;
    default: break;
  }
  return CRect(l, t, l + w, t + h);
}

// The amounts are the whole growth, half of it on each side: 3 moves each edge out by 1.5. As -1
// stands for "same as w", a height cannot be shrunk by exactly 1 here.
CRect VLDrawTools::inflateRect(const CRect& rect, int w, int h) {
  if (h == -1) h = w;
  return CRect(rect.left - w / 2., rect.top - h / 2., rect.right + w / 2., rect.bottom + h / 2.);
}

void VLDrawTools::deflateRect(CRect& out, const CRect& rect, int w, int h) {
  if (h == -1) h = w;
  // The new rectangle is complete before it is assigned, so out and rect may be the same object.
  out = CRect(rect.left + w / 2., rect.top + h / 2., rect.right - w / 2., rect.bottom - h / 2.);
}

// Empty rectangles are not skipped: one of size zero at the origin still stretches the result to
// reach (0, 0).
CRect VLDrawTools::unionRect(const CRect& a, const CRect& b) {
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

CRect VLDrawTools::centerRectAt(const CRect& rect, double x, double y) {
  CRect r(rect);
  return r.moveTo(x - rect.getWidth() / 2., y - rect.getHeight() / 2.);
}

CRect VLDrawTools::centerRectAtFraction(const CRect& rect, double fx, double fy, const CRect& box) {
  return centerRectAt(rect, box.left + box.getWidth() * fx, box.top + box.getHeight() * fy);
}

// Fractions outside 0 to 1 are not limited and give points beyond the rectangle.
CPoint VLDrawTools::relativePoint(const CRect& rect, double fx, double fy) {
  return CPoint(rect.left + rect.getWidth() * fx, rect.top + rect.getHeight() * fy);
}

CPoint VLDrawTools::pointOnEllipse(const CRect& rect, double angle, bool degrees, bool mirrored) {
  if (degrees) angle = angle * M_PI / 180.;
  float a = static_cast<float>(angle);
  CPoint c = rect.getCenter();
  float hw = static_cast<float>(rect.getWidth() / 2.),
        hh = static_cast<float>(rect.getHeight() / 2.);
  double dx = std::cos(a) * hh, dy = std::sin(a) * hw;
  // Mirrored negates both offsets, which gives the point opposite through the centre, as an angle
  // half a turn further would.
  return mirrored ? CPoint(c.x - dx, c.y - dy) : CPoint(c.x + dx, c.y + dy);
}

// All four edges belong to the box, so a point on the common edge of two neighbours is inside
// both.
bool VLDrawTools::pointInside(double x, double y, double left, double top, double right,
                              double bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

// The result is a squared measure relative to the box, not a length: 0 at the centre, 1 on the
// ellipse, more outside, and 0.25 halfway to the edge. Compare it with 1 to test for a hit. The
// box needs a width and a height, since both halves are divided by.
float VLDrawTools::ellipseDistance(double left, double top, double right, double bottom, double x,
                                   double y) {
  double hw = (right - left) / 2., hh = (bottom - top) / 2.;
  double dx = x - (left + hw), dy = y - (top + hh);
  return static_cast<float>(dx * dx / (hw * hw) + dy * dy / (hh * hh));
}

// The differences are a - c over b - d, so slope(6, 2, 2, 0) is 4 / 2 = 2. With b equal to d the
// result is infinite or NaN, and the caller has to expect that.
float VLDrawTools::slope(double a, double b, double c, double d) {
  return static_cast<float>(a - c) / static_cast<float>(b - d);
}

//------------------------------------------------------------------------------------------------
void VLDrawTools::drawFramedRoundRect(CDrawContext* context, const CRect& rect, const CColor& fill,
                                      const CColor& frame, double lineWidth, double radiusFactor) {
  if (!context) return;
  // The corner radius grows with the line: a width of 2 and a factor of 3 round the corners by 6.
  auto path = owned(context->createRoundRectGraphicsPath(rect, lineWidth * radiusFactor));
  if (!path) return;
  context->setFillColor(fill);
  context->setFrameColor(frame);
  context->setLineWidth(lineWidth);
  // The fill comes first because the stroke is centred on the same outline; filled afterwards, the
  // inner half of the line would disappear.
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void VLDrawTools::drawGloss(CDrawContext* context, const CRect& rect, double radius, double alphaA,
                            double alphaB, bool reversed) {
  if (!context) return;
  auto path = owned(roundRectPath(context, rect, radius));
  if (!path) return;
  // The -1 must be replaced before the colours are made, as withAlpha would turn it into full
  // transparency. The swap below comes last so that each alpha stays with its colour when the
  // gradient runs from black to white.
  if (alphaB == -1) alphaB = alphaA;
  CColor c1 = withAlpha(kWhiteCColor, alphaA), c2 = withAlpha(kBlackCColor, alphaB);
  if (reversed) std::swap(c1, c2);
  auto gradient = owned(CGradient::create(0., 1., c1, c2));
  context->fillLinearGradient(path, *gradient, CPoint(rect.left, rect.top),
                              CPoint(rect.left, rect.bottom));
}

void VLDrawTools::drawBevelRing(CDrawContext* context, const CRect& rect, const CColor& c1,
                                const CColor& c2, float r, float w) {
  if (!context) return;
  auto path = owned(context->createRoundRectGraphicsPath(rect, r));
  if (!path) return;
  // The inset takes w off each side and the inner radius is smaller by the same w, which keeps the
  // band equally wide around the corners. Both outlines share one path; filled by the even-odd
  // rule, only the band between them is painted.
  CRect inner = insetRect(rect, 2. * w, 2. * w, kAlignCenter);
  path->addRoundRect(inner, r - w);
  float f = static_cast<float>((inner.getHeight() - r / 4.) / (inner.getWidth() - r / 4.));
  // A degenerate ring (no inner width) has no direction; a diagonal keeps the gradient finite.
  if (!std::isfinite(f) || !(f > 0.f)) f = 1.f;
  // The gradient crosses the lower left corner only, at right angles to the diagonal that rises
  // from it, so the left and top sides show c1 and the bottom and right sides c2. For a square
  // ring with r = 8, f is 1, len is 11.3 and k is 8, so it runs from s to 8 further right and 8
  // further down.
  CPoint s(inner.left, inner.bottom - r);
  double len = (f * r + r) / std::sqrt(f * f + 1.);
  double k = len / std::sqrt(1. / (f * f) + 1.);
  CPoint e(s.x + k, s.y + k / f);
  // Without a radius both points coincide and the gradient would have no direction; one unit along
  // the diagonal gives it one.
  if (e == s) e.offset(1, 1);
  auto gradient = owned(CGradient::create(0., 1., c1, c2));
  CGraphicsTransform t;
  t.translate(-0.5, -0.5);
  context->fillLinearGradient(path, *gradient, s, e, true, &t);
}

// The rectangle is taken by value because the border shrinks it for the body and the ring that
// follow. Depth darkens both colours by a tenth per step, so 3 blends 30 percent toward black and
// 10 or more gives plain black.
void VLDrawTools::drawRoundPanel(CDrawContext* context, CRect rect, double borderWidth,
                                 double radius, double scale, const CColor& outer,
                                 const CColor& body, bool flat, uint8_t depth) {
  if (!context) return;
  // The path is never drawn. It only shows whether the context can make paths, so that nothing is
  // painted when it cannot.
  auto probe = owned(context->createGraphicsPath());
  if (!probe) return;
  if ((outer != kNoColor || borderWidth > 0) && !flat) {
    auto p = owned(context->createRoundRectGraphicsPath(rect, radius * scale));
    fillPath(context, p, blendColors(outer, kBlackCColor, depth * 0.1), CDrawContext::kPathFilled);
    // Half the scaled border width stays visible on each side: a width of 4 at scale 1 leaves 2
    // units of the outer colour around the body. A flat panel skips this, and its body fills the
    // whole rectangle.
    double d = borderWidth * scale / 2.;
    rect.inset(d, d);
  }
  auto p = owned(context->createRoundRectGraphicsPath(rect, radius * scale));
  fillPath(context, p, blendColors(body, kBlackCColor, depth * 0.1), CDrawContext::kPathFilled);
  if (borderWidth != 0 && !flat)
    drawBevelRing(context, rect, withAlpha(kWhiteCColor, 0.2), withAlpha(kBlackCColor, 0.2),
                  static_cast<float>(radius * scale), static_cast<float>(borderWidth));
}

CRect VLDrawTools::drawInsetPanel(CDrawContext* context, const CRect& rect, double w, double radius,
                                  const CColor& fill, bool flat) {
  // Each step goes in by w on each side, so the content lies 3 w inside: 100 x 50 with w = 2 gives
  // 96 x 46, 92 x 42 and 88 x 38. All three are worked out before the context is looked at, so a
  // caller can ask for the content rectangle without drawing.
  CRect r1 = insetRect(rect, 2 * w, 2 * w, kAlignCenter);
  CRect r2 = insetRect(r1, 2 * w, 2 * w, kAlignCenter);
  CRect content = insetRect(r2, 2 * w, 2 * w, kAlignCenter);
  if (!context) return content;
  auto probe = owned(context->createGraphicsPath());
  if (!probe) return content;
  double R = radius == -1 ? w : radius;
  context->setLineWidth(w);
  if (!flat)
    drawBevelRing(context, rect, CColor(0, 0, 0, 0x33), CColor(255, 255, 255, 0x26),
                  static_cast<float>(R), static_cast<float>(w));
  // Two outlines under the even-odd rule again: only the dark line between r1 and r2 is painted,
  // and the inside stays open for the fill.
  auto ring = owned(context->createRoundRectGraphicsPath(r1, R - w));
  ring->addRoundRect(r2, R - 2 * w);
  fillPath(context, ring, CColor(0, 0, 0, 0xCC), CDrawContext::kPathFilledEvenOdd);
  // Without a fill colour, whatever was drawn beneath shows through the middle.
  if (fill != kNoColor) {
    auto body = owned(context->createRoundRectGraphicsPath(r2, R - 2 * w));
    fillPath(context, body, fill, CDrawContext::kPathFilled);
    drawGloss(context, r2, R, 0.05, 0.05, false);
  }
  // This ring lies within r2 and so on top of the body. It has to follow the fill and the gloss,
  // which would cover it.
  if (!flat)
    drawBevelRing(context, r2, CColor(255, 255, 255, 0x33), CColor(0, 0, 0, 0x3F),
                  static_cast<float>(R - w), static_cast<float>(w));
  return content;
}

CRect VLDrawTools::drawRaisedPanel(CDrawContext* context, const CRect& rect, double w,
                                   double radius, const CColor& fill, double a, float gloss,
                                   bool outline, bool flat) {
  // The right edge comes in by a full w and the others by half. For 100 x 50 at the origin with w
  // = 4 the body is (2, 2, 96, 48) and the content (6, 6, 92, 44). As in drawInsetPanel, the
  // content is returned even when nothing can be drawn.
  CRect body(rect.left + w / 2., rect.top + w / 2., rect.right - w, rect.bottom - w / 2.);
  CRect content = insetRect(body, 2 * w, 2 * w, kAlignCenter);
  if (!context) return content;
  auto probe = owned(context->createGraphicsPath());
  if (!probe) return content;
  double R = radius == -1 ? w : radius;
  context->setLineWidth(w);
  if (fill != kNoColor) {
    auto p = owned(context->createRoundRectGraphicsPath(
        CRect(body.left, body.top, body.right, body.bottom - w / 2.), R));
    fillPath(context, p, withAlpha(fill, a), CDrawContext::kPathFilled);
  }
  if (outline) {
    // Going in by half the line width on each side keeps the centred stroke of width w within the
    // body. Its strength is fixed and does not follow a.
    auto p = owned(context->createRoundRectGraphicsPath(insetRect(body, w, w, kAlignCenter), R));
    context->setFrameColor(withAlpha(kBlackCColor, 0.7));
    context->drawGraphicsPath(p, CDrawContext::kPathStroked);
  }
  if (!flat) {
    if (gloss != 0) drawGloss(context, body, R, 0.1, gloss * 0.1, false);
    // The caller's a has no limits, and a value outside 0 to 255 must not reach the cast; a = 1
    // gives 51 for the light end and 63 for the dark one.
    auto alphaOf = [](double x) { return static_cast<uint8>(255. * std::clamp(x, 0., 1.)); };
    drawBevelRing(context, body, CColor(255, 255, 255, alphaOf(a * 0.2)),
                  CColor(0, 0, 0, alphaOf(a * 0.25)), static_cast<float>(R), static_cast<float>(w));
  }
  return content;
}

//------------------------------------------------------------------------------------------------
namespace {
// The corner squares of side 2 x radius of the rectangle inset by half the line width.
struct Corners {
  CRect topLeft, topRight, bottomRight, bottomLeft;
  Corners(double l, double t, double r, double b, double radius, double lineWidth) {
    // For 0, 0, 100, 50 with radius 8 and line width 2 the top left square is (1, 1, 17, 17): a
    // stroke along its arc reaches the outer edge without crossing it.
    const double h = lineWidth / 2., d = 2. * radius;
    l += h;
    t += h;
    r -= h;
    b -= h;
    topLeft = CRect(l, t, l + d, t + d);
    topRight = CRect(r - d, t, r, t + d);
    bottomRight = CRect(r - d, b - d, r, b);
    bottomLeft = CRect(l, b - d, l + d, b);
  }
};
}  // namespace

namespace {
// A path of three arcs, each joined to the last by a straight line.
struct Arc {
  // Only refers to the square, so the Corners object has to live until arcPath returns.
  const CRect& square;
  double from, to;
};
// Returns an open path whose reference passes to the caller, or null without a context or a path.
CGraphicsPath* arcPath(CDrawContext* context, std::initializer_list<Arc> arcs) {
  CGraphicsPath* path = context ? context->createGraphicsPath() : nullptr;
  if (!path) return nullptr;
  for (const Arc& a : arcs) path->addArc(a.square, a.from, a.to, true);
  return path;
}
}  // namespace

// Angles grow clockwise from the right, as y points down. The line starts in the middle of the
// lower left corner (135), runs up the left side and along the top, and ends in the middle of the
// upper right corner (315).
CGraphicsPath* VLDrawTools::upperLeftEdgePath(CDrawContext* context, double l, double t, double r,
                                              double b, double radius, double lineWidth) {
  const Corners c(l, t, r, b, radius, lineWidth);
  return arcPath(context,
                 {{c.bottomLeft, 135, 180}, {c.topLeft, 180, 270}, {c.topRight, 270, 315}});
}

// Starts at 315 and ends at 135, exactly where upperLeftEdgePath ends and starts, so the two
// strokes in different colours close the outline without a gap or an overlap along the sides.
CGraphicsPath* VLDrawTools::lowerRightEdgePath(CDrawContext* context, double l, double t, double r,
                                               double b, double radius, double lineWidth) {
  const Corners c(l, t, r, b, radius, lineWidth);
  return arcPath(context,
                 {{c.topRight, 315, 360}, {c.bottomRight, 0, 90}, {c.bottomLeft, 90, 135}});
}

void VLDrawTools::drawBevelFrame(CDrawContext* context, const CRect& rect, const CColor& c1,
                                 const CColor& c2, float rIn, float wIn) {
  if (!context) return;
  CRect n(rect);
  // Swapped edges are put in order first, as the arcs and strips below count on left < right and
  // top < bottom.
  n.normalize();
  const double L = n.left, T = n.top, R = n.right, B = n.bottom, r = rIn, w = wIn;
  // The inner arcs' radius; a frame wider than its corners has square inner corners.
  const double ri = std::max(0., r - w), di = 2. * ri;
  CGraphicsTransform shift;
  shift.translate(-0.5, -0.5);
  // Paints one band from c1 to c2. Beyond its two points a linear gradient keeps its end colours,
  // so the change stays in one corner and the rest of the band has a single colour.
  auto band = [&](CGraphicsPath* path, const CPoint& from, const CPoint& to) {
    if (!path) return;
    auto gradient = owned(CGradient::create(0., 1., c1, c2));
    if (gradient) context->fillLinearGradient(path, *gradient, from, to, false, &shift);
  };
  if (r > 0) {
    auto top = owned(context->createGraphicsPath());
    if (top) {
      // The outline goes along the outer edge from left to right and returns along the inner edge
      // with the arcs reversed, which encloses the band alone. The gradient then turns from c1 to
      // c2 within the upper right corner.
      top->beginSubpath(CPoint(L, T + r));
      top->addArc(CRect(L, T, L + 2 * r, T + 2 * r), 180, 270, true);
      top->addArc(CRect(R - 2 * r, T, R, T + 2 * r), 270, 360, true);
      top->addLine(CPoint(R - w, T + r));
      top->addArc(CRect(R - w - di, T + w, R - w, T + w + di), 360, 270, false);
      top->addArc(CRect(L + w, T + w, L + w + di, T + w + di), 270, 180, false);
      top->closeSubpath();
    }
    band(top, CPoint(R - r - 0.5, T + w - 0.5), CPoint(R - w - 0.5, T + r - 0.5));
    auto bottom = owned(context->createGraphicsPath());
    if (bottom) {
      // The same course as the top band, half a turn on: outer edge from right to left, inner edge
      // back. Here the colours change within the lower left corner.
      bottom->beginSubpath(CPoint(R, B - r));
      bottom->addArc(CRect(R - 2 * r, B - 2 * r, R, B), 0, 90, true);
      bottom->addArc(CRect(L, B - 2 * r, L + 2 * r, B), 90, 180, true);
      bottom->addLine(CPoint(L + w, B - r));
      bottom->addArc(CRect(L + w, B - w - di, L + w + di, B - w), 180, 90, false);
      bottom->addArc(CRect(R - w - di, B - w - di, R - w, B - w), 90, 0, false);
      bottom->closeSubpath();
    }
    band(bottom, CPoint(L + w, B - r), CPoint(L + r, B - w));
  } else {
    // Square corners: the bands are as high as the frame is wide, and turn from one colour to
    // the other across the same corners, down and to the right.
    auto top = owned(context->createGraphicsPath());
    if (top) top->addRect(CRect(L, T, R, T + w));
    band(top, CPoint(R - w - 0.5, T - 0.5), CPoint(R - 0.5, T + w - 0.5));
    auto bottom = owned(context->createGraphicsPath());
    if (bottom) bottom->addRect(CRect(L, B - w, R, B));
    band(bottom, CPoint(L, B - w), CPoint(L + w, B));
  }
  // The bands cover the corners, so the side strips start and stop one radius away from the ends.
  // A negative radius counts as none; otherwise the strips would reach past the frame.
  const double edge = std::max(r, 0.);
  context->setFillColor(c1);
  context->drawRect(CRect(L, T + edge, L + w, B - edge), kDrawFilled);
  context->setFillColor(c2);
  context->drawRect(CRect(R - w, T + edge, R, B - edge), kDrawFilled);
}

//------------------------------------------------------------------------------------------------
void VLDrawTools::formatVersion(const char* prefix, std::string& out, int a, int b, int c, int d,
                                bool build) {
  char buf[96];
  std::snprintf(buf, sizeof buf, build ? " %d.%d.%d build %d" : " %d.%d.%d.%d", a, b, c, d);
  out = prefix ? prefix : "";
  out += buf;
}

// One byte for each part, the highest first, so no part exceeds 255: 0x0102032D reads as 1.2.3 and
// 45.
void VLDrawTools::formatPackedVersion(const char* prefix, std::string& out, uint32_t packed,
                                      bool build) {
  formatVersion(prefix, out, static_cast<int>(packed >> 24),
                static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                static_cast<int>(packed & 0xFF), build);
}

//------------------------------------------------------------------------------------------------
void centerPathInRect(CGraphicsTransform& out, CGraphicsPath* path, const CRect& rect,
                      float offsetX, float offsetY) {
  // Without a path the transform stays the identity.
  out = CGraphicsTransform();
  if (!path) return;
  CRect b = path->getBoundingBox();
  // The path's own left and top are taken off because its bounds need not start at zero. With a
  // rectangle from 10 to 110 and bounds 40 wide starting at 3, the shift is 30 + 10 - 3 = 37,
  // which puts the path at 40 to 80.
  out.translate((rect.getWidth() - b.getWidth()) * 0.5 + offsetX + rect.left - b.left,
                (rect.getHeight() - b.getHeight()) * 0.5 + offsetY + rect.top - b.top);
}

namespace {

// The outline's strokes (the halo, or a white outline for style 3) under its fill.
struct HaloPaint {
  // Not owned; drawHaloText holds the path while it uses this object. The height is that of the
  // outline's bounds, and the stroke widths follow from it rather than from the font size.
  CGraphicsPath* path;
  CGraphicsTransform text, shadow;
  CColor halo, colour;
  double height;
  int style;

  void draw(CDrawContext* context) const {
    // Round joins keep the wide strokes from growing spikes at the sharp corners of letters.
    CLineStyle round(CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound);
    context->setLineStyle(round);
    if (style == 3) {
      context->setLineWidth(height / 10.);
      context->setFrameColor(kWhiteCColor);
      context->drawGraphicsPath(path, CDrawContext::kPathStroked, &text);
    } else {
      context->setFrameColor(halo);
      // Four faint strokes lie over each other, from wide to narrow, so the halo is strongest at
      // the letters and fades outward. At a height of 20 the widths are 5, 3.3, 2.5 and 2.
      for (int j = 2; j <= 5; ++j) {
        context->setLineWidth(height / j * 0.5);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked, &shadow);
      }
    }
    // The solid style is put back for later strokes in this context. The fill comes last, as it
    // has to cover the halves of the strokes that lie inside the letters.
    context->setLineStyle(kLineSolid);
    context->setFillColor(colour);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled, &text);
  }
  // Where the drawing reaches: the outline at both offsets with half the widest stroke around.
  CRect extent() const {
    const CRect box = path->getBoundingBox();
    CRect a(box), b(box);
    a.offset(text.dx, text.dy);
    b.offset(shadow.dx, shadow.dy);
    a.unite(b);
    // The widest stroke is height / 4, so height / 8 reaches outside; the extra unit leaves room
    // for smoothed edges. A wider stroke in draw needs a larger margin here, or the bitmap cuts it
    // off.
    const double margin = height / 8. + 1.;
    return CRect(a.left - margin, a.top - margin, a.right + margin, a.bottom + margin);
  }
};

// A halo text costs several strokes of its outline, and a caption is drawn again with every
// repaint of what lies under it. A text drawn again with the same font, colour and size at the
// same place within a device pixel comes from a bitmap of its first drawing, made on the
// device's pixel grid so that it lands on the same pixels. GUI thread only.
struct HaloBitmap {
  SharedPointer<CBitmap> bitmap;
  CRect ink;              // where the letters lie, from the rectangle's corner (user units)
  double width = 0;       // what drawHaloText returns
  int left = 0, top = 0;  // device pixels from the rectangle's first whole device pixel
};
constexpr size_t kHaloBitmaps = 256;

std::unordered_map<std::string, HaloBitmap>& haloBitmaps() {
  static std::unordered_map<std::string, HaloBitmap> bitmaps;
  return bitmaps;
}

// Rounds down for negative values too, so the result stays within 0 to 1: -0.25 gives 0.75.
double fraction(double v) { return v - std::floor(v); }

// The key of a text drawn at rect through the context's translation; empty when the context
// draws it otherwise than by a translation and a scale at full strength.
std::string haloKey(const CDrawContext& context, const CRect& rect, const char* text,
                    const CFontDesc& font, const CColor& colour, int mode, int style) {
  const CGraphicsTransform& t = context.getCurrentTransform();
  // Left of or above zero the int casts in drawHaloText round the other way, and equal fractions
  // would no longer mean equal placement. Such texts get no key and are drawn directly.
  if (t.m11 != 1 || t.m22 != 1 || t.m12 != 0 || t.m21 != 0 || context.getGlobalAlpha() != 1.f ||
      rect.left < 0 || rect.top < 0)
    return {};
  const double scale = context.getScaleFactor();
  char head[256];
  // Only the fractions of the positions go in, so a text moved by whole units finds its bitmap
  // again: 10.25 and 37.25 both give 0.2500. Whatever else changes the picture must be part of the
  // key, or a stale bitmap is shown.
  std::snprintf(head, sizeof head, "%g|%d|%02X%02X%02X%02X|%d|%d|%.3f|%.3f|%.4f|%.4f|%.4f|%.4f|%g|",
                font.getSize(), int(font.getStyle()), colour.red, colour.green, colour.blue,
                colour.alpha, mode, style, rect.getWidth(), rect.getHeight(), fraction(rect.left),
                fraction(rect.top), fraction(t.dx), fraction(t.dy), scale);
  // Name and text are appended as strings, so the fixed buffer does not limit their length.
  return std::string(head) + font.getName() + "|" + text;
}

// The first whole device pixel of the rectangle's corner.
void deviceCorner(const CDrawContext& context, const CRect& rect, int& x, int& y) {
  const CGraphicsTransform& t = context.getCurrentTransform();
  const double scale = context.getScaleFactor();
  // Both the making and the drawing of a bitmap measure from this pixel, so they must round alike.
  // A left of 10.25 at scale 2 is 20.5 and gives 20.
  x = int(std::floor((rect.left + t.dx) * scale));
  y = int(std::floor((rect.top + t.dy) * scale));
}

void drawHaloBitmap(CDrawContext* context, const HaloBitmap& entry, const CRect& rect) {
  const CGraphicsTransform& t = context->getCurrentTransform();
  const double scale = context->getScaleFactor();
  int x = 0, y = 0;
  deviceCorner(*context, rect, x, y);
  // The context applies its translation and scale again, so both are undone here. With x = 20, an
  // entry.left of -3, scale 2 and dx = 4 the left is 17 / 2 - 4 = 4.5, which comes out at device
  // pixel 17.
  const double left = (x + entry.left) / scale - t.dx, top = (y + entry.top) / scale - t.dy;
  context->drawBitmap(entry.bitmap, CRect(left, top, left + entry.bitmap->getWidth(),
                                          top + entry.bitmap->getHeight()));
}

// Paints the text into a bitmap on the device's pixel grid; false when none can be made.
bool makeHaloBitmap(const CDrawContext& context, const CRect& rect, const HaloPaint& paint,
                    HaloBitmap& out) {
  const CGraphicsTransform& t = context.getCurrentTransform();
  const double scale = context.getScaleFactor();
  const CRect area = paint.extent();
  // Rounded outward so that partly covered pixels are included: 10.3 to 50.2 at scale 2 becomes
  // pixels 20 to 101, a bitmap 81 pixels or 40.5 units wide.
  const int x0 = int(std::floor((area.left + t.dx) * scale));
  const int y0 = int(std::floor((area.top + t.dy) * scale));
  const int x1 = int(std::ceil((area.right + t.dx) * scale));
  const int y1 = int(std::ceil((area.bottom + t.dy) * scale));
  auto offscreen = COffscreenContext::create(nullptr, (x1 - x0) / scale, (y1 - y0) / scale, scale);
  if (!offscreen) return false;
  offscreen->beginDraw();
  offscreen->setDrawMode(context.getDrawMode());
  CGraphicsTransform grid;
  // Device pixel x0 becomes column 0 while the letters keep their position between pixels, so
  // their edges are smoothed as in a direct drawing.
  grid.translate(t.dx - x0 / scale, t.dy - y0 / scale);
  offscreen->pushTransform(grid);
  paint.draw(offscreen);
  offscreen->popTransform();
  offscreen->endDraw();
  int x = 0, y = 0;
  deviceCorner(context, rect, x, y);
  out.bitmap = offscreen->getBitmap();
  // Negative where the halo reaches left of or above the rectangle's corner pixel. The width and
  // the ink are left for the caller to fill in.
  out.left = x0 - x;
  out.top = y0 - y;
  return true;
}

}  // namespace

double drawHaloText(CDrawContext* context, const CRect& rect, const char* text,
                    const CFontDesc* font, const CColor& colour, int mode, int style, bool plain) {
  // Text with a character outside printable ASCII is not drawn at all and counts as width 0.
  if (!context || !text || !*text || !isCaptionText(text)) return 0;
  // Set before the bitmap is made, since makeHaloBitmap takes the mode over from this context. It
  // stays set after the return.
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  std::string key;
  if (!plain && font) {
    key = haloKey(*context, rect, text, *font, colour, mode, style);
    auto& bitmaps = haloBitmaps();
    if (auto it = bitmaps.find(key); !key.empty() && it != bitmaps.end()) {
      drawHaloBitmap(context, it->second, rect);
      // The ink is stored relative to the corner and moved to the present rectangle, so a copied
      // text is reported where it now lies.
      CRect ink = it->second.ink;
      ink.offset(rect.left, rect.top);
      context->reportText(text, ink);
      return it->second.width;
    }
  }
  // Letters that hang below the line make the bounds deeper, and centring those would lift the
  // whole word. The box is therefore lowered by 0.08 of the font size, 2 units at size 25.
  bool descender = false;
  for (const char* p = text; *p; ++p)
    if (*p == 'g' || *p == 'j' || *p == 'p' || *p == 'q' || *p == 'y') descender = true;
  SharedPointer<CGraphicsPath> path;
  if (!plain && font) path = owned(context->createTextPath(font, text));
  // Reached for plain text, without a font, or when no outline could be made. The context draws
  // the string itself, and 0 tells the caller that no width was measured.
  if (!path) {
    context->setFontColor(colour);
    if (font) context->setFont(font);
    context->drawString(text, rect, static_cast<CHoriTxtAlign>(std::clamp(mode, 0, 2)), true);
    return 0;
  }
  CRect b = path->getBoundingBox();
  double result = b.getWidth() + 2;
  double h = b.getHeight();
  double fontSize = font->getSize();
  CRect box;
  box.left = rect.left + 1;
  box.right = box.left + result;
  box.top = rect.top + (rect.getHeight() - h) / 2.;
  box.bottom = box.top + h;
  // Centring starts from the one-unit margin: an outline 38 wide in a rectangle from 0 to 100
  // gives a box 40 wide, moved by 30 to 31 up to 71.
  if (mode == 1) box.offset((rect.getWidth() - box.getWidth()) / 2., 0);
  if (descender) box.offset(0, 0.08 * fontSize);

  CColor halo(0, 0, 0, 18);
  // Style 0 chooses by lightness, the mean of the strongest and the weakest channel. A colour of
  // 86, 81, 74 gives 43 + 37 = 80 and gets the light halo; 189, 255, 65 gives 127 + 32 = 159 and
  // keeps the dark one. The alphas are small because four strokes add up.
  if (style == 2 || (style == 0 && (std::max({colour.red, colour.green, colour.blue}) / 2 +
                                    std::min({colour.red, colour.green, colour.blue}) / 2) < 127))
    halo = CColor(255, 255, 255, 7);

  // Cutting the edges to whole units puts the centre of the text on a whole or half unit, so small
  // changes of the rectangle do not shift the letters by odd fractions.
  CRect centring(static_cast<int>(box.left - h / 6.), static_cast<int>(box.top - h / 10.),
                 static_cast<int>(box.right + h / 6.), static_cast<int>(box.bottom + h / 10.));
  HaloPaint paint{path, {}, {}, halo, colour, h, style};
  centerPathInRect(paint.text, path, centring);
  // The halo sits slightly down and to the right, by 1 unit at font size 25.
  double m = fontSize / 25.;
  CRect shadow(centring);
  shadow.offset(m, m);
  centerPathInRect(paint.shadow, path, shadow);

  const CRect ink = paint.text.transform(b);
  HaloBitmap made;
  if (!key.empty() && makeHaloBitmap(*context, rect, paint, made)) {
    made.width = result;
    made.ink = ink;
    made.ink.offset(-rect.left, -rect.top);
    auto& bitmaps = haloBitmaps();
    // A full map is emptied as a whole, and texts still in use are painted anew at their next
    // drawing. This must come before the new entry, which is drawn through a reference into the
    // map.
    if (bitmaps.size() >= kHaloBitmaps) bitmaps.clear();
    drawHaloBitmap(context, bitmaps.emplace(key, made).first->second, rect);
    context->reportText(text, ink);
    return result;
  }
  // The way without a bitmap: no key, or no offscreen context to be had. It paints with the same
  // HaloPaint at the same place.
  paint.draw(context);
  context->reportText(text, ink);
  return result;
}

dspTriggerColors::dspTriggerColors() {
  static constexpr uint32_t kTable[15] = {0xFFFFFFFF, 0xE89809FF, 0xFFC35AFF, 0xBDFF41FF,
                                          0xD3FFB8FF, 0x56514AFF, 0x00000000, 0x4932007B,
                                          0x99999997, 0xFFFFFF97, 0x130800FF, 0x130800FF,
                                          0x1C6691FF, 0x7DC0E6FF, 0xFFFFFFFF};
  // The position in the table is the index in colors, so an entry put in between moves those after
  // it. The loop's count must match the table's size.
  for (int i = 0; i < 15; ++i) colors[i] = VLDrawTools::makeColor(kTable[i]);
}
