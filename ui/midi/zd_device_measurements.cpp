/*
 * Turns a model index into positions: setModel stores the model and its family, and the later
 * calls use that pair to pick a row from the constant tables. Until setModel runs, the class's
 * defaults (model 8, family ZDXN4) apply. The getters return plain fractions of the panel, while
 * lampRect and wiringSegments scale fractions to a rect passed by the caller. Nothing is cached,
 * so a change of model shows in the next call, and wires or lamps computed earlier have to be
 * asked for again.
 */
#include "ui/midi/zd_device_measurements.h"

#include "device/selection.h"
#include "ui/midi/routing_rows.h"

using namespace VSTGUI;

namespace {

// The diagram's positions of one family (or of model 10).
struct Geometry {
  // The tables below fill these fields by position, so a field moved or inserted here shifts every
  // later number without a compile error. The x values are fractions of the width, the y values of
  // the height.
  double firstInputX, inputStepX, usbInX, usbOutX, usbOutBusX, dinInX, dinOutX;
  double usbPortY, dinPortY, inputPortY;
};

constexpr Geometry kOneInput{0.41, 0.0925, 0.573, 0.601, 0.648, 0.587, 0.765, 0.46, 0.428, 0.441};
constexpr Geometry kFourInputs{0.212, 0.075, 0.665, 0.686, 0.73, 0.586, 0.776, 0.428, 0.35, 0.441};
constexpr Geometry kThreeInputs{0.231, 0.0925, 0.67, 0.686, 0.73, 0.59, 0.765, 0.375, 0.34, 0.36};
constexpr Geometry kModel10{0.2332, 0.0682, 0.692, 0.705, 0.73, 0.5825, 0.769, 0.34, 0.31, 0.325};
constexpr Geometry kZdxn4{0.222, 0.0716, 0.67, 0.682, 0.73, 0.586, 0.776, 0.376, 0.35, 0.372};
// Value-initialised, so each field is 0; inputs with this geometry get no spacing either.
constexpr Geometry kNoFamily{};

// The one model of family 8 with a geometry of its own.
constexpr int kModel10Index = 10;

// The model counts only within ZDXN4, where index 10 has its own row. The reference points at a
// constant of this file, so it stays valid after the call.
const Geometry& geometryOf(ModelFamily family, int model) {
  switch (family) {
    case ModelFamily::ZD: return kOneInput;
    case ModelFamily::ZDT: return kFourInputs;
    case ModelFamily::ZDX: return kThreeInputs;
    case ModelFamily::ZDXN4: return model == kModel10Index ? kModel10 : kZdxn4;
    default: return kNoFamily;
  }
}

// Lamps: size (fractions of the picture's width and height) and centres.
struct LampSet {
  // Only the first count entries of the arrays mean anything. The rest are 0, and lampRect refuses
  // them by this count.
  int count;
  double width[ZD_Device_Measurements::kLamps];
  double height;
  double x[ZD_Device_Measurements::kLamps];
  double y;
};

constexpr LampSet kOneInputLamps{2, {0.03, 0.03}, 0.025, {0.608, 0.637}, 0.93};
constexpr LampSet kFourInputLamps{2, {0.025, 0.025}, 0.023, {0.735, 0.76}, 0.93};
// Families with MIDI DIN ports: two small lamps at the USB port, two wide ones at the DIN ports.
constexpr double kUsbLampW = 0.017, kDinLampW = 0.035;
constexpr LampSet kThreeInputLamps{
    4, {kUsbLampW, kUsbLampW, kDinLampW, kDinLampW}, 0.02, {0.7445, 0.7595, 0.627, 0.876}, 0.9};
constexpr LampSet kModel10Lamps{
    4, {kUsbLampW, kUsbLampW, kDinLampW, kDinLampW}, 0.02, {0.775, 0.79, 0.618, 0.88}, 0.85};
constexpr LampSet kZdxn4Lamps{
    4, {kUsbLampW, kUsbLampW, kDinLampW, kDinLampW}, 0.02, {0.742, 0.757, 0.62, 0.89}, 0.9};
constexpr LampSet kNoLamps{};

const LampSet& lampsOf(ModelFamily family, int model) {
  switch (family) {
    case ModelFamily::ZD: return kOneInputLamps;
    case ModelFamily::ZDT: return kFourInputLamps;
    case ModelFamily::ZDX: return kThreeInputLamps;
    case ModelFamily::ZDXN4: return model == kModel10Index ? kModel10Lamps : kZdxn4Lamps;
    default: return kNoLamps;
  }
}

// The fixed heights of the wiring: where the columns stop above the Send-to-Transformer
// toggles and start again below them, where they meet the Send-to-USB toggles, the USB output
// bus's and input bus's height and the DIN output bus's end.
constexpr double kAboveTransformer = 0.577;
constexpr double kBelowTransformer = 0.661;
constexpr double kAboveUsbToggle = 0.683;
constexpr double kUsbBusY = 0.775;
constexpr double kDinBusEndY = 0.91;
// The gap on the port columns where the filter buttons sit.
constexpr double kFilterGapTop = 0.475;
// Both ends are used by gappedColumn, so moving the filter buttons means changing the pair
// together.
constexpr double kFilterGapBottom = 0.555;

}  // namespace

void ZD_Device_Measurements::setModel(int modelIndex) {
  // Any negative index asks the current box; any other value is cut to 0..15, for example 18
  // becomes 2.
  model_ = modelIndex < 0 ? currentStatusWord().modelIndex() : (modelIndex & 0x0F);
  // Looked up from the model just stored, so the two assignments must keep this order.
  family_ = modelFamily(model_);
  modelAbove1_ = model_ > 1;
}

