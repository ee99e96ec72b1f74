/*
 * Keeps a path as one flat array of cairo path elements, so that it can be handed to a cairo
 * context as it stands. Arcs, ellipses, rectangles, text outlines and copies of other paths are
 * built from the move, line, curve and close methods, which append to the array and keep the
 * current point in step with it. Text outlines, bounds and hit tests go through one scratch cairo
 * context per thread, so each of them clears the context's current path before building its own.
 * The transform helpers map rectangles and invert matrices.
 */
#include <algorithm>
#include <cmath>

#include "platform/gui/cgraphics.h"

namespace VSTGUI {

namespace {
// A one-pixel context for measuring paths and text without a target.
cairo_t* scratch() {
  // Made on a thread's first call and released when that thread ends; threads do not share a
  // context, so no lock is needed.
  thread_local struct Scratch {
    // Unbounded: on a small image surface cairo drops the glyphs of a text path that lie
    // beyond its extents (a long text lost every glyph past about 100 units).
    cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(s);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(s);
    }
  } sc;
  // A call that failed (a text that is not UTF-8, a transform scaled to nothing) leaves cairo in
  // an error state that would fail every later one: start again with a fresh context.
  if (cairo_status(sc.cr) != CAIRO_STATUS_SUCCESS) {
    // This frees the context that earlier calls returned, so fetch it anew for each use instead of
    // keeping the pointer. Font, fill rule and path are lost with it.
    cairo_destroy(sc.cr);
    sc.cr = cairo_create(sc.s);
  }
  return sc.cr;
}

void appendPoint(std::vector<cairo_path_data_t>& d, double x, double y) {
  cairo_path_data_t p;
  p.point.x = x;
  p.point.y = y;
  d.push_back(p);
}

// The length counts the header itself plus its points: 2 for a move or line, 4 for a curve, 1 for
// a close.
void appendHeader(std::vector<cairo_path_data_t>& d, cairo_path_data_type_t type, int length) {
  cairo_path_data_t h;
  h.header.type = type;
  h.header.length = length;
  d.push_back(h);
}
}  // namespace

cairo_t* graphicsScratchContext() { return scratch(); }

// The result is the upright box around the four moved corners, since a rotation can carry any
// corner to an edge. A quarter turn sending (x, y) to (-y, x) makes left 0, top 0, right 10,
// bottom 20 into -20, 0, 0, 10.
CRect& CGraphicsTransform::transform(CRect& r) const {
  CPoint a(r.left, r.top), b(r.right, r.top), c(r.left, r.bottom), d(r.right, r.bottom);
  transform(a);
  transform(b);
  transform(c);
  transform(d);
  r.left = std::min({a.x, b.x, c.x, d.x});
  r.right = std::max({a.x, b.x, c.x, d.x});
  r.top = std::min({a.y, b.y, c.y, d.y});
  r.bottom = std::max({a.y, b.y, c.y, d.y});
  return r;
}

CGraphicsTransform CGraphicsTransform::inverse() const {
  double det = m11 * m22 - m12 * m21;
  if (det == 0) return {};
  double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
  // The new offset is the old one passed through the inverted matrix and negated. For a scale of 2
  // with dx 10, i11 is 0.5 and the new dx is -5: 10 maps to 30, and 30 * 0.5 - 5 is 10 again.
  return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
}

CGradient* CGradient::create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2) {
  ColorStopMap stops;
  stops.emplace(color1Start, color1);
  stops.emplace(color2Start, color2);
  return new CGradient(stops);
}

CGraphicsPath::CGraphicsPath() = default;
CGraphicsPath::~CGraphicsPath() = default;

void CGraphicsPath::moveTo(double x, double y) {
  appendHeader(data_, CAIRO_PATH_MOVE_TO, 2);
  appendPoint(data_, x, y);
  current_ = subpathStart_ = CPoint(x, y);
  hasCurrent_ = true;
  changed();
}

void CGraphicsPath::lineTo(double x, double y) {
  // With no open subpath the target becomes a starting point and no line is drawn. This also holds
  // right after close().
  if (!hasCurrent_) return moveTo(x, y);
  appendHeader(data_, CAIRO_PATH_LINE_TO, 2);
  appendPoint(data_, x, y);
  current_ = CPoint(x, y);
  changed();
}

void CGraphicsPath::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!hasCurrent_) moveTo(x1, y1);
  appendHeader(data_, CAIRO_PATH_CURVE_TO, 4);
  appendPoint(data_, x1, y1);
  appendPoint(data_, x2, y2);
  appendPoint(data_, x3, y3);
  current_ = CPoint(x3, y3);
  changed();
}

