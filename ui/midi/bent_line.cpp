/*
 * Draws an L-shaped line whose end points are not stored but worked out from the view's rect. The
 * constructor keeps just two flags telling which corner the first point took, and firstPoint and
 * secondPoint read the corners back from the inset rect.
 */
#include "ui/midi/bent_line.h"

#include <algorithm>

using namespace VSTGUI;

namespace {
CRect boxOf(const CPoint& a, const CPoint& b, double margin) {
  return CRect(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
               std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
}
}  // namespace

// Points (10, 5) and (4, 20) with a unit of 1 give the rect (3, 4, 11, 21) and firstRight_ true,
// firstBelow_ false; insetting by 1 returns both points. Equal coordinates leave a flag false, and
// either side then gives the same value.
BentLine::BentLine(const CPoint& first, const CPoint& second, float baseUnit)
    : VLView(boxOf(first, second, baseUnit), baseUnit),
      firstRight_(first.x > second.x),
      firstBelow_(first.y > second.y) {
  setMouseEnabled(false);
}

void BentLine::onAttached() {
  if (!isGeometryCaptured()) captureDesignGeometry();
}

CRect BentLine::pointsBox() const {
  const double margin = getScaledUnit();
  CRect r = getViewSize();
  r.inset(margin, margin);
  return r;
}

CPoint BentLine::firstPoint() const {
  const CRect r = pointsBox();
  return CPoint(firstRight_ ? r.right : r.left, firstBelow_ ? r.bottom : r.top);
}

CPoint BentLine::secondPoint() const {
  const CRect r = pointsBox();
  return CPoint(firstRight_ ? r.left : r.right, firstBelow_ ? r.top : r.bottom);
}

void BentLine::drawContent(CDrawContext* context) {
  const CPoint a = firstPoint(), b = secondPoint();
  SharedPointer<CGraphicsPath> path = owned(context->createGraphicsPath());
  path->beginSubpath(a);
  path->addLine(CPoint(a.x, b.y));
  path->addLine(b);
  context->setFrameColor(kRedCColor);
  context->setLineWidth(getScaledUnit());
  context->setLineStyle(kLineSolid);
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}
