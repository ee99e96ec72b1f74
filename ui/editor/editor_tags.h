// The tags of the editor window's controls: the key by which the dispatcher and the input page
// recognise every control. Most are character codes ('chan'); the CALIBRATE button carries the
// number 5.
#pragma once
#include <cstdint>

#include "ui/inputs/input_tags.h"
#include "ui/toolkit/vl_control_tags.h"

namespace zd::tags {

// Header and window.
inline constexpr int32_t kLogo = charTag("logo");
// Taken from the input tags, as are the chooser's and the pedal kind's, so that the value has one
// definition and cannot drift apart between the headers.
inline constexpr int32_t kDevicePicture = zd::inputs::kDeviceTag;
inline constexpr int32_t kDeviceChooser = zd::inputs::kDeviceChooserTag;
inline constexpr int32_t kFirmwareLabel = charTag("vers");
inline constexpr int32_t kRestore = charTag("RSTR");
inline constexpr int32_t kResizer = charTag("SCL");
inline constexpr int32_t kOpenMonitor = charTag("mm");

// Page bar and settings panel.
inline constexpr int32_t kSnapshotsTab = charTag("vprs");
inline constexpr int32_t kInputEditorTab = charTag("edtr");
inline constexpr int32_t kRoutingTab = charTag("adv");
// Not to be mixed up with 'TRAN', the input page's Transpose control.
inline constexpr int32_t kTransformerTab = charTag("trns");
inline constexpr int32_t kManual = charTag("man");
inline constexpr int32_t kAppSettingsTab = charTag("OPT");
inline constexpr int32_t kAutoSelect = charTag("aSel");
inline constexpr int32_t kLed = charTag("led");
inline constexpr int32_t kFirmwareButton = charTag("fw");
inline constexpr int32_t kBugReport = charTag("bug");

// Input page.
inline constexpr int32_t kCalibrate = 5;
// The 2 belongs to the code and is no sub-input number: the decoder reaches a single calibration
// range.
inline constexpr int32_t kCalibrationRange = charTag("cal2");
inline constexpr int32_t kReset = charTag("rst");
inline constexpr int32_t kSense = charTag("auto");
inline constexpr int32_t kPedalKind = zd::inputs::kPedalKindTag;
inline constexpr int32_t kMore = charTag("MORE");
inline constexpr int32_t kCurve = charTag("curv");
// Differs from kHiHatMin's 'HHT' only in letter case, so a change of case here would make two
// controls answer to one tag.
inline constexpr int32_t kHiHatRange = charTag("hht");
inline constexpr int32_t kTrip = charTag("TRIP");
inline constexpr int32_t kPolarity = charTag("polr");
inline constexpr int32_t kGestures = charTag("GSTR");
// A separate control from kSmooth ('smth'), despite the similar name.
inline constexpr int32_t kSmoothing = charTag("ftr");
inline constexpr int32_t kReleaseBehaviour = charTag("rbnr");
inline constexpr int32_t kPositionTracking = charTag("rbpn");
inline constexpr int32_t kLink = charTag("lfs");
inline constexpr int32_t kSwap = charTag("swap");
inline constexpr int32_t kSmooth = charTag("smth");
inline constexpr int32_t kRate = charTag("SRC");
inline constexpr int32_t kTime = charTag("SCAN");
inline constexpr int32_t kWeight = charTag("SQZ");
inline constexpr int32_t kHiHatMin = charTag("HHT");
inline constexpr int32_t kDeadSize = charTag("dead");
inline constexpr int32_t kSensitivity = charTag("ssty");
inline constexpr int32_t kTranspose = charTag("TRAN");

// Per sub-input (index 0..2 for sub-inputs 1..3).
inline constexpr int32_t kChannel[3] = {charTag("chan"), charTag("chn2"), charTag("chn3")};
// The first code has no digit while kMinimum's has one, so a tag can't be built from a prefix and
// a number: take it from the table. Sub-input 2 is kNumber[1], 'cc2'.
inline constexpr int32_t kNumber[3] = {charTag("cc"), charTag("cc2"), charTag("cc3")};
inline constexpr int32_t kMinimum[3] = {charTag("min1"), charTag("min2"), charTag("min3")};
inline constexpr int32_t kMaximum[3] = {charTag("max1"), charTag("max2"), charTag("max3")};
inline constexpr int32_t kInstance[3] = {charTag("tf1"), charTag("tf2"), charTag("tf3")};
inline constexpr int32_t kOnly127[3] = {charTag("NO01"), charTag("NO02"), charTag("NO03")};
inline constexpr int32_t kInvert[3] = {charTag("inv"), charTag("inv2"), charTag("inv3")};
inline constexpr int32_t kToggle[3] = {charTag("tgl1"), charTag("tgl2"), charTag("tgl3")};
inline constexpr int32_t kMode[3] = {charTag("xyz"), charTag("xyz2"), charTag("xyz3")};
// EditorViews::modeChooser counts from 1, this table from 0: chooser 1 is 'mod1', entry 0.
inline constexpr int32_t kModeChooser[3] = {charTag("mod1"), charTag("mod2"), charTag("mod3")};
inline constexpr int32_t kSwitchType[3] = {charTag("mom1"), charTag("mom2"), charTag("mom3")};
// Here the last letter, not a digit, tells the sub-inputs apart: l, m, n.
inline constexpr int32_t kTransport[3] = {charTag("real"), charTag("ream"), charTag("rean")};
// The order matters: Editor::dispatchSysExControl compares a control's tag with each entry and
// uses the matching index as the sub-input. A click on 'sysy' gives 1, so the pop-up takes the
// message of sysExViews[1] and a save goes out for sub-input index 1. Entries in another order
// would open and store the wrong button's message.
inline constexpr int32_t kSysEx[3] = {charTag("sysx"), charTag("sysy"), charTag("sysz")};
inline constexpr int32_t kIncDec[3] = {charTag("uid"), charTag("uie"), charTag("uif")};
// The six key icons 'kbi0'..'kbi5'.
inline constexpr int32_t kKeyIcon0 = charTag("kbi0");

}  // namespace zd::tags
