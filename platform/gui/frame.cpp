#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/cframe.h"
#include "platform/os/clock.h"

namespace VSTGUI {

namespace {
PlatformFrameFactory g_factory = nullptr;
constexpr CCoord kDoubleClickDistance = 4;
constexpr size_t kMaxDirtyRects = 16;
// The largest back buffer: cairo's largest image side, and no more pixels than a few large
// screens hold; a frame larger than that draws its top-left part.
constexpr int kMaxBufferSide = 32767;
constexpr double kMaxBufferPixels = 1 << 26;

bool usableSize(CCoord width, CCoord height) {
  return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}
constexpr int32 kButtonBits = kLButton | kMButton | kRButton | kButton4 | kButton5;
}  // namespace

// Counts nested event handling so that deferred work runs when the outermost one ends.
struct EventScope {
  explicit EventScope(CFrame* f) : frame(f), guard(f) { ++frame->eventDepth_; }
  ~EventScope() {
    if (--frame->eventDepth_ == 0) frame->runAfterEvent();
  }
  CFrame* frame;
  CBaseObjectGuard guard;
};

// One of the user's events, told to the observer around its handling.
struct UserEvent {
  explicit UserEvent(CFrame* f) : frame(f) {
    if (IFrameEventObserver* o = frame->eventObserver_) o->eventBegins(frame);
  }
  ~UserEvent() {
    if (IFrameEventObserver* o = frame->eventObserver_) o->eventEnds(frame);
  }
  CFrame* frame;
};

void CFrame::endPress() {
  if (!pressOpen_) return;
  pressOpen_ = false;
  if (eventObserver_) eventObserver_->pressEnds(this);
}

void CFrame::doAfterEventProcessing(std::function<void()> f) {
  if (!f) return;
  if (eventDepth_ == 0 && !inDraw_) {
    f();
    return;
  }
  afterEvent_.push_back(std::move(f));
}

void CFrame::runAfterEvent() {
  while (!afterEvent_.empty()) {
    std::vector<std::function<void()>> list;
    list.swap(afterEvent_);
    for (auto& f : list) f();
  }
}

void CFrame::platformOnSizeChanged(CCoord width, CCoord height) {
  if (!usableSize(width, height)) return;
  fromPlatform_ = true;
  setViewSize(CRect(0, 0, width, height));
  fromPlatform_ = false;
}

void CFrame::platformOnActivate(bool state) {
  if (state == active_) return;
  active_ = state;
  if (state) return;
  // The keyboard went elsewhere: one of the user's events, which ends the entry of the focus view
  // as a click elsewhere would (its commit is the entry's own).
  EventScope scope(this);
  UserEvent event(this);
  setFocusView(nullptr);
}

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(size), editor_(editor) {
  frame_ = this;
  size_.moveTo(0, 0);
  mouseableArea_ = size_;
}

CFrame::~CFrame() {
  setModalView(nullptr);
  focusView_ = nullptr;
  captureView_ = nullptr;
  mouseViews_.clear();
  removeAll(true);
  if (platformFrame_) {
    platformFrame_->close();
    delete platformFrame_;
  }
  if (backBuffer_) cairo_surface_destroy(backBuffer_);
}

void CFrame::setPlatformFrameFactory(PlatformFrameFactory factory) { g_factory = factory; }

bool CFrame::open(void* parent, PlatformType type) {
  if (platformFrame_ || !g_factory) return false;
  platformFrame_ = g_factory(this, parent, type);
  if (platformFrame_) invalid();
  return platformFrame_ != nullptr;
}

void CFrame::close() {
  CBaseObjectGuard guard(this);
  setModalView(nullptr);
  setFocusView(nullptr);
  captureView_ = nullptr;
  mouseViews_.clear();
  removeAll(true);
  if (platformFrame_) {
    platformFrame_->close();
    delete platformFrame_;
    platformFrame_ = nullptr;
  }
  forget();
}

//------------------------------------------------------------------------------------------------
bool CFrame::setZoom(double zoomFactor) {
  if (!(zoomFactor > 0) || !std::isfinite(zoomFactor)) return false;
  if (zoomFactor == zoom_) return true;
  CCoord w = size_.getWidth() / zoom_ * zoomFactor;
  CCoord h = size_.getHeight() / zoom_ * zoomFactor;
  if (editor_ && !editor_->beforeSizeChange(CRect(0, 0, w, h), size_)) return false;
  zoom_ = zoomFactor;
  setViewSize(CRect(0, 0, w, h));
  return true;
}

bool CFrame::setSize(CCoord width, CCoord height) {
  if (!usableSize(width, height)) return false;
  const CRect newSize(0, 0, width, height);
  if (editor_ && !editor_->beforeSizeChange(newSize, size_)) return false;
  setViewSize(newSize);
  return true;
}

void CFrame::setViewSize(const CRect& rect, bool doInvalid) {
  CRect r(rect);
  r.moveTo(0, 0);
  size_ = r;
  mouseableArea_ = r;
  if (backBuffer_) {
    cairo_surface_destroy(backBuffer_);
    backBuffer_ = nullptr;
  }
  if (platformFrame_ && !fromPlatform_) platformFrame_->setSize(r);
  invalid();
}

//------------------------------------------------------------------------------------------------
void CFrame::setFocusView(CView* view) {
  if (view == focusView_.get()) return;
  if (view && view->getFrame() != this) return;
  SharedPointer<CView> old = focusView_;
  focusView_ = view;
  if (old) old->looseFocus();
  if (eventObserver_ && focusView_.get() == view) eventObserver_->focusMoved(this, view, old.get());
  // looseFocus may have moved the focus again.
  if (focusView_.get() == view && view) view->takeFocus();
}

bool CFrame::setModalView(CView* view) {
  if (view && modalView_ && view != modalView_.get()) return false;
  if (view == modalView_.get()) return true;
  if (view) {
    if (view->getFrame() != this) return false;
    if (view->getParentView() == this) changeViewZOrder(view, getNbViews());
    // The press that opened the pop-up must not carry on into the views beneath.
    platformOnMouseCancel();
  }
  modalView_ = view;
  return true;
}

bool CFrame::isInModalView(const CView* view) const {
  for (const CView* v = view; v && modalView_; v = v->getParentView())
    if (v == modalView_.get()) return true;
  return false;
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook) {
  if (hook && std::find(keyboardHooks_.begin(), keyboardHooks_.end(), hook) == keyboardHooks_.end())
    keyboardHooks_.push_back(hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook) {
  keyboardHooks_.erase(std::remove(keyboardHooks_.begin(), keyboardHooks_.end(), hook),
                       keyboardHooks_.end());
}

void CFrame::setCursor(CCursorType type) {
  if (type == cursor_) return;
  cursor_ = type;
  if (platformFrame_) platformFrame_->setMouseCursor(type);
}

void CFrame::beginEdit(int32 index) {
  if (editor_) editor_->beginEdit(index);
}

void CFrame::endEdit(int32 index) {
  if (editor_) editor_->endEdit(index);
}

void CFrame::onViewRemoved(CView* view) {
  if (view == this) return;
  if (focusView_.get() == view) {
    focusView_ = nullptr;
    view->looseFocus();
    if (eventObserver_) eventObserver_->focusMoved(this, nullptr, view);
  }
  if (modalView_.get() == view) modalView_ = nullptr;
  if (modalPress_.get() == view) modalPress_ = nullptr;
  if (captureView_.get() == view) captureView_ = nullptr;
  mouseViews_.erase(std::remove_if(mouseViews_.begin(), mouseViews_.end(),
                                   [&](const SharedPointer<CView>& v) { return v.get() == view; }),
                    mouseViews_.end());
}

//------------------------------------------------------------------------------------------------
// Drawing.
void CFrame::invalid() {
  invalidChildRect(CRect(0, 0, size_.getWidth() / zoom_, size_.getHeight() / zoom_));
}

void CFrame::invalidRect(const CRect& rect) { invalidChildRect(rect); }

void CFrame::invalidChildRect(const CRect& rect) {
  CRect r(rect);
  r.normalize();
  const CRect whole(0, 0, size_.getWidth() / zoom_, size_.getHeight() / zoom_);
  r.bound(whole);
  if (r.isEmpty()) return;
  // Whole back-buffer pixels: a region that ended inside a pixel would blend the views drawn for
  // it into the part of that pixel outside the region, over whatever the views above showed.
  r = CRect(std::floor(r.left * zoom_) / zoom_, std::floor(r.top * zoom_) / zoom_,
            std::ceil(r.right * zoom_) / zoom_, std::ceil(r.bottom * zoom_) / zoom_);
  r.bound(whole);
  for (auto& d : dirtyRects_) {
    if (d.rectOverlap(r)) {
      d.unite(r);
      return;
    }
  }
  if (dirtyRects_.size() >= kMaxDirtyRects) {
    for (size_t i = 1; i < dirtyRects_.size(); ++i) dirtyRects_[0].unite(dirtyRects_[i]);
    dirtyRects_.resize(1);
    dirtyRects_[0].unite(r);
    return;
  }
  dirtyRects_.push_back(r);
}

cairo_surface_t* CFrame::getBackBuffer() {
  if (!backBuffer_) {
    auto side = [](CCoord v, double limit) {
      return static_cast<int>(std::min(v >= 1 ? std::ceil(v) : 1., std::floor(limit)));
    };
    int w = side(size_.getWidth(), kMaxBufferSide);
    int h = side(size_.getHeight(), std::min<double>(kMaxBufferSide, kMaxBufferPixels / w));
    backBuffer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    dirtyRects_.clear();
    invalid();
  }
  return backBuffer_;
}

void CFrame::drawRegion(CDrawContext* context, const CRect& rect) {
  context->saveGlobalState();
  context->setClipRect(rect);
  cairo_t* cr = context->getCairo();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  const CColor& bg = backgroundColor_;
  cairo_set_source_rgba(cr, bg.red / 255., bg.green / 255., bg.blue / 255., bg.alpha / 255.);
  cairo_new_path(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_fill(cr);
  cairo_restore(cr);
  drawChildren(context, rect);
  context->restoreGlobalState();
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect) {
  if (!context) return;
  bool wasDrawing = inDraw_;
  inDraw_ = true;
  drawRegion(context, rect);
  inDraw_ = wasDrawing;
}

bool CFrame::idle() {
  EventScope scope(this);
  // Views become dirty only through the changes that dirtyChanges() counts: without one, none
  // can have become dirty since the last look, and the views are not walked.
  if (const uint64_t changes = CView::dirtyChanges(); changes != lookedAtChanges_) {
    lookedAtChanges_ = changes;
    invalidateDirtyViews();
  }
  if (dirtyRects_.empty()) return false;
  cairo_surface_t* surface = getBackBuffer();
  std::vector<CRect> rects;
  rects.swap(dirtyRects_);  // views that mark themselves dirty while drawing land in the next idle
  {
    CDrawContext context(surface, zoom_);
    inDraw_ = true;
    for (const CRect& r : rects) drawRegion(&context, r);
    inDraw_ = false;
    context.endDraw();
  }
  if (platformFrame_) {
    for (CRect r : rects) {
      r.left *= zoom_;
      r.top *= zoom_;
      r.right *= zoom_;
      r.bottom *= zoom_;
      platformFrame_->invalidRect(r.makeIntegral());
    }
  }
  return true;
}

void CFrame::drawAll() {
  getBackBuffer();
  invalid();
  idle();
}

bool CFrame::renderToPNG(const std::string& path) {
  drawAll();
  cairo_surface_flush(backBuffer_);
  return cairo_surface_write_to_png(backBuffer_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

//------------------------------------------------------------------------------------------------
// Events.
namespace {
CPoint unzoom(CPoint p, double zoom) { return CPoint(p.x / zoom, p.y / zoom); }
}  // namespace

CMouseEventResult CFrame::platformOnMouseDown(CPoint where, CButtonState buttons) {
  CPoint p = unzoom(where, zoom_);
  return onMouseDown(p, buttons);
}
CMouseEventResult CFrame::platformOnMouseDown(CPoint where, CButtonState buttons,
                                              uint32_t stampMs) {
  pressStamp_ = stampMs;
  return platformOnMouseDown(where, buttons);
}
CMouseEventResult CFrame::platformOnMouseUp(CPoint where, CButtonState buttons) {
  CPoint p = unzoom(where, zoom_);
  return onMouseUp(p, buttons);
}
CMouseEventResult CFrame::platformOnMouseMoved(CPoint where, CButtonState buttons) {
  CPoint p = unzoom(where, zoom_);
  return onMouseMoved(p, buttons);
}
CMouseEventResult CFrame::platformOnMouseExited(CPoint where, CButtonState buttons) {
  CPoint p = unzoom(where, zoom_);
  return onMouseExited(p, buttons);
}
bool CFrame::platformOnMouseWheel(CPoint where, CMouseWheelAxis axis, float distance,
                                  CButtonState buttons) {
  return onWheel(unzoom(where, zoom_), axis, distance, buttons);
}
int32 CFrame::platformOnKeyDown(VstKeyCode key) { return onKeyDown(key); }
int32 CFrame::platformOnKeyUp(VstKeyCode key) { return onKeyUp(key); }

void CFrame::platformOnMouseCancel() {
  EventScope scope(this);
  SharedPointer<CView> capture = captureView_;
  captureView_ = nullptr;
  if (SharedPointer<CView> modal = modalPress_) {
    modalPress_ = nullptr;
    modal->onMouseCancel();
  }
  if (mouseDownView_) CViewContainer::onMouseCancel();
  (void)capture;
}

CPoint CFrame::toParentCoordinates(CView* view, const CPoint& frameWhere) const {
  CPoint p(frameWhere);
  return view->frameToLocal(p);
}

std::vector<CView*> CFrame::viewChainAt(const CPoint& where) const {
  std::vector<CView*> chain;
  const CViewContainer* container = this;
  CPoint local(where);
  if (modalView_) {
    CView* m = modalView_.get();
    m->frameToLocal(local);
    if (!m->isVisible() || !m->getMouseEnabled() || !m->hitTest(local)) return chain;
    chain.push_back(m);
    container = dynamic_cast<CViewContainer*>(m);
    if (!container) return chain;
    local.offset(-m->getViewSize().left, -m->getViewSize().top);
  }
  while (container) {
    CView* hit = nullptr;
    const auto& children = container->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      CView* v = it->get();
      if (v->isVisible() && v->getMouseEnabled() && v->hitTest(local)) {
        hit = v;
        break;
      }
    }
    if (!hit) break;
    chain.push_back(hit);
    container = dynamic_cast<CViewContainer*>(hit);
    local.offset(-hit->getViewSize().left, -hit->getViewSize().top);
  }
  return chain;
}

void CFrame::updateMouseViews(const CPoint& where, const CButtonState& buttons) {
  // Held from the start: an exit handler may remove views of the new chain.
  std::vector<CView*> chain = viewChainAt(where);
  std::vector<SharedPointer<CView>> keep(chain.begin(), chain.end());
  // Exits, innermost first, for views no longer under the pointer.
  std::vector<SharedPointer<CView>> old(mouseViews_);
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    CView* v = it->get();
    if (std::find(chain.begin(), chain.end(), v) != chain.end()) continue;
    mouseViews_.erase(std::remove_if(mouseViews_.begin(), mouseViews_.end(),
                                     [&](const SharedPointer<CView>& m) { return m.get() == v; }),
                      mouseViews_.end());
    if (v->getFrame() == this) {
      CPoint p = toParentCoordinates(v, where);
      v->onMouseExited(p, buttons);
    }
  }
  // Enters, outermost first.
  for (const auto& v : keep) {
    bool known = std::any_of(mouseViews_.begin(), mouseViews_.end(),
                             [&](const SharedPointer<CView>& m) { return m.get() == v.get(); });
    if (known || v->getFrame() != this) continue;
    mouseViews_.push_back(v);
    CPoint p = toParentCoordinates(v, where);
    v->onMouseEntered(p, buttons);
  }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttonsIn) {
  EventScope scope(this);
  UserEvent event(this);
  mouseLocation_ = where;
  CButtonState buttons(buttonsIn);
  // A second press of the same button, close by and within the system's interval.
  const std::optional<uint32_t> stamp = std::exchange(pressStamp_, std::nullopt);
  const bool stamped = stamp.has_value();
  const int64_t now = stamped ? int64_t(*stamp) : zd::os::steadyMs();
  // The stamps wrap at 2^32 ms: their distance is taken modulo that.
  const int64_t since =
      stamped ? int64_t(uint32_t(*stamp - uint32_t(lastDownTime_))) : now - lastDownTime_;
  int32 interval = platformFrame_ ? platformFrame_->getDoubleClickTimeMs() : 400;
  int32 pressed = buttons & kButtonBits;
  if (lastDownTime_ >= 0 && stamped == lastDownStamped_ && since <= interval &&
      pressed == lastDownButtons_ &&
      std::fabs(where.x - lastDownPoint_.x) <= kDoubleClickDistance &&
      std::fabs(where.y - lastDownPoint_.y) <= kDoubleClickDistance) {
    buttons |= kDoubleClick;
    lastDownTime_ = -1;
  } else {
    lastDownTime_ = now;
    lastDownStamped_ = stamped;
    lastDownPoint_ = where;
    lastDownButtons_ = pressed;
  }

  // A press that is still captured (a second button) goes to the capturing view.
  if (captureView_) {
    SharedPointer<CView> v = captureView_;  // the view may remove itself
    CPoint p = toParentCoordinates(v.get(), where);
    return v->onMouseDown(p, buttons);
  }
  press_ = Press{now, where, pressed, stamped};
  pressKept_ = false;
  if (restOfKeptClick(press_, interval)) {
    // The rest of a click that a view kept: the user's press all the same, which no view hears.
    endPress();
    pressOpen_ = true;
    pressKept_ = true;
    if (eventObserver_) eventObserver_->pressBegins(this);
    return kMouseEventHandled;
  }
  keptClick_ = Press{};
  // A press outside the focus view ends its focus.
  if (focusView_) {
    CPoint p = toParentCoordinates(focusView_.get(), where);
    if (!focusView_->getViewSize().pointInside(p)) setFocusView(nullptr);
  }

  // A new press (one whose release never came has ended), before the pressed view takes the
  // focus.
  endPress();
  pressOpen_ = true;
  if (eventObserver_) eventObserver_->pressBegins(this);

  updateMouseViews(where, buttons);
  const SharedPointer<CView> modalBefore = modalView_;
  CMouseEventResult result = dispatchDown(where, buttons);
  if (modalView_ && modalView_ != modalBefore) {
    // The press opened a modal view (a question laid over the window): its release and moves
    // do not carry on into the views beneath.
    platformOnMouseCancel();
    return result;
  }
  if (result == kMouseEventHandled) {
    // The innermost view that took the press keeps the moves and the release.
    CView* v = modalPress_ ? modalPress_.get() : this;
    while (auto* c = dynamic_cast<CViewContainer*>(v)) {
      CView* next = c->getMouseDownView();
      if (!next) break;
      v = next;
    }
    if (v != this) {
      captureView_ = v;
      CPoint p = toParentCoordinates(v, where);
      captureInside_ = v->hitTest(p);
    }
  }
  return result;
}

bool CFrame::restOfKeptClick(const Press& press, int32 interval) const {
  if (keptClick_.time < 0 || press.stamped != keptClick_.stamped) return false;
  // The stamps wrap at 2^32 ms: their distance is taken modulo that.
  const int64_t since = press.stamped ? int64_t(uint32_t(press.time - keptClick_.time))
                                      : press.time - keptClick_.time;
  return since >= 0 && since <= interval && press.buttons == keptClick_.buttons &&
         std::fabs(press.where.x - keptClick_.where.x) <= kDoubleClickDistance &&
         std::fabs(press.where.y - keptClick_.where.y) <= kDoubleClickDistance;
}

void CFrame::keepRestOfClick() {
  if (!pressOpen_) return;
  keptClick_ = press_;
  pressKept_ = true;
}

CMouseEventResult CFrame::dispatchDown(CPoint& where, const CButtonState& buttons) {
  modalPress_ = nullptr;
  if (modalView_) {
    SharedPointer<CView> m = modalView_;
    if (!m->isVisible() || !m->getMouseEnabled()) return kMouseEventNotHandled;
    // Every press goes to the modal view, wherever it lies: a pop-up closes itself on a press
    // outside, a question keeps it from the views beneath.
    if (m->wantsFocus()) setFocusView(m);
    CPoint p(where);
    m->frameToLocal(p);
    CMouseEventResult r = m->onMouseDown(p, buttons);
    if (r == kMouseEventHandled && m->getFrame() == this) modalPress_ = m;
    return r;
  }
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  EventScope scope(this);
  UserEvent event(this);
  mouseLocation_ = where;
  CMouseEventResult result = kMouseEventNotHandled;
  SharedPointer<CView> capture = captureView_;
  captureView_ = nullptr;
  if (SharedPointer<CView> modal = modalPress_) {
    modalPress_ = nullptr;
    CPoint p(where);
    modal->frameToLocal(p);
    if (capture) result = modal->onMouseUp(p, buttons);
  } else if (mouseDownView_ && capture) {
    result = CViewContainer::onMouseUp(where, buttons);
  }
  mouseDownView_ = nullptr;
  // The click's later presses may still be kept; this one is over.
  pressKept_ = false;
  updateMouseViews(where, buttons & ~kButtonBits);
  endPress();
  return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  EventScope scope(this);
  UserEvent event(this);
  mouseLocation_ = where;
  if (captureView_) {
    SharedPointer<CView> v = captureView_;
    // Only the captured view hears it leave and come back while the press lasts.
    CPoint p = toParentCoordinates(v.get(), where);
    bool inside = v->hitTest(p);
    if (inside != captureInside_) {
      captureInside_ = inside;
      if (inside) {
        if (std::none_of(mouseViews_.begin(), mouseViews_.end(),
                         [&](const SharedPointer<CView>& m) { return m.get() == v.get(); }))
          mouseViews_.push_back(v);
        v->onMouseEntered(p, buttons);
      } else {
        mouseViews_.erase(
            std::remove_if(mouseViews_.begin(), mouseViews_.end(),
                           [&](const SharedPointer<CView>& m) { return m.get() == v.get(); }),
            mouseViews_.end());
        v->onMouseExited(p, buttons);
      }
    }
    if (!captureView_) return kMouseEventHandled;
    CMouseEventResult r = kMouseEventHandled;
    if (SharedPointer<CView> modal = modalPress_) {
      CPoint p(where);
      modal->frameToLocal(p);
      r = modal->onMouseMoved(p, buttons);
    } else if (mouseDownView_) {
      r = CViewContainer::onMouseMoved(where, buttons);
    } else {
      return kMouseEventHandled;
    }
    // Result 4: the view wants no further moves and no release.
    if (r == kMouseMoveEventHandledButDontNeedMoreEvents) {
      captureView_ = nullptr;
      mouseDownView_ = nullptr;
      modalPress_ = nullptr;
    }
    return r;
  }
  // A kept press whose view went (or that no view took) moves nothing beneath.
  if (pressKept_) return kMouseEventHandled;
  updateMouseViews(where, buttons);
  // Hover: the innermost view under the pointer, then its parents while they pass it on.
  std::vector<CView*> chain = viewChainAt(where);
  std::vector<SharedPointer<CView>> keep(chain.begin(), chain.end());
  for (auto it = keep.rbegin(); it != keep.rend(); ++it) {
    CView* v = it->get();
    if (v->getFrame() != this) continue;
    CPoint p = toParentCoordinates(v, where);
    CMouseEventResult r = v->onMouseMoved(p, buttons);
    if (r != kMouseEventNotImplemented) return r;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
  EventScope scope(this);
  if (captureView_) return kMouseEventHandled;  // the capture keeps the pointer
  std::vector<SharedPointer<CView>> old(mouseViews_);
  mouseViews_.clear();
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    if ((*it)->getFrame() != this) continue;
    CPoint p = toParentCoordinates(it->get(), where);
    (*it)->onMouseExited(p, buttons);
  }
  return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
  EventScope scope(this);
  UserEvent event(this);
  mouseLocation_ = where;
  if (modalView_) {
    SharedPointer<CView> m = modalView_;
    CPoint p(where);
    m->frameToLocal(p);
    return m->isVisible() && m->onWheel(p, axis, distance, buttons);
  }
  return CViewContainer::onWheel(where, axis, distance, buttons);
}

// Keys go to the keyboard hooks first, then to the focus view (or the modal view) and up its
// parents; a key the focus view leaves alone goes to the open text input before the parents.
// While a modal view is set, only a hook that is the modal view itself hears keys, a focus view
// outside it hears none, and no key goes past it to its parents.
int32 CFrame::dispatchKey(VstKeyCode& keyCode, bool down) {
  EventScope scope(this);
  UserEvent event(this);
  const SharedPointer<CView> modal = modalView_;
  std::vector<IKeyboardHook*> hooks(keyboardHooks_);
  for (IKeyboardHook* h : hooks) {
    if (modal && dynamic_cast<CView*>(h) != modal.get()) continue;
    int32 r = down ? h->onKeyDown(keyCode, this) : h->onKeyUp(keyCode, this);
    if (r != -1) return r;
  }
  SharedPointer<CView> v = focusView_ ? focusView_ : modal;
  if (modal && !isInModalView(v.get())) v = modal;
  while (v && v.get() != this) {
    int32 r = down ? v->onKeyDown(keyCode) : v->onKeyUp(keyCode);
    if (r != -1) return r;
    if (textInput_ && v == focusView_) {
      int32 t = down ? textInput_->onKeyDown(keyCode, this) : textInput_->onKeyUp(keyCode, this);
      if (t != -1) return t;
    }
    if (v == modal) break;
    v = v->getParentView();
  }
  return -1;
}

int32 CFrame::onKeyDown(VstKeyCode& keyCode) { return dispatchKey(keyCode, true); }

int32 CFrame::onKeyUp(VstKeyCode& keyCode) { return dispatchKey(keyCode, false); }

}  // namespace VSTGUI
