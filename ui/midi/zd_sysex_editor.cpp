/*
 * Runs the life of one hex message in the pop-up: setMessage turns stored bytes into grouped text,
 * typing updates the counter, and Return or "save" leads to validateAndSubmit. That method has
 * zd::readSysExText check the text and, if it passes, fills the inherited text, bytes and count
 * before calling the listener, which can then read them. The child pointers are null while the
 * children don't exist, so the methods that touch them test first. shownText carries the message
 * across that time and fills the field when createChildren runs.
 */
#include "ui/midi/zd_sysex_editor.h"

#include <cstdio>

#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;

namespace {
constexpr float kSmallFontSize = 9.f;
constexpr float kErrorFontSize = 10.f;
const CColor kErrorColour = VLDrawTools::blendColors(
    VLDrawTools::blendColors(kRedCColor, kYellowCColor, 0.6), kWhiteCColor, 0.5);
const char* const kHint = "Enter hexidecimal values with or without a leading F0 and trailng F7";

// Puts a space before every second digit except the first: "F07EF7" becomes "F0 7E F7". n bytes
// give 3n - 1 characters, which showRemaining relies on.
std::string grouped(const char* digits) {
  std::string out;
  for (size_t i = 0; digits[i]; ++i) {
    if (i > 0 && i % 2 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
  return out;
}

CRect movedBy(CRect r, double dy) {
  r.offset(0, dy);
  return r;
}
}  // namespace

ZD_SysEx_Editor::ZD_SysEx_Editor(const CRect& rect, float baseUnit, IControlListener* listener)
    : VLContainer(rect, baseUnit, nullptr, nullptr), owner(listener) {
  CColor back = VLDrawTools::blendColors(CColor(127, 127, 127, 255), kBlackCColor, 0.97);
  // Half transparent, so the page below still shows through.
  back = VLDrawTools::withAlpha(back, 0.5);
  setBackgroundColor(back);
}

ZD_SysEx_Editor::~ZD_SysEx_Editor() {
  // childrenRemoved sets field to null after unregistering, so this doesn't do it a second time.
  if (field) field->unregisterTextEditListener(this);
}

// The children are gone after this, so every pointer to them is dropped; later calls then skip
// them instead of using dead views.
void ZD_SysEx_Editor::childrenRemoved() {
  if (field) field->unregisterTextEditListener(this);
  background = nullptr;
  field = nullptr;
  errorLabel = counterLabel = hintLabel = nullptr;
  saveButton = cancelButton = nullptr;
}

void ZD_SysEx_Editor::createChildren() {
  const CRect R(0, 0, getWidth(), getHeight());
  const float u = getScaledUnit();
  // A centred strip, 85% of the width and 15% of the height. The field takes its left 70% and the
  // buttons its right 28%, which leaves a small gap.
  const CRect band = scaleRect(R, 0.85, 0.15, kAlignCenter);
  const CRect T = scaleRect(band, 0.7, 1, kAlignTopLeft);

  background = new VLRoundPanel(insetRect(T, 2, 2), kBlackCColor, kBlackCColor, 1.f, 3.f, u);
  addView(background);
  field = new ZD_SysEx_TextEdit(insetRect(T, 10 * u, 10 * u), this, kFieldTag, u);
  field->registerTextEditListener(this);
  // Shows a message that was set before the field existed.
  field->setText(shownText.c_str());
  addView(field);

  const CRect buttons = scaleRect(band, 0.28, 1, kAlignRightMiddle);
  const CRect saveRect = scaleRect(buttons, 0.5, 1, kAlignTopLeft);
  saveButton =
      new VLBeautyButton(insetRect(saveRect, 2, 2), this, kSaveTag, "save", u, kSmallFontSize);
  CRect cancelRect = saveRect;
  cancelRect.offset(saveRect.getWidth(), 0);
  cancelButton = new VLBeautyButton(insetRect(cancelRect, 2, 2), this, kCancelTag, "cancel", u,
                                    kSmallFontSize);
  for (VLBeautyButton* b : {saveButton, cancelButton}) {
    b->setClearHoverOnExit(true);
    b->setMomentary(true);
    addView(b);
  }

  hintLabel = new VLTextLabel(insetRect(movedBy(T, -T.getHeight()), 4, 4), kHint, kSmallFontSize, u,
                              false, kWhiteCColor);
  hintLabel->setHoriAlign(kLeftText);
  addView(hintLabel);
  const CRect counterRect = insetRect(movedBy(T, T.getHeight()), 4, 4);
  counterLabel = new VLTextLabel(counterRect, "", kSmallFontSize, u, false, kWhiteCColor);
  addView(counterLabel);
  // Lies inside the counter's rect, so the two labels must not be visible together; it starts
  // hidden.
  errorLabel =
      new VLTextLabel(insetRect(counterRect, 2, 2), "", kErrorFontSize, u, false, kErrorColour);
  errorLabel->setShown(false);
  addView(errorLabel);
  showRemaining(shownText.size());
}

// More than 11 bytes are tried without their F0 and F7: 13 framed bytes become 11 and fit. If the
// message still doesn't fit, or is empty or null, the field is left empty.
void ZD_SysEx_Editor::setMessage(const uint8_t* message, int messageCount) {
  edited = false;
  if (messageCount <= 0 || !message)
    clearMessage();
  else if (!toHexText(message, messageCount, messageCount > kMaxBytes))
    clearMessage();
  // Reads the inherited text, which toHexText or clearMessage has just written.
  shownText = grouped(text);
  if (field) field->setText(shownText.c_str());
  if (errorLabel) errorLabel->setShown(false);
  if (counterLabel) counterLabel->setShown(true);
  showRemaining(shownText.size());
}

void ZD_SysEx_Editor::showRemaining(size_t length) {
  if (!counterLabel) return;
  char line[64];
  // Each byte takes three characters except the last, hence the + 2: "F0 7E F7" has 8, (8 + 2) / 3
  // = 3, so 8 remain. A half-typed byte counts as a whole one.
  std::snprintf(line, sizeof line, "%d of %d bytes remaining", kMaxBytes - int((length + 2) / 3),
                kMaxBytes);
  counterLabel->setText(line, true);
}

// Swaps the counter for the error line; the next typing or setMessage swaps them back.
void ZD_SysEx_Editor::showNotice(const char* line) {
  if (!errorLabel) return;
  if (counterLabel) counterLabel->setShown(false);
  errorLabel->setText(line, true);
  errorLabel->setShown(true);
}

void ZD_SysEx_Editor::showError(const char* message, int position) {
  showNotice(zd::sysExErrorText(message, position).c_str());
}

void ZD_SysEx_Editor::onTextEditTextChanged(CTextEdit* textEdit) {
  if (textEdit != field) return;
  edited = true;
  if (errorLabel) errorLabel->setShown(false);
  if (counterLabel) counterLabel->setShown(true);
  showRemaining(fieldText().size());
}

// Falls back to the last set message while the field doesn't exist.
std::string ZD_SysEx_Editor::fieldText() const { return field ? field->typedText() : shownText; }

// An empty field is valid and submits a message of 0 bytes. On a refusal the inherited message
// stays as it was.
bool ZD_SysEx_Editor::validateAndSubmit() {
  const zd::SysExText read = zd::readSysExText(fieldText());
  if (!read.valid) {
    showNotice(read.error.c_str());
    return false;
  }
  // Zeroes the whole buffers first, so a shorter message leaves no bytes of the previous one
  // behind it.
  clearMessage();
  std::snprintf(text, sizeof text, "%s", read.digits.c_str());
  std::copy(read.bytes, read.bytes + read.count, bytes);
  count = read.count;
  if (counterLabel) counterLabel->setShown(false);
  // Must come last, because the listener receives only the control and takes the message from this
  // object.
  if (owner && field) owner->valueChanged(field);
  return true;
}

void ZD_SysEx_Editor::valueChanged(CControl* control) {
  if (!control) return;
  if (control == field) {
    // Other reports from the field, without Return, submit nothing.
    if (field->getWasReturnPressed()) validateAndSubmit();
  } else if (control == saveButton) {
    // The momentary buttons report once per click, their value staying 0.
    validateAndSubmit();
  } else if (control == cancelButton) {
    if (owner) owner->valueChanged(control);
  }
}
