// The overlay over the input page (or the routing page) while the current input is switched off:
// a darkened panel with one button, "ACTIVATE", that asks the editor to switch the input back on
// ('AIN' to the overlay's child listener). It sizes itself to 90 % of the width it is given,
// centred, and builds its button itself. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class VLTextButton;

class InputActivator : public VLContainer {
 public:
  static constexpr int32_t kButtonTag = zd::charTag("AIN");
  static constexpr VSTGUI::CColor kBackground{0, 0, 0, 166};  // black at alpha 0.65
  static constexpr double kWidthShare = 0.9;
  static constexpr double kButtonWidth = 0.3, kButtonHeight = 0.2;
  static constexpr float kCaptionSize = 14.f;
  static constexpr uint32_t kCaptionColour = 0xFFFFFFFF;
  static constexpr uint32_t kOffColour = 0x7F7F7FFF;
  static constexpr uint32_t kOnColour = 0x99A07AFF;
  // Bit 4 of the active-input mask is the box's own (the routing page's).
  static constexpr int kDeviceBit = 4;

  InputActivator(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
                 VLTipMan* tipManager = nullptr);
  InputActivator(const InputActivator& other) = default;

  VSTGUI::CView* newCopy() const override { return new InputActivator(*this); }
  void onLayoutChanged() override { fitToGivenRect(); }
  void createChildren() override;

  VLTextButton* activateButton() const;

  // Whether an input (0..3, or kDeviceBit) is switched off in an active-input mask, so that the
  // overlay must cover its page. A number outside 0..kDeviceBit names nothing: no overlay.
  static bool coversInput(uint8_t activeMask, int input);

  // Where the editor lays the overlay.
  struct Placement {
    VSTGUI::CViewContainer* page = nullptr;
    VSTGUI::CRect rect;
    float baseUnit = 1.f;
    VSTGUI::IControlListener* listener = nullptr;
    VLTipMan* tipManager = nullptr;
  };
  // Adds an overlay to the page while the input is inactive and removes the one shown once it is
  // active again. Returns the overlay in place afterwards (null for none); the page owns it.
  static InputActivator* cover(InputActivator* shown, bool inactive, const Placement& placement);

 private:
  // Sizes the overlay to its share of the rectangle it was given at the current zoom; true when
  // that changed its size (the children were then built again).
  bool fitToGivenRect();
};
