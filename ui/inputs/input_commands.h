// What the editor's dispatcher sends to a box for the changes these input views report: the
// curve editor's change codes, the switch-type buttons and the gesture switches, and the start of
// a self-test. Each sends through the command path, with the model mirror, to the given box (by
// its device id) and input. GUI thread only.
#pragma once
#include <cstdint>

#include "device/device_port.h"
#include "platform/gui/vstgui.h"

class CubicCurve;
class GestureSwitches;

namespace zd::inputs {

// The box and input a change goes to: the work's target (zd::shownTarget()).
using CommandTarget = zd::WorkTarget;

// The code a view reports through its value: int(value x 127 + 0.5).
int reportedCode(float value);

// Sends the commands of the code the curve reports (its value): 1 the minimum, 2 the maximum, 4
// handle 2's x and y, 8 handle 1's x and y, 16 the curve on or off (1.0 or 0), 6 on and then the
// code 16 step. False, and nothing sent, for any other code.
bool sendCurveChange(const CubicCurve& curve, const CommandTarget& target);

// A switch-type button ('mom1', 'mom2', 'mom3'): its value as the first sub-input's, the second
// sub-input's or (extra byte 2) the third sub-input's switch type. False for another tag.
bool sendSwitchType(const VSTGUI::CControl& button, const CommandTarget& target);

// The gesture switches: a threshold change sends the threshold, an area click selects switch 1 or
// 2 (1 / 65535 or 2 / 65535).
void sendGestureChange(const GestureSwitches& gestures, const CommandTarget& target);

// Asks the current box to test itself; its results come back as test-result reports.
void sendStartSelfTest();

}  // namespace zd::inputs
