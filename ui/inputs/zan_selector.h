// Stand-in for the device chooser ('esl') until the input views bring it: it keeps the catalogue,
// the count of boxes and the chosen box, and paints a plain panel. The real view replaces this
// header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class ZanSelector : public VLControl, public DeviceChooserView {
 public:
  static constexpr int kIcons = 4;

  // The four icon rectangles start as the chooser's own rectangle.
  ZanSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
              int32_t tag = zd::charTag("esl"), float baseUnit = 1.f)
      : VLControl(rect, listener, tag, baseUnit) {
    for (VSTGUI::CRect& r : iconRects) r = rect;
  }

  VSTGUI::CView* newCopy() const override { return new ZanSelector(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override {
    zd::drawPlaceholder(context, *this, getViewSize(), "Device chooser");
  }

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  // 0..4 boxes; other counts are ignored.
  void setDeviceCount(int count) {
    if (count >= 0 && count <= kIcons) boxCount = count;
  }
  int getDeviceCount() const { return boxCount; }

  // DeviceChooserView. The stand-in has no icons.
  void setSelectedDevice(int box, bool notify) override {
    if (box < 0 || box >= kIcons) return;
    selection = box;
    setValue(float(box) / 127.f);
    if (notify && getListener()) getListener()->valueChanged(this);
    setDirty(true);
  }
  void noteNews() override { setDirty(true); }
  DeviceIconView* deviceIcon(int) override { return nullptr; }
  void keepDeviceStatus(int box, const uint8_t firstWord[4], const uint8_t secondWord[4]) override {
    if (box < 0 || box >= kIcons) return;
    for (int i = 0; i < 4; ++i) {
      statusWords[box][i] = firstWord[i];
      statusWords[box][4 + i] = secondWord[i];
    }
    reported[box] = true;
  }
  void redraw() override { setDirty(true); }

  SVGPathView* artwork = nullptr;
  VSTGUI::CRect iconRects[kIcons];
  int selection = -1;
  uint8_t statusWords[kIcons][8] = {};
  bool reported[kIcons] = {};

 private:
  int boxCount = 0;
};
