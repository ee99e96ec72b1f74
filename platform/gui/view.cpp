/*
 * Implements the view tree: single views, containers that own child views, and controls that hold
 * a value. A view's rectangle is in its parent's coordinates, so drawing and mouse input subtract
 * a container's origin on the way down, while redraw requests add it on the way up. Children are
 * drawn first to last and hit-tested last to first, so the last child is on top. Handlers may
 * change the tree while they run; loops that call them therefore walk a copy of the child list
 * that holds references, and check each child's parent again.
 */
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/gui/cframe.h"
#include "platform/gui/cview.h"

namespace VSTGUI {

//------------------------------------------------------------------------------------------------
CView::CView(const CRect& size) : size_(size), mouseableArea_(size) {}

// Copies look, state and attributes but not the parent or frame, as the copy belongs to no
// container yet.
CView::CView(const CView& v)
    : CBaseObject(),
      size_(v.size_),
      mouseableArea_(v.mouseableArea_),
      visible_(v.visible_),
      mouseEnabled_(v.mouseEnabled_),
      wantsFocus_(v.wantsFocus_),
      transparent_(v.transparent_),
      alpha_(v.alpha_),
      attributes_(v.attributes_) {}

CView::~CView() = default;

namespace {
// Counts requests, not dirty views, and never goes down on a redraw. Two equal readings mean that
// no change was noted in between. Relaxed order is enough because no other data is published
// through the counter.
std::atomic<uint64_t> g_dirtyChanges{0};
void noteDirtyChange() { g_dirtyChanges.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint64_t CView::dirtyChanges() { return g_dirtyChanges.load(std::memory_order_relaxed); }

void CView::setDirty(bool state) {
  dirty_ = state;
  if (state) {
    noteDirtyChange();
    invalid();
  }
}

void CView::invalidRect(const CRect& rect) {
  // The rectangle is in the parent's inner coordinates, like size_. A hidden or detached view has
  // nothing on screen to refresh.
  if (!parent_ || !visible_) return;
  if (CViewContainer* container = parent_->asViewContainer()) container->invalidChildRect(rect);
}

void CView::setViewSize(const CRect& rect, bool doInvalid) {
  if (rect == size_) return;
  // Asked for twice, before and after the change, so that both the old place and the new one are
  // repainted.
  if (doInvalid) invalid();
  // A mouseable area that covered the view follows it; a smaller one set on purpose stays.
  if (mouseableArea_ == size_) mouseableArea_ = rect;
  size_ = rect;
  if (doInvalid) invalid();
}

// Adds the origins of the ancestors below the frame. The view's own origin is left out, since its
// points are already in its parent's coordinates: inside a container at (10, 20) that lies in one
// at (5, 5), the point (1, 1) becomes (16, 26). Changes p itself and returns it.
CPoint& CView::localToFrame(CPoint& p) const {
  const CView* v = parent_;
  while (v && v != frame_) {
    p.offset(v->size_.left, v->size_.top);
    v = v->parent_;
  }
  return p;
}

CPoint& CView::frameToLocal(CPoint& p) const {
  const CView* v = parent_;
  while (v && v != frame_) {
    p.offset(-v->size_.left, -v->size_.top);
    v = v->parent_;
  }
  return p;
}

// The order differs between the branches because invalidRect ignores a hidden view: the view has
// to be visible while it asks for its area to be repainted.
void CView::setVisible(bool state) {
  if (state == visible_) return;
  if (state) {
    visible_ = true;
    invalid();
  } else {
    invalid();
    visible_ = false;
  }
}

void CView::setAlphaValue(float alpha) {
  // Clamped before the comparison, so setting 2 on a view already at 1 causes no redraw.
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  invalid();
}

bool CView::attached(CView* parent) {
  // A view has one parent at a time and must be removed before it is attached elsewhere. Its frame
  // is read from the parent, which therefore has to be attached first.
  if (parent_) return false;
  parent_ = parent;
  frame_ = parent ? parent->getFrame() : nullptr;
  return true;
}

bool CView::removed(CView* parent) {
  if (!parent_) return false;
  // The frame is told while the view's parent and frame links still stand.
  if (frame_) frame_->onViewRemoved(this);
  parent_ = nullptr;
  frame_ = nullptr;
  return true;
}

bool CView::setAttribute(uint32 id, uint32 size, const void* data) {
  auto& v = attributes_[id];
  v.resize(size);
  // Null data only sets the size of the entry; the bytes are copied, so the caller keeps its own
  // buffer.
  if (size && data) std::memcpy(v.data(), data, size);
  return true;
}

bool CView::getAttributeSize(uint32 id, uint32& size) const {
  auto it = attributes_.find(id);
  if (it == attributes_.end()) return false;
  size = static_cast<uint32>(it->second.size());
  return true;
}

bool CView::getAttribute(uint32 id, uint32 size, void* data, uint32& outSize) const {
  auto it = attributes_.find(id);
  // A buffer that is too small gets nothing, not a part: 8 stored bytes asked for with size 4
  // return false and leave outSize alone. getAttributeSize tells the size needed.
  if (it == attributes_.end() || it->second.size() > size) return false;
  outSize = static_cast<uint32>(it->second.size());
  if (outSize) std::memcpy(data, it->second.data(), outSize);
  return true;
}

bool CView::removeAttribute(uint32 id) { return attributes_.erase(id) > 0; }

//------------------------------------------------------------------------------------------------
CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::CViewContainer(const CViewContainer& v)
    : CView(v), backgroundColor_(v.backgroundColor_) {
  // A deep copy: each child is duplicated through newCopy, and addView takes over the new
  // reference. A child that returns null is left out.
  for (const auto& child : v.children_) {
    if (CView* copy = child->newCopy()) addView(copy);
  }
}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) { return addView(view, nullptr); }

// On success the container takes over the caller's reference; on false the caller still holds it.
// A null or unknown before matches no child, so the view goes to the end, on top of the others.
bool CViewContainer::addView(CView* view, CView* before) {
  if (!view || view->getParentView() || view == this) return false;
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == before; });
  children_.insert(it, owned(view));
  // Without a frame the child waits in the list, and is attached when the container itself is.
  if (getFrame()) view->attached(this);
  view->invalid();
  return true;
}