void CGraphicsPath::close() {
  if (!hasCurrent_) return;
  appendHeader(data_, CAIRO_PATH_CLOSE_PATH, 1);
  current_ = subpathStart_;
  // The next segment has to start a subpath of its own, and a second close in a row adds nothing.
  hasCurrent_ = false;
  changed();
}

void CGraphicsPath::beginSubpath(const CPoint& start) { moveTo(start.x, start.y); }
void CGraphicsPath::addLine(const CPoint& to) { lineTo(to.x, to.y); }
void CGraphicsPath::addBezierCurve(const CPoint& c1, const CPoint& c2, const CPoint& end) {
  curveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}
void CGraphicsPath::closeSubpath() { close(); }

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise) {
  double sweep = endAngle - startAngle;
  // Whole turns are added until the sign fits the direction: 270 to 0 clockwise gives -270, then
  // 90. A sweep that already has the right sign is kept, even beyond 360.
  if (clockwise) {
    while (sweep < 0) sweep += 360.;
  } else {
    while (sweep > 0) sweep -= 360.;
  }
  double cx = (rect.left + rect.right) / 2., cy = (rect.top + rect.bottom) / 2.;
  double rx = rect.getWidth() / 2., ry = rect.getHeight() / 2.;
  double a0 = startAngle * M_PI / 180.;
  double total = sweep * M_PI / 180.;
  CPoint start(cx + rx * std::cos(a0), cy + ry * std::sin(a0));
  // An open subpath is joined to the arc by a straight line; addRoundRect gets its sides this way.
  if (hasCurrent_)
    lineTo(start.x, start.y);
  else
    moveTo(start.x, start.y);
  // One curve covers at most a quarter turn: 100 degrees takes two of 50. The small subtraction
  // keeps rounding from turning the 4 of a full circle into 5, and the minimum of 1 avoids
  // dividing by zero for an empty sweep.
  int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(total) / (M_PI / 2.) - 1e-9)));
  double step = total / segments;
  // Distance of the control points along the tangents, for a unit circle: about 0.5523 for a
  // quarter turn. It takes the sign of step, so both directions share the formula below.
  double k = 4. / 3. * std::tan(step / 4.);
  for (int i = 0; i < segments; ++i) {
    double s = a0 + step * i, e = s + step;
    double cs = std::cos(s), ss = std::sin(s), ce = std::cos(e), se = std::sin(e);
    curveTo(cx + rx * (cs - k * ss), cy + ry * (ss + k * cs), cx + rx * (ce + k * se),
            cy + ry * (se - k * ce), cx + rx * ce, cy + ry * se);
  }
}

void CGraphicsPath::addEllipse(const CRect& rect) {
  CRect r(rect);
  r.normalize();
  // Makes addArc begin with a move; otherwise a line would run from the previous shape to this
  // one.
  hasCurrent_ = false;
  addArc(r, 0, 360, true);
  close();
}

void CGraphicsPath::addRect(const CRect& rect) {
  CRect r(rect);
  r.normalize();
  moveTo(r.left, r.top);
  lineTo(r.right, r.top);
  lineTo(r.right, r.bottom);
  lineTo(r.left, r.bottom);
  close();
}

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius) {
  CRect r(rect);
  r.normalize();
  // At most half of the shorter side, so that corners cannot overlap: 100 by 20 with radius 30
  // gets 10, and the short ends become half circles.
  radius = std::min({radius, r.getWidth() / 2., r.getHeight() / 2.});
  if (radius <= 0) return addRect(r);
  hasCurrent_ = false;
  // Corners run from top right through bottom right and bottom left to top left. Each later arc
  // draws the side leading to it, and close() draws the top edge.
  addArc(CRect(r.right - 2 * radius, r.top, r.right, r.top + 2 * radius), 270, 360, true);
  addArc(CRect(r.right - 2 * radius, r.bottom - 2 * radius, r.right, r.bottom), 0, 90, true);
  addArc(CRect(r.left, r.bottom - 2 * radius, r.left + 2 * radius, r.bottom), 90, 180, true);
  addArc(CRect(r.left, r.top, r.left + 2 * radius, r.top + 2 * radius), 180, 270, true);
  close();
}

