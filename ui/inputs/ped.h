// Stand-in for the pedal view until the input views bring it: it keeps the catalogue, its back
// colour, the pedal kind it shows (the input page reads it as the current pedal kind) and the
// values and texts the window gives it, and paints a plain panel with a bar for its first value.
// The real view replaces this header.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/gui/vstgui.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class Ped : public VLView, public PedalPictureView {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kTextSize = 20;

  // textsShown: whether the numbers of values 1 and 2 are shown.
  Ped(const VSTGUI::CRect& rect, float baseUnit, bool textsShown)
      : VLView(rect, baseUnit), textsShown(textsShown) {}

  VSTGUI::CView* newCopy() const override { return new Ped(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Pedal");
    VSTGUI::CRect bar = getViewSize();
    bar.top = bar.bottom - bar.getHeight() * 0.08;
    bar.right = bar.left + bar.getWidth() * std::clamp(livePositions[0], 0.f, 1.f);
    context->setFillColor(VSTGUI::CColor(255, 183, 0, 200));
    context->drawRect(bar, VSTGUI::kDrawFilled);
    VSTGUI::CRect text = getViewSize();
    text.bottom = text.top + text.getHeight() * 0.25;
    context->drawString(valueTexts[0], text, VSTGUI::kCenterText);
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  void setBackColour(const VSTGUI::CColor& colour) { backColour = colour; }
  void setPedalKind(int pedalKind) { kind = pedalKind; }
  int pedalKind() const override { return kind; }
  bool isShown() const override { return VLExt::isShown(); }

  // PedalPictureView.
  void setValues(float first, float second, bool withLivePositions) override {
    if (first >= 0) values[0] = first;
    if (second >= 0) values[1] = second;
    if (withLivePositions) setLivePositions(first, second, false);
    setDirty(true);
  }
  void setValueTexts(int first, int second, bool asOnOff, bool redraw) override {
    if (textsFrozen) return;
    if (first >= 0) setValueText(0, first, asOnOff, false);
    if (second >= 0) setValueText(1, second, asOnOff, false);
    if (redraw) setDirty(true);
  }
  void setLivePositions(float first, float second, bool redraw) override {
    if (!isShown()) return;
    if (first >= 0) livePositions[0] = std::min(first, 1.f);
    if (second >= 0) livePositions[1] = second;
    if (redraw) setDirty(true);
  }
  void setSlotValue(int slot, float value) override {
    if (slot < 0 || slot >= kSlots || values[slot] == value) return;
    values[slot] = value;
    if (slot < 2) livePositions[slot] = std::min(value, 1.f);
    valueTexts[slot][0] = 0;
    setDirty(true);
  }
  // Slot 0..2: "%d" of the number, or "ON" / "OFF" for a switch. Nothing while frozen.
  void setValueText(int slot, int number, bool asSwitch, bool redraw) {
    if (textsFrozen || slot < 0 || slot >= kSlots) return;
    if (asSwitch)
      std::snprintf(valueTexts[slot], kTextSize, "%s", number ? "ON" : "OFF");
    else
      std::snprintf(valueTexts[slot], kTextSize, "%d", number);
    if (redraw) setDirty(true);
  }
  void setSecondValueText(int slot, const char* text) {
    if (slot < 0 || slot >= kSlots) return;
    std::snprintf(secondValueTexts[slot], kTextSize, "%s", text ? text : "");
    setDirty(true);
  }
  void clearSecondValueText(int slot) { setSecondValueText(slot, ""); }
  // Empties the text that replaces the number of sub-input 0..2.
  void clearOverrideText(int subInput) {
    if (subInput < 0 || subInput >= kSlots) return;
    overrideTexts[subInput][0] = 0;
    setDirty(true);
  }

  SVGPathView* artwork = nullptr;
  VSTGUI::CColor backColour;
  bool textsShown;
  bool textsFrozen = false;
  // Set by the input page's layout: 1 while sub-input 2's '+ / -' acts on the first sub-input.
  uint8_t layoutFlag = 0;
  float values[kSlots] = {};
  float livePositions[2] = {};
  char valueTexts[kSlots][kTextSize] = {};
  char secondValueTexts[kSlots][kTextSize] = {};
  char overrideTexts[kSlots][kTextSize] = {};

 private:
  int kind = 0;
};