int ZD_Device_Measurements::inputCount() const { return inputCountOfFamily(family_); }

double ZD_Device_Measurements::firstInputX() const {
  return geometryOf(family_, model_).firstInputX;
}
double ZD_Device_Measurements::inputStepX() const { return geometryOf(family_, model_).inputStepX; }
double ZD_Device_Measurements::usbInX() const { return geometryOf(family_, model_).usbInX; }
double ZD_Device_Measurements::usbOutX() const { return geometryOf(family_, model_).usbOutX; }
double ZD_Device_Measurements::usbOutBusX() const { return geometryOf(family_, model_).usbOutBusX; }
double ZD_Device_Measurements::dinInX() const { return geometryOf(family_, model_).dinInX; }
double ZD_Device_Measurements::dinOutX() const { return geometryOf(family_, model_).dinOutX; }
double ZD_Device_Measurements::usbPortY() const { return geometryOf(family_, model_).usbPortY; }
double ZD_Device_Measurements::dinPortY() const { return geometryOf(family_, model_).dinPortY; }
double ZD_Device_Measurements::inputPortY() const { return geometryOf(family_, model_).inputPortY; }

// Chosen by model alone, without geometryOf. An unknown family therefore still gets 0.555 here,
// but its wires lie on the left edge because their x is 0.
double ZD_Device_Measurements::usbOutTurnY() const {
  switch (model_) {
    case 2:
    case 5:
    case 8: return 0.44;
    case kModel10Index: return 0.42;
    default: return 0.555;
  }
}

// Scales the centre and size separately and builds the rect around the centre. For family ZD and a
// picture of 1000 by 400 at the origin, lamp 0 is 30 by 10 around (608, 372), so it spans 593 to
// 623 and 367 to 377.
CRect ZD_Device_Measurements::lampRect(const CRect& d, int k) const {
  const LampSet& lamps = lampsOf(family_, model_);
  if (k < 0 || k >= lamps.count) return CRect(0, 0, 0, 0);
  const double w = d.getWidth() * lamps.width[k], h = d.getHeight() * lamps.height;
  const double cx = d.left + d.getWidth() * lamps.x[k], cy = d.top + d.getHeight() * lamps.y;
  return CRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

// Builds the input columns first, then the port wires and buses of the family. A DIN family with n
// inputs gives 2n + 12 segments, 18 for three inputs; the others give 2n + 6, 14 for four inputs.
std::vector<WiringSegment> ZD_Device_Measurements::wiringSegments(const CRect& r) const {
  const bool known = inputCount() > 0;
  // The fixed heights belong to the known families only.
  auto fixed = [known](double y) { return known ? y : 0.; };
  const double aboveTransformer = fixed(kAboveTransformer),
               belowTransformer = fixed(kBelowTransformer), aboveUsbToggle = fixed(kAboveUsbToggle),
               usbBus = fixed(kUsbBusY), dinBusEnd = fixed(kDinBusEndY);
  const int n = inputCount();
  const double a = firstInputX(), s = inputStepX(), f = usbInX(), j = usbOutX(), l = usbOutBusX(),
               h = dinInX(), i = dinOutX();
  const double e = usbPortY(), g = dinPortY(), k = usbOutTurnY(), p = inputPortY();
  const bool din = zd::isDinFamily(family_);

  std::vector<WiringSegment> out;
  // Fractions are relative to r, so its left and top are added back and the points share r's
  // coordinate system.
  auto line = [&](double x0, double y0, double x1, double y1) {
    out.push_back({CPoint(r.left + r.getWidth() * x0, r.top + r.getHeight() * y0),
                   CPoint(r.left + r.getWidth() * x1, r.top + r.getHeight() * y1)});
  };
  // A port column broken where its filter button sits.
  auto gappedColumn = [&](double x, double top, double bottom) {
    // The start must lie at or above 0.475, otherwise this first piece runs upwards into the gap.
    line(x, top, x, kFilterGapTop);
    line(x, kFilterGapBottom, x, bottom);
  };

  // For ZDT the columns stand at x 0.212, 0.287, 0.362 and 0.437 and run from 0.441 down to 0.577.
  for (int c = 0; c < n; ++c) line(a + c * s, p, a + c * s, aboveTransformer);
  // DIN families stop at the Send-to-USB toggles; the others have no such toggles on the input
  // columns and run on to the USB bus height.
  for (int c = 0; c < n; ++c)
    line(a + c * s, belowTransformer, a + c * s, din ? aboveUsbToggle : usbBus);
  if (din) {
    gappedColumn(f, e, aboveTransformer);
    gappedColumn(h, g, aboveTransformer);
    line(h, belowTransformer, h, aboveUsbToggle);
    line(f, belowTransformer, f, aboveUsbToggle);
    // The DIN output bus passes the Transformer toggles unbroken; only the filter button
    // interrupts it.
    gappedColumn(i, g, dinBusEnd);
    line(j, e, j, k);
    line(j, k, l, k);
    // With model 10 the bus starts at the turn height 0.42, breaks from 0.475 to 0.555 and ends at
    // 0.775.
    gappedColumn(l, k, usbBus);
  } else {
    line(f, e, f, aboveTransformer);
    line(f, belowTransformer, f, aboveUsbToggle);
    // Joins the feet of all input columns to the USB output bus, which comes down to the same
    // height at its right end.
    line(a, usbBus, l, usbBus);
    line(j, e, j, k);
    line(j, k, l, k);
    line(l, k, l, usbBus);
  }
  return out;
}
