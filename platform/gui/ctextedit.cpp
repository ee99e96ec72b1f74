/*
 * Implements an editable text field as a view plus a temporary edit box. Gaining the focus makes
 * the view create the box, which holds the text being typed, the caret, the selection and the
 * scroll, and becomes the frame's text input handler. The box calls the view back for its
 * geometry, font and colours, and to report changes or the end of editing. The view's own text
 * stays unchanged until looseFocus() closes the box and commits. The view must detach the box
 * before letting go of it, since others may still hold a reference.
 */
#include "platform/gui/ctextedit.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr CColor kSelectionColor{0x33, 0x88, 0xee, 0x90};
constexpr CCoord kMinTextInset = 2;

}  // namespace

// Measuring needs a cairo context but no visible target, so a single 1 by 1 surface is created on
// first use and kept for later calls. A null font or empty text measures 0.
CCoord measureStringWidth(const CFontDesc* font, const std::string& text) {
  if (!font || text.empty()) return 0;
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  CDrawContext context(surface);
  context.setFont(font);
  return context.getStringWidth(text.c_str());
}

// The result holds at least one offset even for empty text, because positionAt() reads the first
// and last elements unchecked. The last one serves as the width of the whole text.
std::vector<CCoord> measureCaretOffsets(const CFontDesc* font, const std::string& text) {
  if (!font || text.empty()) return {0};
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  CDrawContext context(surface);
  context.setFont(font);
  return context.getCharacterOffsets(text.c_str());
}

//------------------------------------------------------------------------------------------------
CPlatformTextEdit::CPlatformTextEdit(IPlatformTextEditCallback* callback) : callback_(callback) {
  // The timer's function captures this, so the timer must be stopped before the box is destroyed.
  blink_ = owned(new CVSTGUITimer(
      [this](CVSTGUITimer*) {
        caretOn_ = !caretOn_;
        if (callback_) callback_->platformInvalid();
      },
      kCaretBlinkMs, true));
}

CPlatformTextEdit::~CPlatformTextEdit() { blink_->stop(); }

// After this the box has no view: key handling, drawing and geometry return early on the null
// callback, and the caret stops blinking.
void CPlatformTextEdit::detach() {
  callback_ = nullptr;
  blink_->stop();
}

// A text set by the program does not count as typing, so it does not mark the box as edited.
void CPlatformTextEdit::setText(const UTF8String& text) {
  editor_.setText(text);
  edited(false);
}

// Restores the view's text and clears the edited mark before leaving, so that looseFocus() finds
// nothing to commit. The callback comes last because it can make the view drop this box.
void CPlatformTextEdit::cancel() {
  if (!callback_) return;
  editor_.setText(callback_->platformGetText());
  edited_ = false;
  callback_->platformLooseFocus(false);
}

void CPlatformTextEdit::setCursorPosition(int32 pos) {
  editor_.setCursor(pos);
  edited(false);
}

void CPlatformTextEdit::selectAll() {
  editor_.selectAll();
  edited(false);
}

// Common end of each change to the text, cursor or selection. The caret is turned on and the timer
// started, so the caret shows right after an action. With changed false an earlier edited mark is
// kept. The listener call is last, since a listener may close the box.
void CPlatformTextEdit::edited(bool changed) {
  caretOn_ = true;
  if (changed) edited_ = true;
  if (!callback_) return;
  blink_->start();
  callback_->platformInvalid();
  if (changed) callback_->platformTextDidChange();
}

