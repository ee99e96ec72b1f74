// The "App Settings" page: "Application Settings" on the left (note naming, tool tips, keeping the
// window on top, the log and the snapshots folder) and "Device Settings" on the right (the current
// box's LED style and its factory reset). The page is the listener of its own controls, which
// carry tag 0 and are told apart by pointer; only "Factory Reset" ('wipe') goes to the editor.
// Its controls are rebuilt from the process-wide values on every attach and size change, so they
// keep no state of their own. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLBeautyButton;
class VLMultiValueSwitch;
class VLRoundPanel;
class VLSVG_OptionCheckBox;
class VLTextLabel;

namespace zd {
// Sets (on) or clears (off) the bits of mask in the current box's status flags byte.
void setDeviceOptionFlag(uint8_t mask, bool on);
// Bit 2 of the status flags: the box's LEDs are normally on.
inline constexpr uint8_t kLedNormallyOnFlag = 0x04;
}  // namespace zd

class ZD_Options : public VLContainer, public VSTGUI::IControlListener {
 public:
  static constexpr int32_t kFactoryResetTag = zd::charTag("wipe");

  // editor: the listener of the factory reset button; tipManager: the window's one tip manager,
  // which "Show tooltips" switches.
  ZD_Options(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* editor,
             VLTipMan* tipManager);
  ZD_Options(const ZD_Options&) = delete;
  ZD_Options& operator=(const ZD_Options&) = delete;
  ~ZD_Options() override;

  // Set before the page is attached: the source of the check boxes' icons.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  // The LED-style switch in line with the current box: disabled on first-generation boxes and
  // before firmware 2.9.4, and showing bit 2 of its status flags.
  void refreshDeviceSettings();

  // The children, null until built.
  VLRoundPanel* background = nullptr;
  VLTextLabel* applicationTitle = nullptr;
  VLTextLabel* deviceTitle = nullptr;
  VLSVG_OptionCheckBox* toolTipsBox = nullptr;
  VLSVG_OptionCheckBox* onTopBox = nullptr;
  VLSVG_OptionCheckBox* noteNumbersBox = nullptr;
  VLTextLabel* middleCLabel = nullptr;
  VLMultiValueSwitch* middleCSwitch = nullptr;
  VLBeautyButton* logButton = nullptr;
  VLBeautyButton* snapshotsButton = nullptr;
  VLTextLabel* ledStyleLabel = nullptr;
  VLMultiValueSwitch* ledStyleSwitch = nullptr;
  VLBeautyButton* factoryResetButton = nullptr;
  SVGPathView* artwork = nullptr;  // not owned

 private:
  VSTGUI::IControlListener* editor_;
};
