// Drawing on cairo: transforms, fonts, gradients, graphics paths, bitmaps, the draw context and
// offscreen contexts. GUI thread only.
#pragma once
#include <cairo/cairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/vstguibase.h"

namespace VSTGUI {

class CFrame;
class CDrawContext;
class CView;

//------------------------------------------------------------------------------------------------
// Affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
struct CGraphicsTransform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  CGraphicsTransform() = default;
  CGraphicsTransform(double a11, double a12, double a21, double a22, double tx, double ty)
      : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty) {}

  bool isInvariant() const {
    return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0;
  }
  // Each operation applies after the current transform.
  CGraphicsTransform& translate(double x, double y) {
    dx += x;
    dy += y;
    return *this;
  }
  CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
  CGraphicsTransform& scale(double x, double y) {
    return concat(CGraphicsTransform(x, 0, 0, y, 0, 0));
  }
  CGraphicsTransform& rotate(double degrees) {
    double r = degrees * M_PI / 180.;
    return concat(CGraphicsTransform(std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0));
  }
  CGraphicsTransform& rotate(double degrees, const CPoint& center) {
    translate(-center.x, -center.y);
    rotate(degrees);
    return translate(center.x, center.y);
  }
  // this := t after this.
  CGraphicsTransform& concat(const CGraphicsTransform& t) {
    CGraphicsTransform r(t.m11 * m11 + t.m12 * m21, t.m11 * m12 + t.m12 * m22,
                         t.m21 * m11 + t.m22 * m21, t.m21 * m12 + t.m22 * m22,
                         t.m11 * dx + t.m12 * dy + t.dx, t.m21 * dx + t.m22 * dy + t.dy);
    return *this = r;
  }
  // this after t (t applied first).
  CGraphicsTransform operator*(const CGraphicsTransform& t) const {
    CGraphicsTransform r(t);
    return r.concat(*this);
  }
  CPoint& transform(CPoint& p) const {
    double x = m11 * p.x + m12 * p.y + dx;
    double y = m21 * p.x + m22 * p.y + dy;
    p.x = x;
    p.y = y;
    return p;
  }
  // The bounding box of the transformed corners.
  CRect& transform(CRect& r) const;
  CGraphicsTransform inverse() const;
  bool operator==(const CGraphicsTransform& o) const {
    return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
  }
};

//------------------------------------------------------------------------------------------------
enum CTxtFace {
  kNormalFace = 0,
  kBoldFace = 1 << 1,
  kItalicFace = 1 << 2,
  kUnderlineFace = 1 << 3,
  kStrikethroughFace = 1 << 4,
};

// A font by family name, size (pixels per em) and style bits. Names resolve through fontconfig
// ("Arial" to its metric-compatible family and so on).
class CFontDesc : public CBaseObject {
 public:
  CFontDesc(const UTF8String& name = "", CCoord size = 0, int32 style = 0);
  CFontDesc(const CFontDesc& o);
  ~CFontDesc() override;

  const UTF8String& getName() const { return name_; }
  CCoord getSize() const { return size_; }
  int32 getStyle() const { return style_; }
  void setName(const UTF8String& name);
  void setSize(CCoord size) { size_ = size; }
  void setStyle(int32 style);
  // The installed family that the name resolved to (empty when nothing matched).
  const std::string& getResolvedFamily() const;
  // The cairo face for this name and style; owned by the font.
  cairo_font_face_t* getFontFace() const;

 private:
  void reset() const;
  UTF8String name_;
  CCoord size_;
  int32 style_;
  mutable std::string resolved_;
  mutable bool isResolved_ = false;
  mutable cairo_font_face_t* face_ = nullptr;
};

using CFontRef = CFontDesc*;
// Shared default fonts: "Arial" 12 (normal) and "Courier New" 12 (fixed).
extern const SharedPointer<CFontDesc> kNormalFont;
extern const SharedPointer<CFontDesc> kSystemFont;
extern const SharedPointer<CFontDesc> kFixedFont;

//------------------------------------------------------------------------------------------------
// Colour stops from 0 to 1.
class CGradient : public CBaseObject {
 public:
  using ColorStopMap = std::multimap<double, CColor>;
  static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
  static CGradient* create(double color1Start, double color2Start, const CColor& color1,
                           const CColor& color2);

  explicit CGradient(const ColorStopMap& stops) : stops_(stops) {}
  void addColorStop(double start, const CColor& color) { stops_.emplace(start, color); }
  const ColorStopMap& getColorStops() const { return stops_; }

