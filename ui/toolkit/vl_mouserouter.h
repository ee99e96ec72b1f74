// An invisible view that hands its mouse and wheel events to another view, so that a control can
// take the mouse over an area larger than itself (a numeric field under its caption).
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLMouseEventRouter : public VLView {
 public:
  VLMouseEventRouter(const VSTGUI::CRect& rect, float baseUnit) : VLView(rect, baseUnit) {}
  VLMouseEventRouter(const VLMouseEventRouter& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLMouseEventRouter(*this); }
  // The view that receives the events, with the points and buttons unchanged; not owned: the
  // owner keeps it alive while it is the target.
  void setTarget(VSTGUI::CView* view) { target_ = view; }
  VSTGUI::CView* getTarget() const { return target_; }

  // Disabled: not handled. Without a target, clicks are swallowed and wheel turns passed on.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext*) override {}

 private:
  template <class Handler>
  VSTGUI::CMouseEventResult route(Handler handler);

  VSTGUI::CView* target_ = nullptr;
};
