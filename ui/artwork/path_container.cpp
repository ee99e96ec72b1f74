/*
 * Stores a drawing as two linked lists, elements and gradients, and paints it scaled into a
 * rectangle. build fills the lists; draw on an empty container only sets requested and returns
 * false, and a later ensureBuilt acts on that flag. The flags building and attempted keep a build
 * from re-entering itself and from being repeated when it added nothing. Elements refer to
 * gradients by name, looked up at each drawing. A set holds pointers to containers, builds at most
 * one of them per ensureBuilt call and composes only once all are ready.
 */
#include "ui/artwork/path_container.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

// Copies at most 31 bytes into the zeroed field, so the last byte stays 0 and the field is always
// terminated. A null source leaves it empty.
void copyText(char (&dest)[32], const char* src) {
  std::memset(dest, 0, sizeof dest);
  if (!src) return;
  const std::size_t n = strnlen(src, sizeof dest - 1);
  std::memcpy(dest, src, n);
}

// Compares against the whole text, not its first 31 characters: a longer id was cut when stored,
// so searching with the uncut id finds nothing.
bool sameText(const char (&field)[32], const char* text) {
  return std::strncmp(field, text, sizeof field) == 0 && std::strlen(text) < sizeof field;
}

std::uint8_t scaledAlpha(std::uint8_t alpha, float k) {
  const float a = static_cast<float>(alpha) * k;
  // Written as a negated comparison so that NaN also ends here and never reaches the integer cast.
  // Otherwise the value is capped at 255 and truncated: 255 at factor 0.5 gives 127.
  if (!(a > 0.f)) return 0;
  return static_cast<std::uint8_t>(std::min(a, 255.f));
}

// Fade 0 gives 1, fade 1 gives 0.5, and 2 or more gives 0; a negative fade is held at 1.
float fadeFactor(float fade) { return std::clamp(1.f - fade / 2.f, 0.f, 1.f); }

CRect unite(const CRect& a, const CRect& b) {
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

}  // namespace

namespace zd::artwork {
void GraphicsPathSink::moveTo(Point p) { path_.beginSubpath(CPoint(p.x, p.y)); }
void GraphicsPathSink::lineTo(Point p) { path_.addLine(CPoint(p.x, p.y)); }
void GraphicsPathSink::cubicTo(Point c1, Point c2, Point end) {
  path_.addBezierCurve(CPoint(c1.x, c1.y), CPoint(c2.x, c2.y), CPoint(end.x, end.y));
}
void GraphicsPathSink::close() { path_.closeSubpath(); }
}  // namespace zd::artwork

//------------------------------------------------------------------------------------------------
VLPathContainer::VLPathContainer() { valid = true; }

VLPathContainer::~VLPathContainer() {
  clearElements();
  clearGradients();
}

// Narrower than the base version: a container is valid from construction but ready only once it
// holds an element.
bool VLPathContainer::isReady() const { return valid && elements != nullptr; }

int VLPathContainer::elementCount() const {
  int n = 0;
  for (const ArtworkElement* e = elements; e; e = e->next) ++n;
  return n;
}

void VLPathContainer::addElement(CGraphicsPath* path, const CColor& colour, const char* id,
                                 const char* label, const char* gradientName) {
  auto* e = new ArtworkElement;
  e->path = path;
  e->colour = colour;
  copyText(e->id, id);
  copyText(e->label, label);
  copyText(e->gradientName, gradientName);
  // Appends at the tail because list order is painting order, and draw gives its override colour
  // to the head. Walking the address of each link lets the empty list take the same path as a
  // filled one.
  ArtworkElement** tail = &elements;
  while (*tail) tail = &(*tail)->next;
  *tail = e;
}

void VLPathContainer::appendGradient(ArtworkGradient* g) {
  ArtworkGradient** tail = &gradients;
  while (*tail) tail = &(*tail)->next;
  *tail = g;
}

void VLPathContainer::addLinearGradient(CGradient* gradient, const char* name, double x1, double x2,
                                        double y1, double y2) {
  auto* g = new ArtworkGradient;
  g->gradient = gradient;
  g->x1 = static_cast<float>(x1);
  g->x2 = static_cast<float>(x2);
  g->y1 = static_cast<float>(y1);
  g->y2 = static_cast<float>(y2);
  g->radial = 0;
  copyText(g->name, name);
  appendGradient(g);
}

