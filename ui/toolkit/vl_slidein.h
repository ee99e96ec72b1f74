// A container that slides in from the left edge of its parent when it is attached and can slide
// out again. Its 10 ms timer only works out the next rectangle (a step of 1/8 of its width); the
// editor's idle applies it with applyPendingRect, so the panel moves one step per idle at most
// and stands still while the idle does not run.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLSlideInContainer : public VLContainer {
 public:
  static constexpr uint32_t kSlidePeriodMs = 10;
  // A delayed slide-out waits this long before its first step.
  static constexpr uint32_t kSlideOutDelayMs = 500;
  static constexpr int kStepsPerWidth = 8;

  VLSlideInContainer(const VSTGUI::CRect& rect, float baseUnit,
                     VSTGUI::IControlListener* childListener, VLTipMan* tipManager);
  // The copy rests where the original rests; it has no timer until it slides.
  VLSlideInContainer(const VLSlideInContainer& other);
  ~VLSlideInContainer() override;

  VSTGUI::CView* newCopy() const override { return new VLSlideInContainer(*this); }
  // Only the slide: a slide-in container does not run the container's move animation.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  // Takes the attached rectangle as home, moves out of the parent's left edge and slides in.
  void onAttached() override;
  void onLayoutChanged() override;

  // Slides in towards home; the first step is taken at once.
  void slideIn();
  // Slides out to the left; nothing while the panel is still partly out (left edge negative).
  // delayed: the first step waits 500 ms (only when the panel has slid before).
  void slideOut(bool delayed);
  // Called by the editor's idle: moves the panel to the pending rectangle, if any.
  void applyPendingRect();

  // 1 sliding in, -1 sliding out, 0 resting.
  int32_t getDirection() const { return direction_; }
  int32_t getTickCount() const { return tickCount_; }
  const VSTGUI::CRect& getHomeRect() const { return home_; }
  // Width 0: nothing pending.
  const VSTGUI::CRect& getPendingRect() const { return pending_; }
  VSTGUI::CVSTGUITimer* getSlideTimer() const { return slideTimer_; }

 private:
  void startTimer();
  // The current rectangle moved by a step; an inward step ends on home, never past it.
  VSTGUI::CRect stepped(int direction) const;
  // Sets the pending rectangle one step in and moves there at once.
  void stepInNow();

  int32_t tickCount_ = 0;
  int32_t direction_ = 1;
  VSTGUI::CVSTGUITimer* slideTimer_ = nullptr;  // owned
  VSTGUI::CRect home_;
  VSTGUI::CRect pending_;
};
