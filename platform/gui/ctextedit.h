// CTextEdit: a text label that opens an edit box while it has the focus. The edit box is the
// kit's own (CPlatformTextEdit: a LineEditor drawn over the view's rectangle with the view's font
// and colours), so it behaves the same in every window and in offscreen tests.
//
// Keys while editing: the frame gives every key to the view's onKeyDown first (Return arrives
// as VKEY_RETURN, Escape as VKEY_ESCAPE); a key the view leaves unhandled (-1) goes to the edit
// box, which types, deletes, moves the cursor, selects all, copies, cuts and pastes; there
// Return ends the edit and commits the text, Escape ends it and keeps the text the view had.
// GUI thread only.
#pragma once
#include <functional>
#include <vector>

#include "platform/gui/cframe.h"
#include "platform/gui/ctextlabel.h"
#include "platform/gui/ctimer.h"
#include "platform/gui/lineeditor.h"

namespace VSTGUI {

class CTextEdit;

// The width of a text in a font, outside of drawing (a context on a one-pixel surface).
CCoord measureStringWidth(const CFontDesc* font, const std::string& text);
// Where each character of a text starts, and last the text's width, in one pass over the text
// (characters counted as LineEditor counts them).
std::vector<CCoord> measureCaretOffsets(const CFontDesc* font, const std::string& text);

class ITextEditListener {
 public:
  virtual ~ITextEditListener() = default;
  // The edit box opened or closed.
  virtual void onTextEditPlatformControlTookFocus(CTextEdit* textEdit) {}
  virtual void onTextEditPlatformControlLostFocus(CTextEdit* textEdit) {}
  // The text in the open edit box changed (typing, deleting, cutting, pasting); not called for
  // texts set through the program.
  virtual void onTextEditTextChanged(CTextEdit* textEdit) {}
};

// What the edit box asks of the view it edits for.
class IPlatformTextEditCallback {
 public:
  virtual ~IPlatformTextEditCallback() = default;
  virtual CColor platformGetBackColor() const = 0;
  virtual CColor platformGetFontColor() const = 0;
  virtual CFontDesc* platformGetFont() const = 0;
  virtual CHoriTxtAlign platformGetHoriTxtAlign() const = 0;
  virtual const UTF8String& platformGetText() const = 0;
  virtual const UTF8String& platformGetPlaceholderText() const = 0;
  // Where the edit box lies, in the coordinates of the view's size.
  virtual CRect platformGetSize() const = 0;
  virtual CPoint platformGetTextInset() const = 0;
  // The edit box asks to close (Return: returnPressed true, Escape: false).
  virtual void platformLooseFocus(bool returnPressed) = 0;
  virtual void platformTextDidChange() = 0;
  // The edit box needs drawing again.
  virtual void platformInvalid() = 0;
};

// The kit's edit box.
class CPlatformTextEdit : public CBaseObject, public IKeyboardHook {
 public:
  static constexpr uint32 kCaretBlinkMs = 500;

  explicit CPlatformTextEdit(IPlatformTextEditCallback* callback);
  ~CPlatformTextEdit() override;

  UTF8String getText() const { return editor_.getText(); }
  // Replaces the text (the cursor goes to the end); tells no listener.
  void setText(const UTF8String& text);
  // Cursor position in characters.
  int32 getCursorPosition() const { return editor_.getCursor(); }
  // Negative: the end of the text.
  void setCursorPosition(int32 pos);
  void selectAll();
  // Whether typing, deleting, cutting or pasting changed the text since the box opened (Escape
  // takes the changes back).
  bool wasEdited() const { return edited_; }
  LineEditor& getEditor() { return editor_; }
  const LineEditor& getEditor() const { return editor_; }

  // Draws the box, the text, the selection and the cursor (view-size coordinates).
  void draw(CDrawContext* context);
  bool isCaretShown() const { return caretOn_; }

  // Mouse in view-size coordinates: a press places the cursor (Shift extends the selection, a
  // double-click selects everything), moves with the button held select.
  void onMouseDown(const CPoint& where, const CButtonState& buttons);
  void onMouseMoved(const CPoint& where, const CButtonState& buttons);
  // The character position nearest to x (view-size coordinates).
  int32 positionAt(CCoord x) const;

