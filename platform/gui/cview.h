// Views, controls and containers. A view's size is in its parent's coordinates; mouse points
// given to a view are in the same coordinates as its view size. GUI thread only.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/gui/cgraphics.h"
#include "platform/gui/vstguibase.h"

namespace VSTGUI {

class CFrame;
class CViewContainer;
class CControl;

//------------------------------------------------------------------------------------------------
class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  CView(const CView& v);
  ~CView() override;

  // Drawing.
  virtual void draw(CDrawContext* context) {}
  // Draws the view for an update of the given rectangle (the view's own coordinates).
  virtual void drawRect(CDrawContext* context, const CRect& updateRect) { draw(context); }
  // True when an update of the rectangle must redraw this view.
  virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size_); }
  // The view lay outside the region its container drew: nothing of it was painted. A view that
  // keeps up with the frame's size while it draws does that here; nothing by default.
  virtual void drawSkipped() {}
  // Dirty: drawn again at the frame's next idle.
  virtual void setDirty(bool state = true);
  virtual bool isDirty() const { return dirty_; }
  // Counts the changes that may leave a view dirty (marked dirty, a control's new value): a frame
  // looks through its views for dirty ones only after such a change, not at every idle.
  static uint64_t dirtyChanges();
  // The view as a container, null when it is none (cheaper than a cast on every walk).
  virtual CViewContainer* asViewContainer() { return nullptr; }
  // Marks the view's rectangle (or a part, in the view's coordinates) for redrawing.
  virtual void invalid() { invalidRect(size_); }
  virtual void invalidRect(const CRect& rect);

  // Mouse and keys.
  virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) {
    return kMouseEventNotImplemented;
  }
  virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) {
    return kMouseEventNotImplemented;
  }
  virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) {
    return kMouseEventNotImplemented;
  }
  virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) {
    return kMouseEventNotImplemented;
  }
  virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) {
    return kMouseEventNotImplemented;
  }
  // The press or drag was taken away (the view was removed or the window lost the mouse).
  virtual CMouseEventResult onMouseCancel() { return kMouseEventNotImplemented; }
  virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                       const CButtonState& buttons) {
    return false;
  }
  // Keys answer -1 when not handled.
  virtual int32 onKeyDown(VstKeyCode& keyCode) { return -1; }
  virtual int32 onKeyUp(VstKeyCode& keyCode) { return -1; }
  // True when the point (parent coordinates) lies in the mouseable area.
  virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1) const {
    return mouseableArea_.pointInside(where);
  }

  // Focus.
  virtual void takeFocus() {}
  virtual void looseFocus() {}
  virtual bool wantsFocus() const { return wantsFocus_; }
  void setWantsFocus(bool state) { wantsFocus_ = state; }

  // Geometry.
  virtual void setViewSize(const CRect& rect, bool invalid = true);
  const CRect& getViewSize() const { return size_; }
  CCoord getWidth() const { return size_.getWidth(); }
  CCoord getHeight() const { return size_.getHeight(); }
  virtual void setMouseableArea(const CRect& rect) { mouseableArea_ = rect; }
  const CRect& getMouseableArea() const { return mouseableArea_; }
  CRect& getMouseableArea(CRect& r) const { return r = mouseableArea_; }
  // Converts between this view's coordinates (its parent's) and the frame's unzoomed ones.
  CPoint& localToFrame(CPoint& p) const;
  CPoint& frameToLocal(CPoint& p) const;

  // State.
  virtual void setVisible(bool state);
  bool isVisible() const { return visible_ && alpha_ > 0.f; }
  bool getVisibleFlag() const { return visible_; }
  virtual void setMouseEnabled(bool state) { mouseEnabled_ = state; }
  bool getMouseEnabled() const { return mouseEnabled_; }
  virtual void setAlphaValue(float alpha);
  float getAlphaValue() const { return alpha_; }
  virtual void setTransparency(bool state) { transparent_ = state; }
  bool getTransparency() const { return transparent_; }

  // Tree.
  virtual bool attached(CView* parent);
  virtual bool removed(CView* parent);
  bool isAttached() const { return parent_ != nullptr; }
  CView* getParentView() const { return parent_; }
  CFrame* getFrame() const { return frame_; }
  virtual CView* newCopy() const { return nullptr; }

  // Named data of any size.
  bool setAttribute(uint32 id, uint32 size, const void* data);
  bool getAttributeSize(uint32 id, uint32& size) const;
  bool getAttribute(uint32 id, uint32 size, void* data, uint32& outSize) const;
  bool removeAttribute(uint32 id);
  template <class T>
  bool setAttribute(uint32 id, const T& value) {
    return setAttribute(id, sizeof(T), &value);
  }
  template <class T>
  bool getAttribute(uint32 id, T& value) const {
    uint32 got = 0;
    return getAttribute(id, sizeof(T), &value, got) && got == sizeof(T);
  }

 protected:
  CRect size_;
  CRect mouseableArea_;

 private:
  friend class CViewContainer;
  friend class CFrame;
  CView* parent_ = nullptr;
  CFrame* frame_ = nullptr;
  bool dirty_ = false;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool wantsFocus_ = false;
  bool transparent_ = false;
  float alpha_ = 1.f;
  std::map<uint32, std::vector<uint8>> attributes_;
};