 private:
  ColorStopMap stops_;
};

//------------------------------------------------------------------------------------------------
// A resolution-independent shape made of subpaths. The shape is kept in user coordinates and
// replayed into the context when drawn.
class CGraphicsPath : public CBaseObject {
 public:
  CGraphicsPath();
  ~CGraphicsPath() override;

  CGradient* createGradient(double color1Start, double color2Start, const CColor& color1,
                            const CColor& color2) {
    return CGradient::create(color1Start, color2Start, color1, color2);
  }

  // Angles in degrees, 0 at three o'clock, growing clockwise (y points down).
  void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
  void addEllipse(const CRect& rect);
  void addRect(const CRect& rect);
  void addRoundRect(const CRect& rect, CCoord radius);
  void addLine(const CPoint& to);
  void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
  void beginSubpath(const CPoint& start);
  void closeSubpath();
  void addPath(const CGraphicsPath& path, const CGraphicsTransform* transformation = nullptr);
  // Glyph outlines of the text with the baseline starting at the position.
  void addString(UTF8StringPtr text, const CFontDesc* font, const CPoint& position);
  CPoint getCurrentPosition() const;
  CRect getBoundingBox() const;
  bool hitTest(const CPoint& p, bool evenOddFilled = false,
               const CGraphicsTransform* t = nullptr) const;
  bool isEmpty() const { return data_.empty(); }

  // Appends the shape to the context's current cairo path.
  void appendTo(cairo_t* cr) const;

 private:
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void close();
  void changed() { boundsValid_ = false; }

  std::vector<cairo_path_data_t> data_;
  CPoint current_;
  CPoint subpathStart_;
  bool hasCurrent_ = false;
  mutable CRect bounds_;
  mutable bool boundsValid_ = false;
};

//------------------------------------------------------------------------------------------------
// A pixel image (premultiplied ARGB), reference counted.
class CBitmap : public CBaseObject {
 public:
  CBitmap(CCoord width, CCoord height, double scaleFactor = 1.);
  // Adopts one reference of the surface.
  explicit CBitmap(cairo_surface_t* surface, double scaleFactor = 1.);
  ~CBitmap() override;

  CCoord getWidth() const { return width_; }
  CCoord getHeight() const { return height_; }
  double getScaleFactor() const { return scale_; }
  bool isLoaded() const { return surface_ != nullptr; }
  cairo_surface_t* getSurface() const { return surface_; }
  // Draws the part of the bitmap at offset into rect.
  void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
            float alpha = 1.f);
  // The straight (not premultiplied) colour of one pixel; transparent outside.
  CColor getPixel(int x, int y) const;
  bool writePNG(const std::string& path) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  CCoord width_ = 0;
  CCoord height_ = 0;
  double scale_ = 1.;
};

//------------------------------------------------------------------------------------------------
enum CDrawModeFlags : uint32 {
  kAliasing = 0,
  kAntiAliasing = 1,
  kNonIntegralMode = 0xF000000,
};

class CDrawMode {
 public:
  constexpr CDrawMode(uint32 mode = kAliasing) : mode_(mode) {}
  uint32 modeIgnoringIntegralMode() const { return mode_ & ~kNonIntegralMode; }
  bool integralMode() const { return (mode_ & kNonIntegralMode) == 0; }
  bool antiAliasing() const { return modeIgnoringIntegralMode() == kAntiAliasing; }
  bool operator==(const CDrawMode& o) const { return mode_ == o.mode_; }

 private:
  uint32 mode_;
};

enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };
enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

class CLineStyle {
 public:
  enum LineCap { kLineCapButt = 0, kLineCapRound, kLineCapSquare };
  enum LineJoin { kLineJoinMiter = 0, kLineJoinRound, kLineJoinBevel };
  using CoordVector = std::vector<CCoord>;

  CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0,
             const CoordVector& dashLengths = {})
      : cap_(cap), join_(join), dashPhase_(dashPhase), dashLengths_(dashLengths) {}
  LineCap getLineCap() const { return cap_; }
  LineJoin getLineJoin() const { return join_; }
  CCoord getDashPhase() const { return dashPhase_; }
  // Dash lengths are in units of the line width.
  const CoordVector& getDashLengths() const { return dashLengths_; }
  void setLineCap(LineCap c) { cap_ = c; }
  void setLineJoin(LineJoin j) { join_ = j; }
  void setDashPhase(CCoord p) { dashPhase_ = p; }
  CoordVector& getDashLengths() { return dashLengths_; }
  bool operator==(const CLineStyle& o) const {
    return cap_ == o.cap_ && join_ == o.join_ && dashPhase_ == o.dashPhase_ &&
           dashLengths_ == o.dashLengths_;
  }

 private:
  LineCap cap_;
  LineJoin join_;
  CCoord dashPhase_;
  CoordVector dashLengths_;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

