/*
 * Draws the recent values of an input as a line behind the response curve. Painting reads the
 * history through the scrolling base, turns it into points running left from the right edge, and
 * strokes them before the inherited curve drawing runs. Changing either display flag drops the
 * cache and marks the view dirty.
 */
#include "ui/inputs/cubic_curve_with_waveform.h"

#include <vector>

using namespace VSTGUI;

namespace {
// The hi-hat modes fill the history in white at a third.
const CColor kHiHatFill(255, 255, 255, 85);
}  // namespace

CubicCurveWithWaveform::CubicCurveWithWaveform(const CRect& rect, IControlListener* listener,
                                               int32_t tag, float baseUnit)
    : CubicCurve(rect, listener, tag, baseUnit), ScrollingViewExt(this) {}

CubicCurveWithWaveform::CubicCurveWithWaveform(const CubicCurveWithWaveform& o)
    : CubicCurve(o),
      ScrollingViewExt(o),
      waveformShown_(o.waveformShown_),
      hiHatMode_(o.hiHatMode_),
      liveValue_(o.liveValue_) {
  // The scrolling base was copied from o, so its owner is set to the new view rather than left to
  // that copy.
  scrollOwner = this;
}

void CubicCurveWithWaveform::setWaveformShown(bool shown) {
  if (shown == waveformShown_) return;
  waveformShown_ = shown;
  invalidateCache();
  setDirty(true);
}

void CubicCurveWithWaveform::setHiHatMode(bool on) {
  if (on == hiHatMode_) return;
  hiHatMode_ = on;
  invalidateCache();
  setDirty(true);
}

CRect CubicCurveWithWaveform::waveformRect(const CRect& view) const {
  CRect box = scaleRect(view, kWaveformScale, kWaveformScale, kAlignCenter);
  box.offset(-getScaledUnit(), 0);
  return box;
}

void CubicCurveWithWaveform::paint(CDrawContext* context, const CRect& rect) {
  if (waveformShown_) drawWaveform(context, waveformRect(rect));
  drawCurve(context, rect);
}

void CubicCurveWithWaveform::drawWaveform(CDrawContext* c, const CRect& box) {
  const double su = getScaledUnit();
  int n = sampleCount();
  if (n == 0 || su <= 0) return;
  if (n > box.getWidth()) n = static_cast<int>(box.getWidth() / su);
  std::vector<CPoint> points;
  points.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    // Sample 0 sits on the right edge; with a scaled unit of 2, sample 10 lies 20 to its left.
    const double x = box.right - i * su;
    if (x < box.left) break;
    points.emplace_back(x, box.bottom - sample(i) * box.getHeight());
  }
  auto path = owned(c->createGraphicsPath());
  if (!path || points.empty()) return;
  path->beginSubpath(points.front());
  for (size_t i = 1; i < points.size(); ++i) path->addLine(points[i]);
  if (hiHatMode_) {
    // The area under the history, closed along the bottom.
    if (auto area = owned(c->createGraphicsPath())) {
      // Starts below the newest point, follows the line to the oldest and drops there, so a short
      // history fills just its own width.
      area->beginSubpath(CPoint(box.right, box.bottom));
      for (const CPoint& p : points) area->addLine(p);
      area->addLine(CPoint(points.back().x, box.bottom));
      area->closeSubpath();
      c->setFillColor(kHiHatFill);
      c->drawGraphicsPath(area, CDrawContext::kPathFilled);
    }
  }
  // The line thickens at half the rate of the scale: 1 wide at a unit of 1, 1.5 at 2.
  c->setLineWidth((su - 1.) * 0.5 + 1.);
  c->setFrameColor(CColor(255, 255, 255, 255));
  c->drawGraphicsPath(path, CDrawContext::kPathStroked);
}
