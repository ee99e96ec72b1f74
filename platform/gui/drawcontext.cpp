/*
 * Implements a 2D drawing context on top of cairo, with bitmaps as pixel storage and an offscreen
 * context that renders into a bitmap of its own. Colours, font, line style, transform and clip
 * live in state_, and the drawing methods push what they need from it into the cairo context just
 * before painting. Coordinates pass through the current transform and then the scale factor to
 * reach surface pixels, while the clip is kept in surface units before scaling. A cairo context
 * that has hit an error ignores further drawing, so painting ends with recover(), which builds a
 * new one from state_. Saved states and pushed transforms share one stack, so their calls have to
 * nest.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/gui/cgraphics.h"

namespace VSTGUI {

cairo_t* graphicsScratchContext();

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {1, 1});

// Cairo stores colour channels already multiplied by alpha, and this divides it out again with
// rounding. For 0x80400000 alpha is 128 and red is 64, so red becomes (64 * 255 + 64) / 128 = 128.
// Zero alpha holds no colour to recover and would divide by zero, so it yields transparent white.
CColor unpremultiply(uint32_t argb) {
  uint8 a = static_cast<uint8>(argb >> 24);
  if (a == 0) return CColor(255, 255, 255, 0);
  auto ch = [a](uint32_t v) {
    // The cap matters when a channel is larger than its alpha, which would otherwise wrap around
    // in the cast to 8 bits.
    return static_cast<uint8>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
  };
  return CColor(ch((argb >> 16) & 0xFF), ch((argb >> 8) & 0xFF), ch(argb & 0xFF), a);
}

//------------------------------------------------------------------------------------------------
CBitmap::CBitmap(CCoord width, CCoord height, double scaleFactor)
    : width_(width), height_(height), scale_(scaleFactor) {
  // Rounding up keeps a partly covered last pixel: a width of 10.5 at scale 1.5 is 15.75 and gets
  // 16 pixels.
  int w = static_cast<int>(std::ceil(width * scaleFactor));
  int h = static_cast<int>(std::ceil(height * scaleFactor));
  if (w > 0 && h > 0 && w <= 32768 && h <= 32768) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports a failed creation through an error surface, not a null pointer. Turning it
    // into null here lets the other methods test surface_ alone.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface_);
      surface_ = nullptr;
    }
  }
}

// Takes over the caller's reference without adding one; the destructor releases it. The logical
// size is the pixel size divided by the scale, so 200 pixels at scale 2 give a width of 100.
CBitmap::CBitmap(cairo_surface_t* surface, double scaleFactor)
    : surface_(surface), scale_(scaleFactor) {
  if (surface_ && cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
    width_ = cairo_image_surface_get_width(surface_) / scale_;
    height_ = cairo_image_surface_get_height(surface_) / scale_;
  }
}

CBitmap::~CBitmap() {
  if (surface_) cairo_surface_destroy(surface_);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
  if (context) context->drawBitmap(this, rect, offset, alpha);
}

// Coordinates are surface pixels, not logical units. A missing surface and a position outside it
// give the same transparent white as a fully transparent pixel, so callers cannot tell these cases
// apart.
CColor CBitmap::getPixel(int x, int y) const {
  if (!surface_) return CColor(255, 255, 255, 0);
  // Pending cairo drawing has to reach the memory before the pixels are read directly.
  cairo_surface_flush(surface_);
  int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
  if (x < 0 || y < 0 || x >= w || y >= h) return CColor(255, 255, 255, 0);
  // Rows are stepped by the stride, since cairo may pad a row beyond its visible pixels.
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  return unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
}

bool CBitmap::writePNG(const std::string& path) const {
  if (!surface_) return false;
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

//------------------------------------------------------------------------------------------------
CDrawContext::CDrawContext(cairo_surface_t* surface, double scaleFactor)
    : surface_(surface), cr_(nullptr), scaleFactor_(scaleFactor > 0 ? scaleFactor : 1.) {
  // The context holds its own reference, matched in the destructor, so the surface outlives a
  // caller that lets go of its own.
  cairo_surface_reference(surface_);
  cr_ = cairo_create(surface_);
  double w = 0, h = 0;
  if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
    w = cairo_image_surface_get_width(surface_) / scaleFactor_;
    h = cairo_image_surface_get_height(surface_) / scaleFactor_;
  }
  // Logical size of the surface. It is the initial clip and the outer bound for each later clip
  // rectangle.
  surfaceRect_ = CRect(0, 0, w, h);
  state_.clip = surfaceRect_;
  state_.font = kSystemFont.get();
  applyTransform();
}

CDrawContext::~CDrawContext() {
  if (fontOptions_) cairo_font_options_destroy(fontOptions_);
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void CDrawContext::endDraw() { cairo_surface_flush(surface_); }

// Loads transform and scale factor as one cairo matrix. The translation is scaled too, since it is
// given in logical units: dx = 10 at scale 2 moves by 20 pixels. A matrix that is not finite or
// cannot be inverted never reaches cr_; an empty clip suppresses drawing until a usable transform
// arrives.
void CDrawContext::applyTransform() {
  cairo_matrix_t m;
  const auto& t = state_.transform;
  cairo_matrix_init(&m, t.m11 * scaleFactor_, t.m21 * scaleFactor_, t.m12 * scaleFactor_,
                    t.m22 * scaleFactor_, t.dx * scaleFactor_, t.dy * scaleFactor_);
  // The inversion overwrites its argument, so the test runs on a copy and m stays intact for
  // cairo_set_matrix().
  cairo_matrix_t inverse = m;
  const bool usable = std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) &&
                      std::isfinite(m.yy) && std::isfinite(m.x0) && std::isfinite(m.y0) &&
                      cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (!usable) {
    // A transform scaled to nothing draws nothing; cairo would refuse it and stop drawing.
    if (!degenerate_) {
      degenerate_ = true;
      cairo_identity_matrix(cr_);
      cairo_new_path(cr_);
      cairo_rectangle(cr_, 0, 0, 0, 0);
      cairo_clip(cr_);
    }
    return;
  }
  if (degenerate_) {
    // The real clip was replaced by the empty one, so it has to be rebuilt from state_.clip.
    // applyClip() clears degenerate_ before calling back, which ends the recursion.
    applyClip();  // lifts the empty clip, then comes back here
    return;
  }
  cairo_set_matrix(cr_, &m);
}

// Cairo errors are sticky: once cr_ has failed, later calls on it do nothing. A new context on the
// same surface restores drawing, but only if the surface itself is healthy. Call this outside a
// cairo_save/cairo_restore pair, because the new context has no saved states and an unmatched
// restore would put it into error again.
void CDrawContext::recover() {
  if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    return;
  cairo_destroy(cr_);
  cr_ = cairo_create(surface_);
  // A new cairo context starts unclipped and untransformed; this reinstates both. Font, colour and
  // line settings are loaded again by the methods that use them.
  applyClip();
}

void CDrawContext::applyClip() {
  // Cairo can only shrink a clip by intersection, so the old one is dropped first; otherwise a
  // larger clip could not take effect.
  cairo_reset_clip(cr_);
  // The stored clip has already been transformed. With the identity matrix in place only the scale
  // factor is applied, and the transform does not count twice.
  cairo_identity_matrix(cr_);
  cairo_new_path(cr_);
  const CRect& c = state_.clip;
  cairo_rectangle(cr_, c.left * scaleFactor_, c.top * scaleFactor_, c.getWidth() * scaleFactor_,
                  c.getHeight() * scaleFactor_);
  cairo_clip(cr_);
  // Must come before applyTransform(). If the transform is still unusable, the cleared flag makes
  // that call install the empty clip again over the one just set.
  degenerate_ = false;
  applyTransform();
}

void CDrawContext::saveGlobalState() { stack_.push_back(state_); }

void CDrawContext::restoreGlobalState() {
  if (stack_.empty()) return;
  // Compared before state_ is overwritten, so that the cairo clip is rebuilt only when it differs.
  bool clipChanged = stack_.back().clip != state_.clip;
  state_ = stack_.back();
  stack_.pop_back();
  // Runs after state_ has been replaced, so a rebuilt cairo context gets the restored clip and
  // transform.
  recover();
  if (clipChanged) applyClip();
  applyTransform();
}

// A size of zero or less, or a negative style, means keep the font's own value. An override that
// differs goes into a private copy, so a shared font such as kSystemFont is not changed for its
// other users.
void CDrawContext::setFont(const CFontDesc* font, CCoord size, int32 style) {
  if (!font) return;
  if ((size > 0 && size != font->getSize()) || (style >= 0 && style != font->getStyle())) {
    auto* copy = new CFontDesc(*font);
    if (size > 0) copy->setSize(size);
    if (style >= 0) copy->setStyle(style);
    state_.font = owned(copy);
  } else {
    state_.font = const_cast<CFontDesc*>(font);
  }
}

// Replaces the current clip instead of intersecting with it. The rectangle is converted with the
// transform in force now, so later transform changes do not move it, and it is cut to the surface.
void CDrawContext::setClipRect(const CRect& clip) {
  CRect r(clip);
  state_.transform.transform(r);
  r.bound(surfaceRect_);
  state_.clip = r;
  applyClip();
}

// Maps the stored clip back through the inverse transform, giving it in the coordinates that
// drawing calls currently use.
CRect& CDrawContext::getClipRect(CRect& clip) const {
  clip = state_.clip;
  state_.transform.inverse().transform(clip);
  return clip;
}

void CDrawContext::resetClipRect() {
  state_.clip = surfaceRect_;
  applyClip();
}

// Saves the whole state, although popTransform() takes only the transform back from it.
void CDrawContext::pushTransform(const CGraphicsTransform& t) {
  saveGlobalState();
  state_.transform = state_.transform * t;
  applyTransform();
}

// Colours, font, line settings and clip changed since the push stay as they are. Use
// restoreGlobalState() instead where those should return as well.
void CDrawContext::popTransform() {
  if (stack_.empty()) return;
  CGraphicsTransform t = stack_.back().transform;
  stack_.pop_back();
  state_.transform = t;
  applyTransform();
}

// Global alpha multiplies the colour's own: alpha 128 with a global alpha of 0.5 gives about 0.25.
void CDrawContext::setSourceColor(const CColor& c) {
  cairo_set_source_rgba(cr_, c.red / 255., c.green / 255., c.blue / 255.,
                        c.alpha / 255. * state_.globalAlpha);
}

void CDrawContext::applyLineStyle() {
  cairo_set_line_width(cr_, state_.lineWidth);
  const CLineStyle& s = state_.lineStyle;
  cairo_set_line_cap(cr_, s.getLineCap() == CLineStyle::kLineCapRound    ? CAIRO_LINE_CAP_ROUND
                          : s.getLineCap() == CLineStyle::kLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                                         : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, s.getLineJoin() == CLineStyle::kLineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                           : s.getLineJoin() == CLineStyle::kLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                                           : CAIRO_LINE_JOIN_MITER);
  const auto& dashes = s.getDashLengths();
  if (dashes.empty()) {
    cairo_set_dash(cr_, nullptr, 0, 0);
  } else {
    std::vector<double> d;
    // A line width of zero or less counts as 1 here, so the dash lengths do not collapse to
    // nothing.
    double lw = state_.lineWidth > 0 ? state_.lineWidth : 1.;
    for (CCoord v : dashes) d.push_back(v * lw);
    cairo_set_dash(cr_, d.data(), static_cast<int>(d.size()), s.getDashPhase() * lw);
  }
}

void CDrawContext::applyAntialias() {
  cairo_set_antialias(
      cr_, state_.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Moves edges to whole device pixels and returns them in user coordinates, so the path can still
// be drawn under the current matrix. Rotated, skewed or collapsed transforms, and modes without
// integral drawing, get the rectangle back unchanged.
CRect CDrawContext::pixelAlign(const CRect& r, bool stroke) const {
  const auto& t = state_.transform;
  if (!state_.drawMode.integralMode() || t.m12 != 0 || t.m21 != 0 || t.m11 == 0 || t.m22 == 0)
    return r;
  double sx = t.m11 * scaleFactor_, sy = t.m22 * scaleFactor_;
  double half = 0;
  if (stroke) {
    long lw = std::lround(state_.lineWidth * std::fabs(sx));
    // A stroke straddles its path, so an odd pixel width needs a path through pixel centres. With
    // a 1 pixel line and no transform, edges 0 and 10 become 0.5 and 9.5, and the stroke fills
    // pixels 0 and 9 completely.
    if (lw % 2 == 1) half = 0.5;
  }
  auto alignX = [&](double v, double h) {
    // Goes forward to device pixels, rounds, then undoes scale and translation. With m11 = 1, dx =
    // 0.3 and scale 2, v = 1 maps to 2.6, rounds to 3 and returns 1.2, which lands exactly on
    // pixel 3.
    return (std::round((v * t.m11 + t.dx) * scaleFactor_) + h) / sx - t.dx / t.m11;
  };
  auto alignY = [&](double v, double h) {
    return (std::round((v * t.m22 + t.dy) * scaleFactor_) + h) / sy - t.dy / t.m22;
  };
  return CRect(alignX(r.left, half), alignY(r.top, half), alignX(r.right, -half),
               alignY(r.bottom, -half));
}

// Shared last step for shapes whose path is already in cr_. The path is used up, and the fill
// comes first so that the outline lies on top.
void CDrawContext::fillStrokeCurrentPath(CDrawStyle style) {
  applyAntialias();
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    setSourceColor(state_.fillColor);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // cairo_fill() would discard the path that the stroke below still needs.
    if (style == kDrawFilledAndStroked)
      cairo_fill_preserve(cr_);
    else
      cairo_fill(cr_);
  }
  if (style == kDrawStroked || style == kDrawFilledAndStroked) {
    applyLineStyle();
    setSourceColor(state_.frameColor);
    cairo_stroke(cr_);
  }
  cairo_new_path(cr_);
  recover();
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) {
  CPoint a(start), b(end);
  if (state_.drawMode.integralMode()) {
    CRect r = pixelAlign(CRect(a.x, a.y, b.x, b.y), false);
    a = CPoint(r.left, r.top);
    b = CPoint(r.right, r.bottom);
    long lw = std::lround(state_.lineWidth * scaleFactor_);
    // Horizontal and vertical lines of odd width move by half a pixel: at scale 1 a 1 wide line at
    // y = 10 is drawn at 10.5 and fills pixel row 10. At scale 2 the same line is 2 pixels wide
    // and stays put.
    if (lw % 2 == 1) {
      double o = 0.5 / scaleFactor_;
      if (a.x == b.x) a.x += o, b.x += o;
      if (a.y == b.y) a.y += o, b.y += o;
    }
  }
  cairo_new_path(cr_);
  cairo_move_to(cr_, a.x, a.y);
  cairo_line_to(cr_, b.x, b.y);
  fillStrokeCurrentPath(kDrawStroked);
}

void CDrawContext::drawLines(const LineList& lines) {
  for (const auto& l : lines) drawLine(l.first, l.second);
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style) {
  if (points.size() < 2) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  // Filled styles are always closed. A stroked outline is closed only if it ends where it began,
  // which joins that corner properly instead of leaving two line caps.
  if (style != kDrawStroked || points.front() == points.back()) cairo_close_path(cr_);
  fillStrokeCurrentPath(style);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
  CRect r(rect);
  r.normalize();
  // Fill and outline need different alignment: the fill reaches the outer pixel edges, while an
  // odd outline is inset by half a pixel. A single shared path could not satisfy both.
  if (style == kDrawFilledAndStroked) {
    drawRect(r, kDrawFilled);
    drawRect(r, kDrawStroked);
    return;
  }
  r = pixelAlign(r, style == kDrawStroked);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.left, r.top, r.getWidth(), r.getHeight());
  fillStrokeCurrentPath(style);
}

// The filled styles start at the centre and close the path, giving a pie slice; a plain stroke
// draws the curve alone.
void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style) {
  CGraphicsPath p;
  if (style != kDrawStroked) p.beginSubpath(rect.getCenter());
  p.addArc(rect, startAngle, endAngle, true);
  if (style != kDrawStroked) p.closeSubpath();
  cairo_new_path(cr_);
  p.appendTo(cr_);
  fillStrokeCurrentPath(style);
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
  CRect r(rect);
  r.normalize();
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, r.left + r.getWidth() / 2., r.top + r.getHeight() / 2.);
  // Scaling by zero would give a matrix that cannot be inverted and put cr_ into error, so an
  // empty ellipse leaves the path empty.
  if (r.getWidth() > 0 && r.getHeight() > 0) {
    cairo_scale(cr_, r.getWidth() / 2., r.getHeight() / 2.);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  }
  // The path survives the restore because cairo does not save it with the state. Restoring before
  // the stroke keeps the pen from being stretched with the circle.
  cairo_restore(cr_);
  fillStrokeCurrentPath(style);
}

void CDrawContext::drawPoint(const CPoint& p, const CColor& color) {
  saveGlobalState();
  setFillColor(color);
  // A point is a filled square of one user unit, so it grows with the transform and the scale
  // factor.
  drawRect(CRect(p.x, p.y, p.x + 1, p.y + 1), kDrawFilled);
  restoreGlobalState();
}

void CDrawContext::clearRect(const CRect& rect) {
  cairo_save(cr_);
  // Sets the covered pixels to transparent instead of painting over them. The current clip still
  // limits the area, and the restore brings the normal operator back.
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_fill(cr_);
  cairo_restore(cr_);
  recover();
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset,
                              float alpha) {
  if (!bitmap || !bitmap->getSurface() || alpha <= 0) return;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, dest.left, dest.top, dest.getWidth(), dest.getHeight());
  cairo_clip(cr_);
  // Places the bitmap so that the point offset appears at the top left of dest. With dest.left =
  // 100 and offset.x = 20 the bitmap starts at 80, and the clip hides its first 20 units.
  cairo_translate(cr_, dest.left - offset.x, dest.top - offset.y);
  double s = bitmap->getScaleFactor();
  // Pixels shrink to logical size, so a scale 2 bitmap covers half its pixel width in user units.
  // Coming after the translation, this leaves offset in logical units. The bitmap is not stretched
  // to fill dest.
  if (s != 1.) cairo_scale(cr_, 1. / s, 1. / s);
  cairo_set_source_surface(cr_, bitmap->getSurface(), 0, 0);
  cairo_paint_with_alpha(cr_, alpha * state_.globalAlpha);
  cairo_restore(cr_);
  recover();
}

//------------------------------------------------------------------------------------------------
void CDrawContext::applyFont() {
  const CFontDesc* f = state_.font;
  cairo_set_font_face(cr_, f->getFontFace());
  cairo_set_font_size(cr_, f->getSize() > 0 ? f->getSize() : 12.);
  // Unhinted metrics: widths scale linearly with size and zoom, and measuring matches drawing.
  if (!fontOptions_) {
    fontOptions_ = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fontOptions_, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fontOptions_, CAIRO_HINT_STYLE_NONE);
  }
  // Set again on each call, since drawString() may have switched the shared options to no
  // antialiasing.
  cairo_font_options_set_antialias(fontOptions_, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr_, fontOptions_);
}

// Gate for text measuring and drawing: null or empty text, or a missing font, returns false and
// the caller stops. On success the font is loaded into cr_, which may have been rebuilt since the
// last text call.
bool CDrawContext::prepareText(UTF8StringPtr string) {
  if (!string || !*string || !state_.font) return false;
  applyFont();
  return true;
}

CCoord CDrawContext::getStringWidth(UTF8StringPtr string) {
  if (!prepareText(string)) return 0;
  cairo_text_extents_t e{};
  cairo_text_extents(cr_, string, &e);
  recover();  // a text that is not UTF-8 is refused by cairo
  // This is the advance, not the width of the ink, so trailing spaces count.
  return e.x_advance;
}

// Gives the x position of each character's start plus the total advance at the end, so n
// characters yield n + 1 entries. Two characters with advances 8 and 7 give 0, 8, 15. Empty or
// refused text gives a single 0.
std::vector<CCoord> CDrawContext::getCharacterOffsets(UTF8StringPtr string) {
  std::vector<CCoord> offsets{0};
  if (!prepareText(string)) return offsets;
  // Borrowed from cr_, so it is not released here and must not be used after recover(), which may
  // destroy that context.
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
  const size_t bytes = std::strlen(string);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  // Cairo takes the length as an int; the size check runs first so that the cast cannot overflow.
  if (bytes > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      cairo_scaled_font_text_to_glyphs(font, 0, 0, string, static_cast<int>(bytes), &glyphs,
                                       &glyphCount, &clusters, &clusterCount,
                                       &flags) != CAIRO_STATUS_SUCCESS) {
    recover();  // a text that is not UTF-8
    return offsets;
  }
  cairo_text_extents_t extents{};
  cairo_scaled_font_glyph_extents(font, glyphs, glyphCount, &extents);
  offsets.clear();
  offsets.reserve(bytes + 1);
  const char* p = string;
  int glyph = 0;
  for (int i = 0; i < clusterCount; ++i) {
    // A cluster without glyphs takes the position of the next glyph, or the end of the text if
    // none is left.
    const CCoord x = glyph < glyphCount ? glyphs[glyph].x : extents.x_advance;
    // Every character of a cluster starts where its first glyph does.
    for (int b = 0; b < clusters[i].num_bytes; ++b)
      if ((static_cast<unsigned char>(p[b]) & 0xc0) != 0x80) offsets.push_back(x);
    p += clusters[i].num_bytes;
    glyph += clusters[i].num_glyphs;
  }
  offsets.push_back(extents.x_advance);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
  return offsets;
}

void CDrawContext::drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign,
                              bool antialias) {
  if (!prepareText(string)) return;
  cairo_text_extents_t te;
  cairo_text_extents(cr_, string, &te);
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  double x = rect.left;
  if (hAlign == kCenterText)
    x = rect.left + (rect.getWidth() - te.x_advance) / 2.;
  else if (hAlign == kRightText)
    x = rect.right - te.x_advance;
  // Centres the font's ascent and descent, not the ink, so the baseline does not depend on the
  // letters. For a height of 20, ascent 11 and descent 3 the baseline is at 10 + 4 = 14, leaving 3
  // units above and below.
  double y = rect.top + rect.getHeight() / 2. + (fe.ascent - fe.descent) / 2.;
  drawString(string, CPoint(x, y), antialias);
}

namespace {
// Both pointers are process-wide and not owned here. They have to stay valid until they are
// replaced or set to null.
ITextDrawObserver* gTextObserver = nullptr;
const CView* gDrawingView = nullptr;
}  // namespace

void setTextDrawObserver(ITextDrawObserver* observer) { gTextObserver = observer; }
const CView* drawingView() { return gDrawingView; }
void setDrawingView(const CView* view) { gDrawingView = view; }

void CDrawContext::reportText(UTF8StringPtr string, const CRect& ink) {
  if (!gTextObserver || !string || !*string) return;
  DrawnText drawn;
  drawn.view = gDrawingView;
  drawn.text = string;
  // The ink's corners through the current transform, into the surface's pixels.
  const CPoint corners[4] = {ink.getTopLeft(), ink.getTopRight(), ink.getBottomLeft(),
                             ink.getBottomRight()};
  // All four corners are needed because a rotation can make any of them the outermost: a quarter
  // turn makes a 30 by 10 box 10 by 30. The first corner seeds the box and the others widen it.
  for (int i = 0; i < 4; ++i) {
    CPoint p(corners[i]);
    state_.transform.transform(p);
    p.x *= scaleFactor_;
    p.y *= scaleFactor_;
    if (i == 0) {
      drawn.ink = CRect(p.x, p.y, p.x, p.y);
    } else {
      drawn.ink.left = std::min(drawn.ink.left, p.x);
      drawn.ink.top = std::min(drawn.ink.top, p.y);
      drawn.ink.right = std::max(drawn.ink.right, p.x);
      drawn.ink.bottom = std::max(drawn.ink.bottom, p.y);
    }
  }
  // The clip was transformed when it was set, so only the scale factor remains to be applied.
  const CRect& c = state_.clip;
  drawn.clip = CRect(c.left * scaleFactor_, c.top * scaleFactor_, c.right * scaleFactor_,
                     c.bottom * scaleFactor_);
  drawn.offscreen = dynamic_cast<COffscreenContext*>(this) != nullptr;
  drawn.scaleFactor = scaleFactor_;
  gTextObserver->textDrawn(drawn);
}

// The point is the left end of the baseline, not a corner of the text.
void CDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias) {
  if (!prepareText(string)) return;
  if (gTextObserver) {
    cairo_text_extents_t e{};
    cairo_text_extents(cr_, string, &e);
    // Bearings lead from the baseline point to the ink. With y = 100, y_bearing = -9 and height 11
    // the ink runs from 91 to 102.
    reportText(string, CRect(point.x + e.x_bearing, point.y + e.y_bearing,
                             point.x + e.x_bearing + e.width, point.y + e.y_bearing + e.height));
  }
  // Has to follow prepareText(), which sets gray antialiasing again.
  if (!antialias) {
    cairo_font_options_set_antialias(fontOptions_, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr_, fontOptions_);
  }
  setSourceColor(state_.fontColor);
  cairo_move_to(cr_, point.x, point.y);
  cairo_show_text(cr_, string);
  int32 style = state_.font->getStyle();
  if (style & (kUnderlineFace | kStrikethroughFace)) {
    cairo_text_extents_t te;
    cairo_text_extents(cr_, string, &te);
    double size = state_.font->getSize();
    // Line thickness grows with the font but stays at least 1: size 28 gives 2, size 10 gives 1.
    // Both decoration lines start from an explicit move, because cairo_show_text() leaves the
    // current point at the end of the text.
    cairo_set_line_width(cr_, std::max(1., size / 14.));
    if (style & kUnderlineFace) {
      cairo_move_to(cr_, point.x, point.y + size / 10.);
      cairo_rel_line_to(cr_, te.x_advance, 0);
    }
    if (style & kStrikethroughFace) {
      cairo_move_to(cr_, point.x, point.y - size / 3.);
      cairo_rel_line_to(cr_, te.x_advance, 0);
    }
    cairo_stroke(cr_);
  }
  cairo_new_path(cr_);
  recover();
}

//------------------------------------------------------------------------------------------------
CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& rect, CCoord radius) {
  auto* p = new CGraphicsPath();
  p->addRoundRect(rect, radius);
  return p;
}

// Returns null for a missing font and for null or empty text, so callers must check. The baseline
// starts at the origin; position the path with a transform when drawing it.
CGraphicsPath* CDrawContext::createTextPath(const CFontDesc* font, UTF8StringPtr text) {
  if (!font || !text || !*text) return nullptr;
  auto* p = new CGraphicsPath();
  p->addString(text, font, CPoint(0, 0));
  return p;
}

namespace {
// Multiplies t onto the current matrix instead of replacing it, so callers wrap it in a save and
// restore. Null leaves the matrix alone.
void setTransformMatrix(cairo_t* cr, const CGraphicsTransform* t) {
  if (!t) return;
  cairo_matrix_t m;
  cairo_matrix_init(&m, t->m11, t->m21, t->m12, t->m22, t->dx, t->dy);
  cairo_transform(cr, &m);
}
}  // namespace

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                    const CGraphicsTransform* t) {
  if (!path) return;
  cairo_save(cr_);
  setTransformMatrix(cr_, t);
  cairo_new_path(cr_);
  path->appendTo(cr_);
  applyAntialias();
  if (mode == kPathStroked) {
    applyLineStyle();
    setSourceColor(state_.frameColor);
    // Stroked while t is still in force, so the line width is scaled by t along with the shape.
    cairo_stroke(cr_);
  } else {
    cairo_set_fill_rule(
        cr_, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(state_.fillColor);
    cairo_fill(cr_);
  }
  cairo_new_path(cr_);
  cairo_restore(cr_);
  recover();
}

// Expects a non-null path, which the gradient methods check first. The pattern remains the
// caller's to destroy.
void CDrawContext::fillWithPattern(CGraphicsPath* path, cairo_pattern_t* pattern, bool evenOdd,
                                   const CGraphicsTransform* t) {
  cairo_save(cr_);
  setTransformMatrix(cr_, t);
  cairo_new_path(cr_);
  path->appendTo(cr_);
  applyAntialias();
  cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // Beyond its end points the gradient continues with the outermost colours instead of turning
  // transparent.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // Set after the transform, because cairo fixes a pattern to the matrix in force at this moment.
  // The gradient thus moves with the path.
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  cairo_restore(cr_);
  recover();
}

namespace {
void addStops(cairo_pattern_t* p, const CGradient& g, float alpha) {
  for (const auto& [pos, c] : g.getColorStops())
    cairo_pattern_add_color_stop_rgba(p, std::clamp(pos, 0., 1.), c.red / 255., c.green / 255.,
                                      c.blue / 255., c.alpha / 255. * alpha);
}
}  // namespace

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& startPoint, const CPoint& endPoint,
                                      bool evenOdd, const CGraphicsTransform* t) {
  if (!path) return;
  cairo_pattern_t* p =
      cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
  addStops(p, gradient, state_.globalAlpha);
  fillWithPattern(path, p, evenOdd, t);
  cairo_pattern_destroy(p);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& center, CCoord radius,
                                      const CPoint& originOffset, bool evenOdd,
                                      const CGraphicsTransform* t) {
  fillRadialGradient(path, gradient, center, radius, radius, originOffset, evenOdd, t);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& center, CCoord radiusX, CCoord radiusY,
                                      const CPoint& originOffset, bool evenOdd,
                                      const CGraphicsTransform* t) {
  if (!path) return;
  // Also keeps the division below from meeting a zero radiusY.
  if (radiusX <= 0 || radiusY <= 0) return;
  double k = radiusX / radiusY;  // pattern space: a circle of radiusX
  double fx = center.x + originOffset.x;
  double fy = center.y + originOffset.y * k;
  cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, 0, center.x, center.y, radiusX);
  cairo_matrix_t m;
  // The matrix maps user space to pattern space, stretching y about the centre so that the ellipse
  // becomes a circle. With radii 50 and 25 and center.y = 100, k is 2, and the lower edge y = 125
  // maps to 2 * 125 - 100 = 150, exactly 50 from the centre.
  cairo_matrix_init(&m, 1, 0, 0, k, 0, center.y - center.y * k);
  cairo_pattern_set_matrix(p, &m);
  addStops(p, gradient, state_.globalAlpha);
  fillWithPattern(path, p, evenOdd, t);
  cairo_pattern_destroy(p);
}

//------------------------------------------------------------------------------------------------
COffscreenContext::COffscreenContext(CBitmap* bitmap)
    : CDrawContext(bitmap->getSurface(), bitmap->getScaleFactor()), bitmap_(bitmap) {}

SharedPointer<COffscreenContext> COffscreenContext::create(CFrame*, CCoord width, CCoord height,
                                                           double scaleFactor) {
  // The negated comparisons also reject NaN, which would pass a test such as width < 1.
  if (!(width >= 1) || !(height >= 1) || !(scaleFactor > 0)) return nullptr;
  auto bitmap = makeOwned<CBitmap>(width, height, scaleFactor);
  if (!bitmap->isLoaded()) return nullptr;
  return owned(new COffscreenContext(bitmap));
}

// Copies at full opacity, though the destination's global alpha, transform and clip still apply.
void COffscreenContext::copyFrom(CDrawContext* dest, CRect destRect, CPoint srcOffset) {
  if (dest) dest->drawBitmap(bitmap_, destRect, srcOffset, 1.f);
}

}  // namespace VSTGUI