//------------------------------------------------------------------------------------------------
// Draws on a cairo surface. Coordinates are the user coordinates of the current transform; the
// state (colours, font, line, draw mode, clip, alpha, transform) is saved and restored as a whole.
class CDrawContext : public CBaseObject {
 public:
  enum PathDrawMode { kPathFilled = 0, kPathFilledEvenOdd, kPathStroked };
  using PointList = std::vector<CPoint>;
  using LinePair = std::pair<CPoint, CPoint>;
  using LineList = std::vector<LinePair>;

  // Draws on the surface (one reference taken); scaleFactor maps user units to pixels.
  CDrawContext(cairo_surface_t* surface, double scaleFactor = 1.);
  ~CDrawContext() override;

  virtual void beginDraw() {}
  virtual void endDraw();

  // The cairo context; a drawing call that failed may replace it, so fetch it again after one.
  cairo_t* getCairo() const { return cr_; }
  cairo_surface_t* getSurface() const { return surface_; }
  double getScaleFactor() const { return scaleFactor_; }

  // State.
  void saveGlobalState();
  void restoreGlobalState();
  void setFillColor(const CColor& c) { state_.fillColor = c; }
  CColor getFillColor() const { return state_.fillColor; }
  void setFrameColor(const CColor& c) { state_.frameColor = c; }
  CColor getFrameColor() const { return state_.frameColor; }
  void setFontColor(const CColor& c) { state_.fontColor = c; }
  CColor getFontColor() const { return state_.fontColor; }
  // A size or style of -1/0 keeps the font's own.
  void setFont(const CFontDesc* font, CCoord size = 0, int32 style = -1);
  const CFontDesc* getFont() const { return state_.font; }
  void setLineWidth(CCoord w) { state_.lineWidth = w; }
  CCoord getLineWidth() const { return state_.lineWidth; }
  void setLineStyle(const CLineStyle& s) { state_.lineStyle = s; }
  const CLineStyle& getLineStyle() const { return state_.lineStyle; }
  void setDrawMode(CDrawMode m) { state_.drawMode = m; }
  CDrawMode getDrawMode() const { return state_.drawMode; }
  void setGlobalAlpha(float a) { state_.globalAlpha = a; }
  float getGlobalAlpha() const { return state_.globalAlpha; }
  // The clip in user coordinates of the current transform (intersected with the surface).
  void setClipRect(const CRect& clip);
  CRect& getClipRect(CRect& clip) const;
  void resetClipRect();

  // Transforms: the matrix applies before the current one (nested transforms compose).
  const CGraphicsTransform& getCurrentTransform() const { return state_.transform; }
  void pushTransform(const CGraphicsTransform& t);
  void popTransform();
  class Transform {
   public:
    Transform(CDrawContext& c, const CGraphicsTransform& t) : c_(c), active_(!t.isInvariant()) {
      if (active_) c_.pushTransform(t);
    }
    ~Transform() {
      if (active_) c_.popTransform();
    }

   private:
    CDrawContext& c_;
    bool active_;
  };