void VLPathContainer::addRadialGradient(CGradient* gradient, const char* name, double cx, double cy,
                                        double r, double dx, double dy, const float transform[6]) {
  auto* g = new ArtworkGradient;
  g->gradient = gradient;
  g->cx = static_cast<float>(cx);
  g->cy = static_cast<float>(cy);
  g->r = static_cast<float>(r);
  g->dx = static_cast<float>(dx);
  g->dy = static_cast<float>(dy);
  // A null transform keeps the identity set by the struct's defaults, so the radius is then used
  // unscaled.
  if (transform) std::copy(transform, transform + 6, g->transform);
  g->radial = 1;
  copyText(g->name, name);
  appendGradient(g);
}

void VLPathContainer::addEllipse(CGraphicsPath* path, double cx, double cy, double rx, double ry) {
  // Turns centre and radii into the enclosing box: centre (10, 10) with radii 4 and 2 becomes (6,
  // 8) to (14, 12).
  if (path) path->addEllipse(CRect(cx - rx, cy - ry, cx + rx, cy + ry));
}

void VLPathContainer::parsePathData(CGraphicsPath* path, const char* text) {
  if (!path || !text) return;
  zd::artwork::GraphicsPathSink sink(*path);
  zd::artwork::parsePathData(std::string_view(text), sink);
}

ArtworkElement* VLPathContainer::findElement(const char* id, int n) const {
  if (!id) return nullptr;
  if (n < 0) n = 0;
  for (ArtworkElement* e = elements; e; e = e->next) {
    // n drops only on a match, because the right side of && runs only when the ids agree. With ids
    // a, b, a and n = 1, the first a lowers n to 0 and the third element is returned.
    if (sameText(e->id, id) && n-- == 0) return e;
  }
  return nullptr;
}

const ArtworkGradient* VLPathContainer::findGradient(const char* name) const {
  for (const ArtworkGradient* g = gradients; g; g = g->next) {
    // Both names were cut by copyText in the same way, so names over 31 characters still meet
    // here. If two gradients share a stored name, the earlier one wins.
    if (std::strncmp(g->name, name, sizeof g->name) == 0) return g;
  }
  return nullptr;
}

// Drops the container's reference to each path along with its element. The list ends empty, so
// draw returns false again until it is refilled.
void VLPathContainer::clearElements() {
  while (elements) {
    ArtworkElement* next = elements->next;
    if (elements->path) elements->path->forget();
    delete elements;
    elements = next;
  }
}

void VLPathContainer::clearGradients() {
  while (gradients) {
    ArtworkGradient* next = gradients->next;
    if (gradients->gradient) gradients->gradient->forget();
    delete gradients;
    gradients = next;
  }
}

void VLPathContainer::guardedBuild(CDrawContext* context) {
  // While this is set, a getBounds call from inside build measures what is there instead of
  // starting a second build, and ensureBuilt starts none either.
  building = true;
  build(context);
  building = false;
  // A build that added nothing would add nothing again: taking it on every later pass would keep
  // every drawing after it unbuilt and the catalogue view repainting for ever.
  attempted = elements == nullptr;
}

CRect VLPathContainer::getBounds(CDrawContext* context) {
  // Measuring may build the drawing on demand, even if no draw requested it. After a build that
  // added nothing the result is an empty rect.
  if (!elements && !building && !attempted) guardedBuild(context);
  if (!elements) return CRect();
  CRect result;
  bool any = false;
  for (const ArtworkElement* e = elements; e; e = e->next) {
    if (!e->path || e->path->isEmpty()) continue;
    const CRect b = e->path->getBoundingBox();
    // The first box is taken as it is. Uniting it with the default rect would pull the bounds to
    // the origin: a box from 10 to 20 would become 0 to 20.
    result = any ? unite(result, b) : b;
    any = true;
  }
  return result;
}

// True tells the caller that this call built something or met a build in progress. With
// requestedOnly, a drawing that no draw has asked for is passed over, and one being built counts
// as nothing to do.
bool VLPathContainer::ensureBuilt(CDrawContext* context, bool requestedOnly) {
  if (elements || attempted) return false;
  if (requestedOnly) {
    if (!requested || building) return false;
  } else if (building) {
    return true;
  }
  guardedBuild(context);
  return true;
}

