#include "ui/inputs/input_activator.h"

#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

InputActivator::InputActivator(const CRect& rect, float baseUnit, IControlListener* childListener,
                               VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {
  setBackgroundColor(kBackground);
}

bool InputActivator::fitToGivenRect() {
  // Sized from the rectangle it was given, never from its own: laying out again leaves it as it is.
  const CRect given(designViewRect_.left * zoom_, designViewRect_.top * zoom_,
                    designViewRect_.right * zoom_, designViewRect_.bottom * zoom_);
  const CRect target = scaleRect(given, kWidthShare, 1., kAlignCenter);
  if (target == getViewSize()) return false;
  VLContainer::setViewRect(target, true, false);
  return true;
}

void InputActivator::createChildren() {
  if (fitToGivenRect()) return;  // the new size built the children
  // Attached again (moved to the top of its parent): the button is there already.
  if (activateButton()) return;
  const CRect own(0, 0, getViewSize().getWidth(), getViewSize().getHeight());
  // The button is built at the overlay's present zoom: after a resize its caption must match
  // the overlay it sits in, not the size the window first opened at.
  auto* button = new VLTextButton(scaleRect(own, kButtonWidth, kButtonHeight, kAlignCenter),
                                  getChildListener(), kButtonTag, "ACTIVATE", getScaledUnit(),
                                  makeColor(kCaptionColour), makeColor(kOffColour),
                                  makeColor(kOnColour), kCaptionSize, getTipManager(), nullptr,
                                  "---", nullptr, VLTextButton::kStyleRaised);
  addView(button);
}

VLTextButton* InputActivator::activateButton() const {
  for (const auto& child : getChildren())
    if (auto* b = dynamic_cast<VLTextButton*>(child.get())) return b;
  return nullptr;
}

bool InputActivator::coversInput(uint8_t activeMask, int input) {
  if (input < 0 || input > kDeviceBit) return false;
  return (activeMask & (1u << input)) == 0;
}

InputActivator* InputActivator::cover(InputActivator* shown, bool inactive,
                                      const Placement& placement) {
  if (!placement.page) return shown;
  if (inactive && !shown) {
    shown = new InputActivator(placement.rect, placement.baseUnit, placement.listener,
                               placement.tipManager);
    placement.page->addView(shown);
  } else if (!inactive && shown) {
    placement.page->removeView(shown, true);
    shown = nullptr;
  }
  return shown;
}
