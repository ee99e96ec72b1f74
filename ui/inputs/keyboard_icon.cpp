/*
 * Paints a miniature keyboard that shows one stored keystroke, with a frame for the open and
 * hovered states. Other code writes the record and the flash request into public fields, and the
 * paint method picks both up the next time it runs. The pulse level of the button then brightens
 * the lit key, the modifiers and the outline together.
 */
#include "ui/inputs/keyboard_icon.h"

#include <string>

#include "ui/artwork/catalogue.h"

using namespace VSTGUI;
using zd::inputs::KeystrokeRecord;

namespace {

constexpr uint32_t kCentredFit = 3;
const CColor kFrame{255, 255, 0, 255};
const CColor kKeyColour{0, 255, 0, 255};
const CColor kModifierColour{0, 0, 255, 255};
constexpr double kFrameOpenHovered = 1.0;
constexpr double kFrameOpen = 0.7;
constexpr double kFrameHovered = 0.4;
constexpr float kLitAlpha = 0.8f;
constexpr float kKeyRest = 0.4f, kKeyFlash = 0.6f;
constexpr float kModifierRest = 0.4f, kModifierFlash = 0.4f;
constexpr float kOutlineFlash = 0.1f;

}  // namespace

KeyboardIcon::KeyboardIcon(const CRect& rect, IControlListener* listener, int32_t tag,
                           float baseUnit, SVGPathView* catalogue)
    : VLButton(rect, listener, tag, baseUnit, nullptr, nullptr, nullptr, nullptr),
      catalogue(catalogue) {
  // The frame shows hover and the open state; the button's own glow would cover the picture.
  glowEnabled = false;
}

KeyboardIcon::~KeyboardIcon() { catalogue = nullptr; }

void KeyboardIcon::paint(CDrawContext* context, const CRect& rect) {
  // Clearing the request here makes each one start a single flash, however many paints the flash
  // itself causes.
  if (flashRequest) {
    startFlash(kFlashPeriodMs, kDefaultStep);
    flashRequest = false;
  }
  const float level = pulseLevel;
  if (catalogue) catalogue->svg_keyboard.draw(context, rect);

  const bool open = getValue() > 0.5f;
  if (open || isHovered()) {
    const double alpha = open && isHovered() ? kFrameOpenHovered
                         : open              ? kFrameOpen
                                             : kFrameHovered;
    context->setLineWidth(getScaledUnit());
    context->setFrameColor(withAlpha(kFrame, alpha));
    context->drawRect(rect, kDrawStroked);
  }
  // Without a catalogue the frame is still drawn, but there are no key shapes to light.
  if (!catalogue) return;
  VLPathContainer& keyboard = catalogue->svg_keyboard;
  const int key = record.key();
  if (KeystrokeRecord::isOfferedKey(key)) {
    const std::string id = "k" + std::to_string(key);
    // The alpha is 0.8 x 0.4 = 0.32 at level 0 and 0.8 x 1.0 = 0.8 at level 1. Modifiers start at
    // the same 0.32 but reach 0.64.
    keyboard.drawElementsWithId(context, rect, id.c_str(), kCentredFit, kKeyColour,
                                kLitAlpha * (kKeyRest + kKeyFlash * level));
  }
  for (const auto& m : zd::inputs::kModifierOrder)
    if (record.modifiers() & m.bit)
      keyboard.drawElementsWithId(context, rect, m.id, kCentredFit, kModifierColour,
                                  kLitAlpha * (kModifierRest + kModifierFlash * level));
  if (level != 0.f)
    keyboard.drawElementsWithId(context, rect, "back", kCentredFit, kFrame, kOutlineFlash * level);
}
