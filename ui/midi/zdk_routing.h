// The routing page: how the current box routes MIDI. A background panel, the title, the routing
// panel over the whole page and, for boxes of the older layout (configuration version below 11
// or model index below 2, titled "MIDI Transformer"), the one-channel controls: "Only Process One
// Channel", "Input Channel", "Output Channel" and "Transpose", offered by firmware. Building the
// page asks the box for its routing (command 86, then 97, or 88, 89 and 91 before firmware
// 2.7.0.1); every rebuild (each size change) asks again and starts every control afresh.
//
// The page's controls report to its child listener (the editor), except those the routing panel
// handles itself. The editor creates the page when the routing page is shown and removes it when
// another page is shown. GUI thread only.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class RoutingPanel;
class SVGPathView;
class VLCheckBoxAndText;
class VLNumericTextEdit;
class VLTextLabel;
class VLTileBar;

class ZDK_Routing : public VLContainer {
 public:
  // childListener: the editor.
  ZDK_Routing(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
              VLTipMan* tipManager);
  ZDK_Routing(const ZDK_Routing&) = delete;
  ZDK_Routing& operator=(const ZDK_Routing&) = delete;

  // Not owned; set before the page is added.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  void createChildren() override;
  void childrenRemoved() override;
  // The children first; what they leave goes to the background panel.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;

  RoutingPanel* routingPanel() const { return panel; }
  VLTextLabel* titleLabel() const { return title; }
  // The one-channel controls of the older layout; null where not built.
  VLCheckBoxAndText* oneChannelButton() const { return oneChannel; }
  VLNumericTextEdit* inputChannelField() const { return inputChannel; }
  VLNumericTextEdit* outputChannelField() const { return outputChannel; }
  VLNumericTextEdit* transposeField() const { return transpose; }

 private:
  void buildChannelControls(const VSTGUI::CRect& all);

  SVGPathView* artwork = nullptr;
  VLTileBar* background = nullptr;
  VLTextLabel* title = nullptr;
  RoutingPanel* panel = nullptr;
  VLCheckBoxAndText* oneChannel = nullptr;
  VLNumericTextEdit* inputChannel = nullptr;
  VLNumericTextEdit* outputChannel = nullptr;
  VLNumericTextEdit* transpose = nullptr;
};
