/*
 * Lets the user type into a kit edit box and commits the result by its own rules instead of the
 * kit's. Each change runs through onTextEditTextChanged, which cuts and filters the text. Ending
 * the edit leads to looseFocus, which closes the box quietly and, if something new was typed, sets
 * the text, calls commitText and reports once. A value parked while the box is open is applied by
 * the next draw. Subclasses join in through filterTypedText, commitText and drawOverlay.
 */
#include "ui/toolkit/vl_text_edit.h"

#include <algorithm>

#include "platform/gui/lineeditor.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

VLTextEdit::VLTextEdit(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit,
                       float fontSize)
    : CTextEdit(rect, listener, tag, nullptr, nullptr, 0),
      VLExt(this, rect, baseUnit),
      VLFontExt("Arial", fontSize, VLExt::scaledUnitSource()) {
  viewId = tag;
  // The field listens to its own edit box; without this the typing filter would not run. The copy
  // constructor registers too, and the destructor undoes it.
  registerTextEditListener(this);
}

VLTextEdit::VLTextEdit(const VLTextEdit& o)
    : CTextEdit(o),
      VLExt(o),
      VLFontExt(o),
      maxLength(o.maxLength),
      commitWhenFull(o.commitWhenFull),
      limitSkipsDecimalPoint(o.limitSkipsDecimalPoint),
      allowedCharacters(o.allowedCharacters),
      suppressListener(o.suppressListener),
      pendingCommit(o.pendingCommit),
      pendingValue(o.pendingValue),
      cursorPosition(o.cursorPosition) {
  // The copied bases can still refer to the original, so the owner and the source of the scaled
  // unit are set to this object.
  setExtOwner(this);
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  registerTextEditListener(this);
}

VLTextEdit::~VLTextEdit() {
  unregisterTextEditListener(this);
  releaseCachedBitmap();
}

int32_t VLTextEdit::effectiveMaxLength() const {
  // Zero and negative lengths mean no limit; 300 becomes 255.
  if (maxLength <= 0) return -1;
  return std::min(maxLength, kMaxTextLength);
}

void VLTextEdit::addAllowedCharacters(const char* characters) {
  if (characters) allowedCharacters += characters;
}

std::string VLTextEdit::typedText() const {
  const std::string text = isEditing() ? getPlatformTextEdit()->getText() : getText();
  return zd::utf8PrefixChars(text, kMaxTextLength);
}

// Answers every message as handled without acting, so the inherited handler does not run.
CMessageResult VLTextEdit::notify(CBaseObject*, IdStringPtr) { return kMessageNotified; }

bool VLTextEdit::attached(CView* parent) {
  onZoomChanged();
  CParamDisplay::setFont(VLFontExt::font);
  takeHelpViewFrom(parent);
  CTextEdit::attached(parent);
  onAttached();
  onZoomChanged();
  return true;
}

void VLTextEdit::takeFocus() {
  if (focusOpensEditBox || openingEditBox_) CTextEdit::takeFocus();
}

void VLTextEdit::openEditBox() {
  if (isEditing()) return;
  bWasReturnPressed = false;
  // Raised around the base call so that a nested takeFocus also passes the test there when
  // focusOpensEditBox is off.
  openingEditBox_ = true;
  CTextEdit::takeFocus();
  openingEditBox_ = false;
}

bool VLTextEdit::editBoxMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !buttons.isLeftButton() || buttons.isDoubleClick() ||
      !platformGetSize().pointInside(where))
    return false;
  // From here the moves and the release belong to the box, even when the mouse leaves it, until
  // editBoxMouseUp clears the flag.
  editBoxPress_ = true;
  CTextEdit::onMouseDown(where, buttons);
  return true;
}

bool VLTextEdit::editBoxMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!editBoxPress_) return false;
  CTextEdit::onMouseMoved(where, buttons);
  return true;
}

bool VLTextEdit::editBoxMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!editBoxPress_) return false;
  editBoxPress_ = false;
  CTextEdit::onMouseUp(where, buttons);
  return true;
}

int32 VLTextEdit::numericEditKey(const VstKeyCode& key, CColor fontColour) {
  if (!isEditing()) return -1;
  cursorPosition = getPlatformTextEdit()->getCursorPosition();
  const bool escape = key.virt == VKEY_ESCAPE;
  if (!escape && key.virt != VKEY_RETURN && key.virt != VKEY_ENTER) return -1;
  bWasReturnPressed = !escape;
  CParamDisplay::setFontColor(fontColour);
  // With the shown text back in the box, looseFocus finds no difference and closes without a
  // commit.
  if (escape) getPlatformTextEdit()->setText(getText());  // nothing changes
  endEditing();
  return 1;
}

void VLTextEdit::drawTextIn(CDrawContext* context, const std::string& text, const CRect& box) {
  if (text.empty() || (getStyle() & kNoTextStyle)) return;
  context->saveGlobalState();
  CRect clip;
  context->getClipRect(clip);
  // The new clip is the overlap of the old one and the box, so the text cannot spill outside
  // either.
  context->setClipRect(clip.bound(box));
  drawPlatformText(context, text.c_str(), box);
  context->restoreGlobalState();
}

void VLTextEdit::closeWithoutCommit() {
  if (!isEditing()) return;
  // The kit commits a box text that differs from the label's as it closes the box: the label
  // holds the box's text while it closes (the box may have dropped characters it cannot show),
  // then its own text again.
  const std::string shown = getText();
  // The qualified calls set the label's text alone, without going through an overriding setText.
  CTextLabel::setText(getPlatformTextEdit()->getText());
  CTextEdit::looseFocus();
  CTextLabel::setText(shown);
}

