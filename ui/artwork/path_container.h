// Path containers: a drawing held as an ordered list of filled shapes, each a graphics path with a
// plain colour or a named gradient, drawn scaled into any rectangle, optionally tinted, faded,
// rotated, outlined or restricted to the shapes of one id.
//
// A container is filled once by its drawing's recipe (build). Building needs no draw context:
// paths are made on their own, so drawings can be built and measured without a window. draw never
// builds; the catalogue decides when each drawing is built.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gui/cgraphics.h"
#include "ui/artwork/drawing_data.h"
#include "ui/artwork/path_data.h"

// No colour set: white with alpha 0.
inline constexpr VSTGUI::CColor kArtworkNoColor = VSTGUI::MakeCColor(255, 255, 255, 0);

inline bool isNoColor(const VSTGUI::CColor& c) {
  return c.red == 255 && c.green == 255 && c.blue == 255 && c.alpha == 0;
}

// 0xRRGGBBAA to a colour.
inline VSTGUI::CColor artworkColor(std::uint32_t rgba) {
  return VSTGUI::MakeCColor(static_cast<std::uint8_t>(rgba >> 24),
                            static_cast<std::uint8_t>(rgba >> 16),
                            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

// Tint modes of VLPathContainer::draw.
enum : std::int32_t { kTintNone = 0, kTintHover = 1, kTintFlat = 2 };

// One filled shape.
struct ArtworkElement {
  ArtworkElement* next = nullptr;
  VSTGUI::CGraphicsPath* path = nullptr;  // one reference owned
  VSTGUI::CColor colour;
  char id[32] = {};
  char label[32] = {};
  char gradientName[32] = {};
};

// One gradient that elements name.
struct ArtworkGradient {
  ArtworkGradient* next = nullptr;
  VSTGUI::CGradient* gradient = nullptr;  // one reference owned
  float transform[6] = {1, 0, 0, 1, 0, 0};
  float cx = 0, cy = 0, r = 0, dx = 0, dy = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::int32_t radial = 0;
  char name[32] = {};
};

namespace zd::artwork {
// How a drawing is fitted into its destination and coloured.
struct DrawOptions {
  // 4 against the left edge, 10 against the bottom edge, anything else centred.
  std::int32_t alignment = 3;
  // The first element's override colour and the tint colour; kArtworkNoColor: none.
  VSTGUI::CColor colour = kArtworkNoColor;
  // Also stroke the plain-colour elements.
  bool outline = false;
  // kTintNone, kTintHover or kTintFlat.
  std::int32_t tintMode = kTintNone;
  // The drawing's bounds when the caller knows them; a rect of zero width has them computed.
  VSTGUI::CRect bounds{};
  // Degrees, clockwise on the screen, about centre ((0, 0): the centre of dest).
  float rotation = 0.f;
  VSTGUI::CPoint centre{};
  // Alpha factor clamp(1 - fade / 2, 0, 1) for every element but an overridden first one.
  float fade = 0.f;
  // Receives the rectangle the drawing occupies.
  VSTGUI::CRect* drawnRect = nullptr;
};
}  // namespace zd::artwork

// The root of every drawable artwork object (containers and composite sets). Artwork objects are
// destroyed through their concrete type only.
class VL_SVG_BaseObject {
 public:
  VL_SVG_BaseObject(const VL_SVG_BaseObject&) = delete;
  VL_SVG_BaseObject& operator=(const VL_SVG_BaseObject&) = delete;

  // Fits the drawing into dest as the options say. False when not built.
  virtual bool draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
                    const zd::artwork::DrawOptions& options = {}) = 0;
  virtual void drawElementsWithId(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
                                  const char* id, std::int32_t alignment,
                                  const VSTGUI::CColor& colour, float alphaFactor) = 0;
  virtual bool ensureBuilt(VSTGUI::CDrawContext* context, bool requestedOnly) = 0;
  virtual void build(VSTGUI::CDrawContext* context) = 0;
  virtual VSTGUI::CRect getBounds(VSTGUI::CDrawContext* context) = 0;
  virtual bool isReady() const { return valid; }
  bool isValid() const { return valid; }

 protected:
  VL_SVG_BaseObject() = default;
  ~VL_SVG_BaseObject() = default;

  bool valid = false;
};

class VLPathContainer : public VL_SVG_BaseObject {
 public:
  VLPathContainer();
  ~VLPathContainer();

  bool draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
            const zd::artwork::DrawOptions& options = {}) override;
  void drawElementsWithId(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest, const char* id,
                          std::int32_t alignment, const VSTGUI::CColor& colour,
                          float alphaFactor) override;
  bool ensureBuilt(VSTGUI::CDrawContext* context, bool requestedOnly) override;
  VSTGUI::CRect getBounds(VSTGUI::CDrawContext* context) override;
  bool isReady() const override;

  // Filling. The container takes over the caller's reference to the path or gradient; texts
  // may be null (stored empty) and are cut to 31 characters.
  void addElement(VSTGUI::CGraphicsPath* path, const VSTGUI::CColor& colour, const char* id,
                  const char* label, const char* gradientName);
  void addLinearGradient(VSTGUI::CGradient* gradient, const char* name, double x1, double x2,
                         double y1, double y2);
  void addRadialGradient(VSTGUI::CGradient* gradient, const char* name, double cx, double cy,
                         double r, double dx, double dy, const float transform[6]);
  static void addEllipse(VSTGUI::CGraphicsPath* path, double cx, double cy, double rx, double ry);
  // Appends SVG path data to the path (see zd::artwork::parsePathData).
  static void parsePathData(VSTGUI::CGraphicsPath* path, const char* text);

  // The n-th element (from 0) whose id equals the text; null when there is none.
  ArtworkElement* findElement(const char* id, int n) const;
  const ArtworkElement* firstElement() const { return elements; }
  int elementCount() const;
  bool isBuilt() const { return elements != nullptr; }
  bool wasRequested() const { return requested; }
  // A build ran and added nothing; the schedule does not take the drawing again.
  bool buildFoundNothing() const { return attempted; }

  void clearElements();
  void clearGradients();

  // The tint colour applied to an element colour through HSL.
  static VSTGUI::CColor hoverTint(const VSTGUI::CColor& element, const VSTGUI::CColor& tint);
  // The fitting transform of a drawing's bounds into dest; scale receives the fitted scale.
  static VSTGUI::CGraphicsTransform fitTransform(const VSTGUI::CRect& bounds,
                                                 const VSTGUI::CRect& dest, double offsetX,
                                                 double offsetY, std::int32_t alignment,
                                                 float rotation, const VSTGUI::CPoint& centre,
                                                 float& scale);

 protected:
  // Fills an empty container from drawing data: gradients first, then the elements in painting
  // order. Does nothing when the container already holds elements.
  void buildFrom(const zd::artwork::DrawingData& data, VSTGUI::CDrawContext* context);

 private:
  // Runs build with the building flag set.
  void guardedBuild(VSTGUI::CDrawContext* context);
  const ArtworkGradient* findGradient(const char* name) const;
  void appendGradient(ArtworkGradient* gradient);

  ArtworkElement* elements = nullptr;
  ArtworkGradient* gradients = nullptr;
  bool requested = false;
  bool building = false;
  bool attempted = false;
};

