/*
 * Converts colours between 8-bit channels and the hue-based models, and rounds rectangles outward.
 * toHSL and toHSV scale the channels to 0..1 and share hueDegrees; fromHSL and fromHSV clamp their
 * fractions, wrap the hue into one turn and store through toByte, leaving alpha as it was. Because
 * channels are bytes, a round trip can differ slightly from the values put in.
 */
#include "platform/gui/vstguibase.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CRect& CRect::makeIntegral() {
  left = std::floor(left);
  top = std::floor(top);
  right = std::ceil(right);
  bottom = std::ceil(bottom);
  return *this;
}

namespace {
uint8 toByte(double v) {
  v = std::clamp(v, 0., 1.);
  return static_cast<uint8>(std::lround(v * 255.));
}

// p is the lowest channel level, q the highest and t a position on the hue circle in turns. With p
// = 0 and q = 1, t = 1/12 lies on the rising edge and gives 0.5.
double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1. / 6.) return p + (q - p) * 6. * t;
  if (t < 1. / 2.) return q;
  if (t < 2. / 3.) return p + (q - p) * (2. / 3. - t) * 6.;
  return p;
}

// Hue in degrees of a colour whose largest channel is mx and whose channel spread d is above 0.
double hueDegrees(double r, double g, double b, double mx, double d) {
  // Counts in sectors of 60 degrees. The added 6 keeps the hue from going negative: (1, 0, 0.5)
  // gives -0.5 + 6 = 5.5, so 330.
  double h;
  if (mx == r)
    h = (g - b) / d + (g < b ? 6. : 0.);
  else if (mx == g)
    h = (b - r) / d + 2.;
  else
    h = (r - g) / d + 4.;
  return h * 60.;
}
}  // namespace

void CColor::toHSL(double& hue, double& saturation, double& lightness) const {
  double r = red / 255., g = green / 255., b = blue / 255.;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  lightness = (mx + mn) / 2.;
  double d = mx - mn;
  // A grey has a spread of 0, which hueDegrees would divide by.
  if (d <= 0) {
    hue = 0;
    saturation = 0;
    return;
  }
  saturation = lightness > 0.5 ? d / (2. - mx - mn) : d / (mx + mn);
  hue = hueDegrees(r, g, b, mx, d);
}

void CColor::fromHSL(double hue, double saturation, double lightness) {
  saturation = std::clamp(saturation, 0., 1.);
  lightness = std::clamp(lightness, 0., 1.);
  if (saturation <= 0) {
    red = green = blue = toByte(lightness);
    return;
  }
  double h = std::fmod(hue, 360.);
  if (h < 0) h += 360.;
  h /= 360.;
  double q = lightness < 0.5 ? lightness * (1 + saturation)
                             : lightness + saturation - lightness * saturation;
  double p = 2 * lightness - q;
  red = toByte(hueToChannel(p, q, h + 1. / 3.));
  green = toByte(hueToChannel(p, q, h));
  blue = toByte(hueToChannel(p, q, h - 1. / 3.));
}

void CColor::toHSV(double& hue, double& saturation, double& value) const {
  double r = red / 255., g = green / 255., b = blue / 255.;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double d = mx - mn;
  value = mx;
  saturation = mx > 0 ? d / mx : 0;
  if (d <= 0) {
    hue = 0;
    return;
  }
  hue = hueDegrees(r, g, b, mx, d);
}

void CColor::fromHSV(double hue, double saturation, double value) {
  saturation = std::clamp(saturation, 0., 1.);
  value = std::clamp(value, 0., 1.);
  double h = std::fmod(hue, 360.);
  if (h < 0) h += 360.;
  double c = value * saturation;
  // At hue 90 with full saturation and value, h / 60 is 1.5, so x is 0.5 and sector 1 gives (128,
  // 255, 0).
  double x = c * (1 - std::fabs(std::fmod(h / 60., 2.) - 1));
  double m = value - c;
  double r = 0, g = 0, b = 0;
  // A tiny negative hue plus 360 can round to exactly 360; % 6 sends it back to sector 0.
  switch (static_cast<int>(h / 60.) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  red = toByte(r + m);
  green = toByte(g + m);
  blue = toByte(b + m);
}

uint8 CColor::getLightness() const {
  return static_cast<uint8>(std::max({red, green, blue}) / 2 + std::min({red, green, blue}) / 2);
}

}  // namespace VSTGUI
