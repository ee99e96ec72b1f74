// Stand-in for the device picture ('j') until the input views bring it: it keeps what the editor
// hands it (the artwork catalogue, the tool-tip manager, the selected jack, the status words) and
// paints a plain panel. The real view replaces this header.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;
class VLTipMan;

class ZandrelDevice : public VLControl {
 public:
  static constexpr int kJacks = 4;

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
  bool selectJack(int jack) {
    if (jack < 0 || jack >= kJacks || jack == selectedJack) return false;
    selectedJack = jack;
    return true;
  }
  void setDeviceInfo(const uint8_t firstWord[4], const uint8_t secondWord[4]) {
    std::memcpy(statusWords, firstWord, 4);
    std::memcpy(statusWords + 4, secondWord, 4);
  }
  // The picture inside the view, in the parent's coordinates: the middle 60 % of its width.
  VSTGUI::CRect pictureRect() const { return scaleRect(getViewSize(), 0.6, 1., kAlignCenter); }

  SVGPathView* artwork = nullptr;
  VLTipMan* tipManager = nullptr;
  int selectedJack = 0;
  uint8_t statusWords[8] = {};
};
