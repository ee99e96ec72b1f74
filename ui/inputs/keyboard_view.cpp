/*
 * Builds a pop-up keyboard whose caps are laid out from the shapes of a vector drawing, and edits
 * one keystroke record through them. Loading a record sets the caps from it; a click on a cap
 * travels back through valueChanged, which updates the record, copies it to the icon of the open
 * slot and sends it on. The caps exist only once the drawing is built, so creation may be put off
 * until the first draw. The record and slot are kept apart from the caps, so they survive a
 * rebuild.
 */
#include "ui/inputs/keyboard_view.h"

#include <algorithm>
#include <cstring>

#include "ui/artwork/catalogue.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/toolkit/vl_close_button.h"

using namespace VSTGUI;
using zd::inputs::KeystrokeRecord;

namespace {

const CColor kCaptionColour{255, 255, 255, 255};
const CColor kGrey{127, 127, 127, 255};
const CColor kKeyOn{0, 255, 0, 255};
const CColor kModifierOn{0, 0, 255, 255};
constexpr double kOffAlpha = 0.2;
const CColor kPopupBackground{36, 38, 44, 255};
constexpr double kOnAlpha = 0.5;
constexpr double kDisabledBlend = 0.5;
// The right Win cap paints nothing while off.
constexpr const char* kNoOffColourCap = "m80";
constexpr double kCloseFraction = 0.1;
// The caption bands of a two-line cap, as fractions of its height.
constexpr double kFirstLineTop = 0.06, kFirstLineBottom = 0.56, kSecondLineTop = 0.5;

}  // namespace

//------------------------------------------------------------------------------------------------
KeyboardButton::KeyboardButton(const CRect& rect, IControlListener* listener, int32_t tag,
                               const char* caption, const char* second, float baseUnit,
                               const CColor& captionColour, const CColor& offColour,
                               const CColor& onColour, float fontSize)
    : VLTextButton(rect, listener, tag, caption, baseUnit, captionColour, offColour, onColour,
                   fontSize, nullptr, nullptr, nullptr, nullptr, kStyleRoundFrame) {
  if (second) {
    // A longer second caption is cut; strncpy would then leave no terminator, hence the next line.
    std::strncpy(secondCaption, second, kSecondCaptionSize - 1);
    secondCaption[kSecondCaptionSize - 1] = 0;
  }
}

void KeyboardButton::drawCaption(CDrawContext* context, double) {
  if (!labelFont) return;
  context->setFont(labelFont);
  const CColor colour = blendColors(onCaptionColor, kGrey, isEnabled() ? 0. : kDisabledBlend);
  const CRect& r = getViewSize();
  const double h = r.getHeight();
  auto line = [&](const char* text, double top, double bottom) {
    if (!text[0]) return;
    const double width = context->getStringWidth(text);
    const double left = r.left + (r.getWidth() - width) / 2;
    drawHaloText(context, CRect(left, top, left + width, bottom), text, labelFont, colour, 0, 0);
  };
  // The two bands overlap slightly: on a cap 20 high the first line takes 1.2 to 11.2 and the
  // second 10 to 20. A single caption gets the whole height.
  if (secondCaption[0]) {
    line(caption, r.top + kFirstLineTop * h, r.top + kFirstLineBottom * h);
    line(secondCaption, r.top + kSecondLineTop * h, r.bottom);
  } else {
    line(caption, r.top, r.bottom);
  }
}

//------------------------------------------------------------------------------------------------
KeyboardView::KeyboardView(const CRect& rect, float baseUnit, IControlListener* childListener)
    : VLContainer(rect, baseUnit, childListener, nullptr) {
  // A dark opaque background: the white captions on the grey caps read on it, and the page
  // under the pop-up does not show through between the caps.
  setBackgroundColor(kPopupBackground);
}

// Gives back the references that setIcons took.
KeyboardView::~KeyboardView() {
  for (KeyboardIcon*& icon : icons_) {
    if (icon) icon->forget();
    icon = nullptr;
  }
}

void KeyboardView::setIcons(const std::array<KeyboardIcon*, zd::inputs::kKeySlots>& icons) {
  for (size_t i = 0; i < icons_.size(); ++i) {
    // The new icon is retained before the old one is released. In the other order, setting the
    // same icon again could destroy it in between.
    if (icons[i]) icons[i]->remember();
    if (icons_[i]) icons_[i]->forget();
    icons_[i] = icons[i];
  }
}

KeyboardIcon* KeyboardView::icon(int slot) const {
  return slot >= 0 && slot < zd::inputs::kKeySlots ? icons_[static_cast<size_t>(slot)] : nullptr;
}

// Scales both axes by the width ratio, so caps keep the drawing's proportions whatever the view's
// height. With a plan 400 wide and a view 200 wide the factor is 0.5, and a key from (40, 20) to
// (60, 40) lands at (20, 10) to (30, 20).
CRect KeyboardView::keyRectFromPlan(const CRect& plan, const CRect& key) const {
  const double planWidth = plan.right - plan.left;
  if (!(planWidth > 0)) return CRect();
  const auto s = static_cast<float>(getWidth() / planWidth);
  return CRect(s * key.left, s * key.top, s * key.left + s * (key.right - key.left),
               s * key.top + s * (key.bottom - key.top));
}