//------------------------------------------------------------------------------------------------
// Children are reference counted and owned by the container; the last added draws on top and
// is the first to see the mouse.
class CViewContainer : public CView {
 public:
  explicit CViewContainer(const CRect& size);
  CViewContainer(const CViewContainer& v);
  ~CViewContainer() override;

  // The container takes the view's reference (the view is not remembered again).
  virtual bool addView(CView* view);
  // Inserts below `before` (on top when `before` is not a child).
  virtual bool addView(CView* view, CView* before);
  // Adds on top with the given mouseable area and mouse state.
  bool addView(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
  virtual bool removeView(CView* view, bool withForget = true);
  virtual bool removeAll(bool withForget = true);
  virtual bool changeViewZOrder(CView* view, uint32 newIndex);
  bool isChild(CView* view, bool deep = false) const;
  uint32 getNbViews() const { return static_cast<uint32>(children_.size()); }
  CView* getView(uint32 index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  const std::vector<SharedPointer<CView>>& getChildren() const { return children_; }
  // The topmost visible child under the point (container coordinates of the caller: the
  // container's parent's), descending into containers when deep; only mouse-enabled ones
  // with mouseEnabledOnly.
  CView* getViewAt(const CPoint& where, bool deep = false, bool mouseEnabledOnly = false) const;

  void setBackgroundColor(const CColor& color);
  CColor getBackgroundColor() const { return backgroundColor_; }
  virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);

  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  // Marks every dirty view below for redrawing.
  virtual void invalidateDirtyViews();
  CViewContainer* asViewContainer() override { return this; }
  void setViewSize(const CRect& rect, bool invalid = true) override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseCancel() override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  void invalidRect(const CRect& rect) override;
  // A child's rectangle (this container's own coordinates) needs drawing.
  virtual void invalidChildRect(const CRect& rect);

  bool attached(CView* parent) override;
  bool removed(CView* parent) override;
  // Every shown child is told it was skipped.
  void drawSkipped() override;

  // The child that took the current press (it receives the moves and the release).
  CView* getMouseDownView() const { return mouseDownView_; }
  void clearMouseDownView() { mouseDownView_ = nullptr; }

 protected:
  // Draws the children that an update of the rectangle (own coordinates) touches.
  void drawChildren(CDrawContext* context, const CRect& localUpdate);

  std::vector<SharedPointer<CView>> children_;
  CColor backgroundColor_ = kTransparentCColor;
  SharedPointer<CView> mouseDownView_;
};

//------------------------------------------------------------------------------------------------
class IControlListener {
 public:
  virtual ~IControlListener() = default;
  virtual void valueChanged(CControl* control) = 0;
  // A press with modifier bits or the right button; non-zero consumes it.
  virtual int32 controlModifierClicked(CControl* control, CButtonState button) { return 0; }
  virtual void controlBeginEdit(CControl* control) {}
  virtual void controlEndEdit(CControl* control) {}
};

// A view with a value between min and max, a tag and a listener.
class CControl : public CView {
 public:
  CControl(const CRect& size, IControlListener* listener = nullptr, int32 tag = 0,
           CBitmap* background = nullptr);
  CControl(const CControl& c);
  ~CControl() override;

  // Clamped to min..max.
  virtual void setValue(float val);
  virtual float getValue() const { return value_; }
  virtual void setValueNormalized(float val);
  virtual float getValueNormalized() const;
  virtual void setMin(float val) { min_ = val; }
  float getMin() const { return min_; }
  virtual void setMax(float val) { max_ = val; }
  float getMax() const { return max_; }
  float getRange() const { return max_ - min_; }
  virtual void setDefaultValue(float val) { default_ = val; }
  float getDefaultValue() const { return default_; }
  void setOldValue(float val);
  float getOldValue() const { return oldValue_; }
  // Clamps the value into min..max again.
  virtual void bounceValue();
  void setWheelInc(float v) { wheelInc_ = v; }
  float getWheelInc() const { return wheelInc_; }

  virtual void setTag(int32 val) { tag_ = val; }
  int32 getTag() const { return tag_; }
  virtual void setListener(IControlListener* l) { listener_ = l; }
  IControlListener* getListener() const { return listener_; }
  // Tells the listener.
  virtual void valueChanged();
  // Nested edits tell the listener and the editor once.
  virtual void beginEdit();
  virtual void endEdit();
  bool isEditing() const { return editing_ > 0; }

  void setBackground(CBitmap* bitmap) { background_ = bitmap; }
  CBitmap* getBackground() const { return background_; }

  // Dirty also while the value differs from the value last drawn.
  void setDirty(bool state = true) override;
  bool isDirty() const override;

 protected:
  IControlListener* listener_;
  int32 tag_;
  float value_ = 0.f;
  float oldValue_ = 1.f;
  float min_ = 0.f;
  float max_ = 1.f;
  float default_ = 0.5f;
  float wheelInc_ = 0.1f;
  int32 editing_ = 0;
  SharedPointer<CBitmap> background_;
};

}  // namespace VSTGUI
