// The bases of every widget: a passive view, a control with a stepped value, and a container
// that builds its children itself and builds them again after every change of its size.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"

class VLTipMan;

class VLView : public VSTGUI::CView, public VLExt {
 public:
  VLView(const VSTGUI::CRect& rect, float baseUnit);
  VLView(const VLView& other);
  ~VLView() override;

  VSTGUI::CView* newCopy() const override { return new VLView(*this); }
  void draw(VSTGUI::CDrawContext* context) override { drawView(context); }
  bool checkUpdate(const VSTGUI::CRect&) const override { return true; }
  void drawSkipped() override { keepUpWithFrame(); }
  bool attached(VSTGUI::CView* parent) override;
  void setViewRect(const VSTGUI::CRect& rect, bool invalidate, bool updateDesign) {
    VLExt::setViewRect(rect, invalidate, updateDesign);
  }
};

class VLControl : public VSTGUI::CControl, public VLExt, public VLViewExt, public VLPrecisionExt {
 public:
  VLControl(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float baseUnit);
  VLControl(const VLControl& other);
  ~VLControl() override;

  VSTGUI::CView* newCopy() const override { return new VLControl(*this); }
  void draw(VSTGUI::CDrawContext* context) override { drawView(context); }
  bool checkUpdate(const VSTGUI::CRect&) const override { return true; }
  void drawSkipped() override { keepUpWithFrame(); }
  bool attached(VSTGUI::CView* parent) override;
  // One wheel event is one step, whatever its distance.
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;
  void setValue(float value) override;
  void valueChanged() override;
  // One step of 1 / (2^bits - 1); tells the listener when the value changed (with stopAfterNotify
  // set, as the last thing the step does).
  virtual void stepUp();
  virtual void stepDown();

  void setViewRect(const VSTGUI::CRect& rect, bool invalidate, bool updateDesign);

  // Tells the listener. True when the control was told to stop after notifying: the caller then
  // returns kMouseMoveEventHandledButDontNeedMoreEvents at once and touches nothing of itself,
  // because the listener may have destroyed it.
  bool notifyListenerMayStop();

  float lastSetValue = 0.f;
  bool stopAfterNotify = false;
  bool wheelInverted = false;

 private:
  void step(double delta);
};

class VLContainer : public VSTGUI::CViewContainer, public VLExt {
 public:
  static constexpr int kAnimationTicks = 10;
  static constexpr uint32_t kAnimationPeriodMs = 10;

  VLContainer(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
              VLTipMan* tipManager);
  VLContainer(const VLContainer& other);
  ~VLContainer() override;

  VSTGUI::CView* newCopy() const override { return new VLContainer(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect) override;
  bool checkUpdate(const VSTGUI::CRect&) const override { return true; }
  void drawSkipped() override {
    keepUpWithFrame();
    CViewContainer::drawSkipped();
  }
  // Only the container's own state; the children keep theirs.
  void setDirty(bool state = true) override { CView::setDirty(state); }
  bool attached(VSTGUI::CView* parent) override;
  // Children practically invisible (alpha 0.00001) while false, opaque while true.
  void setDimmed(bool opaque) override;

  // Hooks.
  virtual void childrenAttached() {}
  // Builds the children for the current view size.
  virtual void createChildren() {}
  virtual void childrenRemoved() {}

  // Throws the children away and builds them again for the new rectangle.
  void setViewRect(const VSTGUI::CRect& rect, bool invalidate, bool updateDesign);

  // Moves and resizes the container in ten equal steps, 10 ms apart.
  void setAnimationTarget(const VSTGUI::CRect& target);
  void startAnimation();
  int getAnimationTick() const { return tick_; }
  bool isBuilt() const { return built_; }
  VSTGUI::IControlListener* getChildListener() const { return childListener_; }
  VLTipMan* getTipManager() const { return tipManager_; }

  // Set by the last tick of an animation; the editor's idle polls and clears it.
  bool animationFinished = false;

 protected:
  void rebuild(const VSTGUI::CRect& rect, bool invalidate, bool updateDesign);

  VSTGUI::IControlListener* childListener_;
  VSTGUI::CRect target_;
  int32_t tick_ = 0;
  float stepLeft_ = 0, stepTop_ = 0, stepWidth_ = 0, stepHeight_ = 0;
  VLTipMan* tipManager_;
  VSTGUI::CVSTGUITimer* animationTimer_ = nullptr;  // one reference held
  bool childrenOpaque_ = false;
  bool built_ = false;
};
