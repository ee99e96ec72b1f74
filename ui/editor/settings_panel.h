// The narrow strip that slides in from the left edge when the firmware-version button is
// pressed: five square buttons for the box's LED, auto-select, the firmware update, the manual and
// the bug report, over a black background. It only builds its controls; their changes go to the
// editor's dispatcher under their tags.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_slidein.h"

class VLAutoButton;
class VLBugReportButton;
class VLFWButton;
class VLLEDButton;
class VLManualButton;
class VLPanel;

class SettingsPanel : public VLSlideInContainer {
 public:
  // The strip's share of the window, at its bottom left: up to just below the header's logo,
  // which it would cover.
  static constexpr double kWidth = 0.06;
  static constexpr double kHeight = 0.885;

  using VLSlideInContainer::VLSlideInContainer;
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;

  void createChildren() override;
  void childrenRemoved() override;

  bool built = false;
  VLLEDButton* ledButton = nullptr;
  VLAutoButton* autoSelectButton = nullptr;
  VLFWButton* firmwareButton = nullptr;
  VLManualButton* manualButton = nullptr;
  VLBugReportButton* bugReportButton = nullptr;
  VLPanel* background = nullptr;
};