bool CViewContainer::addView(CView* view, const CRect& mouseableArea, bool mouseEnabled) {
  if (!view) return false;
  view->setMouseableArea(mouseableArea);
  view->setMouseEnabled(mouseEnabled);
  return addView(view, nullptr);
}

// With withForget false, the caller gets a reference of its own and must release it later. The
// guard keeps the view alive to the end of the call even if the list held the last reference.
bool CViewContainer::removeView(CView* view, bool withForget) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == view; });
  if (it == children_.end()) return false;
  CBaseObjectGuard guard(view);
  // Must come before removed, which clears the parent link that the redraw request travels along.
  view->invalid();
  // Ends the mouse capture, so later moves and the release don't go to a view that has left.
  if (mouseDownView_.get() == view) mouseDownView_ = nullptr;
  if (view->isAttached()) view->removed(this);
  if (!withForget) view->remember();
  // The iterator may be stale if removed() changed the list.
  it = std::find_if(children_.begin(), children_.end(),
                    [&](const auto& c) { return c.get() == view; });
  if (it != children_.end()) children_.erase(it);
  return true;
}

bool CViewContainer::removeAll(bool withForget) {
  mouseDownView_ = nullptr;
  // Takes the last child anew each time instead of iterating, since removing one may change the
  // list.
  while (!children_.empty()) {
    CView* last = children_.back().get();
    removeView(last, withForget);
  }
  return true;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32 newIndex) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == view; });
  if (it == children_.end()) return false;
  // Holds the view while it is out of the list, as erasing drops the list's reference.
  SharedPointer<CView> keep = *it;
  children_.erase(it);
  // Limited after the erase, when the list is one shorter: moving A in A, B, C to index 5 gives 2,
  // and the order becomes B, C, A.
  newIndex = std::min<uint32>(newIndex, static_cast<uint32>(children_.size()));
  children_.insert(children_.begin() + newIndex, keep);
  view->invalid();
  return true;
}

