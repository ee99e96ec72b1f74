/*
 * Shows a value as a bar cut from a prepared gradient bitmap, with an alpha that a timer lowers.
 * setValue() just stores the value and raises a flag; the next drawContent() sees the flag,
 * restarts the timer with the hold time and sets full alpha. Each tick in notify() then takes off
 * 1/20 until the alpha is 0.
 */
#include "ui/toolkit/vl_newmeter.h"

#include <cmath>

#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_viewbitmap.h"

using namespace VSTGUI;

namespace {

// The amber tube: dark at both edges, brightest at 13 % of the width.
const CColor kEdge(31, 20, 0, 255);
const CColor kBright(232, 152, 9, 255);
const CColor kMid(132, 86, 5, 255);
const CColor kFarEdge(62, 40, 2, 255);
constexpr double kBrightStop = 0.13;
constexpr double kMidStop = 0.85;

}  // namespace

// The timer is not copied: each meter releases its own in the destructor.
VLNewMeter::VLNewMeter(const VLNewMeter& o)
    : VLView(o), holdPeriodMs(o.holdPeriodMs), value_(o.value_) {}

VLNewMeter::~VLNewMeter() { releaseTimer(timer_); }

void VLNewMeter::setValue(float v) {
  value_ = v;
  fresh_ = true;
  setDirty(true);
}

CMessageResult VLNewMeter::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, timer_, message)) return VLView::notify(sender, message);
  // The first tick ends the hold, so the timer changes to the fade period here. With a 150 ms hold
  // the bar is gone after 150 + 19 x 20 = 530 ms.
  if (timer_->getFireTime() != kFadePeriodMs) timer_->setFireTime(kFadePeriodMs);
  ++ticks_;
  level_ = 1.f - static_cast<float>(ticks_) / kFadeTicks;
  if (level_ <= 0.f) {
    // Faded out: the timer stops here, not only at the next paint, which may never come.
    level_ = 0.f;
    timer_->stop();
  }
  setDirty(true);
  return kMessageNotified;
}

void VLNewMeter::makeGradient() {
  gradient_ = nullptr;
  auto offscreen = makeViewOffscreen(this);
  if (!offscreen) return;
  const double w = getWidth();
  const CRect all(0, 0, w, getHeight());
  offscreen->beginDraw();
  auto path = owned(offscreen->createGraphicsPath());
  path->addRect(all);
  // Each later layer starts transparent where the one before reached its colour, so it leaves the
  // part to its left as it was.
  const CGradient::ColorStopMap layers[] = {
      {{0., kEdge}, {kBrightStop, kBright}},
      {{kBrightStop, withAlpha(kBright, 0.)}, {kMidStop, kMid}},
      {{kMidStop, withAlpha(kMid, 0.)}, {1., kFarEdge}},
  };
  for (const auto& stops : layers) {
    auto gradient = owned(CGradient::create(stops));
    offscreen->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(w, 0));
  }
  offscreen->endDraw();
  gradient_ = offscreen->getBitmap();
}

void VLNewMeter::drawContent(CDrawContext* context) {
  if (!viewBitmapFits(gradient_, this)) makeGradient();
  if (fresh_) {
    // A hold below 1 ms, or NaN, becomes 1 ms.
    const auto hold = static_cast<uint32_t>(holdPeriodMs > 1.f ? holdPeriodMs : 1.f);
    if (!timer_)
      timer_ = new CVSTGUITimer(this, hold, false);
    else
      timer_->setFireTime(hold);
    timer_->start();
    ticks_ = 0;
    level_ = 1.f;
    fresh_ = false;
  }
  if (timer_ && level_ == 0.f) timer_->stop();
  if (!context || !gradient_) return;
  const CRect r = getViewSize();
  const CRect bar = scaleRect(r, 1., clamp01(value_), kAlignBottomCenter);
  if (bar.getHeight() > 0) gradient_->draw(context, bar, CPoint(0, 0), level_);
}
