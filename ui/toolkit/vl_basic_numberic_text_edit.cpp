/*
 * Turns typing, wheel, arrow keys and drags into one clamped value and shows it as a number, a
 * note name or an option word. Typed text enters through commitText, steps through step and drags
 * through dragTo; these end in setValue, which clamps, rewrites the text and refreshes the colour.
 * While the user types, setValue parks the new value and leaves the text alone. A mouse press
 * opens an edit with beginEdit, and endPressEdit closes it on whichever path the press ends.
 */
#include "ui/toolkit/vl_basic_numberic_text_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "app/settings.h"
#include "ui/toolkit/vl_note_names.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {

constexpr CColor kFlashLow{255, 255, 0, 255};
constexpr CColor kFlashHigh{255, 0, 0, 255};
constexpr CColor kHighlightText{0, 255, 0, 255};
constexpr size_t kTypedLimit = VLNumericTextEditData::kTextSize - 1;  // 29 characters

// commitText passes both the typed text and the option words through here, so "off" matches "Off".
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upperCased(const std::string& text) {
  std::string out = text.substr(0, kTypedLimit);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// An optional sign and one or more digits, nothing else.
bool isPlainInteger(const std::string& text) {
  size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool showsNoteNames(bool noteNames) {
  return noteNames && !noteNamingSettings().useNoteNumbers.load();
}

}  // namespace

VLBasicNumbericTextEdit::VLBasicNumbericTextEdit(const CRect& rect, IControlListener* listener,
                                                 int32_t tag, float minimum, float maximum,
                                                 int32_t decimals, const char* captionText,
                                                 float baseUnit, float fontSize, float box,
                                                 CColor back, CColor text, VLTipMan* tips,
                                                 VLHelpHost* helpView)
    : VLTextEdit(rect, listener, tag, baseUnit, fontSize),
      VLNumericTextEditData(this, minimum, maximum, decimals, captionText, box, back, text),
      VLLabel(this),
      VLMeterTimer(this),
      VLTipExt(this, tips, "Value"),
      VLViewExt(this) {
  valueMode = true;
  focusOpensEditBox = false;
  maxLength = kDefaultMaxLength;
  limitSkipsDecimalPoint = true;  // as the shown text counts
  setBackColor(back);
  setFrameColor(text);
  stepImages.activeCount = 64;
  period = kFlashStartMs;
  decayPeriod = kFlashDecayMs;
  decay = 0.2;
  if (helpView) setHelpHost(helpView);
  refreshTextColour();
  // The first value goes in by the typed route, so text and value start in agreement. It comes
  // last because the commit depends on the range, length limit and colours set up before it.
  setText("0");
  commitText();
}

// Bases copied from o bring along owner pointers to the original, so these are set to this view
// below. The label and the meter timer are built afresh, which is why the timer's periods and
// decay are carried over by hand. The flash path is left for drawContent to make.
VLBasicNumbericTextEdit::VLBasicNumbericTextEdit(const VLBasicNumbericTextEdit& o)
    : VLTextEdit(o),
      VLNumericTextEditData(o),
      VLLabel(this),
      VLMeterTimer(this),
      VLTipExt(o),
      VLViewExt(o),
      VLPrecisionExt(o),
      dragChangedValue(o.dragChangedValue),
      pressPoint(o.pressPoint),
      textHighlighted(o.textHighlighted),
      flashColour(o.flashColour) {
  std::memcpy(displayOverride, o.displayOverride, sizeof displayOverride);
  dataOwner = this;
  tipOwner = this;
  viewExtOwner = this;
  stepImages.activeCount = o.stepImages.activeCount;
  period = o.period;
  decayPeriod = o.decayPeriod;
  decay = o.decay;
}

VLBasicNumbericTextEdit::~VLBasicNumbericTextEdit() {
  flashPath = nullptr;
  stepImages.releaseAll();
  viewExtOwner = nullptr;
}

//------------------------------------------------------------------------------------------------
// Value and text.
void VLBasicNumbericTextEdit::setValue(float value) {
  // A NaN would pass through std::clamp unchanged, since its comparisons are false, so it becomes
  // the minimum first.
  if (std::isnan(value)) value = getMin();
  if (isEditing()) {
    pendingCommit = true;
    pendingValue = value;
    setDirty(true);
    return;
  }
  // The bounds are put in order because the minimum may exceed the maximum, for instance between a
  // setMin and its setMax; std::clamp is undefined for such a pair.
  const float v = std::clamp(value, std::min(getMin(), getMax()), std::max(getMin(), getMax()));
  if (showsNoteNames(noteNames)) {
    if (v >= 0.f && v <= 1.f) {
      // Rounds to the nearest of notes 0..127: 0.5 gives 63.5 + 0.5 = 64.
      const int32_t note = static_cast<int32_t>(v * 127.f + 0.5f);
      CTextEdit::setText(zd::noteName(note, noteNamingSettings().noteNaming.load()));
    }
  } else {
    setTextFromValue(v);
  }
  VLTextEdit::setValue(v);
  refreshTextColour();
}

void VLBasicNumbericTextEdit::setTextFromValue(float value) {
  CTextEdit::setText(textForValue(value, getMin(), getMax(), effectiveMaxLength()));
  setDirty(true);
}

void VLBasicNumbericTextEdit::setMin(float value) {
  CControl::setMin(value);
  setValue(getValue());
}

void VLBasicNumbericTextEdit::setMax(float value) {
  CControl::setMax(value);
  setValue(getValue());
}

void VLBasicNumbericTextEdit::setPrecision(uint8_t bits) { precisionBits = bits; }

void VLBasicNumbericTextEdit::setAllOption(bool on) {
  allOption = on;
  setValue(getValue());
  setDirty(true);
}

void VLBasicNumbericTextEdit::setTextHighlight(float value) {
  const bool on = value > 0.5f;
  if (on == textHighlighted) return;
  textHighlighted = on;
  refreshTextColour();
  setDirty(true);
}

void VLBasicNumbericTextEdit::setEnabled(float value) {
  const bool on = value > 0.5f;
  if (on == isEnabled()) return;
  VLExt::setEnabled(on);
  setMouseEnabled(on);
  refreshTextColour();
  setDirty(true);
}

// The first case that holds wins: the inactive look hides a highlight, and a highlight hides
// hovering. The method reads the current state, so callers change the state first and call it
// afterwards.
void VLBasicNumbericTextEdit::refreshTextColour() {
  CColor c = textColour;
  if (!isActiveLook())
    c = disabledColour;
  else if (textHighlighted)
    c = kHighlightText;
  else if (isHovered())
    c = hoverColour;
  else if (offOption && getValue() == 0.f)
    c = withAlpha(textColour, 0.7);
  CParamDisplay::setFontColor(c);
}

// The order of the tests decides what a text means. In a note field "60" is a plain integer and
// skips the note parser, while "C3" goes to it. A text that is not for the note parser is compared
// with the option words, which stand for 1 and 0, before its leading number is read.
void VLBasicNumbericTextEdit::commitText() {
  const std::string typed = upperCased(getText());
  if (noteNames && !isPlainInteger(typed)) {
    const float note = parseNoteName(typed.c_str());
    if (note < 0.f) return;  // the value is shown again
    // Shown again as the field shows notes, so what stays is the name as the field writes it.
    setValue(note);
  } else if (allOption && typed == upperCased(allText)) {
    setValue(1.f);
  } else if (offOption && typed == upperCased(VLNumericTextEditData::offText)) {
    setValue(0.f);
  } else {
    setValue(valueForNumber(zd::leadingNumber(typed.c_str())));
  }
  setDirty(true);
}

// Returns the note as a fraction of 127, or -1 after the invalid-input tip. Note 60 becomes 60 /
// 127 = 0.4724, which setValue rounds back to 60, so a name survives the round trip.
float VLBasicNumbericTextEdit::parseNoteName(const char* text) {
  const int32_t note = zd::parseNoteName(text, noteNamingSettings().noteNaming.load());
  if (note < 0) {
    showInvalidInput();
    return -1.f;
  }
  return static_cast<float>(note) / 127.f;
}

void VLBasicNumbericTextEdit::showInvalidInput() {
  if (tipManager) {
    tipManager->showTip("Invalid Input", "---", anchorPoint(), false, nullptr);
    tipManager->setHeld(false);
  }
  stateTipShown = false;
  // Setting the unchanged value writes its text again in place of the refused one.
  setValue(getValue());
}

//------------------------------------------------------------------------------------------------
// Steps.
void VLBasicNumbericTextEdit::step(bool up) {
  if (isFlat()) return;
  // valueChanged calls out to the listener, which may release this view; the guard holds a
  // reference until the method returns.
  CBaseObjectGuard guard(this);
  // With precision bits the step is a power of two: 8 bits give 2 to the power -7, or 0.0078125.
  // With 0 bits stepSize() decides.
  const double size = precisionBits ? std::ldexp(1., -(precisionBits - 1)) : stepSize();
  const float v = getValue(), lo = getMin(), hi = getMax();
  const float next = up ? std::min(hi, std::max(lo, static_cast<float>(v + size)))
                        : std::max(lo, std::min(hi, static_cast<float>(v - size)));
  if (next == v) return;
  setValue(next);
  valueChanged();
}

void VLBasicNumbericTextEdit::stepUp() { step(true); }
void VLBasicNumbericTextEdit::stepDown() { step(false); }

bool VLBasicNumbericTextEdit::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                                      const CButtonState&) {
  if (!isEnabled() || !isShown()) return false;
  step(distance > 0.f);
  setDirty(true);
  return true;
}