// A composite picture drawn from members of the catalogue, which it refers to and does not own.
class VLPathContainerSet : public VL_SVG_BaseObject {
 public:
  VLPathContainerSet();
  ~VLPathContainerSet();

  void addMember(VLPathContainer* member);
  const std::vector<VLPathContainer*>& getMembers() const { return members; }

  // False until every member is ready (the parts are not flagged as requested); then latches and
  // draws through compose from then on.
  bool draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
            const zd::artwork::DrawOptions& options = {}) override;
  void drawElementsWithId(VSTGUI::CDrawContext*, const VSTGUI::CRect&, const char*, std::int32_t,
                          const VSTGUI::CColor&, float) override {}
  // Builds the first member that needs it under a container's rules; true when it built one or
  // found one being built.
  bool ensureBuilt(VSTGUI::CDrawContext* context, bool requestedOnly) override;
  void build(VSTGUI::CDrawContext* context) override;
  VSTGUI::CRect getBounds(VSTGUI::CDrawContext*) override { return VSTGUI::CRect(); }
  // Every member valid and built; a set without members is ready.
  bool isReady() const override;

 protected:
  // Draws the members at their places; the arguments are draw's.
  virtual bool compose(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
                       const zd::artwork::DrawOptions& options) = 0;

  std::vector<VLPathContainer*> members;
  bool allReady = false;
};

namespace zd::artwork {
// Bridges the neutral readers to a graphics path.
class GraphicsPathSink final : public PathSink {
 public:
  explicit GraphicsPathSink(VSTGUI::CGraphicsPath& path) : path_(path) {}
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void cubicTo(Point c1, Point c2, Point end) override;
  void close() override;

 private:
  VSTGUI::CGraphicsPath& path_;
};

inline Rect toRect(const VSTGUI::CRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline VSTGUI::CRect toCRect(const Rect& r) {
  return VSTGUI::CRect(r.left, r.top, r.right, r.bottom);
}
inline VSTGUI::CGraphicsTransform toTransform(const Affine& a) {
  return VSTGUI::CGraphicsTransform(a.a, a.c, a.b, a.d, a.e, a.f);
}
}  // namespace zd::artwork

// Scales the transform uniformly so that src fits dest, centred and moved by the offsets; the
// scale and translation apply after the given transform. Returns the scale.
float fitTransformCentered(VSTGUI::CGraphicsTransform& transform, const VSTGUI::CRect& src,
                           const VSTGUI::CRect& dest, double offsetX, double offsetY);

// The mixin of the views that read simple pair path data (the logo).
class SVGSupport {
 public:
  static void parsePathData(VSTGUI::CGraphicsPath* path, const char* text);
};
