// The toolkit's editable text field: the kit's CTextEdit (an edit box opens over the field while
// it has the focus) with the toolkit's zoom scheme, a font that follows the zoom, a commit step
// that turns the typed text into a value and reports it once, a typing filter (maximum length,
// allowed characters and a hook for subclasses) and a value parked while the user types, applied
// at the next draw. The numeric fields derive from it. GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"

class VLTextEdit : public VSTGUI::CTextEdit,
                   public VLExt,
                   public VLFontExt,
                   public VSTGUI::ITextEditListener {
 public:
  // The longest text the field reads from its edit box and the largest maximum length.
  static constexpr int32_t kMaxTextLength = 255;

  VLTextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
             float baseUnit, float fontSize);
  VLTextEdit(const VLTextEdit& other);
  ~VLTextEdit() override;

  // Hooks for subclasses.
  // Runs on every change of the typed text after the built-in filtering (not when the character
  // filter removed characters); it may rewrite the text, set changed and choose the cursor
  // position (-1: the end of the text). The text is cut to 255 characters afterwards.
  virtual void filterTypedText(VSTGUI::CTextEdit* edit, std::string& text, bool& changed,
                               int32_t& cursor) {}
  // Painted after the text.
  virtual void drawOverlay(VSTGUI::CDrawContext* context) {}
  // Turns the text now shown into the control's value; a plain text field has none.
  virtual void commitText() {}

  // The maximum length actually applied: -1 (no limit) or 1..255.
  int32_t effectiveMaxLength() const;
  // Appends characters to the allowed set (ASCII; an empty set allows everything).
  void addAllowedCharacters(const char* characters);
  // The text in the open edit box, at most 255 characters; the field's text when none is open.
  std::string typedText() const;

  // Owners write these directly.
  int32_t maxLength = -1;      // -1 no limit, else 1..255 characters
  bool commitWhenFull = true;  // typing up to maxLength ends the edit and commits
  // maxLength does not count a decimal point (the numeric fields show their numbers so).
  bool limitSkipsDecimalPoint = false;
  std::string allowedCharacters;
  bool suppressListener = false;  // a commit does not tell the listener
  // A value that arrived while the edit box was open; applied at the next draw.
  bool pendingCommit = false;
  float pendingValue = 0.f;
  // The edit box's cursor, taken at every key press while editing.
  int32_t cursorPosition = 0;

  using VSTGUI::CParamDisplay::getFont;

  // Kit overrides.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  void draw(VSTGUI::CDrawContext* context) override;
  void drawSkipped() override { keepUpWithFrame(); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  // Return and Escape both end the edit and commit a changed text.
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& keyCode) override;
  // Closes the edit box; a text typed since it opened that differs from the shown text is
  // committed and reported once (the kit's own commit is not used). A box left without typing
  // reports nothing, also when it could not show every character of the field's text.
  void looseFocus() override;
  bool attached(VSTGUI::CView* parent) override;
  // Opens the edit box when the frame gives the field the focus, unless focusOpensEditBox is off.
  void takeFocus() override;
  VSTGUI::CView* newCopy() const override { return new VLTextEdit(*this); }

  // VLExt
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onZoomChanged() override { updateFont(); }
  void onLayoutChanged() override;

  // ITextEditListener: filters every change of the typed text.
  void onTextEditTextChanged(VSTGUI::CTextEdit* textEdit) override;
  void onTextEditPlatformControlTookFocus(VSTGUI::CTextEdit* textEdit) override {
    typedSinceOpen_ = false;
  }

 protected:
  // Ends the edit as Return or Escape do.
  void endEditing();
  // Closes the edit box without committing what was typed.
  void closeWithoutCommit();

  // For the numeric fields, which open their edit box on a double-click only: with this off the
  // frame's focus alone opens nothing, and openEditBox does.
  bool focusOpensEditBox = true;
  void openEditBox();
  // A left press in the open edit box places the cursor or selects, and its moves and release
  // go on selecting, as in the box of any text field: true when the event was the box's.
  bool editBoxMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);
  bool editBoxMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);
  bool editBoxMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);
  // The numeric fields' keys while the box is open: Escape puts the shown text back and closes
  // without a change, Return (or Enter) commits; both set the font colour first. -1 for other
  // keys.
  VSTGUI::int32 numericEditKey(const VSTGUI::VstKeyCode& key, VSTGUI::CColor fontColour);
  // Draws the text in the rectangle, clipped to it, with the field's font, colour, alignment and
  // style; nothing for an empty text or with the kit's no-text style.
  void drawTextIn(VSTGUI::CDrawContext* context, const std::string& text, const VSTGUI::CRect& box);

 private:
  bool openingEditBox_ = false;
  bool editBoxPress_ = false;
  bool typedSinceOpen_ = false;
};
