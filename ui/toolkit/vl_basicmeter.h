// The horizontal level bar inside the numeric fields: the bar shows the value; a peak starts the
// meter timer's decay (which the field may read), and a click shows the bar at 0.8.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

class VLBasicMeter : public VLView, public VLMeterTimer {
 public:
  static constexpr float kClickLevel = 0.8f;

  VLBasicMeter(const VSTGUI::CRect& rect, float baseUnit);
  // The copy keeps the meter's look and value; its timer starts afresh.
  VLBasicMeter(const VLBasicMeter& other);

  VSTGUI::CView* newCopy() const override { return new VLBasicMeter(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  // The meter's own dimmed look (background and bar at 30 %); the view stays active.
  void setDimmed(bool dimmed) override;

  void setValue(float v);
  // 0 is ignored; otherwise the peak is stored and, while shown, the decay restarts.
  void setPeak(float p);
  void setBarColor(const VSTGUI::CColor& c);
  void setBackColor(const VSTGUI::CColor& c);
  // 0: bar.
  void setStyle(int32_t style);
  // The box of the bar as fractions of the view, centred.
  void setBarScale(float width, float height);

  float getValue() const { return value_; }
  float getPeak() const { return peak_; }
  bool isMeterDimmed() const { return dimmed_; }

 private:
  VSTGUI::CColor barColour_{255, 255, 255, 255};
  VSTGUI::CColor backColour_{127, 127, 127, 255};
  float value_ = 0.f;
  float peak_ = 0.f;
  int32_t style_ = 0;
  bool dimmed_ = false;
  float barWidth_ = 1.f;
  float barHeight_ = 1.f;
};
