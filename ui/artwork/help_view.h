// The editor's help pop-up: a right-click on a control with help data opens a dark strip of one or
// two icons next to the click; the manual icon opens the manual at the control's page, the video
// icon the control's help video. It fades out 1.5 s after it opened or after the mouse left it,
// stays while the mouse is over it, and closes after any click on it. A window resized while it
// shows places it again beside its control.
#pragma once

#include <cstdint>

#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

class VL_Help_View : public VLControl,
                     public VLFontExt,
                     public VLLabel,
                     public VLMeterTimer,
                     public VLHelpHost {
 public:
  // The editor passes no listener and tag 0.
  VL_Help_View(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               float baseUnit, SVGPathView* catalogue);
  ~VL_Help_View() override;

  // Opens the pop-up for the control at the anchor (frame coordinates); the same control again
  // closes it.
  void toggleFor(VLExt* target, const VSTGUI::CPoint& anchor) override;
  // A view that is destroyed while the pop-up points at it clears the link itself (through
  // viewWillDestroy); toggleFor links the control to the pop-up for that. The pop-up also checks
  // that its control is still in the frame before it uses it, so a control removed and destroyed
  // without telling it is never reached.
  void forgetTarget(const VLExt* view);
  VL_Help_View* helpView() override { return this; }
  void viewWillDestroy(const VLExt* view) override { forgetTarget(view); }
  // The manual's address up to the page number, at most 255 characters.
  void setManualLinkPrefix(const char* prefix);
  // True once after a placement; the editor then raises the pop-up to the top.
  bool takePlacedFlag();

  VLExt* getTarget() const { return target; }
  bool isPlacementPending() const { return placementPending; }
  int32_t getIconCount() const { return iconCount; }
  int32_t getLastAction() const { return lastAction; }

  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override;
  void onLayoutChanged() override;

 private:
  void place();
  void close();
  // Clears the target when it is no longer a view of the frame; true when it still is.
  bool checkTarget();

  int32_t lastAction = 0;  // 0 manual opened, 1 video opened
  VLExt* target = nullptr;
  SVGPathView* catalogue;
  VSTGUI::CPoint anchor;        // where the pop-up opened, in the frame's present size
  VSTGUI::CPoint designAnchor;  // the same in the design size
  bool hasVideo = false;
  bool placementPending = false;
  int32_t iconCount = 0;
  char manualLinkPrefix[256] = {};
  bool placed = false;
};
