// The routing matrix of the routing page: the current box's pictures with their activity lamps,
// the fixed wiring, and per routing row (each MIDI source) its Send-to-Transformer toggle and, in
// the families with MIDI DIN ports, its Send-to-USB and Send-to-DIN toggles with the lines that
// show where the row goes; the inputs' resolution selectors, the Loop toggle of the families
// without DIN ports, and the four port filter buttons with the port filter panel they open.
//
// The Send-to-USB and Send-to-DIN toggles, the filter buttons and the filter panel's check boxes
// report here; the panel sends the routing command (85) for their row. Every other control
// reports to the page's child listener (the editor), which sends its command. What the box
// reports is written in through the setters below (the report decoder, through the page).
//
// A row's state is known only once the box reported it (its model header, report 0x86) or the
// user set one of its toggles since the panel was built. Before that the toggles are all off,
// so a filter button or check box, which restate a row, send nothing for it: restating would
// clear the box's routing of that row.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/routing_rows.h"
#include "ui/midi/zd_device_measurements.h"
#include "ui/toolkit/vl_view.h"

class BentLine;
class LEDView;
class ResolutionSelector;
class SVGPathView;
class VLPathContainer;
class Use_LoopBack;
class VLSVG_Button;
class VLTextLabel;
class VL_Routing_Filter;
class ZDWriring;
class ZD_DeviceRoutingView;

class RoutingPanel : public VLContainer,
                     public VSTGUI::IControlListener,
                     public ZD_Device_Measurements {
 public:
  static constexpr int kRows = zd::kRoutingRows;
  static constexpr int kPorts = zd::kRoutingPorts;
  static constexpr int kResolutionSelectors = 4;
  static constexpr int kFilterMasks = 6;
  enum Label { kSendToUsbLabel, kSendToDinLabel, kTransformLabel, kResolutionLabel, kLabels };

  // childListener: the editor, for the controls that do not report to the panel.
  RoutingPanel(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
               VLTipMan* tipManager);
  RoutingPanel(const RoutingPanel&) = delete;
  RoutingPanel& operator=(const RoutingPanel&) = delete;

  // Not owned; set before the panel is added.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;

  // Opens the filter panel for port 0..3, switches the open one to it, or closes it when it
  // shows that port already.
  void openFilterPanel(int port);

  // What the box reports. Rows 0..5, ports 0..3 (zd::RoutingPort), selectors 0..3, mask slots
  // 0..5 (the first four are the ports'); any other number is ignored.
  void setUsbLineShown(int row, bool shown);
  void setDinLineShown(int row, bool shown);
  // The box reported the row's routing (its toggles were just set from it).
  void noteRowReported(int row);
  void setResolution(int selector, int rate);
  void setFilterMask(int slot, uint32_t mask);
  void flashLamp(int port, const VSTGUI::CColor& colour);

  // The controls, null where the row, port or control does not exist or while not built.
  VLSVG_Button* usbToggle(int row) const;
  VLSVG_Button* dinToggle(int row) const;
  VLSVG_Button* transformerToggle(int row) const;
  BentLine* usbLine(int row) const;
  BentLine* dinLine(int row) const;
  VLSVG_Button* filterButton(int port) const;
  ResolutionSelector* resolutionSelector(int selector) const;
  LEDView* lamp(int port) const;
  Use_LoopBack* loopButton() const { return loop; }
  VLTextLabel* label(Label which) const;
  VLTextLabel* filtersLabel() const { return filtersTitle; }
  ZD_DeviceRoutingView* routingView() const { return deviceView; }
  ZDWriring* wiring() const { return wires; }
  VL_Routing_Filter* filterPanel() const { return filter; }
  uint32_t filterMask(int slot) const;
  bool rowReported(int row) const;
  // The routing command's bits of a row: 1 Send to USB, 2 Send to DIN.
  int rowBits(int row) const;

 private:
  struct Row {
    VLSVG_Button* usb = nullptr;
    VLSVG_Button* din = nullptr;
    BentLine* usbLine = nullptr;
    BentLine* dinLine = nullptr;
    VLSVG_Button* transformer = nullptr;
  };

  // One source column at x (a fraction of the panel's width); resolution: its selector's input,
  // -1 none.
  void addRow(int row, double x, bool dinFamily, int resolution);
  VLSVG_Button* addToggle(double x, double y, double w, double h, int32_t tag, VLPathContainer* art,
                          const char* tipTitle, VSTGUI::IControlListener* listener);
  void sendRow(int row);

  SVGPathView* artwork = nullptr;
  Row rows[kRows];
  bool reported[kRows] = {};
  VLSVG_Button* filterButtons[kPorts] = {};
  ResolutionSelector* selectors[kResolutionSelectors] = {};
  LEDView* lamps[kPorts] = {};
  VLTextLabel* labels[kLabels] = {};
  VLTextLabel* filtersTitle = nullptr;
  ZD_DeviceRoutingView* deviceView = nullptr;
  ZDWriring* wires = nullptr;
  Use_LoopBack* loop = nullptr;
  VL_Routing_Filter* filter = nullptr;  // the open filter panel, a child of the panel
  uint32_t masks[kFilterMasks] = {};
};
