/*
 * Puts the stored look settings onto the inner numeric field, and onto the level field's meter,
 * whenever the composite builds its children. Each createChildren lets the base class build first
 * and then calls applyLook, which may also run alone after a look has changed. A missing child is
 * skipped, and its settings wait in the look for the next build.
 */
#include "ui/editor/input_fields.h"

#include <string>

using namespace VSTGUI;

namespace {
// The text size of every field of the input page, in base units.
constexpr float kTextSize = 12.f;
}  // namespace

InputNumberField::InputNumberField(const CRect& rect, IControlListener* listener, int32_t tag,
                                   float minimum, float maximum, const char* caption,
                                   float baseUnit)
    : VLStackedNumericTextEdit(rect, listener, tag, minimum, maximum, 0, caption, baseUnit,
                               kTextSize, nullptr) {}

void InputNumberField::createChildren() {
  VLStackedNumericTextEdit::createChildren();
  applyLook();
}

void InputNumberField::applyLook() {
  VLBasicNumbericTextEdit* inner = getField();
  if (!inner) return;
  inner->maxLength = look.maxLength;
  inner->setAllOption(look.allOption);
}

InputLevelField::InputLevelField(const CRect& rect, IControlListener* listener, int32_t tag,
                                 float minimum, float maximum, int32_t precision, const char* title,
                                 float baseUnit, VLTipMan* tipManager, VLHelpHost* helpView,
                                 const LevelFieldLook& fieldLook)
    : VLStackedNumericTextEditNoArrows(rect, listener, tag, minimum, maximum, precision, title,
                                       baseUnit, kTextSize, tipManager, helpView),
      look(fieldLook),
      fieldTag(tag) {}

void InputLevelField::createChildren() {
  VLStackedNumericTextEditNoArrows::createChildren();
  applyLook();
}

// Colours are set at every call, but the options are only switched on: a false, zero or null entry
// leaves what the inner field has. Clearing an entry therefore does not undo it on children
// already built.
void InputLevelField::applyLook() {
  VLBasicNumbericTextEdit* inner = getField();
  if (!inner) return;
  inner->setTextColor(kTextColour);
  inner->setHoverColor(kHoverColour);
  if (look.fixedDrag) inner->dragByRange = false;
  if (look.curveExponent > 0) {
    inner->curve = true;
    inner->exponent = look.curveExponent;
  }
  if (look.precisionBits > 0) inner->setPrecision(static_cast<uint8_t>(look.precisionBits));
  if (look.valueTip) inner->valueMode = true;
  if (look.tipTitle) {
    const std::string on = inner->VLTipExt::onText,
                      off = inner->VLTipExt::offText;  // setTexts copies over them
    inner->setTexts(look.tipTitle, on.c_str(), off.c_str());
  }
  if (look.tipUnit) inner->setUnit(look.tipUnit);
  if (look.helpPage) inner->helpPage = look.helpPage;
  if (look.offText) {
    inner->offOption = true;
    inner->offAtZero = true;
  }
  // Comes after the settings above so that the text is written with them; the value itself stays
  // the same.
  inner->setTextFromValue(inner->getValue());
  if (VLBasicMeter* meter = getMeter()) {
    meter->setBarColor(look.barColour);
    meter->setBackColor(look.backColour);
    // Style 0 is a real style, so only a negative number keeps the meter's own.
    if (look.meterStyle >= 0) meter->setStyle(look.meterStyle);
  }
}
