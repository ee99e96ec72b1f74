// The MIDI monitor's "Messages to filter" pop-up: one check box per message kind, each setting or
// clearing its kind's bit of the monitor's filter mask, and each flashing while messages of its
// kind reach the monitor. The monitor page makes it while "Configure Filter" is on. GUI thread
// only.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/monitor_record.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLSVG_OptionCheckBox;
class VLTextLabel;

class VL_Filter_Options : public VLContainer, public VSTGUI::IControlListener {
 public:
  // The check boxes, top to bottom; a check box's tag is its kind's bit.
  struct Row {
    int kind;
    const char* caption;
    const char* icon;  // the element of the message-kind icon sheet
  };
  static constexpr Row kRows[kMonitorKindCount] = {
      {kKindActiveSensing, "Active Sensing", "SENSE"},
      {kKindClock, "MIDI Clock", "CLOCK"},
      {kKindNoteOff, "Note Off", "NT"},
      {kKindControlChange, "Control Change", "CC"},
      {kKindProgramChange, "Program Change", "PC"},
      {kKindAfterTouch, "After Touch", "AT"},
      {kKindChannelPressure, "Channel Pressure", "AT"},
      {kKindPitchBend, "Pitch Bend", "PB"},
      {kKindNoteOn, "Note On", "NT"},
      {kKindSystemExclusive, "System Exclusive", "SYSEX"},
      {kKindSystemRealtime, "System Realtime", "REAL"},
  };

  // The check boxes report to the pop-up itself; the catalogue (not owned) gives their icons and
  // must be set before the pop-up is added.
  VL_Filter_Options(const VSTGUI::CRect& rect, float baseUnit,
                    VSTGUI::IControlListener* childListener, VLTipMan* tipManager);
  VL_Filter_Options(const VL_Filter_Options&) = delete;
  VL_Filter_Options& operator=(const VL_Filter_Options&) = delete;

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;

  // Ticks every check box whose kind's bit is set in the mask.
  void setFromMask(int mask);
  // Flashes the check box of the record's kind; a kind without a check box flashes nothing.
  void flashKind(const MonitorRecord& record);

  // The check box of a kind (a MonitorKind value), null for any other value or while not built.
  VLSVG_OptionCheckBox* checkBox(int kind) const;
  VLTextLabel* titleLabel() const { return title; }

 private:
  SVGPathView* artwork = nullptr;
  VLTextLabel* title = nullptr;
  VLSVG_OptionCheckBox* boxes[kMonitorKindCount] = {};
};
