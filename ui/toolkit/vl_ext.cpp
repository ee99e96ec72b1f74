/*
 * Keeps a toolkit view's rectangle, unit and painting in step with its frame, with no resize
 * message: the work is done inside drawView. The first draw records the frame's size; later ones
 * compare against it, recompute the view from its design rectangle when it differs, discard an
 * outdated bitmap and then paint directly or through the cache. State setters change a flag and
 * mark the owner, and where needed the cache, for the next draw. Design units and present size are
 * tied by zoom_, so code that changes one rectangle has to account for the other. Views reach the
 * help host through an attribute of the frame and then hold a weak link, so either side may be
 * destroyed first.
 */
#include "ui/toolkit/vl_ext.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

// Where the frame keeps the editor's help view.
constexpr uint32 kHelpViewAttribute = 0x564C6876;      // 'VLhv'
constexpr uint32 kLayoutAspectAttribute = 0x564C6C61;  // 'VLla'

// The rectangle moved to the origin, for painting into a bitmap of its own. Normalising swaps the
// edges of a rectangle with negative width or height.
CRect normalisedLocal(const CRect& r) {
  CRect l(0, 0, r.getWidth(), r.getHeight());
  return l.normalize();
}

// The inverse of the multiplication in checkRescale. The negated test also turns away a NaN zoom,
// so the rectangle comes back unchanged instead of being divided by it.
CRect divided(const CRect& r, double zoom) {
  if (!(zoom > 0.)) return r;
  return CRect(r.left / zoom, r.top / zoom, r.right / zoom, r.bottom / zoom);
}

}  // namespace

//------------------------------------------------------------------------------------------------
VLHelpHost::VLHelpHost() : self_(std::make_shared<VLHelpHost*>(this)) {}

// Makes a self_ of its own: sharing the source's would leave the views' links pointing at the
// source and keep them alive after it is gone.
VLHelpHost::VLHelpHost(const VLHelpHost&) : self_(std::make_shared<VLHelpHost*>(this)) {}

VLHelpHost::~VLHelpHost() { withdrawHelpHost(); }

// May run twice, from the derived destructor and again from this one: the second call finds frame_
// null and does nothing. The attribute is removed only while it still names this host, so a host
// registered later on the same frame keeps its entry.
void VLHelpHost::withdrawHelpHost() {
  self_.reset();  // expires every view's link
  CFrame* frame = frame_;
  frame_ = nullptr;
  if (frame && VLExt::helpHostOf(frame) == this) frame->removeAttribute(kHelpViewAttribute);
}

//------------------------------------------------------------------------------------------------
VLExt::VLExt(CView* owner, const CRect& designRect, float baseUnit)
    : designViewRect_(designRect), baseUnit_(baseUnit), scaledUnit_(baseUnit), owner_(owner) {}

// The copy starts without a bitmap and makes its own at its first cached draw. It shares the help
// host link, so that host is told of the copy's destruction too.
VLExt::VLExt(const VLExt& o)
    : VLDrawTools(o),
      helpPage(o.helpPage),
      viewId(o.viewId),
      localRect_(o.localRect_),
      designFrameRect_(o.designFrameRect_),
      lastFrameRect_(o.lastFrameRect_),
      designViewRect_(o.designViewRect_),
      geometryCaptured_(o.geometryCaptured_),
      zoom_(o.zoom_),
      baseUnit_(o.baseUnit_),
      scaledUnit_(o.scaledUnit_),
      resizing_(o.resizing_),
      drawing_(false),
      shown_(o.shown_),
      cacheDirty_(false),
      hovered_(o.hovered_),
      enabled_(o.enabled_),
      dimmed_(o.dimmed_),
      activeLook_(o.activeLook_),
      cacheOn_(o.cacheOn_),
      owner_(o.owner_),
      helpHost_(o.helpHost_) {
  std::memcpy(helpLink, o.helpLink, sizeof helpLink);
}

VLExt::~VLExt() {
  // By now the derived widget is already destroyed, so the host may use the pointer to recognise
  // the view but not to reach the widget. The lock fails when no host was taken or it went first.
  if (auto host = helpHost_.lock(); host && *host) (*host)->viewWillDestroy(this);
  releaseCachedBitmap();
}

void VLExt::releaseCachedBitmap() {
  CBitmap* b = cachedBitmap_;
  cachedBitmap_ = nullptr;
  if (b) b->forget();
}

void VLExt::setHelpLink(const char* link) {
  helpLink[0] = 0;
  if (!link) return;
  std::strncpy(helpLink, link, sizeof helpLink - 1);
  helpLink[sizeof helpLink - 1] = 0;
}

