// A small activity lamp: an elliptic spot, white at rest, that flashes in a colour over 140 ms
// (rising over seven 10 ms steps, falling over seven). A press is handed to its forward target.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

class LEDView : public VLView, public VLFlashTimer {
 public:
  LEDView(const VSTGUI::CRect& rect, const VSTGUI::CColor& colour);
  // The copy shows the same colour at rest; it makes its own timer and path.
  LEDView(const LEDView& other);

  VSTGUI::CView* newCopy() const override { return new LEDView(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onLayoutChanged() override { path_ = nullptr; }

  // Sets the colour and starts the flash from dark.
  void flash(const VSTGUI::CColor& colour);
  const VSTGUI::CColor& getColour() const { return colour_; }
  // The view that hears the presses on the lamp; not owned.
  void setForwardTarget(VSTGUI::CView* view) { forward_ = view; }

 private:
  VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> path_;
  VSTGUI::CRect pathRect_;  // the view rectangle the path was made for
  VSTGUI::CView* forward_ = nullptr;
  VSTGUI::CColor colour_;
};
