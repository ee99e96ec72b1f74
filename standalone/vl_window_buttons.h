// The standalone window's own maximise and minimise buttons. The window has no title bar, so the
// editor draws these beside its close button; they exist only in the standalone program. Both take
// the close button's glyph box (a 1.2 : 1 box at the right of the view, or its top part), which is
// also the only part of the view that takes the mouse, and its mouse-exit handling; a press flashes
// and leaves the value alone.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_close_button.h"

// The look both share: while the pointer is over the button, a faint white recess over the glyph
// box.
class VLWindowButton : public VLCloseButton {
 public:
  VLWindowButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                 float baseUnit, VLTipMan* tipManager, const char* tip);
  void drawGlow(VSTGUI::CDrawContext* context) override;
};

// A square outline.
class VLMaximizeButton : public VLWindowButton {
 public:
  VLMaximizeButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                   float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLMaximizeButton(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
};

// A horizontal bar at the bottom of the glyph.
class VLMinimizeButton : public VLWindowButton {
 public:
  VLMinimizeButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                   float baseUnit, VLTipMan* tipManager);
  VSTGUI::CView* newCopy() const override { return new VLMinimizeButton(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
};
