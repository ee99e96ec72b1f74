// One switchable line of the routing diagram: it leaves a source column at its first point,
// runs down to the height of its second point and then across to it (an L). It is drawn only
// while shown (VLExt::setShown), that is while the box routes that source to that output.
//
// The view's rect is the two points' box widened by one line width on every side, so that no
// part of the stroke is clipped; the points move with the rect when the view is zoomed.
#pragma once
#include "ui/toolkit/vl_view.h"

class BentLine : public VLView {
 public:
  // first and second in the parent's coordinates; the line is one base unit wide.
  BentLine(const VSTGUI::CPoint& first, const VSTGUI::CPoint& second, float baseUnit);

  VSTGUI::CView* newCopy() const override { return new BentLine(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  // A line starts hidden and may first be drawn after the window was resized: it takes the
  // window's size at attaching as its design size, so that it zooms from where it was placed.
  void onAttached() override;

  // The end points for the view's current rect and zoom.
  VSTGUI::CPoint firstPoint() const;
  VSTGUI::CPoint secondPoint() const;

 private:
  // The points' box inside the view's rect.
  VSTGUI::CRect pointsBox() const;

  bool firstRight_;  // the first point is the box's right end
  bool firstBelow_;  // the first point is the box's bottom end
};
