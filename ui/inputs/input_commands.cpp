/*
 * Turns the state of the input page's controls into box commands for the input named by a
 * CommandTarget. The curve is read by the code in its value, a switch button by its tag and the
 * gesture control by its report kind; an unknown code or tag sends nothing and returns false.
 * Changes that need several commands share one BoxSends, while single commands build their own.
 */
#include "ui/inputs/input_commands.h"

#include "device/box_sends.h"
#include "device/command.h"
#include "ui/inputs/cubic_curve.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_type.h"

namespace zd::inputs {

namespace {

constexpr int kCurveOnCode = 6;  // switches the curve on, then sends its flag
constexpr int kExtraThird = 2;   // extra byte of the third sub-input

void send(CommandCode code, float value, const CommandTarget& t, int extra = 0) {
  zd::BoxSends(t).command(code, value, static_cast<uint8_t>(t.input), zd::Mirror::Yes,
                          static_cast<uint8_t>(extra));
}

// A command of a change that sends several: all of them go to the box the first went to.
void send(zd::BoxSends& box, CommandCode code, float value, const CommandTarget& t) {
  box.command(code, value, static_cast<uint8_t>(t.input), zd::Mirror::Yes);
}

}  // namespace

// Adding 0.5 before the cast rounds to the nearest code: a 6 stored as 6 / 127 may come back as
// 5.9999 and would be cut to 5. This holds for values from 0 up.
int reportedCode(float value) { return static_cast<int>(value * 127.f + 0.5f); }

bool sendCurveChange(const CubicCurve& curve, const CommandTarget& t) {
  // The control's value names the part of the curve that changed; the new numbers are read from
  // the curve's own fields.
  const int code = reportedCode(curve.getValue());
  zd::BoxSends box(t);
  switch (code) {
    case CubicCurve::kMinimum: send(CommandCode::SetMinimum, curve.minimum, t); return true;
    case CubicCurve::kMaximum: send(CommandCode::SetMaximum, curve.maximum, t); return true;
    case CubicCurve::kHandle2:
      send(box, CommandCode::SetCurvePoint2X, curve.handle2X, t);
      send(box, CommandCode::SetCurvePoint2Y, curve.handle2Y, t);
      return true;
    case CubicCurve::kHandle1:
      send(box, CommandCode::SetCurvePoint1X, curve.handle1X, t);
      send(box, CommandCode::SetCurvePoint1Y, curve.handle1Y, t);
      return true;
    // Falls through on purpose: with the alternative mode off, the box receives 1 and then 0.
    case kCurveOnCode: send(box, CommandCode::SetOnly127, 1.f, t); [[fallthrough]];
    case CubicCurve::kToggleCode:
      send(box, CommandCode::SetOnly127, curve.isAltMode() ? 1.f : 0.f, t);
      return true;
    default: return false;
  }
}

bool sendSwitchType(const VSTGUI::CControl& button, const CommandTarget& t) {
  const float value = button.getValue();
  switch (button.getTag()) {
    case InputType::kTag1: send(CommandCode::SetSwitchType, value, t); return true;
    case InputType::kTag2: send(CommandCode::SetSwitchTypeSecond, value, t); return true;
    // The third button shares its command with the first; only the extra byte, 2 instead of 0,
    // tells them apart.
    case InputType::kTag3: send(CommandCode::SetSwitchType, value, t, kExtraThird); return true;
    default: return false;
  }
}

void sendGestureChange(const GestureSwitches& gestures, const CommandTarget& t) {
  const int kind = gestures.reportKind();
  if (kind == GestureSwitches::kThresholdChanged)
    send(CommandCode::SetGestureThreshold, gestures.getValue(), t);
  else
    send(CommandCode::SelectGestureSwitch, static_cast<float>(kind) / 65535.f, t);
}

// Takes no target, so unlike the other sends it goes to whichever box is current.
void sendStartSelfTest() { sendToCurrentBox(CommandCode::StartSelfTest, 0.f, 0); }

}  // namespace zd::inputs
