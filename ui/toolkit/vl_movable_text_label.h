// Text labels that drag the program's window: every press on them starts a window drag (so they
// have no right-click help), moves while pressed move the window and the release ends the drag
// (the phases go to dragWindowCallback, which moves the standalone program's window).
// The start-up notice is a TrickyMovableTextLabel, which also counts the presses on it and, past
// a small number, asks for the firmware page's hidden service mode.
#pragma once
#include <atomic>
#include <cstdint>

#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"

// The firmware page's manual device-type mode, process-wide: 0 off, 2 requested (by the notice's
// hidden gesture), 1 on (the editor's idle turns a request into the page in that mode; the
// firmware worker switches it off after an update).
extern std::atomic<int32_t> manualDeviceTypeMode;

class MovableTextLabel : public VLTextLabel {
 public:
  // White text.
  MovableTextLabel(const VSTGUI::CRect& rect, const char* text, int32_t fontSize, float baseUnit,
                   bool drawBackground);
  MovableTextLabel(const MovableTextLabel& other) = default;

  VSTGUI::CView* newCopy() const override { return new MovableTextLabel(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  // A press taken away (the window lost the pointer) ends the drag like a release.
  VSTGUI::CMouseEventResult onMouseCancel() override;

  bool isPressed() const { return pressed; }

  // Where the drag phases go; null: dragWindowCallback.
  void (*dragCallback)(WindowDragPhase phase) = nullptr;

 protected:
  void reportDrag(WindowDragPhase phase);

  bool pressed = false;
};

class TrickyMovableTextLabel : public MovableTextLabel {
 public:
  // Presses beyond this many request the service mode and start the count again.
  static constexpr int32_t kServiceModeClicks = 5;

  using MovableTextLabel::MovableTextLabel;

  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;

  int32_t getClickCount() const { return clickCount; }

 private:
  int32_t clickCount = 0;
};
