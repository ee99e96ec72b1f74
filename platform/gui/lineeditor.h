// The kit's one-line text editor: the text, a cursor and a selection, edited by key codes; and
// the clipboard that it copies to and pastes from. Positions count Unicode characters.
// GUI thread only.
#pragma once
#include <string>

#include "platform/gui/vstguibase.h"

namespace VSTGUI {

// The system's clipboard, when a platform layer offers one.
class IClipboardBackend {
 public:
  virtual ~IClipboardBackend() = default;
  virtual void setText(const std::string& text) = 0;
  // False when the system has no text of another program (the kit's own copy is then used).
  virtual bool getText(std::string& text) = 0;
};

// The kit's clipboard: an in-process copy, and the system's clipboard when one is installed.
struct Clipboard {
  static void setText(const std::string& text);
  static std::string getText();
  static void setBackend(IClipboardBackend* backend);
  static IClipboardBackend* getBackend();
};

class LineEditor {
 public:
  enum class KeyResult {
    kNotHandled,  // the key means nothing here
    kHandled,     // cursor or selection moved, nothing changed
    kChanged,     // the text changed
    kReturn,      // Return or Enter
    kEscape,
  };

  // Replaces the text (newlines and control characters dropped); the cursor goes to the end.
  void setText(const std::string& utf8);
  std::string getText() const;
  int32 length() const { return static_cast<int32>(text_.size()); }
  const std::u32string& chars() const { return text_; }
  // Text of the first n characters.
  std::string prefix(int32 n) const;

  int32 getCursor() const { return cursor_; }
  // Moves the cursor (clamped; negative means the end); extend keeps the selection's anchor.
  void setCursor(int32 pos, bool extend = false);
  bool hasSelection() const { return anchor_ != cursor_; }
  int32 selectionStart() const { return anchor_ < cursor_ ? anchor_ : cursor_; }
  int32 selectionEnd() const { return anchor_ < cursor_ ? cursor_ : anchor_; }
  void selectAll();
  std::string selectedText() const;

  // The most characters that typing and pasting may bring the text to; -1: no limit. Texts set
  // through setText are kept whole.
  void setMaxLength(int32 maxLength) { maxLength_ = maxLength < 0 ? -1 : maxLength; }
  int32 getMaxLength() const { return maxLength_; }

  // Replaces the selection with the text (one line: control characters dropped), cut to what the
  // maximum length leaves room for; true when the text changed.
  bool insert(const std::string& utf8);
  bool backspace();
  bool deleteForward();
  bool deleteSelection();

  // Editing keys: characters type; Backspace, Delete, Left, Right (Shift extends), Home, End,
  // Ctrl+A selects all, Ctrl+C / Ctrl+X / Ctrl+V and Shift+Insert copy, cut and paste.
  KeyResult onKeyDown(const VstKeyCode& key);

 private:
  std::u32string text_;
  int32 cursor_ = 0;
  int32 anchor_ = 0;
  int32 maxLength_ = -1;
};

// UTF-8 to and from UTF-32 (invalid bytes are skipped).
std::u32string utf8ToUtf32(const std::string& s);
std::string utf32ToUtf8(const std::u32string& s);

}  // namespace VSTGUI
