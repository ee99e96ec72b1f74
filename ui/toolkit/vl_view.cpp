/*
 * Ties the CView, CControl and CViewContainer lifecycles to the shared VLExt geometry, zoom and
 * cached-bitmap state. Attaching picks up the parent's help view and then runs the onAttached
 * hook. Control steps go through CControl::setValue and report to the listener, which may destroy
 * the control when stopAfterNotify is set. A container builds its children on its first attach,
 * and resizing or an animation tick that changes the rectangle goes through rebuild, which
 * replaces them. Pointers to a container's children therefore do not survive a resize.
 */
#include "ui/toolkit/vl_view.h"

#include <cmath>

#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

//------------------------------------------------------------------------------------------------
VLView::VLView(const CRect& rect, float baseUnit) : CView(rect), VLExt(this, rect, baseUnit) {}

VLView::VLView(const VLView& o) : CView(o), VLExt(o) { setExtOwner(this); }

VLView::~VLView() { releaseCachedBitmap(); }

bool VLView::attached(CView* parent) {
  takeHelpViewFrom(parent);
  CView::attached(parent);
  onAttached();
  onZoomChanged();
  return true;
}

//------------------------------------------------------------------------------------------------
VLControl::VLControl(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : CControl(rect, listener, tag, nullptr), VLExt(this, rect, baseUnit), VLViewExt(this) {
  viewId = tag;
}

// The copied extensions are pointed at this control in the body, since their owner must be the new
// object and not the one copied from.
VLControl::VLControl(const VLControl& o)
    : CControl(o),
      VLExt(o),
      VLViewExt(o),
      VLPrecisionExt(o),
      lastSetValue(o.lastSetValue),
      stopAfterNotify(o.stopAfterNotify),
      wheelInverted(o.wheelInverted) {
  setExtOwner(this);
  viewExtOwner = this;
}

VLControl::~VLControl() {
  viewExtOwner = nullptr;
  releaseCachedBitmap();
}

bool VLControl::attached(CView* parent) {
  takeHelpViewFrom(parent);
  CControl::attached(parent);
  onAttached();
  onZoomChanged();
  return true;
}

// lastSetValue takes the value as requested, before the base class handles it, and stays as it was
// when nothing changes. Steps bypass this override, so they leave lastSetValue alone.
void VLControl::setValue(float value) {
  if (value != getValue()) lastSetValue = value;
  CControl::setValue(value);
}

void VLControl::valueChanged() {
  if (listener_) listener_->valueChanged(this);
}

// The flag is copied first because the control may no longer exist once valueChanged returns.
bool VLControl::notifyListenerMayStop() {
  bool stop = stopAfterNotify;
  valueChanged();
  return stop;
}

// With 7 bits a step is 1 / 127, so 0.5 goes up to about 0.5079; with 1 bit it is the whole range.
// The result is clamped to 0..1, and a control that is not dirty afterwards notifies nobody.
void VLControl::step(double delta) {
  if (precisionBits <= 0) return;
  double stepSize = 1. / (std::ldexp(1., precisionBits) - 1.);
  float next = VLDrawTools::clamp01(static_cast<float>(getValue() + delta * stepSize));
  CControl::setValue(next);
  if (!isDirty()) return;
  if (stopAfterNotify) {
    // The listener may destroy this control: it is told last, and nothing is touched after it.
    setDirty(true);
    setHighlighted(false);
    if (listener_) listener_->valueChanged(this);
    return;
  }
  if (listener_) listener_->valueChanged(this);
  setDirty(true);
  setHighlighted(false);
}

void VLControl::stepUp() { step(1.); }
void VLControl::stepDown() { step(-1.); }

bool VLControl::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                        const CButtonState&) {
  if (precisionBits == 0 || !isShown() || !isEnabled() || isDimmed()) return false;
  bool up = wheelInverted ? distance < 0.f : distance > 0.f;
  bool stop =
      stopAfterNotify;  // read now: the step may hand the control to a listener that destroys it
  if (up)
    stepUp();
  else
    stepDown();
  if (stop) return true;
  if (isDirty()) setDirty(true);
  return true;
}

void VLControl::setViewRect(const CRect& rect, bool invalidate, bool updateDesign) {
  VLExt::setViewRect(rect, invalidate, updateDesign);
  onLayoutChanged();
}

//------------------------------------------------------------------------------------------------
VLContainer::VLContainer(const CRect& rect, float baseUnit, IControlListener* childListener,
                         VLTipMan* tipManager)
    : CViewContainer(rect),
      VLExt(this, rect, baseUnit),
      childListener_(childListener),
      tipManager_(tipManager) {}

