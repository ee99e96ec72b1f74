// The value mapping of the numeric field: a normalised value 0..1 shown as a number of the display
// range min..max with a number of decimals, optionally along a power curve, with "ALL" as an extra
// position at the top and "off" as an extra position at the bottom.
//
// The positions: the range has S = (max - min) + (off ? 1 : 0) + (all ? 1 : 0) steps (a whole
// number, at least 1), and one step is d = 1 / (S x (decimals + 1)) of the normalised range. The
// value 0 is "off" (values below d), 1 is "ALL" (values above 1 - d), and the numbers fill what
// lies between: u = (v - off x d) / (1 - (off + all) x d) gives min + u^exponent x (max - min).
// Without the two options this is min + v x (max - min); for whole numbers with "off" it is
// S x v + min - 1, and with "ALL" S x v + min. A typed number maps back through the exact
// inverse, so the field then shows what was typed; a range whose max equals its min shows min.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_timers.h"

namespace zd {
// The decimal number at the start of a text (after spaces and a '+'), read the same in every
// locale; 0 for a text that does not start with a number.
double leadingNumber(const char* text);

// An activity display was triggered (the timer's active flag): the level fades from 1 by 0.2 per
// tick, the first tick after firstMs and the next ones every decayMs.
void startActivityFade(VLMeterTimer& timer, int32_t firstMs, int32_t decayMs);

// The vertical drag of the numeric fields: moving up raises the value by the pixels moved x 0.25
// / (range / 100 + 0.2) / 100, a quarter of that while Shift is held (fine). The range is the
// display range in its smallest steps, (int)(|max - min| x (decimals + 1)), or a fixed one.
struct NumericDrag {
  enum Result {
    kNothing,     // the value the drag gives is the last one
    kReanchored,  // Shift was pressed or released: the drag starts again here, at the value
    kNewValue,    // the drag gives a new value
  };
  // A press at the point with the field at the value.
  void begin(const VSTGUI::CPoint& where, float value, bool shift);
  // A move to the point: the new value in next (within lo..hi), compared with the last one
  // after quantising to 2^quantBits when quantBits is not 0.
  Result move(const VSTGUI::CPoint& where, bool shift, float value, int32_t range, float lo,
              float hi, int32_t quantBits, float& next);

  float startValue = 0.f;
  float lastValue = 0.f;
  VSTGUI::CPoint anchor;
  bool fine = false;
};
// The number rounded to that many decimals (0..9), as "%.*f" writes it; never "-0".
std::string formatNumber(double number, int32_t decimals);
}  // namespace zd

class VLNumericTextEditData {
 public:
  static constexpr size_t kTextSize = 30;  // texts shown and typed: at most 29 characters

  VLNumericTextEditData(VSTGUI::CView* owner, float min, float max, int32_t precision,
                        const char* caption, float boxWidth, VSTGUI::CColor backColour,
                        VSTGUI::CColor textColour);
  VLNumericTextEditData(const VLNumericTextEditData& other) = default;
  virtual ~VLNumericTextEditData() = default;

  // Colours; the owner is set dirty when one changes.
  virtual void setTextColor(VSTGUI::CColor colour);
  virtual void setHoverColor(VSTGUI::CColor colour);
  // At most 7 characters each.
  void setAllText(const char* text);
  void setOffText(const char* text);

  // The mapping. Values are clamped to 0..1 first.
  int32_t stepCount() const;
  // One step of the display range in normalised units.
  double stepSize() const;
  bool isFlat() const { return max == min; }
  // Whether the value shows the all-text or the off-text; the thresholds are one step in from the
  // control's limits.
  bool showsAll(float value, float controlMax) const;
  bool showsOff(float value, float controlMin) const;
  // The number that a value shows (0 for the off position).
  double displayValue(float value) const;
  // The text of a value: the all-text, the off-text or the number with its decimals (fewer on a
  // curve for numbers from 10 and from 100 up), cut to maxLength characters when maxLength > 0
  // (a decimal point not counted).
  std::string textForValue(float value, float controlMin, float controlMax,
                           int32_t maxLength) const;
  // The value of a typed number (clamped to the display range).
  float valueForNumber(double number) const;

  VSTGUI::CView* dataOwner;
  zd::NumericDrag drag;
  VSTGUI::CColor backColour;
  VSTGUI::CColor frameColour;
  VSTGUI::CColor textColour;
  VSTGUI::CColor hoverColour{255, 255, 255, 255};
  VSTGUI::CColor disabledColour;
  bool allOption = false;
  bool offOption = false;
  bool curve = false;
  bool noteNames = false;
  bool dragByRange = true;
  bool focusFirst = true;
  float exponent = 1.f;
  int32_t alignment = 1;  // 1 centred, 5 at the right with a margin of 5 base units
  float min;
  float max;
  int32_t precision;
  char caption[64] = {};
  char allText[8] = "ALL";
  char offText[8] = "off";
  float boxWidth;

 protected:
  // Decimals actually used: 0..9.
  int32_t decimals() const;
  double usableCurveExponent() const;
};
