// Stand-in for the device picture ('j') until the input views bring it: it keeps what the editor
// hands it (the artwork catalogue, the tool-tip manager, the selected jack, the status words, the
// jacks' kinds and live values) and paints a plain panel. The real view replaces this header.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/gui/vstgui.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLTipMan;

class ZandrelDevice : public VLControl, public DevicePictureView {
 public:
  static constexpr int kJacks = DevicePictureView::kJacks;
  // One jack view: its controller kind, whether its pedal is drawn, three live values, pressed.
  struct Jack {
    int pedalKind = 0;
    bool pedalShown = false;
    float values[3] = {};
    int state = 0;
    bool pressed = false;
    int rawValues[2] = {};
  };

  ZandrelDevice(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                int32_t tag = zd::charTag("j"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {}

  VSTGUI::CView* newCopy() const override { return new ZandrelDevice(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, pictureRect(), "Device picture");
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  void setTipManager(VLTipMan* manager) { tipManager = manager; }
  // Selects jack 0..3; true when that changed.
  bool selectJack(int jack) override {
    if (jack < 0 || jack >= kJacks || jack == selectedJack) return false;
    selectedJack = jack;
    setDirty(true);
    return true;
  }
  void setDeviceInfo(const uint8_t firstWord[4], const uint8_t secondWord[4]) override {
    keepStatusWords(firstWord, secondWord);
  }
  void keepStatusWords(const uint8_t firstWord[4], const uint8_t secondWord[4]) override {
    std::memcpy(statusWords, firstWord, 4);
    std::memcpy(statusWords + 4, secondWord, 4);
  }
  void setJackPedalKind(int jack, int pedalKind) override {
    if (Jack* j = jackAt(jack)) j->pedalKind = pedalKind;
  }
  void setJackPedalShown(int jack, bool shown) override {
    if (Jack* j = jackAt(jack)) j->pedalShown = shown;
  }
  void setJackValues(int jack, float first, float second, int state, bool) override {
    Jack* j = jackAt(jack);
    if (!j) return;
    if (first >= 0) j->values[0] = first;
    if (second >= 0) j->values[1] = second;
    if (state >= 0) j->state = state;
    setDirty(true);
  }
  // Slot 0..2 of the jack; others are ignored.
  void setJackSlot(int jack, int slot, float value, bool pressed) {
    Jack* j = jackAt(jack);
    if (!j || slot < 0 || slot >= 3) return;
    j->values[slot] = value;
    j->pressed = pressed;
    setDirty(true);
  }
  float jackValue(int jack, int slot) const override {
    return jack >= 0 && jack < kJacks && slot >= 0 && slot < 3 ? jacks[jack].values[slot] : 0.f;
  }
  void setJackRawValues(int jack, int first, int second) override {
    if (Jack* j = jackAt(jack)) {
      j->rawValues[0] = first;
      j->rawValues[1] = second;
    }
  }
  void setSourceMask(uint8_t mask) override { sourceMask = mask; }
  void setChannel(uint8_t value) override { channelByte = value; }
  uint8_t channel() const override { return channelByte; }
  int pedalKindOfJack(int jack) const {
    return jack >= 0 && jack < kJacks ? jacks[jack].pedalKind : -1;
  }
  // The picture inside the view, in the parent's coordinates: the middle 60 % of its width.
  VSTGUI::CRect pictureRect() const { return scaleRect(getViewSize(), 0.6, 1., kAlignCenter); }

  SVGPathView* artwork = nullptr;
  VLTipMan* tipManager = nullptr;
  int selectedJack = 0;
  uint8_t statusWords[8] = {};
  Jack jacks[kJacks];
  uint8_t sourceMask = 0;
  uint8_t channelByte = 1;

 private:
  Jack* jackAt(int jack) { return jack >= 0 && jack < kJacks ? &jacks[jack] : nullptr; }
};