bool CViewContainer::isChild(CView* view, bool deep) const {
  for (const auto& c : children_) {
    if (c.get() == view) return true;
    if (deep)
      if (auto* sub = dynamic_cast<CViewContainer*>(c.get()); sub && sub->isChild(view, true))
        return true;
  }
  return false;
}

// The point is in the parent's coordinates: for a container at (10, 10), (15, 12) becomes (5, 2)
// for its children. The topmost match wins. A deep search that finds nothing inside a nested
// container returns that container.
CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mouseEnabledOnly) const {
  CPoint local(where.x - size_.left, where.y - size_.top);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    CView* v = it->get();
    if (!v->isVisible() || (mouseEnabledOnly && !v->getMouseEnabled())) continue;
    // For mouse use the view's own hitTest decides; otherwise its plain rectangle does.
    if (!(mouseEnabledOnly ? v->hitTest(local) : v->getViewSize().pointInside(local))) continue;
    if (deep) {
      if (auto* sub = dynamic_cast<CViewContainer*>(v)) {
        if (CView* inner = sub->getViewAt(local, true, mouseEnabledOnly)) return inner;
      }
    }
    return v;
  }
  return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
  if (color == backgroundColor_) return;
  backgroundColor_ = color;
  invalid();
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) {
  if (backgroundColor_.alpha == 0) return;
  context->saveGlobalState();
  context->setDrawMode(kAliasing);
  context->setFillColor(backgroundColor_);
  context->drawRect(updateRect, kDrawFilled);
  context->restoreGlobalState();
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, size_); }

// Clips the update region to the container, then shifts it for the children: with the left edge at
// 10, a region from 15 to 40 becomes 5 to 30.
void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  CRect r(updateRect);
  r.bound(size_);
  drawBackgroundRect(context, r);
  CRect local(r);
  local.offset(-size_.left, -size_.top);
  CGraphicsTransform t;
  t.translate(size_.left, size_.top);
  // The shift lasts as long as this object lives, so it has to stay in scope until drawChildren
  // returns.
  CDrawContext::Transform transform(*context, t);
  drawChildren(context, local);
}

// Below half a step of an 8-bit channel: what is drawn at this alpha changes no pixel.
constexpr float kInvisibleAlpha = 1.f / 512.f;

void CViewContainer::drawChildren(CDrawContext* context, const CRect& localUpdate) {
  // Children may be removed while they draw: keep them alive for the pass.
  std::vector<SharedPointer<CView>> list(children_);
  for (const auto& child : list) {
    // The parent is checked again because an earlier child's drawing may have removed this one.
    if (!child->isVisible() || child->getParentView() != this) continue;
    if (!child->checkUpdate(localUpdate)) continue;
    CRect clip(child->getViewSize());
    clip.bound(localUpdate);
    // A child outside the region would paint nothing through its clip: its drawing is skipped,
    // which keeps an idle that redraws a small region from drawing the whole window.
    // So is a child drawn so faintly that no pixel would change (a dimmed page's controls),
    // unless it asked to be drawn: a view may act in its draw (a fading pop-up closes there).
    const float alpha = context->getGlobalAlpha() * child->getAlphaValue();
    if (clip.isEmpty() || (alpha < kInvisibleAlpha && !child->isDirty())) {
      child->setDirty(false);  // as if drawn: a dirty view would ask again at every idle
      child->drawSkipped();
      continue;
    }
    context->saveGlobalState();
    context->setClipRect(clip);
    context->setGlobalAlpha(alpha);
    // Cleared before drawing, so that a request made during the draw isn't wiped out here
    // afterwards.
    child->setDirty(false);
    // Nested containers set this too, so the outer value is put back after each child.
    const CView* outer = drawingView();
    setDrawingView(child.get());
    child->drawRect(context, clip);
    setDrawingView(outer);
    context->restoreGlobalState();
  }
}