// The replaced host forgets the frame, so its later withdrawal leaves the new registration alone.
// Views that already took the old host keep that link until it is withdrawn or they take another.
void VLExt::registerHelpView(CFrame* frame, VLHelpHost* view) {
  if (!frame) return;
  if (VLHelpHost* old = helpHostOf(frame); old && old != view && old->frame_ == frame)
    old->frame_ = nullptr;
  if (!view) {
    frame->removeAttribute(kHelpViewAttribute);
    return;
  }
  frame->setAttribute(kHelpViewAttribute, view);
  view->frame_ = frame;
}

VLHelpHost* VLExt::helpHostOf(const CFrame* frame) {
  VLHelpHost* view = nullptr;
  if (frame && frame->getAttribute(kHelpViewAttribute, view)) return view;
  return nullptr;
}

VL_Help_View* VLExt::helpViewOf(const CFrame* frame) {
  VLHelpHost* host = helpHostOf(frame);
  return host ? host->helpView() : nullptr;
}

// Without a parent or a frame the present link stays; a frame that has no host registered clears
// it.
void VLExt::takeHelpViewFrom(CView* parent) {
  if (parent && parent->getFrame()) setHelpHost(helpHostOf(parent->getFrame()));
}

void VLExt::setHelpHost(VLHelpHost* host) {
  if (host)
    helpHost_ = host->self_;
  else
    helpHost_.reset();
}

VLHelpHost* VLExt::getHelpHost() const {
  auto host = helpHost_.lock();
  return host ? *host : nullptr;
}

VL_Help_View* VLExt::getHelpView() const {
  auto host = helpHost_.lock();
  return host && *host ? (*host)->helpView() : nullptr;
}

//------------------------------------------------------------------------------------------------
CRect VLExt::unzoomedFrameRect() const {
  const CFrame* frame = owner_ ? owner_->getFrame() : nullptr;
  if (!frame) return CRect();
  double z = frame->getZoom();
  // The frame's view size includes its own zoom, which is divided out here: 1200 wide at zoom 1.5
  // gives 800. Otherwise a change of the frame's zoom would count as a resize.
  return scaleRect(frame->getViewSize(), z > 0 ? 1. / z : 1., -1, kAlignTopLeft);
}

void VLExt::setFrameLayoutAspect(CFrame* frame, double aspect) {
  if (!frame) return;
  if (aspect > 0 && std::isfinite(aspect))
    frame->setAttribute(kLayoutAspectAttribute, aspect);
  else
    frame->removeAttribute(kLayoutAspectAttribute);
}

double VLExt::layoutWidthOf(const CFrame* frame) {
  if (!frame) return 0;
  const double z = frame->getZoom() > 0 ? frame->getZoom() : 1.;
  const double width = frame->getViewSize().getWidth() / z;
  double aspect = 0;
  if (!frame->getAttribute(kLayoutAspectAttribute, aspect)) return width;
  return layoutWidthFor(width, frame->getViewSize().getHeight() / z, aspect);
}

double VLExt::layoutWidthFor(double width, double height, double aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) return width;
  // Less than half a pixel short is no shortage: the views keep the frame's width.
  const double byHeight = height * aspect;
  // For 1920 x 1080 and a ratio of 1.5 the height allows 1620, so 1620 is used. For 1000 x 666.5
  // it allows 999.75, less than half a unit short, and the width stays 1000.
  return byHeight < width - 0.5 ? byHeight : width;
}

CRect VLExt::layoutFrameRect() const {
  CRect r = unzoomedFrameRect();
  if (owner_) r.setWidth(layoutWidthOf(owner_->getFrame()));
  return r;
}

// Takes the view's present rectangle as zoom 1, so designViewRect_ must match the owner's size
// when this runs.
void VLExt::captureDesignGeometry() {
  geometryCaptured_ = true;
  lastFrameRect_ = unzoomedFrameRect();
  designFrameRect_ = layoutFrameRect();
  zoom_ = 1.;
  if (owner_) localRect_ = normalisedLocal(owner_->getViewSize());
}

