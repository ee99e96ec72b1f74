// The MIDI activity lights: a small permanent control of the editor window with four lights that
// flash for the current box's MIDI traffic (USB in, DIN in, USB out, DIN out, left to right) and
// one button over the whole control that opens or closes the MIDI monitor. The report decoder
// flashes the lights through ActivityPanelView; the button reports to the editor under 'mm',
// latching, so its value says whether the monitor is to be shown. GUI thread only.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/midi_views.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class LEDView;
class VLButton;

class MIDIActivity : public VLContainer, public ActivityPanelView {
 public:
  static constexpr int32_t kMonitorTag = zd::charTag("mm");
  static constexpr int32_t kHelpTopic = 25;
  static constexpr int kLights = 4;

  // childListener: the editor, which hears the button.
  MIDIActivity(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
               VLTipMan* tipManager);
  MIDIActivity(const MIDIActivity&) = delete;
  MIDIActivity& operator=(const MIDIActivity&) = delete;

  void createChildren() override;
  void childrenRemoved() override;

  // ActivityPanelView: the light of a port (null while the control is not built), and the shown
  // state, which the lights and the button follow (VLExt::setShown too).
  LedLampView* lamp(MidiPort port) override;
  void setShown(bool shown) override;

  // The button follows the monitor page: 1 while it is open, 0 while closed; the editor is not
  // told.
  void setMonitorOpen(bool open);

  LEDView* light(int i) const { return i >= 0 && i < kLights ? lights[i] : nullptr; }
  VLButton* button() const { return openButton; }

 private:
  // One light as the decoder sees it.
  class Lamp : public LedLampView {
   public:
    void flash(uint32_t colour) override;
    LEDView* view = nullptr;
  };

  void showChildren(bool shown);

  LEDView* lights[kLights] = {};
  Lamp lamps[kLights];
  VLButton* openButton = nullptr;
};