void CViewContainer::drawSkipped() {
  std::vector<SharedPointer<CView>> list(children_);
  for (const auto& child : list)
    if (child->isVisible() && child->getParentView() == this) child->drawSkipped();
}

void CViewContainer::invalidateDirtyViews() {
  if (!isVisible()) return;
  // Marking views for redrawing changes no list of children.
  for (size_t i = 0; i < children_.size(); ++i) {
    CView* child = children_[i].get();
    if (CViewContainer* sub = child->asViewContainer()) {
      // The qualified call reads the container's own flag. Dirty children are found by the
      // recursion below and ask for their own areas, so one of them doesn't repaint the whole
      // container.
      if (sub->CView::isDirty()) sub->invalid();
      sub->invalidateDirtyViews();
    } else if (child->isDirty() && child->isVisible()) {
      child->invalid();
    }
  }
}

void CViewContainer::invalidRect(const CRect& rect) { CView::invalidRect(rect); }

// Shifts a child's rectangle into the parent's coordinates and cuts it to this container, then
// passes it up one level. For a container at (10, 20), (5, 5, 15, 15) becomes (15, 25, 25, 35). A
// part scrolled or placed outside ends here.
void CViewContainer::invalidChildRect(const CRect& rect) {
  CRect r(rect);
  r.offset(size_.left, size_.top);
  r.bound(size_);
  if (r.isEmpty()) return;
  CView::invalidRect(r);
}

void CViewContainer::setViewSize(const CRect& rect, bool doInvalid) {
  CView::setViewSize(rect, doInvalid);
}

// Offers the click to the children under the point, topmost first, until one answers with
// something other than kMouseEventNotImplemented. Only a plain kMouseEventHandled makes that child
// the target of later moves and the release.
CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
  CPoint local(where.x - size_.left, where.y - size_.top);
  std::vector<SharedPointer<CView>> list(children_);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CView* v = it->get();
    if (v->getParentView() != this || !v->isVisible() || !v->getMouseEnabled() ||
        !v->hitTest(local, buttons))
      continue;
    if (auto* control = dynamic_cast<CControl*>(v)) {
      // With a modifier or the right button, the control's listener is asked first; a nonzero
      // answer ends the click there, and the control never sees it or captures the mouse.
      if (control->getListener() && (buttons & (kAlt | kShift | kControl | kApple | kRButton))) {
        if (control->getListener()->controlModifierClicked(control, buttons) != 0)
          return kMouseEventHandled;
      }
    }
    CBaseObjectGuard guard(v);
    if (v->wantsFocus() && getFrame()) getFrame()->setFocusView(v);
    // A fresh copy for each view, because the handler takes the point by reference and could alter
    // it for the views beneath.
    CPoint p(local);
    CMouseEventResult result = v->onMouseDown(p, buttons);
    if (result == kMouseEventNotImplemented) continue;  // passes on to the views beneath
    // The handler may have removed the view, which must then not be captured.
    if (result == kMouseEventHandled && v->getParentView() == this) mouseDownView_ = v;
    return result;
  }
  return kMouseEventNotImplemented;
}

// Goes to the captured view wherever the pointer is now, without a hit test. The capture is
// cleared first, so it has ended by the time the handler runs, while the local reference keeps the
// view alive.
CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!mouseDownView_) return kMouseEventNotImplemented;
  SharedPointer<CView> v = mouseDownView_;
  mouseDownView_ = nullptr;
  CPoint p(where.x - size_.left, where.y - size_.top);
  return v->onMouseUp(p, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!mouseDownView_) return kMouseEventNotImplemented;
  SharedPointer<CView> v = mouseDownView_;
  CPoint p(where.x - size_.left, where.y - size_.top);
  CMouseEventResult result = v->onMouseMoved(p, buttons);
  // Result 4 ends the capture along the whole chain: no more moves, no release.
  if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView_ == v)
    mouseDownView_ = nullptr;
  return result;
}