void CGraphicsPath::addPath(const CGraphicsPath& path, const CGraphicsTransform* t) {
  const auto& src = path.data_;
  for (size_t i = 0; i < src.size(); i += static_cast<size_t>(src[i].header.length)) {
    const cairo_path_data_t& h = src[i];
    // Mapping the control points is enough, because an affine transform of a Bezier curve is the
    // curve of its transformed points.
    auto pt = [&](int k) {
      CPoint p(src[i + k].point.x, src[i + k].point.y);
      if (t) t->transform(p);
      return p;
    };
    switch (h.header.type) {
      case CAIRO_PATH_MOVE_TO: {
        CPoint p = pt(1);
        moveTo(p.x, p.y);
        break;
      }
      case CAIRO_PATH_LINE_TO: {
        CPoint p = pt(1);
        lineTo(p.x, p.y);
        break;
      }
      case CAIRO_PATH_CURVE_TO: {
        CPoint a = pt(1), b = pt(2), c = pt(3);
        curveTo(a.x, a.y, b.x, b.y, c.x, c.y);
        break;
      }
      case CAIRO_PATH_CLOSE_PATH: close(); break;
    }
    // A length of zero would leave i in place and loop forever.
    if (h.header.length <= 0) break;
  }
}

void CGraphicsPath::addString(UTF8StringPtr text, const CFontDesc* font, const CPoint& position) {
  if (!text || !*text || !font) return;
  cairo_t* cr = scratch();
  cairo_new_path(cr);
  cairo_set_font_face(cr, font->getFontFace());
  cairo_set_font_size(cr, font->getSize());
  // Without hinting, outlines and advances are not fitted to the pixel grid and keep their
  // proportions at any size. The options are made once and shared by all later calls.
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    return o;
  }();
  cairo_set_font_options(cr, options);
  cairo_move_to(cr, position.x, position.y);
  cairo_text_path(cr, text);
  cairo_path_t* p = cairo_copy_path(cr);
  cairo_new_path(cr);
  if (!p) return;
  // Text that cairo rejects yields a path with an error status: nothing is added, and the next
  // scratch() call replaces the failed context.
  if (p->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
      const cairo_path_data_t* d = &p->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: moveTo(d[1].point.x, d[1].point.y); break;
        case CAIRO_PATH_LINE_TO: lineTo(d[1].point.x, d[1].point.y); break;
        case CAIRO_PATH_CURVE_TO:
          curveTo(d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x,
                  d[3].point.y);
          break;
        case CAIRO_PATH_CLOSE_PATH: close(); break;
      }
      if (d->header.length <= 0) break;
    }
  }
  cairo_path_destroy(p);
}

CPoint CGraphicsPath::getCurrentPosition() const { return current_; }

void CGraphicsPath::appendTo(cairo_t* cr) const {
  if (data_.empty()) return;
  cairo_path_t p;
  p.status = CAIRO_STATUS_SUCCESS;
  // The array is lent, not copied; cairo only reads it, and the cast is there because the struct
  // has no const pointer. The points pass through the context's current matrix.
  p.data = const_cast<cairo_path_data_t*>(data_.data());
  p.num_data = static_cast<int>(data_.size());
  cairo_append_path(cr, &p);
}

CRect CGraphicsPath::getBoundingBox() const {
  if (boundsValid_) return bounds_;
  bounds_ = CRect();
  if (!data_.empty()) {
    cairo_t* cr = scratch();
    cairo_new_path(cr);
    appendTo(cr);
    double x1, y1, x2, y2;
    // Covers the path itself, without any line width.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    bounds_ = CRect(x1, y1, x2, y2);
  }
  boundsValid_ = true;
  return bounds_;
}

bool CGraphicsPath::hitTest(const CPoint& p, bool evenOddFilled,
                            const CGraphicsTransform* t) const {
  if (data_.empty()) return false;
  cairo_t* cr = scratch();
  cairo_save(cr);
  if (t) {
    cairo_matrix_t m;
    // cairo takes the matrix column by column, hence m21 before m12.
    cairo_matrix_init(&m, t->m11, t->m21, t->m12, t->m22, t->dx, t->dy);
    cairo_transform(cr, &m);
  }
  cairo_new_path(cr);
  appendTo(cr);
  // cairo's path is not part of the saved state, so it stays transformed while the matrix goes
  // back. The point p is therefore tested in the coordinates that the transform leads to.
  cairo_restore(cr);
  // Set after the restore, which would otherwise undo it. Inside two nested rectangles drawn in
  // the same direction, the winding rule counts 2 and hits, while even-odd misses.
  cairo_set_fill_rule(cr, evenOddFilled ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  bool inside = cairo_in_fill(cr, p.x, p.y);
  cairo_new_path(cr);
  return inside;
}

}  // namespace VSTGUI