// Returns 1 for a key the editor used and -1 to let it pass. Return ends the edit with a commit,
// while Escape first puts the old text back so that there is nothing to commit.
int32 CPlatformTextEdit::onKeyDown(const VstKeyCode& code, CFrame* frame) {
  if (!callback_) return -1;
  CBaseObjectGuard guard(this);  // the view may close the box while it hears of the change
  switch (editor_.onKeyDown(code)) {
    case LineEditor::KeyResult::kNotHandled: return -1;
    case LineEditor::KeyResult::kHandled: edited(false); return 1;
    case LineEditor::KeyResult::kChanged: edited(true); return 1;
    case LineEditor::KeyResult::kReturn: callback_->platformLooseFocus(true); return 1;
    case LineEditor::KeyResult::kEscape:
      // The view keeps the text it had.
      editor_.setText(callback_->platformGetText());
      edited_ = false;
      callback_->platformLooseFocus(false);
      return 1;
  }
  return -1;
}

// The horizontal inset is at least 2, even when the view asks for less, and a negative vertical
// inset counts as 0.
CRect CPlatformTextEdit::textRect() const {
  if (!callback_) return CRect();
  CRect r = callback_->platformGetSize();
  CPoint inset = callback_->platformGetTextInset();
  r.inset(std::max(inset.x, kMinTextInset), std::max<CCoord>(inset.y, 0));
  return r;
}

CCoord CPlatformTextEdit::widthOf(const std::string& s) const {
  return callback_ ? measureStringWidth(callback_->platformGetFont(), s) : 0;
}

// Where the text starts: aligned when it fits, else scrolled so that the cursor shows.
CCoord CPlatformTextEdit::textOrigin() const { return textOrigin(widthOf(editor_.getText())); }

// Text 40 wide in a field 100 wide starts 30 from the left when centred and 60 when right aligned.
// Text wider than the field ignores the alignment and uses scroll_, which draw() last updated, so
// mouse positions match what is on screen.
CCoord CPlatformTextEdit::textOrigin(CCoord total) const {
  CRect r = textRect();
  if (total > r.getWidth()) return r.left - scroll_;
  switch (callback_ ? callback_->platformGetHoriTxtAlign() : kLeftText) {
    case kCenterText: return r.left + (r.getWidth() - total) / 2.;
    case kRightText: return r.right - total;
    default: return r.left;
  }
}

