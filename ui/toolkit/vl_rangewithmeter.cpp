/*
 * Stacks three child views, with a panel at the back, a meter inset on it and a range control on
 * top. createChildren builds them at the current scaled unit and keeps plain pointers to them,
 * which childrenRemoved clears before a later build sets them again. The shown state is kept by
 * the container itself, so it outlasts a rebuild and is applied to the new children.
 */
#include "ui/toolkit/vl_rangewithmeter.h"

#include <cmath>

#include "ui/toolkit/vl_insidepanel.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_vertrange.h"

using namespace VSTGUI;

namespace {

// The meter and the range sit 2 units inside the panel on every side.
constexpr double kInsetUnits = 4.;

}  // namespace

VLVerticleRangeWithMeter::VLVerticleRangeWithMeter(const CRect& rect, IControlListener* listener,
                                                   int32_t tag, float baseUnit,
                                                   VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, listener, tipManager), tag_(tag) {
  setBackgroundColor(kNoColor);
}

// The child pointers start null in the copy, so it never shares the original's children.
VLVerticleRangeWithMeter::VLVerticleRangeWithMeter(const VLVerticleRangeWithMeter& o)
    : VLContainer(o), tag_(o.tag_) {}

void VLVerticleRangeWithMeter::createChildren() {
  const float u = getScaledUnit();
  CRect r(0, 0, getWidth(), getHeight());
  panel_ = new VLInsidePanel(r, u, kBlackCColor, static_cast<int32_t>(u));
  addView(panel_);
  r = insetRect(r, kInsetUnits * u, kInsetUnits * u, kAlignCenter);
  meter_ = new VLNewMeter(r, 1.f);
  addView(meter_);
  range_ = new VLVertRangeControl(r, getChildListener(), tag_, u, getTipManager());
  addView(range_);  // last: it lies over the meter and takes the mouse
  // Built again while hidden, the children stay hidden.
  if (!shown_) showChildren(false);
}

void VLVerticleRangeWithMeter::showChildren(bool shown) {
  if (panel_) panel_->setShown(shown);
  if (meter_) meter_->setShown(shown);
  if (range_) range_->setShown(shown);
}

void VLVerticleRangeWithMeter::childrenRemoved() {
  panel_ = nullptr;
  meter_ = nullptr;
  range_ = nullptr;
}

void VLVerticleRangeWithMeter::setShown(bool shown) {
  if (shown != shown_) {
    shown_ = shown;
    setDirty(true);
    showChildren(shown);
  }
  // This runs even when the shown state has not changed, so the mouse flag is brought into line
  // with it on every call.
  setMouseEnabled(shown);
}