void VLPathContainer::buildFrom(const zd::artwork::DrawingData& data, CDrawContext* context) {
  // A second run would append every shape again, so a filled container is left alone.
  if (elements) return;
  for (int i = 0; i < data.gradientCount; ++i) {
    const zd::artwork::GradientData& g = data.gradients[i];
    CGradient* gradient = CGradient::create(0.0, 1.0, artworkColor(g.from), artworkColor(g.to));
    if (g.radial) {
      addRadialGradient(gradient, g.name, g.cx, g.cy, g.r, 0, 0, g.transform);
    } else {
      addLinearGradient(gradient, g.name, g.x1, g.x2, g.y1, g.y2);
    }
  }
  for (int i = 0; i < data.elementCount; ++i) {
    const zd::artwork::ElementData& e = data.elements[i];
    // Without a context the path is created directly, which lets a drawing be built and measured
    // before any window exists.
    CGraphicsPath* path = context ? context->createGraphicsPath() : new CGraphicsPath();
    switch (e.kind) {
      case zd::artwork::ShapeKind::PathData: parsePathData(path, e.text); break;
      case zd::artwork::ShapeKind::Ellipse:
        addEllipse(path, e.geometry[0], e.geometry[1], e.geometry[2], e.geometry[3]);
        break;
      case zd::artwork::ShapeKind::Rectangle:
        // The four numbers are left, top, width and height, while CRect wants edges: 2, 3, 10, 4
        // becomes (2, 3) to (12, 7).
        path->addRect(CRect(e.geometry[0], e.geometry[1], e.geometry[0] + e.geometry[2],
                            e.geometry[1] + e.geometry[3]));
        break;
    }
    // The element takes over the path's only reference held here, so there is no forget in this
    // loop.
    addElement(path, artworkColor(e.colour), e.id, e.label, e.gradient);
  }
}

// Takes the hue from the tint, multiplies the saturations and blends a new lightness from both. A
// grey element has saturation 0, so k is 0 and its lightness only shifts by the tint's brightness:
// 0.5 under a white tint becomes 0.5 + (1 - 0.5) * 0.2 = 0.6, under a black one 0.4.
CColor VLPathContainer::hoverTint(const CColor& element, const CColor& tint) {
  double hE, sE, lE, hT, sT, lT;
  element.toHSL(hE, sE, lE);
  tint.toHSL(hT, sT, lT);
  // The product is 1 for white and 0 as soon as one channel is 0, so pure red counts like black
  // here.
  const double p = (tint.red / 255.0) * (tint.green / 255.0) * (tint.blue / 255.0);
  const double k = static_cast<float>(std::fabs(p - 0.5) * 1.8 * sE + (1.0 - (lE - lT)) * sE * sE);
  const double average = (tint.red + tint.green + tint.blue) / 3.0 / 255.0;
  const double l =
      std::clamp((lT + 0.5) * lE * k + (1.0 - k) * lE + (average - 0.5) * 0.2, 0.0, 1.0);
  CColor result;
  result.fromHSL(hT, sT * sE, l);
  // A fully opaque tint leaves the element's own alpha in place; any other tint alpha replaces it.
  result.alpha = tint.alpha != 255 ? tint.alpha : element.alpha;
  return result;
}

CGraphicsTransform VLPathContainer::fitTransform(const CRect& bounds, const CRect& dest,
                                                 double offsetX, double offsetY,
                                                 std::int32_t alignment, float rotation,
                                                 const CPoint& centre, float& scale) {
  const zd::artwork::Affine a =
      zd::artwork::fitTransform(zd::artwork::toRect(bounds), zd::artwork::toRect(dest), offsetX,
                                offsetY, alignment, rotation, {centre.x, centre.y}, scale);
  return zd::artwork::toTransform(a);
}

