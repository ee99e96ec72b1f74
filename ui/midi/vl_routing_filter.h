// The port filter panel of the routing page: which kinds of MIDI message one of the box's four
// MIDI ports drops. Ten check boxes, one per filterable kind, show the port's filter mask; each
// change is sent to the box at once (command 122: port, kind's bit, on or off), recorded in the
// mask and passed on to the panel's listener (the routing panel), which keeps the mask of every
// port. The routing panel opens it over its lower part, switches it between ports and closes it.
// GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLSVG_OptionCheckBox;
class VLTextLabel;

// The port and its filter mask: bit b set means the port drops messages of kind b.
struct ZD_Port_Filer_Define {
  int port = 0;
  uint32_t mask = 0;
};

class VL_Routing_Filter : public VLContainer,
                          public VSTGUI::IControlListener,
                          public ZD_Port_Filer_Define {
 public:
  static constexpr int kKinds = 10;
  // One check box: its bit (also its tag), caption, icon of the message-kind sheet and its place
  // in the grid (column and row from 1).
  struct Kind {
    int bit;
    const char* caption;
    const char* icon;
    int column;
    int row;
  };
  static constexpr Kind kKindTable[kKinds] = {
      {0, "Active Sensing", "SENSE", 1, 1},   {1, "MIDI Clock", "CLOCK", 1, 2},
      {14, "Note On / Off", "NT", 1, 3},      {10, "Control Change", "CC", 1, 4},
      {9, "Program Change", "PC", 2, 1},      {11, "After Touch", "AT", 2, 2},
      {12, "Channel Pressure", "AT", 2, 3},   {8, "Pitch Bend", "PB", 2, 4},
      {3, "System Exclusive", "SYSEX", 3, 1}, {2, "System Realtime", "REAL", 3, 2},
  };
  // Tags of the check boxes are their bits, all below this.
  static constexpr int32_t kTagLimit = 15;

  // childListener: the routing panel, told of every check box after the command went out.
  VL_Routing_Filter(const VSTGUI::CRect& rect, float baseUnit,
                    VSTGUI::IControlListener* childListener, VLTipMan* tipManager);
  VL_Routing_Filter(const VL_Routing_Filter&) = delete;
  VL_Routing_Filter& operator=(const VL_Routing_Filter&) = delete;

  // Not owned; set before the panel is added.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  void setColumns(int count) { columns = count > 0 ? count : 1; }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;

  // Stores the mask and ticks each check box whose bit is set; bits without a check box stay in
  // the mask untouched.
  void setMask(uint32_t newMask);
  // "<port name> - Messages to filter".
  void setTitle(const char* portName);

  // The check box of a bit, null for a bit without one or while not built.
  VLSVG_OptionCheckBox* checkBox(int bit) const;
  VLTextLabel* titleLabel() const { return title; }

 private:
  SVGPathView* artwork = nullptr;
  VLTextLabel* title = nullptr;
  VLSVG_OptionCheckBox* boxes[kKinds] = {};
  int columns = 1;
  std::string titleText;  // empty until setTitle: the plain title
};
