// The calibration range ('cal2') as the report decoder sees it: the box's calibration limits move
// its handles and its live reading moves the red line. Rebound to the window's range at each
// hand-out, so that it never outlives the range (which exists only while a pedal is calibrated).
// GUI thread only.
#pragma once
#include "ui/editor/editor_views.h"
#include "ui/toolkit/vl_rangecontrol.h"

namespace zd {

class CalibrationRangeFace final : public CalibrationRangeView {
 public:
  CalibrationRangeView* bind(VLRangeControl* range) {
    range_ = range;
    return range ? this : nullptr;
  }
  // Each redraws the range when it changes.
  void setLowValue(float value) override { range_->setLowValue(value); }
  void setHighValue(float value) override { range_->setHighValue(value); }
  void setLivePosition(float value) override { range_->setLiveValue(value); }

 private:
  VLRangeControl* range_ = nullptr;
};

}  // namespace zd