// Resizing spans several draws: the first draw with a changed size calls onResizeBegin, each
// further change rescales again, and the first draw that finds the size unchanged calls
// onResizeEnd. In between the cache is bypassed.
void VLExt::checkRescale() {
  CRect f = unzoomedFrameRect();
  if (f.getWidth() != lastFrameRect_.getWidth() || f.getHeight() != lastFrameRect_.getHeight()) {
    if (!resizing_) onResizeBegin();
    resizing_ = true;
    rescaling_ = true;
    lastFrameRect_ = f;
    // The height follows the width. A view first drawn before its frame had a size keeps zoom 1.
    double w = designFrameRect_.getWidth();
    // Computed from the recorded width, not from the previous zoom, so rounding does not build up
    // over many resizes. Recorded 800 and now 1200 gives 1.5, and a design rectangle (10, 20, 110,
    // 60) becomes (15, 30, 165, 90).
    zoom_ = w > 0 ? layoutFrameRect().getWidth() / w : 1.;
    CRect r(designViewRect_.left * zoom_, designViewRect_.top * zoom_,
            designViewRect_.right * zoom_, designViewRect_.bottom * zoom_);
    if (owner_) {
      owner_->setViewSize(r, true);
      owner_->setMouseableArea(r);
    }
    // Set before the hooks, so that onZoomChanged can size fonts from the new unit.
    scaledUnit_ = baseUnit_ * zoom_;
    onZoomChanged();
    invalidateCache();
    onLayoutChanged();
    releaseCachedBitmap();
    localRect_ = normalisedLocal(r);
    rescaling_ = false;
  } else if (resizing_) {
    onResizeEnd();
    resizing_ = false;
  }
}

void VLExt::drawContent(CDrawContext* context) {
  if (cacheOn_ && !resizing_) return;
  if (owner_) paint(context, owner_->getViewSize());
}

void VLExt::drawFromCache(CDrawContext* context) {
  CFrame* frame = owner_->getFrame();
  double scale = frame && frame->getZoom() > 0 ? frame->getZoom() : 1.;
  // The frame's own zoom changed: a bitmap of the old scale would be drawn blurred.
  if (cachedBitmap_ && cachedBitmap_->getScaleFactor() != scale) releaseCachedBitmap();
  // The bitmap is painted in local coordinates from the origin and then copied to the view's
  // place. If no offscreen context can be made, nothing is drawn and the next draw tries again.
  if (!cachedBitmap_) {
    CRect size = owner_->getViewSize();
    auto offscreen = COffscreenContext::create(frame, size.getWidth(), size.getHeight(), scale);
    if (!offscreen) return;
    offscreen->beginDraw();
    offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    drawToCache(offscreen, localRect_);
    offscreen->endDraw();
    cachedBitmap_ = offscreen->getBitmap();
    // The extra reference keeps the bitmap alive once the offscreen context goes at the end of
    // this block; releaseCachedBitmap gives it back.
    cachedBitmap_->remember();
  }
  cachedBitmap_->draw(context, owner_->getViewSize(), CPoint(0, 0), 1.f);
}

void VLExt::keepUpWithFrame() {
  if (geometryCaptured_)
    checkRescale();
  else
    captureDesignGeometry();
}

void VLExt::drawView(CDrawContext* context) {
  if (!owner_ || !context) return;
  drawing_ = true;
  // Cleared before any work, so that a hook or painter marking the view dirty during this draw
  // still gets another one.
  owner_->setDirty(false);
  // Comes before the cacheDirty_ test because a rescale invalidates the cache, and runs for hidden
  // views too, so their geometry stays current.
  keepUpWithFrame();
  if (cacheDirty_) {
    releaseCachedBitmap();
    cacheDirty_ = false;
  }
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  if (shown_) {
    if (cacheOn_ && !resizing_) drawFromCache(context);
    // Called after the cached copy as well: the default then returns at once, while an override
    // can paint over the bitmap.
    drawContent(context);
  }
  drawing_ = false;
}

//------------------------------------------------------------------------------------------------
void VLExt::setViewRect(const CRect& r, bool invalidate, bool updateDesign) {
  if (!owner_) return;
  if (updateDesign && geometryCaptured_ && !rescaling_ && owner_->getFrame()) checkRescale();
  // Tested after the catch-up, which may itself have changed the view's size.
  if (r == owner_->getViewSize()) return;
  if (updateDesign) {
    owner_->setMouseableArea(r);
    // Without this the next rescale would return the view to its old design rectangle. At zoom 1.5
    // a left edge of 15 is stored as 10.
    designViewRect_ = divided(r, zoom_);
  }
  owner_->setViewSize(r, invalidate);
  // The cache is painted over the local rectangle: it follows the new size.
  localRect_ = normalisedLocal(r);
  invalidateCache();
}

