/*
 * Maps a normalised control value to the text of a numeric field and a typed number back to a
 * value, and supplies the vertical drag and the activity fade. textForValue tests the all and off
 * zones first, then formats the number from displayValue; valueForNumber runs the same curve and
 * reserved end steps backwards. Both directions take their step from stepSize, so a change to
 * stepCount or decimals moves texts, thresholds and typed input together. NumericDrag keeps its
 * state from begin to move and only proposes a value, which the caller has to store.
 */
#include "ui/toolkit/vl_numeric_text_edit_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {
// A value this close to a threshold (in steps) still shows the number: a typed min or max comes
// back as a float a rounding step away from the exact position.
constexpr double kThresholdSlack = 1e-4;
constexpr int32_t kMaxDecimals = 9;

void copyShortText(char* dest, size_t size, const char* text) {
  // A null text leaves the destination as it was, so a default such as "ALL" stays in place.
  if (!text) return;
  std::strncpy(dest, text, size - 1);
  // strncpy writes no terminator when the text fills the space, so the last byte is set here; an
  // 8-byte buffer keeps 7 characters.
  dest[size - 1] = 0;
}
}  // namespace

namespace zd {

double leadingNumber(const char* text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (*text == '+') ++text;
  double value = 0;
  const char* end = text + std::strlen(text);
  // Parsing stops at the first character that does not fit, so "12 Hz" reads as 12.
  auto [ptr, ec] = std::from_chars(text, end, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan"; these and numbers out of range read as 0.
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

void startActivityFade(VLMeterTimer& timer, int32_t firstMs, int32_t decayMs) {
  timer.period = firstMs;
  timer.decayPeriod = decayMs;
  timer.decay = 0.2;
  timer.start();  // clears the active flag
}

void NumericDrag::begin(const CPoint& where, float value, bool shift) {
  startValue = lastValue = value;
  anchor = where;
  fine = shift;
}

// The new value is worked out from the anchor and the start value, not from the previous move, so
// rounding errors do not add up. A pointer that overshoots a limit must come back by the same
// distance before the value leaves that limit.
NumericDrag::Result NumericDrag::move(const CPoint& where, bool shift, float value, int32_t range,
                                      float lo, float hi, int32_t quantBits, float& next) {
  if (shift != fine) {
    // Re-anchored where the pointer is now, so the value does not jump.
    begin(where, value, shift);
    return kReanchored;
  }
  // y grows downwards, so moving up gives a positive delta. With range 100 the divisor is 1.2, and
  // 12 pixels up give 12 x 0.25 / 1.2 = 2.5, a rise of 0.025. The 0.2 keeps the divisor above zero
  // for range 0.
  double delta = (anchor.y - where.y) * 0.25 / (std::abs(range) / 100. + 0.2);
  if (fine) delta *= 0.25;
  next = std::clamp(static_cast<float>(startValue + delta / 100.), lo, hi);
  // Quantising serves the comparison only; next keeps its full resolution. With 7 bits, 0.500 and
  // 0.503 both round to 64, so nothing is reported. lastValue then stays put, and small moves add
  // up until they reach another step.
  const bool differs = quantBits ? std::round(std::ldexp(next, quantBits)) !=
                                       std::round(std::ldexp(lastValue, quantBits))
                                 : next != lastValue;
  if (!differs) return kNothing;
  lastValue = next;
  return kNewValue;
}

std::string formatNumber(double number, int32_t decimals) {
  const int32_t places = std::clamp(decimals, 0, kMaxDecimals);
  const double scale = std::pow(10., places);
  // Rounding before printing sends halves away from zero: 2.5 without decimals becomes 3, where
  // printf alone may write 2.
  double shown = std::round(number * scale) / scale;
  if (shown == 0. || !std::isfinite(shown)) shown = 0.;  // a hair below zero shows 0, not -0
  char text[VLNumericTextEditData::kTextSize];
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(places), shown);
  return text;
}

}  // namespace zd

// The frame and disabled colours are taken from the text colour once, here; setTextColor later
// changes textColour alone.
VLNumericTextEditData::VLNumericTextEditData(CView* owner, float minimum, float maximum,
                                             int32_t decimalCount, const char* captionText,
                                             float box, CColor back, CColor text)
    : dataOwner(owner),
      backColour(back),
      frameColour(text),
      textColour(text),
      disabledColour(VLDrawTools::withAlpha(text, 0.5)),
      min(minimum),
      max(maximum),
      precision(decimalCount),
      boxWidth(box) {
  copyShortText(caption, sizeof caption, captionText);
}

void VLNumericTextEditData::setTextColor(CColor colour) {
  if (colour == textColour) return;
  textColour = colour;
  if (dataOwner) dataOwner->setDirty(true);
}

void VLNumericTextEditData::setHoverColor(CColor colour) {
  if (colour == hoverColour) return;
  hoverColour = colour;
  if (dataOwner) dataOwner->setDirty(true);
}

void VLNumericTextEditData::setAllText(const char* text) {
  copyShortText(allText, sizeof allText, text);
}

void VLNumericTextEditData::setOffText(const char* text) {
  copyShortText(offText, sizeof offText, text);
}

int32_t VLNumericTextEditData::decimals() const { return std::clamp(precision, 0, kMaxDecimals); }

// Falls back to a straight line for an exponent that is zero, negative or not finite, because
// valueForNumber divides by the result.
double VLNumericTextEditData::usableCurveExponent() const {
  return curve && std::isfinite(exponent) && exponent > 0 ? exponent : 1.;
}

// A range of 0 to 10 with "off" gives 11. The difference is taken as an absolute value, so min may
// exceed max, and a fractional sum is cut to a whole number. The lower bound of 1 keeps stepSize
// from dividing by zero, and the upper one keeps the cast within int32_t.
int32_t VLNumericTextEditData::stepCount() const {
  const double span = std::fabs(static_cast<double>(max) - min);
  const double positions =
      (std::isfinite(span) ? span : 0.) + (offOption ? 1 : 0) + (allOption ? 1 : 0);
  return static_cast<int32_t>(std::clamp(positions, 1., 1e9));
}

double VLNumericTextEditData::stepSize() const {
  return 1. / (static_cast<double>(stepCount()) * (decimals() + 1));
}

bool VLNumericTextEditData::showsAll(float value, float controlMax) const {
  // The slack moves the threshold slightly towards the end. For 0 to 10 with "ALL" there are 11
  // steps, and the number 10 sits at 10/11, exactly one step below the top; without the slack a
  // float rounded up there would show "ALL".
  return allOption && value > controlMax - stepSize() * (1. - kThresholdSlack);
}

bool VLNumericTextEditData::showsOff(float value, float controlMin) const {
  return offOption && value < controlMin + stepSize() * (1. - kThresholdSlack);
}

// With min 1, max 10, "off" and no decimals there are 10 steps, so d = 0.1 and the numbers fill
// the upper 0.9. A value of 0.55 gives u = 0.45 / 0.9 = 0.5, shown as 1 + 0.5 x 9 = 5.5 on a
// straight line.
double VLNumericTextEditData::displayValue(float value) const {
  const double v = VLDrawTools::clamp01(value);
  if (offOption && v == 0.) return 0.;
  const double d = stepSize();
  const double low = offOption ? d : 0.;
  const double room = 1. - ((offOption ? 1 : 0) + (allOption ? 1 : 0)) * d;
  // The room can be zero: a flat range with "off" alone and no decimals has one step, which takes
  // up everything.
  const double u = room > 0. ? std::clamp((v - low) / room, 0., 1.) : 0.;
  return min + std::pow(u, usableCurveExponent()) * (static_cast<double>(max) - min);
}

std::string VLNumericTextEditData::textForValue(float value, float controlMin, float controlMax,
                                                int32_t maxLength) const {
  const float v = VLDrawTools::clamp01(value);
  // The all-text is tested first, so it wins where the two zones overlap.
  if (showsAll(v, controlMax)) return allText;
  if (showsOff(v, controlMin)) return offText;
  const double number = displayValue(v);
  int32_t places = decimals();
  std::string text = zd::formatNumber(number, places);
  // On a curve the decimals drop by one from 10 and by one more from 100, judged on the number
  // as it is shown (9.996 shows as 10.0, as a typed 10 does).
  for (double limit : {10., 100.}) {
    if (!curve || places == 0 || zd::leadingNumber(text.c_str()) < limit) break;
    // Each pass formats the original number again, so no rounding is applied to an already rounded
    // text. With 2 decimals, 123.456 goes from "123.46" to "123.5" and then "123".
    text = zd::formatNumber(number, --places);
  }
  if (maxLength <= 0) return text;
  std::string cut;
  int32_t counted = 0;
  // The text is cut, not rounded: "12.34" at length 3 becomes "12.3". A minus sign counts as a
  // character.
  for (const char* p = text.c_str(); *p && counted < maxLength; ++p) {
    if (*p != '.') ++counted;
    cut.push_back(*p);
  }
  if (!cut.empty() && cut.back() == '.') cut.pop_back();
  return cut;
}

// Inverse of displayValue: with min 1, max 10, "off" and no decimals, 5.5 gives u = 0.5 and the
// value 0.1 + 0.5 x 0.9 = 0.55.
float VLNumericTextEditData::valueForNumber(double number) const {
  const double d = stepSize();
  const double low = offOption ? d : 0.;
  // A flat range has just one number, placed at the first position above "off"; returning here
  // also avoids dividing by max - min = 0 below.
  if (isFlat()) return static_cast<float>(low);
  // std::clamp needs ordered limits, and min may be the larger one. The signed division below
  // still gives 0..1 for such a reversed range.
  const double lo = std::min(min, max), hi = std::max(min, max);
  const double h = std::clamp(std::isfinite(number) ? number : 0., lo, hi);
  double u = std::clamp((h - min) / (static_cast<double>(max) - min), 0., 1.);
  u = std::pow(u, 1. / usableCurveExponent());
  const double room = 1. - ((offOption ? 1 : 0) + (allOption ? 1 : 0)) * d;
  return VLDrawTools::clamp01(low + u * std::max(room, 0.));
}