  // Keys the view left unhandled.
  int32 onKeyDown(const VstKeyCode& code, CFrame* frame) override;

  // The callback goes away (the view closes the box).
  void detach();
  // Takes the typing back and closes the box, as Escape in the box does: the view keeps its text
  // and commits nothing.
  void cancel();

 private:
  void edited(bool changed);
  CRect textRect() const;
  CCoord widthOf(const std::string& s) const;
  CCoord textOrigin() const;
  CCoord textOrigin(CCoord textWidth) const;

  IPlatformTextEditCallback* callback_;
  LineEditor editor_;
  CCoord scroll_ = 0;  // how far the text is moved left so that the cursor stays in view
  bool caretOn_ = true;
  bool edited_ = false;
  SharedPointer<CVSTGUITimer> blink_;
};

class CTextEdit : public CTextLabel, public IPlatformTextEditCallback {
 public:
  using StringToValueFunction =
      std::function<bool(UTF8StringPtr text, float& result, CTextEdit* textEdit)>;

  CTextEdit(const CRect& size, IControlListener* listener, int32 tag, UTF8StringPtr txt = nullptr,
            CBitmap* background = nullptr, int32 style = 0);
  CTextEdit(const CTextEdit& v);
  ~CTextEdit() override;

  // The edit box while the view is being edited, else nullptr.
  CPlatformTextEdit* getPlatformTextEdit() const { return platformControl_; }
  bool isEditing() const { return platformControl_ != nullptr; }

  // Also replaces the text of an open edit box.
  void setText(const UTF8String& txt) override;
  void setPlaceholderString(const UTF8String& str);
  const UTF8String& getPlaceholderString() const { return placeholder_; }
  // Turns the committed text into the control's value (when it answers true).
  void setStringToValueFunction(StringToValueFunction f) { stringToValue_ = std::move(f); }
  // The most characters typing and pasting may bring the text to (-1, the default: no limit);
  // a text set through the program is kept whole.
  void setMaxLength(int32 maxLength);
  int32 getMaxLength() const { return maxLength_; }
  // Whether the last edit was ended by Return.
  bool getWasReturnPressed() const { return bWasReturnPressed; }

  void registerTextEditListener(ITextEditListener* listener);
  void unregisterTextEditListener(ITextEditListener* listener);

  // Opens the edit box (the frame calls it when the view gets the focus); the whole text is
  // selected, so typing replaces it.
  void takeFocus() override;
  // Ends an open edit with nothing committed: what was typed is taken back and the view lets the
  // focus go.
  void cancelEdit();
  // Closes the edit box. When the text was edited and now differs from the view's text:
  // beginEdit, setText, the string-to-value function, valueChanged, endEdit. A box closed without
  // an edit changes and reports nothing, whatever the text holds.
  void looseFocus() override;

  void draw(CDrawContext* context) override;
  // The open edit box is painted over whatever draw() painted.
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  // The I-beam pointer over the open box.
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  bool removed(CView* parent) override;
  CView* newCopy() const override { return new CTextEdit(*this); }

  // IPlatformTextEditCallback
  CColor platformGetBackColor() const override { return backColor_; }
  CColor platformGetFontColor() const override { return fontColor_; }
  CFontDesc* platformGetFont() const override { return font_; }
  CHoriTxtAlign platformGetHoriTxtAlign() const override { return horiAlign_; }
  const UTF8String& platformGetText() const override { return text_; }
  const UTF8String& platformGetPlaceholderText() const override { return placeholder_; }
  CRect platformGetSize() const override { return size_; }
  CPoint platformGetTextInset() const override { return textInset_; }
  void platformLooseFocus(bool returnPressed) override;
  void platformTextDidChange() override;
  void platformInvalid() override { invalid(); }

 protected:
  // Set when Return ended the last edit.
  bool bWasReturnPressed = false;

 private:
  void closePlatformControl();

  SharedPointer<CPlatformTextEdit> platformControl_;
  UTF8String placeholder_;
  StringToValueFunction stringToValue_;
  std::vector<ITextEditListener*> textEditListeners_;
  bool pressOpenedEdit_ = false;
  bool selecting_ = false;
  bool iBeamShown_ = false;
  int32 maxLength_ = -1;
};

}  // namespace VSTGUI
