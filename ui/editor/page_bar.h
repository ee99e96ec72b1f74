// The column of page tabs at the left edge of the window, below the header: one icon tab per page
// (input editor, routing, Transformer, snapshots, app settings), the auto-select switch and the
// manual button. It only builds its controls; their changes go to the editor's dispatcher under
// their tags, and the page switching lights the tab of the shown page.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class FirmwareIcon;
class SVGPathView;
class VLAutoButton;
class VLSVG_Button;
class VLTileBar;

class PageBar : public VLContainer {
 public:
  // The identifier of the Transformer tab's help video.
  static constexpr const char* kTransformerVideo = "zd-transformer";

  // The container shows no tool tips itself: its tabs take tipManager, set before it is added.
  PageBar(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* listener);
  PageBar(const PageBar&) = delete;
  PageBar& operator=(const PageBar&) = delete;

  // Builds the tabs at the current size (on attach and after every size change): only the
  // background while no catalogue was handed over.
  void createChildren() override;
  void childrenRemoved() override;

  // The routing and snapshot tabs take no press while the box's firmware lacks their page, nor
  // the Transformer tab while the box has no Transformer; a disabled tab is drawn faded and
  // takes no hover look. Kept through the rebuilds of the bar.
  void setTabsEnabled(bool routing, bool snapshots);
  void setTransformerTabEnabled(bool enabled);
  bool routingTabEnabled() const { return routingEnabled_; }
  bool snapshotsTabEnabled() const { return snapshotsEnabled_; }
  bool transformerTabEnabled() const { return transformerEnabled_; }

  VLSVG_Button* snapshotsTab = nullptr;
  VLSVG_Button* inputEditorTab = nullptr;
  VLSVG_Button* routingTab = nullptr;
  VLSVG_Button* transformerTab = nullptr;
  VLSVG_Button* manualButton = nullptr;
  VLSVG_Button* appSettingsTab = nullptr;
  VLAutoButton* autoSelectButton = nullptr;
  VLTileBar* background = nullptr;
  // Set by the editor before the bar is added; not owned.
  SVGPathView* artwork = nullptr;
  VLTipMan* tipManager = nullptr;

  // The standalone program's firmware button at the foot of the bar: built when firmwareButton is
  // set before the bar is added (null otherwise).
  bool firmwareButton = false;
  FirmwareIcon* firmwareIcon = nullptr;

 private:
  bool routingEnabled_ = true;
  bool snapshotsEnabled_ = true;
  bool transformerEnabled_ = true;
};
