// The product's logo in the window's header ('logo'): the lettering "MIDI" in orange above
// "ZANDREL" in white, read from path data and fitted centred into the view, filled and outlined.
// A press released without moving reports one click to the listener (the editor opens its About
// panel); a press that moves drags the program's window instead and reports nothing (in the
// plug-in nothing moves). GUI thread only.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/artwork/path_container.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class ZD_Logo : public VLControl, public SVGSupport {
 public:
  static constexpr uint32_t kOrange = 0xFFB380FF;
  // The outline's width in the lettering's own units, whatever the zoom.
  static constexpr double kLineWidth = 0.379;

  ZD_Logo(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
          int32_t tag = zd::charTag("logo"), float baseUnit = 1.f);

  VSTGUI::CView* newCopy() const override { return new ZD_Logo(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;

  bool isPressed() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  // The rectangle the lettering fills in the view (its design frame fitted centred).
  VSTGUI::CRect letteringRect() const;

 private:
  bool pressed_ = false;
  bool dragging_ = false;
  VSTGUI::CPoint pressPoint_;
};