void KeyboardView::createChildren() {
  caps_.clear();
  closeButton_ = nullptr;
  capsBuilt_ = false;
  if (!catalogue_) return;
  VLPathContainer& drawing = catalogue_->svg_keyboard;
  const CRect plan = drawing.getBounds(nullptr);
  // Every early return comes before the first addView, so a failed attempt adds no children and
  // can simply be repeated.
  if (!drawing.isBuilt() || plan.getWidth() <= 0) return;
  capsBuilt_ = true;

  const double w = getWidth(), h = getHeight();
  const CRect local(0, 0, w, h);
  const float u = static_cast<float>(w / kUnitsAcross);
  const CColor off = withAlpha(kGrey, kOffAlpha);
  // The close button reports to the outside listener, whereas the caps below report to this view
  // and so reach valueChanged.
  closeButton_ = new VLCloseButton(scaleRect(local, kCloseFraction, kCloseFraction, kAlignTopRight),
                                   getChildListener(), zd::inputs::kKeyboardCloseTag, u, nullptr);
  // Its listener closes this pop-up.
  closeButton_->stopAfterNotify = true;
  addView(closeButton_);
  for (const zd::inputs::KeyCap& cap : zd::inputs::keyCaps()) {
    const ArtworkElement* element = drawing.findElement(cap.id, 0);
    // An id missing from the drawing gives an empty rectangle; its cap is still created and can be
    // found by tag.
    const CRect key = element && element->path ? element->path->getBoundingBox() : CRect();
    const bool modifier = cap.id[0] == 'm';
    const CColor capOff = std::strcmp(cap.id, kNoOffColourCap) == 0 ? kNoColor : off;
    auto* button = new KeyboardButton(
        keyRectFromPlan(plan, key), this, zd::inputs::capTag(cap.id), cap.caption, cap.second, u,
        kCaptionColour, capOff, withAlpha(modifier ? kModifierOn : kKeyOn, kOnAlpha), kCapFontSize);
    addView(button);
    caps_.push_back(button);
  }
  // New caps start without the record's state. This shows a keystroke that was loaded before the
  // caps existed or kept from an earlier build.
  loadKeystroke(record_, slot_);
}

// The child views are gone, so these pointers must not be used again. Clearing capsBuilt_ lets the
// next draw build the caps anew.
void KeyboardView::childrenRemoved() {
  caps_.clear();
  closeButton_ = nullptr;
  capsBuilt_ = false;
}

void KeyboardView::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (!capsBuilt_ && catalogue_) {
    // createChildren measures without a draw context and gives up on an unbuilt drawing. Here a
    // context is at hand, so the bounds are asked for with it first and the creation is tried
    // again.
    catalogue_->svg_keyboard.getBounds(context);
    createChildren();
    // The caps were added in the middle of a draw, so a full repaint is requested.
    if (capsBuilt_) invalid();
  }
  VLContainer::drawRect(context, updateRect);
}

// Null for an unknown tag and while no caps exist, which turns the setters below into no-ops at
// that time.
KeyboardButton* KeyboardView::capOf(int32_t tag) const {
  for (KeyboardButton* cap : caps_)
    if (cap->getTag() == tag) return cap;
  return nullptr;
}

void KeyboardView::setButtonValueByTag(int32_t tag, float value) {
  if (KeyboardButton* cap = capOf(tag)) cap->setValue(value);
}

// A record may hold a key that has no cap here; it then stays in the record without lighting
// anything.
void KeyboardView::setKeyButton(int usage, float value) {
  if (!KeystrokeRecord::isOfferedKey(usage)) return;
  setButtonValueByTag(zd::inputs::keyCapTag(usage), value);
}

void KeyboardView::setModifierBit(float value, uint8_t bit) {
  uint8_t& modifiers = record_.bytes[KeystrokeRecord::kModifierByte];
  modifiers =
      value > 0.5f ? static_cast<uint8_t>(modifiers | bit) : static_cast<uint8_t>(modifiers & ~bit);
}

// Clears every cap before lighting the record's own, so nothing remains from the previous slot. It
// neither sends the record nor touches the icon.
void KeyboardView::loadKeystroke(const KeystrokeRecord& record, int slot) {
  for (KeyboardButton* cap : caps_) cap->setValue(0.f);
  record_ = record;
  slot_ = slot;
  for (const auto& m : zd::inputs::kModifierOrder)
    if (record_.modifiers() & m.bit) setButtonValueByTag(zd::inputs::capTag(m.id), 1.f);
  setKeyButton(record_.key(), 1.f);
}

void KeyboardView::valueChanged(CControl* control) {
  if (!control) return;
  const float v = control->getValue();
  const zd::inputs::KeyCap* cap = zd::inputs::capOfTag(control->getTag());
  const int usage = cap ? zd::inputs::usageOfCapId(cap->id) : -1;
  uint8_t& key = record_.bytes[KeystrokeRecord::kKeyByte];
  if (usage >= 0) {
    if (v > 0.5f) {
      // The record holds one key, so the cap of the previous one is switched off before its code
      // is overwritten. With key 4 stored, pressing the cap of key 5 turns cap 4 off and stores 5.
      if (key != 0) setKeyButton(key, 0.f);
      key = static_cast<uint8_t>(usage);
    } else if (key == usage) {
      // Only the stored key's own cap can clear it; 0 means no key. Modifiers stay as they are.
      key = 0;
    }
  } else if (cap && cap->modifierBit) {
    setModifierBit(v, cap->modifierBit);
  }
  // The icon gets its copy before the record is sent, so the page already shows the new keystroke.
  // With no icon for the slot, the record is still sent.
  if (KeyboardIcon* target = icon(slot_)) {
    target->record = record_;
    target->setDirty(true);
  }
  zd::inputs::sendKeystroke(record_, slot_, target_);
}
