/*
 * Draws a vertical meter in layers: a background, then either the flash or the band display, and
 * the live level bar last, on top. The setters store fractions of the view height and mark the
 * view dirty, and drawContent turns those fractions into rectangles. flashValue also triggers the
 * meter timer base, whose level is the opacity of the flash, while level_ is the height of the
 * bar. flashStep picks the colour step of a flash, and stepImage supplies a solid bitmap for it,
 * kept in a slot and reused while it fits the view.
 */
#include "ui/toolkit/vl_vertind.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/vl_viewbitmap.h"

using namespace VSTGUI;

namespace {

constexpr double kFlashDecay = 0.08;
const CColor kGreen(0, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kYellow(255, 255, 0, 255);
const CColor kGrey(127, 127, 127, 255);
const CColor kLevelFill(234, 234, 189, 67);
constexpr double kThresholdAlpha = 0.15;
constexpr double kThresholdLineWhite = 0.8;
constexpr double kBandAlpha = 0.3;
constexpr double kBandColumn = 0.2;
constexpr double kBandMarkWidth = 0.5;
constexpr double kBandMarkAlpha = 0.5;

// The bottom part of r of height fraction f (taller than r for f above 1).
CRect bottomPart(const CRect& r, double f) {
  // y grows downwards, so the top edge rises from the bottom: with height 200 and f 0.25 it lies
  // 50 above r.bottom.
  return CRect(r.left, r.bottom - r.getHeight() * f, r.right, r.bottom);
}

// The part of r between two height fractions from the bottom.
CRect between(const CRect& r, double a, double b) {
  // Sorting accepts the fractions in either order, so a band low above band high still gives a
  // rectangle whose top lies above its bottom.
  const double lo = std::min(a, b), hi = std::max(a, b);
  return CRect(r.left, r.bottom - r.getHeight() * hi, r.right, r.bottom - r.getHeight() * lo);
}

void strokeTopEdge(CDrawContext* c, const CRect& r, double width, const CColor& colour) {
  c->setLineWidth(width);
  c->setFrameColor(colour);
  c->drawLine(CPoint(r.left, r.top), CPoint(r.right, r.top));
}

}  // namespace

VertInd::VertInd(const CRect& rect, float baseUnit) : VLView(rect, baseUnit), VLMeterTimer(this) {
  decay = kFlashDecay;
  stepImages.activeCount = StepImageCache::kSlots;
  stepImages.frozen = true;
}

// The timer base is built on the new view instead of being copied, so its settings, such as decay,
// have to be carried over by hand in the body.
VertInd::VertInd(const VertInd& o)
    : VLView(o),
      VLMeterTimer(this),
      backgroundColour(o.backgroundColour),
      bandShown(o.bandShown),
      level_(o.level_),
      bandLow_(o.bandLow_),
      bandHigh_(o.bandHigh_),
      bandTop_(o.bandTop_),
      flashValue_(o.flashValue_),
      threshold_(o.threshold_),
      flashMode_(o.flashMode_) {
  decay = o.decay;
  stepImages.activeCount = o.stepImages.activeCount;
  stepImages.frozen = o.stepImages.frozen;
}

CMessageResult VertInd::notify(CBaseObject* sender, IdStringPtr message) {
  // Both bases handle notifications, so the sender decides which one gets the message.
  if (isMeterTimer(sender)) return VLMeterTimer::notify(sender, message);
  return VLView::notify(sender, message);
}

void VertInd::setLevel(float v) {
  if (v == level_) return;
  level_ = v;
  setDirty(true);
}

void VertInd::setPackedLevels(uint32_t word) {
  // For the word 0xFF804000 this gives low 64/255 = 0.25, high 128/255 = 0.50 and top 255/255 = 1.
  bandLow_ = static_cast<float>((word >> 8) & 0xFF) / 255.f;
  bandHigh_ = static_cast<float>((word >> 16) & 0xFF) / 255.f;
  bandTop_ = static_cast<float>((word >> 24) & 0xFF) / 255.f;
  setLevel(bandTop_);
  // setLevel marks the view dirty only when band top differs from the level, so a change of band
  // low or high alone needs this call.
  setDirty(true);
}

void VertInd::setFlashMode(int32_t mode) {
  if (mode == flashMode_) return;
  flashMode_ = mode;
  setDirty(true);
}

void VertInd::setThreshold(float v) {
  if (v == threshold_) return;
  threshold_ = v;
  setDirty(true);
}

void VertInd::flashValue(float v) {
  // There is no early return for an equal value, so sending the same value twice triggers the
  // flash twice.
  flashValue_ = v;
  trigger(v, 0);  // only while shown
  setDirty(true);
}

int VertInd::flashStep(float flash) const {
  // How far the flash reaches from the threshold to the top, 0..1.
  const double room = 1. - threshold_;
  // With threshold 0.5, flash 0.75 and 10 steps, h is 0.5 and the step is 9 x 0.5 truncated, so 4.
  // A threshold of 1 or more leaves no room and gives the last step, without a division by zero.
  double h = room > 0 ? (flash - threshold_) / room : 1.;
  h = h > 0 ? std::min(h, 1.) : 0.;  // also for a value that is not a number
  const int count = std::clamp<int>(stepImages.activeCount, 1, StepImageCache::kSlots);
  return static_cast<int>((count - 1) * h);
}

CBitmap* VertInd::stepImage(int step, double h) {
  // A bitmap that no longer fits the view is drawn anew and replaces the one in its slot.
  if (auto* held = stepImages.get<CBitmap>(step); viewBitmapFits(held, this)) return held;
  auto offscreen = makeViewOffscreen(this);
  if (!offscreen) return nullptr;
  offscreen->beginDraw();
  offscreen->setFillColor(blendColors(kYellow, kRed, h));
  offscreen->drawRect(CRect(0, 0, getWidth(), getHeight()), kDrawFilled);
  offscreen->endDraw();
  stepImages.setSlot(step, offscreen->getBitmap());
  stepImages.frozen = false;
  return offscreen->getBitmap();
}

void VertInd::drawContent(CDrawContext* context) {
  if (active) start();
  if (!context) return;
  const CRect r = getViewSize();
  const double u = getScaledUnit();
  if (backgroundColour != kNoColor) {
    context->setFillColor(backgroundColour);
    context->drawRect(r, kDrawFilled);
  }
  if (flashMode_ != 0) {
    // level is the fading strength from the timer base, not the bar height level_; at 0 the flash
    // is skipped and no image is built.
    if (flashValue_ != 0.f && level != 0. && flashValue_ > threshold_) {
      const int step = flashStep(flashValue_);
      const int count = std::clamp<int>(stepImages.activeCount, 1, StepImageCache::kSlots);
      // Each step has one colour, whichever flash made its image.
      const double stepShare = count > 1 ? static_cast<double>(step) / (count - 1) : 1.;
      if (CBitmap* image = stepImage(step, stepShare))
        image->draw(context, between(r, threshold_, flashValue_), CPoint(0, 0),
                    static_cast<float>(level));
    }
    const CRect region = bottomPart(r, threshold_);
    context->setFillColor(withAlpha(kGreen, kThresholdAlpha));
    context->drawRect(region, kDrawFilled);
    strokeTopEdge(context, region, u, blendColors(kGreen, kWhiteCColor, kThresholdLineWhite));
  } else if (bandShown) {
    const CRect column = scaleRect(r, kBandColumn, 1., kAlignCenter);
    if (bandHigh_ != bandLow_) {
      context->setFillColor(withAlpha(kGreen, kBandAlpha));
      context->drawRect(between(column, bandLow_, bandHigh_), kDrawFilled);
    }
    context->setFillColor(withAlpha(kRed, kBandAlpha));
    context->drawRect(between(column, bandHigh_, bandTop_), kDrawFilled);
    // The rectangle stands on the bottom edge with height bandLow_, so its top edge is the lower
    // band level; only that edge is drawn, at half the view's width.
    strokeTopEdge(context, scaleRect(r, kBandMarkWidth, bandLow_, kAlignBottomCenter), 2. * u,
                  withAlpha(kGrey, kBandMarkAlpha));
  }
  const CRect bar = bottomPart(r, level_);
  context->setFillColor(kLevelFill);
  context->drawRect(bar, kDrawFilled);
  strokeTopEdge(context, bar, 2. * u, kWhiteCColor);
}
