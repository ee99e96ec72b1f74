// What the report decoder asks of the MIDI processing views: the routing page, the Transformer
// page, the MIDI monitor, the activity panel with its lamps and the SysEx message buttons. The
// views implement these interfaces; a page pointer is null while the page is not shown. GUI
// thread only.
#pragma once
#include <cstdint>

class ControlView;
class FlashingControlView;
struct BoxAddress;
class ActivityFieldView;

// Colours 0xRRGGBBAA.
inline constexpr uint32_t kFlashRed = 0xFF0000FFu;
inline constexpr uint32_t kFlashGreen = 0x00FF00FFu;
inline constexpr uint32_t kFilterGrey = 0xD9D9D9FFu;  // white blended 0.3 toward mid grey
inline constexpr uint32_t kTransformerAmber = 0xFFB700FFu;

// Ports of the activity lamps and the routing page's port lamps and filter buttons.
enum class MidiPort : int { UsbIn = 0, DinIn = 1, UsbOut = 2, DinOut = 3 };

// One lamp (LEDView).
class LedLampView {
 public:
  virtual void flash(uint32_t colour) = 0;

 protected:
  ~LedLampView() = default;
};

// The activity panel (MIDIActivity): four lamps, shown for model indices above 1.
class ActivityPanelView {
 public:
  virtual LedLampView* lamp(MidiPort port) = 0;
  virtual void setShown(bool shown) = 0;

 protected:
  ~ActivityPanelView() = default;
};

// The routing page (ZDK_Routing with its RoutingPanel). Rows 0..5, ports as above.
class RoutingPageView {
 public:
  static constexpr int kRows = 6;
  static constexpr int kResolutionSelectors = 4;
  virtual ControlView* outputChannelField() = 0;  // 'GC'
  virtual ControlView* inputChannelField() = 0;   // 'GIC'
  virtual ControlView* oneChannelButton() = 0;    // 'UGIC'
  virtual ControlView* transposeField() = 0;      // 'GT'
  virtual ControlView* usbToggle(int row) = 0;    // "Send to USB MIDI"
  virtual ControlView* dinToggle(int row) = 0;    // "Send to MIDI DIN Out"
  virtual void setUsbLineShown(int row, bool shown) = 0;
  virtual void setDinLineShown(int row, bool shown) = 0;
  virtual ControlView* sendToTransformerButton(int row) = 0;  // 'ug'..'ul'
  virtual ControlView* loopButton() = 0;                      // "Loop USB MIDI"
  // ResolutionSelector::setSelection of selector 0..3; rate is the box's byte as sent (0..255),
  // which the selector stores and shows as no rate when it is above 3.
  virtual void setResolution(int selector, int rate) = 0;
  virtual void setFilterWord(int row, uint16_t word) = 0;
  virtual LedLampView* portLamp(MidiPort port) = 0;
  virtual FlashingControlView* filterButton(MidiPort port) = 0;

 protected:
  ~RoutingPageView() = default;
};

// The Transformer page (ZDK_Transformer).
class TransformerPageView {
 public:
  static constexpr int kSources = 6;
  static constexpr int kInstances = 3;
  virtual FlashingControlView* sourceButton(int source) = 0;
  virtual int currentInstance() const = 0;
  virtual ControlView* transposeField() = 0;
  virtual ControlView* transposeCheck() = 0;
  virtual ActivityFieldView* velocityField() = 0;
  virtual ControlView* velocityCheck() = 0;
  virtual ControlView* velocityOption() = 0;
  virtual ActivityFieldView* channelField() = 0;
  virtual ControlView* channelCheck() = 0;
  virtual ControlView* channelOption() = 0;
  static constexpr int kSlotBytes = 8;
  // The page's own three entries (instances 0, 1, 2, 8 bytes each) take the slots of box `from`
  // as its TransformerState report carries them.
  virtual void setOwnSlots(const BoxAddress& from,
                           const uint8_t slots[kInstances * kSlotBytes]) = 0;
  // Reloads the controls from the current instance's slot of the current record.
  virtual void loadInstance() = 0;
  // Sets or clears the enabled bit of slot 0..2 in the current record, updates the page.
  virtual void setInstanceEnabled(int instance, bool enabled) = 0;
  virtual void flashInstance(int instance, uint32_t colour) = 0;
  // Removes every child, forgets the source buttons and builds the page again.
  virtual void rebuild() = 0;

 protected:
  ~TransformerPageView() = default;
};

// The MIDI monitor page (VL_MIDI_Monitor).
class MidiMonitorView {
 public:
  // One 8-byte message record as two little-endian 32-bit words, status byte first.
  virtual void addMessage(uint32_t firstWord, uint32_t secondWord) = 0;

 protected:
  ~MidiMonitorView() = default;
};

// One SysEx message button (ZD_SysEx_View).
class SysExButtonView {
 public:
  static constexpr int kMaxMessage = 11;
  // length 0..11; caption the bytes as hex or "Click to edit" when empty.
  virtual void setMessage(const uint8_t* data, int length) = 0;

 protected:
  ~SysExButtonView() = default;
};
