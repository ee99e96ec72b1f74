// The routing page as the report decoder sees it (RoutingPageView): the page's controls behind
// the decoder's control interfaces, its lamps and filter buttons by the decoder's port numbers
// (mapped to the page's own numbering by zd::routingPortOf), and the box's reported routing
// rows, lines, resolutions and filter masks written into the routing panel. The link follows the
// page through its rebuilds: every accessor looks the control up afresh. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/editor/editor_views.h"
#include "ui/midi/midi_views.h"

class VLButton;
class VLNumericTextEdit;
class ZDK_Routing;

class RoutingPageLink : public RoutingPageView {
 public:
  // The page is not owned; null (or a page that was removed, after setPage(nullptr)) answers
  // null everywhere.
  explicit RoutingPageLink(ZDK_Routing* page = nullptr) : page_(page) {}
  RoutingPageLink(const RoutingPageLink&) = delete;
  RoutingPageLink& operator=(const RoutingPageLink&) = delete;

  void setPage(ZDK_Routing* page) { page_ = page; }
  ZDK_Routing* page() const { return page_; }

  ControlView* outputChannelField() override;
  ControlView* inputChannelField() override;
  ControlView* oneChannelButton() override;
  ControlView* transposeField() override;
  ControlView* usbToggle(int row) override;
  ControlView* dinToggle(int row) override;
  void setUsbLineShown(int row, bool shown) override;
  void setDinLineShown(int row, bool shown) override;
  ControlView* sendToTransformerButton(int row) override;
  ControlView* loopButton() override;
  void setResolution(int selector, int rate) override;
  void setFilterWord(int row, uint16_t word) override;
  LedLampView* portLamp(MidiPort port) override;
  FlashingControlView* filterButton(MidiPort port) override;

 private:
  // A kit button behind the decoder's interface.
  class Button : public FlashingControlView {
   public:
    FlashingControlView* bind(VLButton* b) {
      button = b;
      return b ? this : nullptr;
    }
    float getValue() const override;
    void setValue(float value) override;
    void setEnabled(bool enabled) override;
    bool isShown() const override;
    void redraw() override;
    void setFlashColor(uint32_t colour) override;
    void triggerFlash() override;
    VLButton* button = nullptr;
  };
  // A numeric field behind the decoder's interface.
  class Field : public ControlView {
   public:
    ControlView* bind(VLNumericTextEdit* f) {
      field = f;
      return f ? this : nullptr;
    }
    float getValue() const override;
    void setValue(float value) override;
    void setEnabled(bool enabled) override;
    bool isShown() const override;
    void redraw() override;
    VLNumericTextEdit* field = nullptr;
  };
  class Lamp : public LedLampView {
   public:
    LedLampView* bind(ZDK_Routing* p, int routingPort) {
      page = p;
      port = routingPort;
      return this;
    }
    void flash(uint32_t colour) override;
    ZDK_Routing* page = nullptr;
    int port = -1;
  };

  static constexpr int kRows = RoutingPageView::kRows;
  static constexpr int kPorts = 4;

  ZDK_Routing* page_;
  Field output_, input_, transpose_;
  Button oneChannel_, loop_;
  Button usb_[kRows], din_[kRows], transformer_[kRows];
  Button filters_[kPorts];
  Lamp lamps_[kPorts];
};
