#include "ui/inputs/cubic_curve_with_waveform.h"

using namespace VSTGUI;

CubicCurveWithWaveform::CubicCurveWithWaveform(const CRect& rect, IControlListener* listener,
                                               int32_t tag, float baseUnit)
    : CubicCurve(rect, listener, tag, baseUnit), ScrollingViewExt(this) {}

CubicCurveWithWaveform::CubicCurveWithWaveform(const CubicCurveWithWaveform& o)
    : CubicCurve(o),
      ScrollingViewExt(o),
      waveformShown_(o.waveformShown_),
      liveValue_(o.liveValue_) {
  scrollOwner = this;
}

void CubicCurveWithWaveform::setWaveformShown(bool shown) {
  if (shown == waveformShown_) return;
  waveformShown_ = shown;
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
  auto path = owned(c->createGraphicsPath());
  if (!path) return;
  path->beginSubpath(CPoint(box.right, box.bottom - sample(0) * box.getHeight()));
  for (int i = 1; i < n; ++i) {
    const double x = box.right - i * su;
    if (x < box.left) break;
    path->addLine(CPoint(x, box.bottom - sample(i) * box.getHeight()));
  }
  c->setLineWidth((su - 1.) * 0.5 + 1.);
  c->setFrameColor(CColor(255, 255, 255, 255));
  c->drawGraphicsPath(path, CDrawContext::kPathStroked);
}