void VLTextEdit::draw(CDrawContext* context) {
  if (pendingCommit) {
    // Keeps the field alive through the calls below, which can run subclass code.
    CBaseObjectGuard guard(this);
    // Cleared first, so that a draw caused by the steps below does not apply the value again.
    pendingCommit = false;
    if (isEditing()) {
      // Read before closing, because afterwards typedText would return the field's own text.
      const std::string typed = typedText();
      closeWithoutCommit();
      setValue(pendingValue);
      setText(typed);
      commitText();
    }
    // The parked value wins over whatever was typed.
    setValue(pendingValue);
  }
  drawView(context);
}

void VLTextEdit::drawContent(CDrawContext* context) {
  if (isEditing()) {
    drawBack(context);  // the edit box paints itself over it
    // The base draw, which would clear the dirty flag, is skipped on this path.
    setDirty(false);
    return;
  }
  updateFont();
  CParamDisplay::setFont(VLFontExt::font);
  CTextEdit::draw(context);
  drawOverlay(context);
}

void VLTextEdit::onLayoutChanged() {
  onZoomChanged();
  // The edit box takes the field's size and font whenever it paints, so it follows the new
  // layout without closing, and what was typed is kept.
  if (isEditing()) invalid();
}

CMouseEventResult VLTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // The kit places the cursor and selects in an open box; the press that gave the field the
  // focus opened it.
  CTextEdit::onMouseDown(where, buttons);
  return kMouseEventHandled;
}

int32 VLTextEdit::onKeyDown(VstKeyCode& key) {
  if (!isEditing()) return -1;
  cursorPosition = getPlatformTextEdit()->getCursorPosition();
  if (key.virt == VKEY_ESCAPE || key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) {
    bWasReturnPressed = key.virt != VKEY_ESCAPE;
    endEditing();
    return 1;
  }
  return -1;
}

void VLTextEdit::endEditing() {
  CBaseObjectGuard guard(this);
  if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
    frame->setFocusView(nullptr);  // runs looseFocus
  // If the frame has already run looseFocus, this call returns at its isEditing test. It does the
  // work when the field has no frame or is not the focus view.
  looseFocus();
}

void VLTextEdit::looseFocus() {
  if (!isEditing()) return;
  CBaseObjectGuard guard(this);
  const std::string typed = typedText();
  if (!typedSinceOpen_ || typed == getText()) {
    closeWithoutCommit();
    return;
  }
  // The box is closed before anything is reported, so a listener that causes another looseFocus
  // finds no open box and the commit happens once.
  closeWithoutCommit();
  beginEdit();
  setText(typed);
  commitText();
  // Only this report is suppressed; beginEdit and endEdit still enclose the commit.
  if (!suppressListener) valueChanged();
  endEdit();
}

void VLTextEdit::onTextEditTextChanged(CTextEdit*) {
  CBaseObjectGuard guard(this);
  typedSinceOpen_ = true;
  CPlatformTextEdit* box = getPlatformTextEdit();
  // Handled as UTF-32, so that one element is one character and sizes and cursor positions count
  // characters, not bytes.
  std::u32string text = box ? box->getEditor().chars() : utf8ToUtf32(getText());
  int32_t cursor = box ? box->getCursorPosition() : -1;
  bool changed = false;
  bool commitNow = false;
  bool filtered = false;
  if (text.size() > static_cast<size_t>(kMaxTextLength)) {
    text.resize(kMaxTextLength);
    changed = true;
  }
  if (!text.empty()) {
    // Every character is checked, so a pasted text loses each one that is not allowed.
    if (!allowedCharacters.empty()) {
      // With digits allowed, a pasted "1a2b" with the cursor at 4 becomes "12"; both dropped
      // letters stood before the cursor, so it moves to 2.
      const std::u32string allowed = utf8ToUtf32(allowedCharacters);
      std::u32string kept;
      int32_t removedBeforeCursor = 0;
      for (size_t i = 0; i < text.size(); ++i) {
        if (allowed.find(text[i]) != std::u32string::npos) {
          kept.push_back(text[i]);
        } else {
          filtered = true;
          if (static_cast<int32_t>(i) < cursor) ++removedBeforeCursor;
        }
      }
      if (filtered) {
        text = kept;
        changed = true;
        cursor -= removedBeforeCursor;
      }
    }
    // The limit counts the characters the field shows: without the decimal point where the
    // field's own text leaves it out of its count.
    const int32_t limit = effectiveMaxLength();
    size_t end = 0;
    int32_t counted = 0;
    // With limit 3 and the point not counted, "12.34" stops after "12.3". Without a limit the
    // bound is -1 and the loop does not run.
    for (; end < text.size() && counted < limit; ++end)
      if (!(limitSkipsDecimalPoint && text[end] == U'.')) ++counted;
    // Reaching the limit already counts as full: the third digit ends the edit when commitWhenFull
    // is set, without waiting for a fourth.
    if (limit > 0 && counted >= limit) {
      text.resize(end);
      changed = true;
      commitNow = commitWhenFull;
    }
  }
  std::string result = utf32ToUtf8(text);
  // The hook's cursor replaces the one tracked so far, so a rewritten text puts the cursor at the
  // end unless the hook chooses a place.
  if (!filtered) {
    int32_t hookCursor = -1;
    filterTypedText(this, result, changed, hookCursor);
    result = zd::utf8PrefixChars(result, kMaxTextLength);
    cursor = hookCursor;
  }
  // An unchanged text is not written back, which leaves the cursor and selection alone.
  if (!changed || !box) return;
  box->setText(result);
  // The cut text must be in the box first, because looseFocus reads it from there. The box is
  // closed afterwards, so its pointer must not be used again.
  if (commitNow) {
    looseFocus();
    return;
  }
  box->setCursorPosition(cursor < 0 ? -1 : std::min<int32_t>(cursor, box->getEditor().length()));
}