int32 VLBasicNumbericTextEdit::onKeyDown(VstKeyCode& key) {
  if (!isEditing()) {
    if (!isEnabled() || !isShown() || key.modifier) return -1;
    if (key.virt == VKEY_UP || key.virt == VKEY_DOWN) {
      step(key.virt == VKEY_UP);
      return 1;
    }
    return -1;
  }
  return numericEditKey(key, textColour);
}

//------------------------------------------------------------------------------------------------
// Mouse.
void VLBasicNumbericTextEdit::endPressEdit() {
  // The flag keeps endEdit to one call per opened press, although the press, release and cancel
  // handlers may each come by here.
  if (!pressEditOpen) return;
  pressEditOpen = false;
  endEdit();
}

void VLBasicNumbericTextEdit::trackPointer(const CPoint& where) {
  showValueTip(static_cast<float>(getDisplayValue()), 0, true);
  if (highlighted) return;
  setHovered(where.y > getViewSize().top);
  refreshTextColour();
}

CMouseEventResult VLBasicNumbericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isShown()) return kMouseEventHandled;
  // Stored before the enabled test because onMouseUp compares against it to open the help, which a
  // disabled field offers too.
  pressPoint = where;
  if (!isEnabled()) return kMouseEventHandled;
  CBaseObjectGuard guard(this);
  if (editBoxMouseDown(where, buttons)) return kMouseEventHandled;
  beginEdit();
  pressEditOpen = true;
  trackPointer(where);
  // A press above the top edge reports the value and is over. The returned code asks for no move
  // or release, so the edit has to be closed here, as in the focusFirst exit below.
  if (where.y < getViewSize().top) {
    valueChanged();
    endPressEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (buttons.isLeftButton() && focusFirst) {
    dragChangedValue = false;
    if (!getFrame() || getFrame()->getFocusView() != this) {
      endPressEdit();
      return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
  }
  if (buttons.isRightButton() && noteNames) toggleUseNoteNumbers();
  if (buttons.isLeftButton() && buttons.isDoubleClick() && !isEditing()) {
    openEditBox();
    CTextEdit::onMouseDown(where, buttons);  // the press that opened the box selects all
  }
  if (buttons.isLeftButton()) {
    setHighlighted(true);
    drag.begin(where, getValue(), (buttons & kShift) != 0);
  }
  return kMouseEventHandled;
}

void VLBasicNumbericTextEdit::dragTo(const CPoint& where, const CButtonState& buttons) {
  // With dragByRange the range handed to the drag grows with the span and the decimals: a span of
  // 10 with 2 decimals gives 10 * 3 = 30.
  const int32_t range = dragByRange
                            ? static_cast<int32_t>(std::fabs((max - min) * (decimals() + 1.f)))
                            : kFixedDragRange;
  const float lo = std::min(getMin(), getMax()), hi = std::max(getMin(), getMax());
  float next = 0.f;
  switch (
      drag.move(where, (buttons & kShift) != 0, getValue(), range, lo, hi, precisionBits, next)) {
    case zd::NumericDrag::kNothing: return;
    case zd::NumericDrag::kReanchored:
      setValue(getValue());
      valueChanged();
      return;
    case zd::NumericDrag::kNewValue: break;
  }
  if (isFlat()) return;
  // looseFocus has to come before setValue, which would park the value while the field is still
  // being edited. The flag also tells onMouseUp to drop the focus.
  if (!dragChangedValue) {
    dragChangedValue = true;
    looseFocus();  // the first change of a drag ends the typing
  }
  setValue(next);
  valueChanged();
  if (textHighlighted) setTextHighlight(0.f);
  setDirty(true);
}

CMouseEventResult VLBasicNumbericTextEdit::onMouseMoved(CPoint& where,
                                                        const CButtonState& buttons) {
  if (editBoxMouseMoved(where, buttons)) return kMouseEventHandled;
  if (!isEnabled()) return kMouseEventHandled;
  CBaseObjectGuard guard(this);
  trackPointer(where);
  if (highlighted && buttons.isLeftButton()) dragTo(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult VLBasicNumbericTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (editBoxMouseUp(where, buttons)) return kMouseEventHandled;
  CBaseObjectGuard guard(this);
  // A right click that did not move toggles the help. Its press had opened an edit on an enabled
  // field, which is closed before leaving.
  if (buttons.isRightButton() && where == pressPoint && hasHelp() && getHelpView()) {
    CPoint anchor(where);
    localToFrame(anchor);
    if (VLHelpHost* host = getHelpHost()) host->toggleFor(this, anchor);
    endPressEdit();
    return kMouseEventHandled;
  }
  if (isEnabled()) {
    endPressEdit();
    setHovered(getViewSize().pointInside(where));
    refreshTextColour();
    if (dragChangedValue) {
      dragChangedValue = false;
      if (getFrame()) getFrame()->setFocusView(nullptr);
    }
  }
  setHighlighted(false);
  return kMouseEventHandled;
}

// Ends a press that gets no release: the edit box is given a substitute one at the origin, and the
// open edit is closed so that its beginEdit is not left without an end.
CMouseEventResult VLBasicNumbericTextEdit::onMouseCancel() {
  CPoint none;
  editBoxMouseUp(none, 0);
  setHighlighted(false);
  endPressEdit();
  return kMouseEventHandled;
}

CMouseEventResult VLBasicNumbericTextEdit::onMouseEntered(CPoint& where,
                                                          const CButtonState& buttons) {
  CTextEdit::onMouseEntered(where, buttons);
  if (isEnabled()) {
    setHovered(true);
    refreshTextColour();
  }
  if (tipManager && title[0] && !tipManager->isHeld()) hideIfOutside(where);
  return kMouseEventHandled;
}

CMouseEventResult VLBasicNumbericTextEdit::onMouseExited(CPoint& where,
                                                         const CButtonState& buttons) {
  CTextEdit::onMouseExited(where, buttons);
  setHovered(false);
  refreshTextColour();
  // A drag goes on when the pointer leaves the field: it ends with the release.
  if (!buttons.isLeftButton()) setHighlighted(false);
  onOwnerMouseExited(where);
  return kMouseEventHandled;
}

CMessageResult VLBasicNumbericTextEdit::notify(CBaseObject* sender, IdStringPtr message) {
  // Both timers report here. The hover timer is stopped when it fires, so it acts once per start;
  // other messages go on to the meter timer.
  if (isHoverTimer(sender)) {
    if (hoverTimer) hoverTimer->stop();
    hideTipOnce();
    return kMessageNotified;
  }
  VLMeterTimer::notify(sender, message);
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
// Painting.
CRect VLBasicNumbericTextEdit::numberBoxRect() const {
  // The box is normally centred: in a view 100 wide at unit 1, a boxWidth of 40 starts at 30. With
  // alignment 5 it starts at 100 - 5 - 40 = 55 and ends 5 units before the right edge.
  const double u = getScaledUnit();
  const CRect& view = getViewSize();
  const double w = boxWidth * u;
  CRect box(view.left + (view.getWidth() - w) / 2., view.top + u / 2., 0, view.bottom - u / 2.);
  if (alignment == 5) box.left = view.right - 5 * u - w;
  box.right = box.left + w;
  return box;
}

CRect VLBasicNumbericTextEdit::textBoxRect() const {
  return scaleRect(numberBoxRect(), 0.8, 0.9, kAlignCenter);
}

void VLBasicNumbericTextEdit::onLayoutChanged() {
  // drawContent rebuilds the path when its rect changes but does not compare the corner radius,
  // which follows the unit; dropping the path here covers that.
  flashPath = nullptr;
  VLTextEdit::onLayoutChanged();
}

void VLBasicNumbericTextEdit::drawContent(CDrawContext* context) {
  updateFont();
  CParamDisplay::setFont(VLFontExt::font);
  refreshTextColour();
  if (active) zd::startActivityFade(*this, kFlashStartMs, kFlashDecayMs);
  const double u = getScaledUnit();
  context->setLineWidth(u);
  if (level > 0.01) {
    const CRect flashRect = scaleRect(numberBoxRect(), 0.9, 0.9, kAlignCenter);
    if (!flashPath || flashRect != flashPathRect) {
      flashPath = owned(context->createRoundRectGraphicsPath(flashRect, 2 * u));
      flashPathRect = flashRect;
    }
    // The flash strengthens with the value, and with its square when the control has a tag: at
    // level 1 and value 0.5 the alpha is 0.25 with a tag and 0.5 without.
    double alpha = level * value * (tag ? value : 1.f);
    const CColor colour =
        flashColour != kNoColor ? flashColour : blendColors(kFlashLow, kFlashHigh, value);
    context->setFillColor(withAlpha(colour, alpha));
    context->drawGraphicsPath(flashPath, CDrawContext::kPathFilled);
  }
  // displayOverride replaces the shown text and leaves the value and the stored text as they are;
  // while the field is edited no text is drawn here.
  if (!isEditing())
    drawTextIn(context, displayOverride[0] ? std::string(displayOverride) : getText(),
               textBoxRect());
  setDirty(false);
}
