// The window's layout panel: it fills the window behind every other view and gives the rectangle
// of every page element as fixed fractions of two reference rectangles, the content rectangle
// (the window's bottom-right 93 % x 83.712 %, or the input page container once it exists) and its
// page area (the content without its top 20 %). Every answer is computed from the current size of
// a view, so the same calls give the design-size rectangles at construction and the zoomed ones
// after a resize. The header takes the top 16.288 % of the window, the page bar the left 7 %.
//
// Rectangles inside the input page are in the coordinates of the input page container (they start
// from the content rectangle at the origin); the others in the frame's.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_tilebar.h"

class ZDKLayout : public VLTileBar {
 public:
  // The content's share of the window, at its bottom right.
  static constexpr double kContentWidth = 0.93;
  static constexpr double kContentHeight = 0.83712;
  // The header band: the window's top above the content.
  static constexpr double kHeaderHeight = 1. - kContentHeight;

  using VLTileBar::VLTileBar;
  ZDKLayout(const ZDKLayout& other) = default;
  ~ZDKLayout() override;

  VSTGUI::CView* newCopy() const override { return new ZDKLayout(*this); }
  // Both size hooks recompute the page area.
  void onAttached() override { layoutRects(); }
  void onLayoutChanged() override { layoutRects(); }

  // Reference rectangles.
  VSTGUI::CRect contentRect() const;
  VSTGUI::CRect contentFrameRect() const;
  VSTGUI::CRect pageFrameRect() const;
  // Recomputes pageArea from contentRect; recomputeBandRect is the same, run by the idle after
  // the input page container finished an animated resize.
  void layoutRects();
  void recomputeBandRect() { layoutRects(); }
  VSTGUI::CRect leftPanelRect() const;

  // Inside the input page.
  VSTGUI::CRect curveEditorRect(bool show) const;
  VSTGUI::CRect sideFieldRect(int row) const;
  VSTGUI::CRect topSideFieldRect() const;
  VSTGUI::CRect sideFieldPanelRect() const;
  VSTGUI::CRect topLeftTileRect() const;
  VSTGUI::CRect topRightTileRect() const;
  VSTGUI::CRect pedalAreaRect(int pedalKind) const;
  VSTGUI::CRect pedalPictureRect(int pedalKind) const;
  // Empty while no anchor view is set.
  VSTGUI::CRect keystrokeIconRect(int index, int pedalKind, int functionType, bool rightSide) const;
  VSTGUI::CRect warningLabelRect(int index) const;
  // In frame coordinates: the activity panel beside the anchor (the device picture's rectangle);
  // an all-zero anchor puts it at the window's right edge.
  VSTGUI::CRect activityPanelRect(const VSTGUI::CRect& anchor) const;
  VSTGUI::CRect firstBandRightRect() const;

  // Band 2: the row of switch-type and MODE buttons.
  VSTGUI::CRect switchTypeRect1() const;
  VSTGUI::CRect switchTypeRect2() const;
  VSTGUI::CRect leftSecondBandRect() const;
  VSTGUI::CRect rightSecondBandRect() const;
  VSTGUI::CRect wideSecondBandRect() const;
  VSTGUI::CRect secondBandFirstThird() const;
  VSTGUI::CRect secondBandThirdRect1(int pedalKind) const;
  VSTGUI::CRect secondBandThirdRect2(int pedalKind) const;
  VSTGUI::CRect secondBandThirdRect3(int pedalKind) const;

  // Row points: the centres of one row's controls, at x fraction f of the page area and height
  // fraction rowPointHeight.
  VSTGUI::CPoint rowPoint(double f) const;
  VSTGUI::CPoint rowPoint1of24() const { return rowPoint(1. / 24); }
  VSTGUI::CPoint rowPoint3of24() const { return rowPoint(3. / 24); }
  VSTGUI::CPoint rowPoint5of24() const { return rowPoint(5. / 24); }
  VSTGUI::CPoint rowPoint7of24() const { return rowPoint(7. / 24); }
  VSTGUI::CPoint rowPoint9of24() const { return rowPoint(9. / 24); }
  VSTGUI::CPoint rowPoint11of24() const { return rowPoint(11. / 24); }
  VSTGUI::CPoint rowPoint13of24() const { return rowPoint(13. / 24); }
  VSTGUI::CPoint rowPoint15of24() const { return rowPoint(15. / 24); }
  VSTGUI::CPoint rowPointOfEighth(int i) const;
  VSTGUI::CPoint rowPoint3of16() const { return rowPoint(3. / 16); }
  VSTGUI::CPoint rowPoint5of16() const { return rowPoint(5. / 16); }
  VSTGUI::CPoint rowPoint7of16() const { return rowPoint(7. / 16); }
  VSTGUI::CPoint rowPoint11of16() const { return rowPoint(11. / 16); }
  VSTGUI::CPoint rowPoint13of16() const { return rowPoint(13. / 16); }
  VSTGUI::CPoint rowPoint15of16() const { return rowPoint(15. / 16); }

  // The content rectangle without its top 20 %; zero until first computed.
  VSTGUI::CRect pageArea;
  float rowPointHeight = 0.114f;
  // The view whose size is the content size (the input page container); not owned.
  VSTGUI::CView* anchorView = nullptr;

 private:
  VSTGUI::CRect ownRect() const { return getViewSize(); }
  VSTGUI::CRect bandRect(int band) const;
  VSTGUI::CRect secondBandThird(int third, int pedalKind) const;
};

// The button slots of the option-buttons panel (VLOpttionButtons), computed from the panel's own
// rectangle, so in its parent's coordinates. A pedal kind of -1 means the panel's pedalKind.
namespace zd::editor {
VSTGUI::CRect switchColumnRect(const VLOpttionButtons& panel, int pedalKind, int index);
VSTGUI::CRect invertButtonRect(const VLOpttionButtons& panel, int index, int pedalKind);
VSTGUI::CRect toggleButtonRect(const VLOpttionButtons& panel, int index, int pedalKind);
VSTGUI::CRect calibrateButtonRect(const VLOpttionButtons& panel);
VSTGUI::CRect middleSlotRect(const VLOpttionButtons& panel);
}  // namespace zd::editor