CMouseEventResult CViewContainer::onMouseCancel() {
  if (!mouseDownView_) return kMouseEventNotImplemented;
  SharedPointer<CView> v = mouseDownView_;
  mouseDownView_ = nullptr;
  return v->onMouseCancel();
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                             const float& distance, const CButtonState& buttons) {
  CPoint local(where.x - size_.left, where.y - size_.top);
  std::vector<SharedPointer<CView>> list(children_);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CView* v = it->get();
    if (v->getParentView() != this || !v->isVisible() || !v->getMouseEnabled() ||
        !v->hitTest(local, buttons))
      continue;
    // Only the topmost view under the point is asked; unlike a click, a refused wheel move doesn't
    // pass to the views beneath.
    return v->onWheel(local, axis, distance, buttons);
  }
  return false;
}

bool CViewContainer::attached(CView* parent) {
  // The base call comes first, since each child reads its frame from this container.
  if (!CView::attached(parent)) return false;
  std::vector<SharedPointer<CView>> list(children_);
  for (const auto& c : list) c->attached(this);
  return true;
}

bool CViewContainer::removed(CView* parent) {
  if (!isAttached()) return false;
  mouseDownView_ = nullptr;
  std::vector<SharedPointer<CView>> list(children_);
  // Children leave before the container does, while its own parent and frame links still stand.
  for (const auto& c : list) c->removed(this);
  return CView::removed(parent);
}

//------------------------------------------------------------------------------------------------
CControl::CControl(const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
    : CView(size), listener_(listener), tag_(tag), background_(background) {}

CControl::CControl(const CControl& c)
    : CView(c),
      listener_(c.listener_),
      tag_(c.tag_),
      value_(c.value_),
      oldValue_(c.oldValue_),
      min_(c.min_),
      max_(c.max_),
      default_(c.default_),
      wheelInc_(c.wheelInc_),
      background_(c.background_) {}

CControl::~CControl() = default;

// Stores the value without telling the listener; that takes a separate valueChanged call. Limits
// apply only while min_ is not above max_; with them the other way round the value is kept as
// given.
void CControl::setValue(float val) {
  if (min_ <= max_) {
    if (val < min_) val = min_;
    if (val > max_) val = max_;
  }
  // A new value makes the control dirty until it is drawn.
  if (val != value_) noteDirtyChange();
  value_ = val;
}

void CControl::setOldValue(float val) {
  oldValue_ = val;
  noteDirtyChange();
}

void CControl::setValueNormalized(float val) {
  val = std::clamp(val, 0.f, 1.f);
  // Maps 0 to 1 onto the range: from minimum 20 with a range of 100, 0.25 gives 45.
  setValue(min_ + val * getRange());
}

float CControl::getValueNormalized() const {
  float range = getRange();
  // An empty range has no position in it, and 0 avoids the division by zero.
  return range == 0.f ? 0.f : (value_ - min_) / range;
}

// Applies the limits again, for use after they have changed.
void CControl::bounceValue() { setValue(value_); }

void CControl::valueChanged() {
  if (listener_) listener_->valueChanged(this);
}

// Calls may nest: only the outermost pair reaches the listener and the frame. endEdit informs them
// in the reverse order, and does nothing without a matching beginEdit.
void CControl::beginEdit() {
  if (editing_++ > 0) return;
  if (listener_) listener_->controlBeginEdit(this);
  if (getFrame()) getFrame()->beginEdit(tag_);
}

void CControl::endEdit() {
  if (editing_ == 0 || --editing_ > 0) return;
  if (getFrame()) getFrame()->endEdit(tag_);
  if (listener_) listener_->controlEndEdit(this);
}

// A control counts as dirty when its old and current values differ, so marking it picks an old
// value that can't be equal: -1, or 0 if the value is itself -1. Clearing makes the two the same.
void CControl::setDirty(bool state) {
  CView::setDirty(state);
  if (state)
    oldValue_ = value_ != -1.f ? -1.f : 0.f;
  else
    oldValue_ = value_;
}

// Either sign is enough: setValue changes only value_ and leaves the base flag alone.
bool CControl::isDirty() const { return oldValue_ != value_ || CView::isDirty(); }

}  // namespace VSTGUI