bool VLPathContainer::draw(CDrawContext* context, const CRect& dest,
                           const zd::artwork::DrawOptions& options) {
  if (!elements) {
    // Leaves a mark for ensureBuilt with requestedOnly; the caller has to draw again later.
    requested = true;
    return false;
  }
  if (!context) return false;
  const std::int32_t alignment = options.alignment, tintMode = options.tintMode;
  const CColor& colour = options.colour;
  const bool outline = options.outline;
  const float fade = options.fade;
  CRect* drawnRect = options.drawnRect;
  // Computing the bounds walks all the elements on each draw, which a caller avoids by passing
  // them in.
  const CRect bounds = options.bounds.getWidth() == 0 ? getBounds(context) : options.bounds;
  const CPoint centre =
      (options.centre.x == 0 && options.centre.y == 0) ? dest.getCenter() : options.centre;
  const float rotation = options.rotation;
  float s = 0.f;
  const CGraphicsTransform transform =
      fitTransform(bounds, dest, 0, 0, alignment, rotation, centre, s);
  // Rotation and centre do not enter here, so the reported rectangle is that of the unrotated
  // drawing.
  const CRect drawn = zd::artwork::toCRect(
      zd::artwork::fittedRect(zd::artwork::toRect(bounds), zd::artwork::toRect(dest), alignment));
  if (s == 0.f) {
    // Bounds without area: nothing can be fitted.
    if (drawnRect) *drawnRect = drawn;
    // True although nothing was painted: false means not built, and a caller that repaints on
    // false would go on repainting.
    return true;
  }
  const float k = fadeFactor(fade);
  const bool overrideFirst = !isNoColor(colour);
  bool first = true;
  // first is cleared in the loop header so that the continue statements below clear it too. A head
  // element without a path therefore uses up the override.
  for (const ArtworkElement* e = elements; e; e = e->next, first = false) {
    if (!e->path) continue;
    CColor fill = e->colour;
    if (first && overrideFirst) {
      fill = colour;
    } else if (fade != 0.f) {
      fill.alpha = scaledAlpha(fill.alpha, k);
    }
    if (tintMode == kTintHover) {
      // Starts again from the element's own colour, so in this mode the override chosen above has
      // no effect on the head element.
      fill = hoverTint(e->colour, colour);
      fill.alpha = scaledAlpha(fill.alpha, k);
    } else if (tintMode == kTintFlat) {
      fill = colour;
      fill.alpha = scaledAlpha(colour.alpha, k);
    }
    if (e->gradientName[0] == 0) {
      context->setFillColor(fill);
      context->drawGraphicsPath(e->path, CDrawContext::kPathFilled, &transform);
      if (outline) {
        context->setFrameColor(tintMode != kTintNone ? colour : e->colour);
        context->drawGraphicsPath(e->path, CDrawContext::kPathStroked, &transform);
      }
      continue;
    }
    const ArtworkGradient* g = findGradient(e->gradientName);
    // An element whose gradient name is unknown is left out rather than filled with its plain
    // colour.
    if (!g || !g->gradient) continue;
    // Gradient geometry is in the drawing's own units; the transform carries it with the path.
    const CPoint start(g->x1, g->y1), end(g->x2, g->y2);
    const CPoint radialCentre(g->cx + g->dx, g->cy + g->dy);
    if (tintMode != kTintNone) {
      const auto& stops = g->gradient->getColorStops();
      auto it = stops.begin();
      // Reads the first two stops in order of position, with white for a missing one; buildFrom
      // makes gradients with just a start and an end colour.
      const CColor c0 = it != stops.end() ? (it++)->second : MakeCColor(255, 255, 255, 255);
      const CColor c1 = it != stops.end() ? it->second : MakeCColor(255, 255, 255, 255);
      CGradient* tinted =
          e->path->createGradient(0.0, 1.0, hoverTint(c0, colour), hoverTint(c1, colour));
      if (g->radial) {
        context->fillRadialGradient(e->path, *tinted, radialCentre, g->r, CPoint(0, 0), false,
                                    &transform);
      } else {
        context->fillLinearGradient(e->path, *tinted, start, end, false, &transform);
      }
      // The tinted gradient is made anew for each element and draw, so its reference is dropped as
      // soon as the fill is done.
      tinted->forget();
    } else if (g->radial) {
      // Only the two scale entries of the gradient's matrix are used: radius 10 with entries 2 and
      // 0.5 gives an ellipse of radii 20 and 5.
      context->fillRadialGradient(e->path, *g->gradient, radialCentre, g->transform[0] * g->r,
                                  g->transform[3] * g->r, CPoint(0, 0), false, &transform);
    } else {
      context->fillLinearGradient(e->path, *g->gradient, start, end, false, &transform);
    }
  }
  if (drawnRect) *drawnRect = drawn;
  return true;
}