void VLExt::moveCentreTo(double x, double y) {
  if (!owner_) return;
  CRect size = owner_->getViewSize();
  CPoint c = size.getCenter();
  if (c == CPoint(x, y)) return;
  double dx = x - c.x, dy = y - c.y;
  size.offset(dx, dy);
  // The shift goes into design units: at zoom 2 a move by 30 is 15 there.
  if (zoom_ > 0) designViewRect_.offset(dx / zoom_, dy / zoom_);
  setViewRect(size, true, true);
  owner_->setDirty(true);
  onLayoutChanged();
}

// Rounds in frame coordinates, since a view's own origin may lie between pixels. Each corner is
// rounded by itself, so the size can change: edges at 10.4 and 20.6 become 10 and 21. Halves go
// up, also below zero: -2.5 gives -2.
void VLExt::snapRectToPixels(CRect& rect) const {
  if (!owner_) return;
  CPoint tl = rect.getTopLeft(), br = rect.getBottomRight();
  owner_->localToFrame(tl);
  owner_->localToFrame(br);
  tl = CPoint(std::floor(tl.x + 0.5), std::floor(tl.y + 0.5));
  br = CPoint(std::floor(br.x + 0.5), std::floor(br.y + 0.5));
  owner_->frameToLocal(tl);
  owner_->frameToLocal(br);
  rect = CRect(tl.x, tl.y, br.x, br.y);
}

//------------------------------------------------------------------------------------------------
void VLExt::updateActiveLook() { activeLook_ = enabled_ && !dimmed_; }

void VLExt::setShown(bool s) {
  // Applied even when the flag stays the same, so the kit's visibility is brought back in line if
  // it was changed elsewhere.
  if (owner_) owner_->setVisible(s);
  if (s == shown_) return;
  shown_ = s;
  if (owner_) {
    owner_->setMouseEnabled(s);
    owner_->setDirty(true);
  }
}

// Painters may tell a disabled view from a dimmed one, so every change of either flag repaints
// the cache, also when the active look stays the same.
bool VLExt::setEnabled(bool e) {
  if (e == enabled_) return false;
  enabled_ = e;
  if (!e) hovered_ = false;  // disabling clears the hover look
  if (owner_) owner_->setDirty(true);
  updateActiveLook();
  invalidateCache();
  return true;
}

void VLExt::setDimmed(bool d) {
  if (d == dimmed_) return;
  dimmed_ = d;
  if (owner_) owner_->setDirty(true);
  updateActiveLook();
  invalidateCache();
}

// The result tells the caller whether anything changed; a repeated value costs no repaint of the
// cache.
bool VLExt::setHovered(bool h) {
  if (h == hovered_) return false;
  hovered_ = h;
  invalidateCache();
  if (owner_) owner_->setDirty(true);
  return true;
}

//------------------------------------------------------------------------------------------------
void VLViewExt::setHighlighted(bool h) {
  if (h == highlighted) return;
  highlighted = h;
  if (viewExtOwner) viewExtOwner->setDirty(true);
}

//------------------------------------------------------------------------------------------------
VLFontExt::VLFontExt(const char* name, double size, const double* source, double scale)
    : fontSize(size), fontScale(scale), scaledUnitSource(source) {
  setFontName(name);
}

// The copy still reads the scaled unit of the source's view until scaledUnitSource is pointed
// elsewhere, so that view must outlive its use.
VLFontExt::VLFontExt(const VLFontExt& o)
    : fontSize(o.fontSize), fontScale(o.fontScale), scaledUnitSource(o.scaledUnitSource) {
  std::memcpy(fontName, o.fontName, sizeof fontName);
}

VLFontExt::~VLFontExt() {
  if (font) font->forget();
}

// The size is taken at the moment of the call, so it has to be called again after a zoom change.
// Size 12 at unit 1.5 and scale 1 gives 18. Until the first call getFont returns null.
void VLFontExt::updateFont() {
  if (!font) font = new CFontDesc(fontName, 0, kNormalFace);
  font->setSize(scaledUnitSource ? fontSize * *scaledUnitSource * fontScale : fontSize * fontScale);
}

void VLFontExt::setFontName(const char* name) {
  if (!name) return;
  std::strncpy(fontName, name, sizeof fontName - 1);
  fontName[sizeof fontName - 1] = 0;
  // Renames the existing font in place, so pointers handed out by getFont stay valid.
  if (font) font->setName(fontName);
}

//------------------------------------------------------------------------------------------------
CFontDesc* VLLabel::updateLabelFont(double size) {
  if (!labelFont) labelFont = new CFontDesc("Arial", 0, kNormalFace);
  labelFont->setSize(size);
  return labelFont;
}

void VLLabel::releaseLabelFont() {
  CFontDesc* f = labelFont;
  labelFont = nullptr;
  if (f) f->forget();
}