// The timer is not copied: animationTimer_ starts out null here, and startAnimation makes one that
// notifies the copy.
VLContainer::VLContainer(const VLContainer& o)
    : CViewContainer(o),
      VLExt(o),
      animationFinished(o.animationFinished),
      childListener_(o.childListener_),
      target_(o.target_),
      tick_(o.tick_),
      stepLeft_(o.stepLeft_),
      stepTop_(o.stepTop_),
      stepWidth_(o.stepWidth_),
      stepHeight_(o.stepHeight_),
      tipManager_(o.tipManager_),
      childrenOpaque_(o.childrenOpaque_),
      built_(o.built_) {
  setExtOwner(this);
}

VLContainer::~VLContainer() {
  // The timer notifies this container: it must not run on after it.
  releaseTimer(animationTimer_);
  childListener_ = nullptr;
  tipManager_ = nullptr;
  releaseCachedBitmap();
}

bool VLContainer::attached(CView* parent) {
  CViewContainer::attached(parent);
  takeHelpViewFrom(parent);
  // Attached again (moved to the top by removing and adding it), it keeps the children it
  // built: building them again would lay a second set over the first.
  if (!built_) createChildren();
  built_ = true;
  onAttached();
  childrenAttached();
  return true;
}

// The first draw records the design geometry; later draws check for a rescale before the children
// are painted.
void VLContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (geometryCaptured_)
    checkRescale();
  else
    captureDesignGeometry();
  CViewContainer::drawRect(context, updateRect);
}

void VLContainer::setDimmed(bool opaque) {
  if (opaque == childrenOpaque_) return;
  childrenOpaque_ = opaque;
  for (const auto& child : getChildren()) child->setAlphaValue(opaque ? 1.f : 0.00001f);
}

// The size is set before createChildren because the children are laid out for the current view
// size. childrenRemoved runs once the old ones are gone, so a subclass can drop its pointers to
// them there.
void VLContainer::rebuild(const CRect& r, bool invalidate, bool updateDesign) {
  built_ = false;
  removeAll(true);
  childrenRemoved();
  if (updateDesign) {
    // The design rectangle is kept unzoomed: at zoom 2 a left edge of 100 is stored as 50. A zoom
    // of zero leaves the old one in place.
    if (zoom_ > 0)
      designViewRect_ = CRect(r.left / zoom_, r.top / zoom_, r.right / zoom_, r.bottom / zoom_);
    setMouseableArea(r);
  }
  CViewContainer::setViewSize(r, invalidate);
  localRect_ = CRect(0, 0, r.getWidth(), r.getHeight()).normalize();
  createChildren();
  built_ = true;
}

void VLContainer::setViewRect(const CRect& rect, bool invalidate, bool updateDesign) {
  if (rect == getViewSize()) return;
  rebuild(rect, invalidate, updateDesign);
}

// Resetting the tick makes the next one measure its steps afresh, so a target set in mid-animation
// starts ten new ticks from wherever the container is.
void VLContainer::setAnimationTarget(const CRect& target) {
  target_ = target;
  tick_ = 0;
}

void VLContainer::startAnimation() {
  if (!animationTimer_) animationTimer_ = new CVSTGUITimer(this, kAnimationPeriodMs, false);
  animationTimer_->start();
}

CMessageResult VLContainer::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, animationTimer_, message)) {
    if (tick_ >= kAnimationTicks) {
      // Started again without a new target: there is nothing left to move.
      animationTimer_->stop();
    } else {
      CRect v = getViewSize();
      // Steps are measured once and then subtracted on each tick: moving left from 100 to 50 gives
      // a step of 5, and ten ticks arrive at 50.
      if (tick_ == 0) {
        stepLeft_ = static_cast<float>((v.left - target_.left) / kAnimationTicks);
        stepTop_ = static_cast<float>((v.top - target_.top) / kAnimationTicks);
        stepWidth_ = static_cast<float>((v.getWidth() - target_.getWidth()) / kAnimationTicks);
        stepHeight_ = static_cast<float>((v.getHeight() - target_.getHeight()) / kAnimationTicks);
      }
      CRect n;
      n.left = v.left - stepLeft_;
      n.top = v.top - stepTop_;
      n.right = n.left + v.getWidth() - stepWidth_;
      n.bottom = n.top + v.getHeight() - stepHeight_;
      // A tick that moves nothing skips the costly rebuild but still counts, so animationFinished
      // is set even if the target equals the current rectangle.
      if (n != v) rebuild(n, true, true);
      if (++tick_ >= kAnimationTicks) {
        animationTimer_->stop();
        animationFinished = true;
      }
    }
  }
  setDirty(true);
  return CViewContainer::notify(sender, message);
}