void VLPathContainer::drawElementsWithId(CDrawContext* context, const CRect& dest, const char* id,
                                         std::int32_t alignment, const CColor& colour,
                                         float alphaFactor) {
  if (!id) return;
  // Unlike draw, this fills an empty container on the spot and needs no earlier request. It comes
  // before the context check, so a null context still builds.
  if (!elements) build(context);
  if (!context) return;
  // The bounds cover the whole drawing, not just the chosen shapes, so these land exactly where a
  // full draw with the same alignment puts them.
  const CRect bounds = getBounds(context);
  float s = 0.f;
  const CGraphicsTransform transform =
      fitTransform(bounds, dest, 0, 0, alignment, 0.f, CPoint(), s);
  if (s == 0.f) return;
  for (int n = 0;; ++n) {
    const ArtworkElement* e = findElement(id, n);
    if (!e || !e->path) break;
    CColor fill = isNoColor(colour) ? e->colour : colour;
    // Adding 0.5 rounds to the nearest value, where scaledAlpha truncates: 255 at factor 0.5 gives
    // 128 here. Negative factors end at 0, large ones at 255.
    const float a = static_cast<float>(fill.alpha) * alphaFactor + 0.5f;
    fill.alpha = a > 0.f ? static_cast<std::uint8_t>(std::min(a, 255.f)) : 0;
    context->setFillColor(fill);
    context->drawGraphicsPath(e->path, CDrawContext::kPathFilled, &transform);
  }
}

//------------------------------------------------------------------------------------------------
VLPathContainerSet::VLPathContainerSet() { valid = false; }

VLPathContainerSet::~VLPathContainerSet() = default;

void VLPathContainerSet::addMember(VLPathContainer* member) {
  // Dropping null here lets the loops over members dereference without a check.
  if (member) members.push_back(member);
}

bool VLPathContainerSet::isReady() const {
  for (const VLPathContainer* m : members) {
    if (!m->isReady()) return false;
  }
  return true;
}

bool VLPathContainerSet::draw(CDrawContext* context, const CRect& dest,
                              const zd::artwork::DrawOptions& options) {
  // Once all members have been seen ready, they are not checked again, so clearing a member later
  // does not bring back the false result; compose then meets an empty part.
  if (!allReady) {
    // Parts are not flagged as requested: the schedule builds them at the composite's place.
    if (!isReady()) return false;
    allReady = true;
  }
  if (!context) return false;
  return compose(context, dest, options);
}

bool VLPathContainerSet::ensureBuilt(CDrawContext* context, bool requestedOnly) {
  for (VLPathContainer* m : members) {
    // Stops at the first member that reports work, which spreads the building of a composite over
    // several calls.
    if (m->ensureBuilt(context, requestedOnly)) return true;
  }
  return false;
}

void VLPathContainerSet::build(CDrawContext* context) {
  // Calls each member's build directly, not through guardedBuild, so the members' building and
  // attempted flags are not touched.
  for (VLPathContainer* m : members) m->build(context);
}

//------------------------------------------------------------------------------------------------
float fitTransformCentered(CGraphicsTransform& transform, const CRect& src, const CRect& dest,
                           double offsetX, double offsetY) {
  zd::artwork::Affine a;
  const float s = zd::artwork::fitTransformCentered(a, zd::artwork::toRect(src),
                                                    zd::artwork::toRect(dest), offsetX, offsetY);
  // A scale of 0 means nothing could be fitted; the caller's transform then stays as it was
  // instead of collapsing to a point.
  if (s != 0.f) transform.concat(zd::artwork::toTransform(a));
  return s;
}

// Uses the pair reader, not the one behind VLPathContainer::parsePathData, so the two functions of
// the same name are not interchangeable.
void SVGSupport::parsePathData(CGraphicsPath* path, const char* text) {
  if (!path || !text) return;
  zd::artwork::GraphicsPathSink sink(*path);
  zd::artwork::parsePairPathData(std::string_view(text), sink);
}
