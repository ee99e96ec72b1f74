// The fixed wiring of the routing diagram: red lines from the pictured ports and jacks down the
// source columns and along the output buses, for the current box's family, over the whole
// routing panel. It reads the current box's model at every draw, so it follows a change of the
// current box without a rebuild. It takes no mouse input.
#pragma once
#include "ui/midi/zd_device_measurements.h"
#include "ui/toolkit/vl_view.h"

class ZDWriring : public VLView, public ZD_Device_Measurements {
 public:
  ZDWriring(const VSTGUI::CRect& rect, float baseUnit);

  VSTGUI::CView* newCopy() const override { return new ZDWriring(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
};
