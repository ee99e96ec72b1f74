// The vertical input-level indicator of the input page. It always shows the live level as a pale
// bar; in flash display it also shows the threshold region and, above it, a flash of the last
// sent value that fades out, coloured from yellow just above the threshold to red at the top; in
// band display a green band between two levels, a red band above it and a grey mark at the
// lower level.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_view.h"

class VertInd : public VLView, public VLMeterTimer {
 public:
  VertInd(const VSTGUI::CRect& rect, float baseUnit = 1.f);
  // Copies every field; the copy makes its own timer and colour images.
  VertInd(const VertInd& other);

  VSTGUI::CView* newCopy() const override { return new VertInd(*this); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onLayoutChanged() override { stepImages.releaseAll(); }

  void setLevel(float v);
  // Band low, band high and band top from bytes 1, 2 and 3 of the word (each / 255); the level
  // follows band top. Byte 0 is not used.
  void setPackedLevels(uint32_t word);
  // Not 0: flash display; 0: band display.
  void setFlashMode(int32_t mode);
  void setThreshold(float v);
  // Shows the value as a flash that fades out (the fade runs only while the view is shown).
  void flashValue(float v);

  float getLevel() const { return level_; }
  float getBandLow() const { return bandLow_; }
  float getBandHigh() const { return bandHigh_; }
  float getBandTop() const { return bandTop_; }
  float getFlashValue() const { return flashValue_; }
  float getThreshold() const { return threshold_; }
  int32_t getFlashMode() const { return flashMode_; }
  // The colour step that a flash of the value draws with.
  int flashStep(float flash) const;

  // One solid image per colour step; the editor sets the active step count.
  StepImageCache stepImages;
  VSTGUI::CColor backgroundColour{0, 0, 0, 255};
  bool bandShown = true;

 private:
  VSTGUI::CBitmap* stepImage(int step, double h);

  float level_ = 0.f;
  float bandLow_ = 0.f;
  float bandHigh_ = 0.f;
  float bandTop_ = 0.f;
  float flashValue_ = 1.f;
  float threshold_ = 0.f;
  int32_t flashMode_ = 0;
};