// Picks the character boundary nearest to x. With starts at 0, 8 and 16, a point at 11 gives
// position 1. A tie keeps the earlier boundary, and points beyond either end give the first or
// last position.
int32 CPlatformTextEdit::positionAt(CCoord x) const {
  if (!callback_) return 0;
  // One measurement of the whole text gives every character's start.
  const std::vector<CCoord> starts =
      measureCaretOffsets(callback_->platformGetFont(), editor_.getText());
  const CCoord rel = x - textOrigin(starts.back());
  // The index is limited by both the editor's length and the number of offsets, in case the two
  // differ.
  const int32 last = std::min<int32>(editor_.length(), static_cast<int32>(starts.size()) - 1);
  int32 best = 0;
  CCoord bestDistance = std::fabs(rel - starts[0]);
  for (int32 i = 1; i <= last; ++i) {
    CCoord d = std::fabs(starts[static_cast<size_t>(i)] - rel);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void CPlatformTextEdit::onMouseDown(const CPoint& where, const CButtonState& buttons) {
  if (buttons.isDoubleClick())
    editor_.selectAll();
  else
    editor_.setCursor(positionAt(where.x), (buttons & kShift) != 0);
  edited(false);
}

void CPlatformTextEdit::onMouseMoved(const CPoint& where, const CButtonState& buttons) {
  int32 pos = positionAt(where.x);
  // Movement within the same character position causes no repaint and no caret restart.
  if (pos == editor_.getCursor()) return;
  editor_.setCursor(pos, true);
  edited(false);
}

void CPlatformTextEdit::draw(CDrawContext* context) {
  if (!callback_ || !context) return;
  context->saveGlobalState();
  context->setDrawMode(kAntiAliasing);
  CColor back = callback_->platformGetBackColor();
  // A fully transparent back colour leaves what the view has painted below visible.
  if (back.alpha) {
    context->setFillColor(back);
    context->drawRect(callback_->platformGetSize(), kDrawFilled);
  }
  CRect r = textRect();
  CRect clip;
  context->getClipRect(clip);
  // The background above fills the whole view, but text, selection and caret are held inside the
  // text area.
  clip.bound(r);
  context->setClipRect(clip);
  CFontDesc* font = callback_->platformGetFont();
  context->setFont(font);

  const std::string text = editor_.getText();
  const CCoord total = context->getStringWidth(text.c_str());
  const CCoord caret = context->getStringWidth(editor_.prefix(editor_.getCursor()).c_str());
  if (total <= r.getWidth()) {
    scroll_ = 0;
  } else {
    // Moves the scroll just far enough to show the caret. In a field 100 wide with text 250 wide,
    // a caret at 180 moves the scroll from 0 to 80, and a caret back at 50 moves it to 50. The
    // final clamp, here to 150, removes an empty gap at the end after text was deleted.
    if (caret - scroll_ > r.getWidth()) scroll_ = caret - r.getWidth();
    if (caret - scroll_ < 0) scroll_ = caret;
    scroll_ = std::clamp<CCoord>(scroll_, 0, total - r.getWidth());
  }
  // Must come after the scroll update, because the origin of overlong text depends on it.
  const CCoord origin = textOrigin();

  // Drawn before the text, so the glyphs stay on top of the highlight.
  if (editor_.hasSelection()) {
    CCoord x0 = origin + context->getStringWidth(editor_.prefix(editor_.selectionStart()).c_str());
    CCoord x1 = origin + context->getStringWidth(editor_.prefix(editor_.selectionEnd()).c_str());
    context->setFillColor(kSelectionColor);
    context->drawRect(CRect(x0, r.top, x1, r.bottom), kDrawFilled);
  }
  const CColor fontColor = callback_->platformGetFontColor();
  context->setFontColor(fontColor);
  context->drawString(text.c_str(), CRect(origin, r.top, origin + total + 1, r.bottom), kLeftText);
  if (caretOn_) {
    // The caret is 1.2 times the font size but no taller than the field, and centred: at size 12
    // in a height of 20 it is 14.4 high and starts 2.8 below the top.
    CCoord h = std::min(r.getHeight(), (font ? font->getSize() : 12.) * 1.2);
    CCoord x = std::round(origin + caret);  // the context centres the line on the pixel
    CCoord y = r.top + (r.getHeight() - h) / 2.;
    context->setDrawMode(kAliasing);
    context->setFrameColor(fontColor);
    context->setLineWidth(1);
    context->drawLine(CPoint(x, y), CPoint(x, y + h));
  }
  context->restoreGlobalState();
}

//------------------------------------------------------------------------------------------------
CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32 tag, UTF8StringPtr txt,
                     CBitmap* background, int32 style)
    : CTextLabel(size, txt, background, style) {
  listener_ = listener;
  tag_ = tag;
  setWantsFocus(true);
}

// An open box and the registered text edit listeners stay with the original; the copy starts
// closed.
CTextEdit::CTextEdit(const CTextEdit& v)
    : CTextLabel(v),
      placeholder_(v.placeholder_),
      stringToValue_(v.stringToValue_),
      maxLength_(v.maxLength_) {}

// The frame may still hold the box as its input handler, so its pointer to this view has to be
// cut.
CTextEdit::~CTextEdit() {
  if (platformControl_) platformControl_->detach();
}

// An open box takes the new text too, which replaces what the user has typed so far.
void CTextEdit::setText(const UTF8String& txt) {
  CTextLabel::setText(txt);
  if (platformControl_) platformControl_->setText(txt);
}

// Any negative limit is stored as -1. The limit reaches an open box at once and is otherwise
// applied when the next one opens.
void CTextEdit::setMaxLength(int32 maxLength) {
  maxLength_ = maxLength < 0 ? -1 : maxLength;
  if (platformControl_) platformControl_->getEditor().setMaxLength(maxLength_);
}

void CTextEdit::setPlaceholderString(const UTF8String& str) {
  if (str == placeholder_) return;
  placeholder_ = str;
  // The placeholder shows just while the text is empty, so otherwise there is nothing to repaint.
  if (text_.empty()) setDirty();
}

// Null and repeated registrations are ignored, so a listener hears each event once.
void CTextEdit::registerTextEditListener(ITextEditListener* listener) {
  if (listener && std::find(textEditListeners_.begin(), textEditListeners_.end(), listener) ==
                      textEditListeners_.end())
    textEditListeners_.push_back(listener);
}

void CTextEdit::unregisterTextEditListener(ITextEditListener* listener) {
  textEditListeners_.erase(
      std::remove(textEditListeners_.begin(), textEditListeners_.end(), listener),
      textEditListeners_.end());
}

void CTextEdit::takeFocus() {
  if (platformControl_ || !getFrame()) return;
  // Opened by the program: the view becomes the focus view first (which calls this again), so
  // that the keys come here.
  if (getFrame()->getFocusView() != this) {
    getFrame()->setFocusView(this);
    return;
  }
  bWasReturnPressed = false;
  platformControl_ = owned(new CPlatformTextEdit(this));
  // A pointer that is already over the view will not enter it again, so the text cursor is set
  // here. iBeamShown_ records that this view changed the cursor and has to put it back.
  CPoint mouse = getFrame()->getCurrentMouseLocation();
  if (getViewSize().pointInside(frameToLocal(mouse))) {
    getFrame()->setCursor(kCursorIBeam);
    iBeamShown_ = true;
  }
  platformControl_->getEditor().setMaxLength(maxLength_);
  platformControl_->setText(text_);
  platformControl_->selectAll();
  getFrame()->setTextInputHandler(platformControl_);
  pressOpenedEdit_ = true;
  // Listeners are called from a copy of the list, since one may register or unregister during the
  // call. One may also close the box or remove the view, hence the check that follows.
  std::vector<ITextEditListener*> listeners(textEditListeners_);
  for (ITextEditListener* l : listeners) l->onTextEditPlatformControlTookFocus(this);
  if (platformControl_ && getFrame()) getFrame()->noteEntryOpened(this);
  invalid();
}

void CTextEdit::cancelEdit() {
  // The local reference keeps the box alive while the view drops its own during cancel().
  if (SharedPointer<CPlatformTextEdit> control = platformControl_) control->cancel();
}

// Closes the box without committing. The member is cleared before anything else, so nested calls
// see no open box. The frame's handler is reset only if it is still this box, not one that another
// field has installed meanwhile.
void CTextEdit::closePlatformControl() {
  SharedPointer<CPlatformTextEdit> control = platformControl_;
  platformControl_ = nullptr;
  selecting_ = false;
  if (iBeamShown_ && getFrame()) getFrame()->setCursor(kCursorDefault);
  iBeamShown_ = false;
  if (!control) return;
  if (getFrame() && getFrame()->getTextInputHandler() == control.get())
    getFrame()->setTextInputHandler(nullptr);
  control->detach();
}

// Ends the edit and commits. The typed text is read before the box closes, and the box closes
// before the listener hears of the change. A return to the original text, such as typing a letter
// and deleting it, is not reported.
void CTextEdit::looseFocus() {
  if (!platformControl_) return;
  CBaseObjectGuard guard(this);
  UTF8String typed = platformControl_->getText();
  const bool wasEdited = platformControl_->wasEdited();
  closePlatformControl();
  if (wasEdited && typed != text_) {
    beginEdit();
    setText(typed);
    if (stringToValue_) {
      // The converter starts from the current value, which stays in place when it returns false.
      // The listener is told either way, because the text has changed.
      float v = value_;
      if (stringToValue_(text_.c_str(), v, this)) setValue(v);
    }
    valueChanged();
    endEdit();
  }
  std::vector<ITextEditListener*> listeners(textEditListeners_);
  for (ITextEditListener* l : listeners) l->onTextEditPlatformControlLostFocus(this);
  invalid();
  // Ended from the program while still the focus view: the next press opens the box again.
  if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
    frame->setFocusView(nullptr);
}

// The return flag is set before the commit, so listeners can read it while they handle the change.
// Without the focus there is no focus change to trigger the commit, so it is run directly.
void CTextEdit::platformLooseFocus(bool returnPressed) {
  CBaseObjectGuard guard(this);
  bWasReturnPressed = returnPressed;
  CFrame* frame = getFrame();
  if (frame && frame->getFocusView() == this)
    frame->setFocusView(nullptr);  // runs looseFocus
  else
    looseFocus();
}

// Sent while typing; the view's own text still holds the value from before the edit.
void CTextEdit::platformTextDidChange() {
  std::vector<ITextEditListener*> listeners(textEditListeners_);
  for (ITextEditListener* l : listeners) l->onTextEditTextChanged(this);
}

void CTextEdit::draw(CDrawContext* context) {
  if (platformControl_) {
    drawBack(context);  // the box paints itself over it
  } else if (text_.empty() && !placeholder_.empty()) {
    drawBack(context);
    CColor keep = fontColor_;
    // The placeholder uses the font colour at half its opacity, so 255 becomes 127. The member is
    // changed because the text drawing reads it, and is restored right after.
    fontColor_.alpha = static_cast<uint8>(fontColor_.alpha / 2);
    drawPlatformText(context, placeholder_.c_str());
    fontColor_ = keep;
  } else {
    CTextLabel::draw(context);
  }
  setDirty(false);
}

// The box is painted after the label's own pass, so it ends up on top.
void CTextEdit::drawRect(CDrawContext* context, const CRect& updateRect) {
  CTextLabel::drawRect(context, updateRect);
  if (platformControl_) platformControl_->draw(context);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (platformControl_) {
    // The press that opened the box leaves the whole text selected.
    if (pressOpenedEdit_) {
      pressOpenedEdit_ = false;
      return kMouseEventHandled;
    }
    if (buttons.isLeftButton()) {
      platformControl_->onMouseDown(where, buttons);
      selecting_ = true;
    }
    return kMouseEventHandled;
  }
  if (buttons.isLeftButton() && getFrame()) {
    getFrame()->setFocusView(this);
    // This press opened the box itself and ends here, so the flag that takeFocus() has just set
    // must not swallow the next press.
    pressOpenedEdit_ = false;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  return kMouseEventNotHandled;
}

// A drag extends the selection only after a press inside an open box has set selecting_.
CMouseEventResult CTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (selecting_ && platformControl_ && buttons.isLeftButton()) {
    platformControl_->onMouseMoved(where, buttons);
    return kMouseEventHandled;
  }
  return kMouseEventNotImplemented;
}

CMouseEventResult CTextEdit::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  if (platformControl_ && getFrame()) {
    getFrame()->setCursor(kCursorIBeam);
    iBeamShown_ = true;
  }
  return kMouseEventNotImplemented;
}

CMouseEventResult CTextEdit::onMouseExited(CPoint& where, const CButtonState& buttons) {
  // The cursor is reset only if this view had changed it, so a cursor set by another view stays.
  if (iBeamShown_ && getFrame()) getFrame()->setCursor(kCursorDefault);
  iBeamShown_ = false;
  return kMouseEventNotImplemented;
}

CMouseEventResult CTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons) {
  selecting_ = false;
  return platformControl_ ? kMouseEventHandled : kMouseEventNotImplemented;
}

bool CTextEdit::removed(CView* parent) {
  // The focus view commits as it loses the focus on the way out; an open box without the focus
  // closes without a commit.
  if (platformControl_ && (!getFrame() || getFrame()->getFocusView() != this))
    closePlatformControl();
  bool result = CTextLabel::removed(parent);
  // Catches a box that is still open after the base class has finished; if it was already closed,
  // there is none left to detach.
  closePlatformControl();
  return result;
}

}  // namespace VSTGUI
