// The response-curve editor with the recent history of the current input's live value drawn
// behind the curve as a scrolling white line: the newest value at the right edge, one value per
// scaled unit further left for each older one. The editor keeps the view fed: the decoder hands
// it the latest live value (setLiveValue), the editor's idle appends that value once per call
// while the input page shows the curve, and in the note and hi-hat modes the strength of a hit
// replaces the newest value. GUI thread only.
#pragma once
#include "ui/inputs/cubic_curve.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/scrolling_view_ext.h"

class CubicCurveWithWaveform : public CubicCurve,
                               public ScrollingViewExt,
                               public CurveLiveValueView {
 public:
  // The waveform's box: this fraction of the view, centred, one scaled unit to the left.
  static constexpr double kWaveformScale = 0.908;

  CubicCurveWithWaveform(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                         int32_t tag = kTag, float baseUnit = 1.f);
  CubicCurveWithWaveform(const CubicCurveWithWaveform& other);

  VSTGUI::CView* newCopy() const override { return new CubicCurveWithWaveform(*this); }
  // The waveform, then the curve over it.
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // CurveLiveValueView: the value the editor's idle appends next.
  void setLiveValue(float value) override { liveValue_ = value; }
  float liveValue() const { return liveValue_; }

  // The editor hides the waveform for the modes that have none.
  void setWaveformShown(bool shown);
  bool isWaveformShown() const { return waveformShown_; }
  // The hi-hat modes: the history is filled down to the bottom, so that each hit's strength
  // (which replaces the newest value) stands out as a peak. Redrawn on a change.
  void setHiHatMode(bool on);
  bool isHiHatMode() const { return hiHatMode_; }
  // The waveform's box inside a view rectangle.
  VSTGUI::CRect waveformRect(const VSTGUI::CRect& view) const;

 private:
  void drawWaveform(VSTGUI::CDrawContext* context, const VSTGUI::CRect& box);

  bool waveformShown_ = true;
  bool hiHatMode_ = false;
  float liveValue_ = 0.f;
};
