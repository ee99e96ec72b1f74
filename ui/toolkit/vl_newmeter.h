// The vertical amber level bar of the hi-hat meter: every new value lights it at full strength;
// it holds for 150 ms and then fades over 19 steps of 20 ms. Its timer stops when the fade
// reaches 0, so a hidden meter or one that is not drawn runs no timer once faded.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLNewMeter : public VLView {
 public:
  static constexpr uint32_t kFadePeriodMs = 20;
  static constexpr int32_t kFadeTicks = 20;

  VLNewMeter(const VSTGUI::CRect& rect, float baseUnit) : VLView(rect, baseUnit) {}
  // The copy shows the same value; it makes its own bitmap and timer.
  VLNewMeter(const VLNewMeter& other);
  ~VLNewMeter() override;

  VSTGUI::CView* newCopy() const override { return new VLNewMeter(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onLayoutChanged() override { gradient_ = nullptr; }

  // The bar's height 0..1; lights the bar again even when the value is the same.
  void setValue(float v);
  float getValue() const { return value_; }
  // The bar's alpha.
  float getLevel() const { return level_; }
  int32_t getTickCount() const { return ticks_; }
  bool isFresh() const { return fresh_; }
  VSTGUI::CVSTGUITimer* getTimer() const { return timer_; }

  float holdPeriodMs = 150.f;

 private:
  void makeGradient();

  VSTGUI::SharedPointer<VSTGUI::CBitmap> gradient_;
  VSTGUI::CVSTGUITimer* timer_ = nullptr;  // owned
  float level_ = 0.f;
  int32_t ticks_ = 0;
  float value_ = 0.f;
  bool fresh_ = false;
};
