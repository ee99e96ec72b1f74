#include "ui/editor/settings_panel.h"

#include "app/settings.h"
#include "ui/editor/editor_tags.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_manual_button.h"
#include "ui/toolkit/vl_panel.h"

using namespace VSTGUI;

namespace {
// Every button is a square of this share of the strip's width.
constexpr double kButtonShare = 0.8;
// The buttons' tops, in button sides: a half gap above LED, auto-select and firmware, none
// between the firmware, manual and bug-report buttons.
constexpr double kTops[] = {0.5, 2.0, 3.5, 4.5, 5.5};
const CColor kAutoSelectOn(0xF0, 0xE8, 0xD1, 0xFF);
const CColor kAutoSelectOff(255, 255, 255, 51);  // white at 0.2
}  // namespace

void SettingsPanel::childrenRemoved() {
  built = false;
  ledButton = nullptr;
  autoSelectButton = nullptr;
  firmwareButton = nullptr;
  manualButton = nullptr;
  bugReportButton = nullptr;
  background = nullptr;
}

void SettingsPanel::createChildren() {
  const float u = getScaledUnit();
  const double s = kButtonShare * getWidth();
  background = new VLPanel(CRect(0, 0, s, getHeight()), CColor(0, 0, 0, 255), u);
  addView(background);

  IControlListener* listener = getChildListener();
  VLTipMan* tips = getTipManager();
  auto square = [&](int i) { return CRect(0, kTops[i] * s, s, kTops[i] * s + s); };
  ledButton = new VLLEDButton(square(0), listener, zd::tags::kLed, u, tips);
  addView(ledButton);
  autoSelectButton = new VLAutoButton(square(1), listener, zd::tags::kAutoSelect, u, tips);
  autoSelectButton->setValue(appSettings().autoFollow.load() ? 1.f : 0.f);
  // The page bar's auto-select colours: without them the glyph is drawn in no colour at all.
  autoSelectButton->setOnColor(kAutoSelectOn);
  autoSelectButton->setOffColor(kAutoSelectOff);
  addView(autoSelectButton);
  firmwareButton = new VLFWButton(square(2), listener, zd::tags::kFirmwareButton, u, tips);
  addView(firmwareButton);
  manualButton = new VLManualButton(square(3), listener, zd::tags::kManual, u, tips);
  addView(manualButton);
  bugReportButton = new VLBugReportButton(square(4), listener, zd::tags::kBugReport, u,
                                          "Report a Bug", tips, "---", "---");
  addView(bugReportButton);
  built = true;
}