  // Primitives.
  void drawLine(const CPoint& start, const CPoint& end);
  void drawLine(const LinePair& line) { drawLine(line.first, line.second); }
  void drawLines(const LineList& lines);
  void drawPolygon(const PointList& points, CDrawStyle style = kDrawStroked);
  void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
  // Angles in degrees, 0 at three o'clock, clockwise.
  void drawArc(const CRect& rect, float startAngle, float endAngle,
               CDrawStyle style = kDrawStroked);
  void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
  void drawPoint(const CPoint& p, const CColor& color);
  void clearRect(const CRect& rect);
  void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                  float alpha = 1.f);

  // Text, with the context's font and font colour.
  CCoord getStringWidth(UTF8StringPtr string);
  // The start of each character of the text (UTF-8, one entry per code point) and last the
  // text's width, measured in one pass; {0} for an empty text.
  std::vector<CCoord> getCharacterOffsets(UTF8StringPtr string);
  // Vertically centred in rect, aligned horizontally.
  void drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign = kCenterText,
                  bool antialias = true);
  // Baseline starts at the point.
  void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true);
  // Tells the text observer (setTextDrawObserver), when one is set, that the text was drawn with
  // its ink over the rectangle (user coordinates). The kit's own text calls do it; painters that
  // draw text as paths call it themselves.
  void reportText(UTF8StringPtr string, const CRect& ink);

  // Paths.
  CGraphicsPath* createGraphicsPath() { return new CGraphicsPath(); }
  CGraphicsPath* createRoundRectGraphicsPath(const CRect& rect, CCoord radius);
  // Outline of the text (baseline at y = 0, starting at x = 0); nullptr without a font or text.
  CGraphicsPath* createTextPath(const CFontDesc* font, UTF8StringPtr text);
  void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                        const CGraphicsTransform* transformation = nullptr);
  void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                          const CPoint& endPoint, bool evenOdd = false,
                          const CGraphicsTransform* transformation = nullptr);
  void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                          CCoord radius, const CPoint& originOffset = CPoint(0, 0),
                          bool evenOdd = false, const CGraphicsTransform* transformation = nullptr);
  // An elliptical radial gradient with its own x and y radii.
  void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                          CCoord radiusX, CCoord radiusY, const CPoint& originOffset, bool evenOdd,
                          const CGraphicsTransform* transformation);

 protected:
  struct State {
    CColor fillColor = kWhiteCColor;
    CColor frameColor = kBlackCColor;
    CColor fontColor = kBlackCColor;
    SharedPointer<CFontDesc> font;
    CCoord lineWidth = 1;
    CLineStyle lineStyle;
    CDrawMode drawMode = kAliasing;
    float globalAlpha = 1.f;
    CGraphicsTransform transform;  // user to surface-origin units (before the scale factor)
    CRect clip;                    // in surface-origin units
  };

  void applyTransform();
  void applyClip();
  // A cairo context that went into an error state (a transform that cannot be inverted, a
  // coordinate that is not a number) ignores every later call: it is replaced by a new one with
  // the same clip and transform, so that only the faulty shape is lost.
  void recover();
  void setSourceColor(const CColor& c);
  void applyLineStyle();
  void applyAntialias();
  void applyFont();
  bool prepareText(UTF8StringPtr string);
  CRect pixelAlign(const CRect& r, bool stroke) const;
  void fillStrokeCurrentPath(CDrawStyle style);
  void fillWithPattern(CGraphicsPath* path, cairo_pattern_t* pattern, bool evenOdd,
                       const CGraphicsTransform* t);

  cairo_surface_t* surface_;
  cairo_t* cr_;
  cairo_font_options_t* fontOptions_ = nullptr;
  bool degenerate_ = false;  // the transform maps onto nothing: drawing is clipped away
  double scaleFactor_;
  CRect surfaceRect_;
  State state_;
  std::vector<State> stack_;
};

// A context that draws into a new bitmap.
class COffscreenContext : public CDrawContext {
 public:
  // nullptr when the size is empty or no surface can be made.
  static SharedPointer<COffscreenContext> create(CFrame* frame, CCoord width, CCoord height,
                                                 double scaleFactor = 1.);
  CBitmap* getBitmap() const { return bitmap_; }
  CCoord getWidth() const { return bitmap_->getWidth(); }
  CCoord getHeight() const { return bitmap_->getHeight(); }
  void copyFrom(CDrawContext* dest, CRect destRect, CPoint srcOffset = CPoint(0, 0));

 private:
  explicit COffscreenContext(CBitmap* bitmap);
  SharedPointer<CBitmap> bitmap_;
};

// Text placed in a rectangle, for painters that lay out by hand.
CColor unpremultiply(uint32_t argb);

//------------------------------------------------------------------------------------------------
// A text as a context drew it, for an observer that checks where texts land (a layout check).
struct DrawnText {
  const CView* view = nullptr;  // the view whose draw drew it; null outside any view's draw
  std::string text;
  CRect ink;                // the text's ink, in the surface's pixels
  CRect clip;               // the clip it was drawn under, in the surface's pixels
  bool offscreen = false;   // into an offscreen bitmap (a view's cache), not the frame's buffer
  double scaleFactor = 1.;  // the surface's pixels per unzoomed unit
};

class ITextDrawObserver {
 public:
  virtual ~ITextDrawObserver() = default;
  virtual void textDrawn(const DrawnText& text) = 0;
};

// Every text drawn from now on is shown to the observer; null stops it. GUI thread only; the
// observer must outlive its registration.
void setTextDrawObserver(ITextDrawObserver* observer);
// The view whose draw is under way: containers set it around each child's draw.
const CView* drawingView();
void setDrawingView(const CView* view);

}  // namespace VSTGUI
