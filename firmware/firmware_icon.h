// The standalone program's firmware button on the page bar: the firmware artwork, with an orange
// exclamation mark over it while the current box is behind the latest firmware. A click with
// Ctrl and Shift held is a service click (the editor then asks for the recovery mode instead of
// the firmware page).
#pragma once
#include <cstdint>

#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_control_tags.h"

class FirmwareIcon : public VLSVG_Button {
 public:
  static constexpr int32_t kTag = zd::charTag("fw");
  static constexpr const char* kTitle = "Update Firmware";
  static constexpr const char* kTitleAvailable = "Firmware Update Available";

  // The page bar's rect: the button takes the largest square inside it, at its bottom.
  FirmwareIcon(const VSTGUI::CRect& pageBarRect, VSTGUI::IControlListener* listener,
               VLPathContainer* artwork, float baseUnit, VLTipMan* tipManager);

  VSTGUI::CView* newCopy() const override { return new FirmwareIcon(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void drawOverlay(VSTGUI::CDrawContext* context) override;

  // Redraws and retitles only when the value changes; true when it did.
  bool setUpdateAvailable(bool available);
  bool updateAvailable() const { return updateAvailable_; }
  bool serviceClick() const { return serviceClick_; }

  // The mark's two rectangles (bar, dot) for a button rect.
  static VSTGUI::CRect markBar(const VSTGUI::CRect& rect);
  static VSTGUI::CRect markDot(const VSTGUI::CRect& rect);

 private:
  bool updateAvailable_ = false;
  bool serviceClick_ = false;
  VSTGUI::CRect paintRect_;
};
