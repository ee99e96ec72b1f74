// Offscreen frames for GUI tests: a frame without a window, pixel probes on its back buffer,
// and views that record the events they receive.
#pragma once
#include <cairo/cairo.h>

#include <string>
#include <vector>

#include "platform/gui/vstgui.h"

namespace zd::test {

// The straight colour of one back-buffer pixel (window pixels).
inline VSTGUI::CColor probe(cairo_surface_t* surface, int x, int y) {
  // Drawing that cairo still holds back must reach the image memory before the bytes are read
  // directly, or the probe could see old pixels.
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // A point outside the surface reads as white with alpha 0 instead of touching memory beyond the
  // image. Compared by near() with an opaque colour, it fails on alpha alone (0 against 255).
  if (x < 0 || y < 0 || x >= w || y >= h) return VSTGUI::CColor(255, 255, 255, 0);
  // The stride counts bytes and can be more than the width times the pixel size, so rows are
  // skipped on a byte pointer and only then is the row indexed as 32-bit pixels.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return VSTGUI::unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
}

// The tolerance is inclusive and holds for each channel by itself, alpha included: with 3, a red
// of 100 matches 103 but not 104, however close the other channels are.
inline bool near(const VSTGUI::CColor& a, const VSTGUI::CColor& b, int tolerance = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.red, b.red) <= tolerance && d(a.green, b.green) <= tolerance &&
         d(a.blue, b.blue) <= tolerance && d(a.alpha, b.alpha) <= tolerance;
}

// Owns a frame of the given size (no window); close() releases it at the end.
class OffscreenFrame {
 public:
  explicit OffscreenFrame(VSTGUI::CCoord width, VSTGUI::CCoord height,
                          VSTGUI::VSTGUIEditorInterface* editor = nullptr)
      : frame_(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, height), editor)) {}
  ~OffscreenFrame() { frame_->close(); }
  // A copy would hold the same frame pointer, and both destructors would close it.
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  VSTGUI::CFrame* operator->() const { return frame_; }
  // Lets `ms` milliseconds pass on the manual clock in steps: each step fires the due timers
  // and runs the frame's idle (what the run loop does).
  template <class Clock>
  void run(Clock& clock, int64_t ms, int64_t stepMs = 10) {
    // The last step is cut to what remains, so the clock moves by exactly ms: 25 ms in steps of 10
    // advances 10, 10 and 5. With ms at 0 nothing runs, not even one idle; stepMs must be above 0
    // or the loop never ends.
    for (int64_t t = 0; t < ms; t += stepMs) {
      clock.advance(stepMs < ms - t ? stepMs : ms - t);
      // The clock has already moved, so timers due at the new time fire in this step, and the idle
      // after them sees what they changed.
      VSTGUI::TimerPump::fireDue();
      frame_->idle();
    }
  }
  // The frame stays owned by this object: the pointer must not be closed by the caller or used
  // after the destructor.
  VSTGUI::CFrame* get() const { return frame_; }
  // Draws everything and probes a pixel in window pixels.
  VSTGUI::CColor pixel(int x, int y) { return probe(frame_->getBackBuffer(), x, y); }

 private:
  VSTGUI::CFrame* frame_;
};

// A view that logs every event as "name:event" into a shared log and answers as told.
class RecordingView : public VSTGUI::CView {
 public:
  // The log is borrowed and must outlive the view. Views given the same log show the order of
  // events between them.
  RecordingView(const VSTGUI::CRect& size, std::string name, std::vector<std::string>* log)
      : CView(size), name_(std::move(name)), log_(log) {}

  VSTGUI::CMouseEventResult downResult = VSTGUI::kMouseEventHandled;
  VSTGUI::CMouseEventResult moveResult = VSTGUI::kMouseEventHandled;
  VSTGUI::CMouseEventResult upResult = VSTGUI::kMouseEventHandled;
  // Unlike the other mouse answers, a move without a button is declined by default; a test that
  // needs the view to take hovers sets this.
  VSTGUI::CMouseEventResult hoverResult = VSTGUI::kMouseEventNotImplemented;
  bool wheelResult = true;
  VSTGUI::int32 keyResult = 1;
  // Set by the events that go through record(); cancel, key and focus events leave the last point
  // and buttons as they were.
  VSTGUI::CPoint lastPoint;
  VSTGUI::CButtonState lastButtons;
  int draws = 0;
  bool dirtyOnNextDraw = false;

  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override {
    record("down", where, buttons);
    return downResult;
  }
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override {
    record("up", where, buttons);
    return upResult;
  }
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override {
    // Left or right held makes the move a drag, and the same test picks the answer below. With the
    // middle button alone it is logged as a hover and answered with hoverResult.
    record(buttons.getButtonState() & (VSTGUI::kLButton | VSTGUI::kRButton) ? "drag" : "hover",
           where, buttons);
    return buttons.getButtonState() & (VSTGUI::kLButton | VSTGUI::kRButton) ? moveResult
                                                                            : hoverResult;
  }
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override {
    record("enter", where, buttons);
    return VSTGUI::kMouseEventHandled;
  }
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override {
    record("exit", where, buttons);
    return VSTGUI::kMouseEventHandled;
  }
  VSTGUI::CMouseEventResult onMouseCancel() override {
    log_->push_back(name_ + ":cancel");
    return VSTGUI::kMouseEventHandled;
  }
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&, const float& distance,
               const VSTGUI::CButtonState& buttons) override {
    record("wheel", where, buttons);
    return wheelResult;
  }
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& key) override {
    log_->push_back(name_ + ":key");
    return keyResult;
  }
  void takeFocus() override { log_->push_back(name_ + ":takeFocus"); }
  void looseFocus() override { log_->push_back(name_ + ":looseFocus"); }
  void draw(VSTGUI::CDrawContext* context) override {
    ++draws;
    // The flag is cleared before the view marks itself dirty from inside its own draw, so this
    // happens once; left set, every draw would ask for another.
    if (dirtyOnNextDraw) {
      dirtyOnNextDraw = false;
      setDirty(true);
    }
  }

 private:
  void record(const char* what, const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) {
    lastPoint = where;
    lastButtons = buttons;
    log_->push_back(name_ + ":" + what);
  }
  std::string name_;
  std::vector<std::string>* log_;
};

// A container that logs like RecordingView (for key and hover chains).
class RecordingContainer : public VSTGUI::CViewContainer {
 public:
  RecordingContainer(const VSTGUI::CRect& size, std::string name, std::vector<std::string>* log)
      : CViewContainer(size), name_(std::move(name)), log_(log) {}
  // -1 is VSTGUI's answer for a key not handled, so by default the container logs the key and lets
  // it travel on, whereas RecordingView's 1 ends the chain.
  VSTGUI::int32 keyResult = -1;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override {
    log_->push_back(name_ + ":enter");
    return VSTGUI::kMouseEventHandled;
  }
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override {
    log_->push_back(name_ + ":exit");
    return VSTGUI::kMouseEventHandled;
  }
  // Replaces the container's own key handling, so no key is passed from here to a child view.
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode&) override {
    log_->push_back(name_ + ":key");
    return keyResult;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace zd::test
