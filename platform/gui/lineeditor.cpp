/*
 * Edits one line of text held as UTF-32, so that cursor and selection are plain indexes into it,
 * and converts from and to UTF-8 at its borders. onKeyDown turns a key code into calls of the
 * editing methods; insert, backspace and deleteForward remove the selection through
 * deleteSelection before any change of their own. The selection is the span between anchor and
 * cursor, which are equal when nothing is selected. Copied text goes to a process-wide string and
 * also to a backend if one is installed.
 */
#include "platform/gui/lineeditor.h"

#include <algorithm>

namespace VSTGUI {

namespace {
std::string& clipboardText() {
  static std::string text;
  return text;
}
// The pointer is only borrowed: whoever installs a backend keeps it alive until another one, or
// null, replaces it.
IClipboardBackend*& clipboardBackend() {
  static IClipboardBackend* backend = nullptr;
  return backend;
}

// Rejects controls below 0x20, DEL, and 0x80 to 0x9f. A line feed is among them, so pasting two
// lines joins them into one.
bool isTypable(char32_t c) { return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0); }
}  // namespace

void Clipboard::setText(const std::string& text) {
  clipboardText() = text;
  if (IClipboardBackend* b = clipboardBackend()) b->setText(text);
}

// The backend is asked first, as another program may have copied something since. If it reports
// false, whatever it left in the local string is dropped and the in-process copy is returned.
std::string Clipboard::getText() {
  std::string text;
  if (IClipboardBackend* b = clipboardBackend(); b && b->getText(text)) return text;
  return clipboardText();
}

void Clipboard::setBackend(IClipboardBackend* backend) { clipboardBackend() = backend; }
IClipboardBackend* Clipboard::getBackend() { return clipboardBackend(); }

//------------------------------------------------------------------------------------------------
std::u32string utf8ToUtf32(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length; 0 marks a stray continuation byte
    // or an invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > n) {
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0x03 << 6 | 0x29 =
      // 0xE9.
      c = (c << 6) | (cb & 0x3f);
    }
    if (!ok) {
      // Steps over the lead byte only, so the byte that broke the sequence is read again as a
      // possible lead: C3 41 still yields the letter A.
      ++i;
      continue;
    }
    // Overlong forms, surrogates and values beyond Unicode are dropped.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c >= kMin[len] && c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff)) out.push_back(c);
    i += len;
  }
  return out;
}

std::string utf32ToUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      // Four bits go into the lead byte and six into each of the next two: 0x20AC becomes E2 82
      // AC.
      out.push_back(static_cast<char>(0xe0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

//------------------------------------------------------------------------------------------------
void LineEditor::setText(const std::string& utf8) {
  text_.clear();
  for (char32_t c : utf8ToUtf32(utf8))
    if (isTypable(c)) text_.push_back(c);
  cursor_ = anchor_ = length();
}

std::string LineEditor::getText() const { return utf32ToUtf8(text_); }

std::string LineEditor::prefix(int32 n) const {
  n = std::clamp<int32>(n, 0, length());
  return utf32ToUtf8(text_.substr(0, static_cast<size_t>(n)));
}

void LineEditor::setCursor(int32 pos, bool extend) {
  if (pos < 0 || pos > length()) pos = length();
  cursor_ = pos;
  if (!extend) anchor_ = pos;
}

void LineEditor::selectAll() {
  anchor_ = 0;
  cursor_ = length();
}

std::string LineEditor::selectedText() const {
  return utf32ToUtf8(text_.substr(static_cast<size_t>(selectionStart()),
                                  static_cast<size_t>(selectionEnd() - selectionStart())));
}

bool LineEditor::deleteSelection() {
  if (!hasSelection()) return false;
  int32 s = selectionStart();
  text_.erase(static_cast<size_t>(s), static_cast<size_t>(selectionEnd() - s));
  cursor_ = anchor_ = s;
  return true;
}

bool LineEditor::insert(const std::string& utf8) {
  std::u32string add;
  for (char32_t c : utf8ToUtf32(utf8))
    if (isTypable(c)) add.push_back(c);
  // Room is worked out as if the selection were already gone: limit 10, length 8 and 3 selected
  // keep 5 and leave room for 5. A text that setText made longer than the limit gives room 0, not
  // a negative number.
  if (maxLength_ >= 0) {
    const int32 kept = length() - (selectionEnd() - selectionStart());
    const size_t room = static_cast<size_t>(std::max(0, maxLength_ - kept));
    if (add.size() > room) add.resize(room);
  }
  // The selection goes even when nothing is left to insert, and that alone counts as a change.
  bool changed = deleteSelection();
  if (add.empty()) return changed;
  text_.insert(static_cast<size_t>(cursor_), add);
  cursor_ += static_cast<int32>(add.size());
  anchor_ = cursor_;
  return true;
}

bool LineEditor::backspace() {
  if (deleteSelection()) return true;
  if (cursor_ == 0) return false;
  text_.erase(static_cast<size_t>(cursor_ - 1), 1);
  anchor_ = --cursor_;
  return true;
}

bool LineEditor::deleteForward() {
  if (deleteSelection()) return true;
  if (cursor_ >= length()) return false;
  text_.erase(static_cast<size_t>(cursor_), 1);
  return true;
}

// Named keys are matched first, then Ctrl or Command shortcuts, then typing. An editing key that
// finds nothing to do, such as Backspace at position 0, still returns kHandled.
LineEditor::KeyResult LineEditor::onKeyDown(const VstKeyCode& key) {
  const bool shift = key.modifier & MODIFIER_SHIFT;
  const bool ctrl = key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND);
  auto changed = [](bool c) { return c ? KeyResult::kChanged : KeyResult::kHandled; };
  switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER: return KeyResult::kReturn;
    case VKEY_ESCAPE: return KeyResult::kEscape;
    case VKEY_BACK: return changed(backspace());
    case VKEY_DELETE:
      if (shift && hasSelection()) {  // Shift+Delete cuts
        Clipboard::setText(selectedText());
        return changed(deleteSelection());
      }
      return changed(deleteForward());
    case VKEY_LEFT:
      // Without Shift, an arrow key collapses a selection to its near edge instead of stepping:
      // with 2 to 5 selected, Left goes to 2 and Right to 5.
      if (hasSelection() && !shift)
        setCursor(selectionStart());
      else
        setCursor(std::max(0, cursor_ - 1), shift);
      return KeyResult::kHandled;
    case VKEY_RIGHT:
      if (hasSelection() && !shift)
        setCursor(selectionEnd());
      else
        setCursor(std::min(length(), cursor_ + 1), shift);
      return KeyResult::kHandled;
    case VKEY_HOME:
    case VKEY_UP: setCursor(0, shift); return KeyResult::kHandled;
    case VKEY_END:
    case VKEY_DOWN: setCursor(length(), shift); return KeyResult::kHandled;
    case VKEY_INSERT:
      if (shift) return changed(insert(Clipboard::getText()));
      if (ctrl && hasSelection()) Clipboard::setText(selectedText());
      return KeyResult::kHandled;
    default: break;
  }
  // Ctrl together with Alt is let through to the typing step below, since some keyboard layouts
  // produce characters with that pair. Other unknown Ctrl combinations return kNotHandled and type
  // nothing.
  if (ctrl && !(key.modifier & MODIFIER_ALTERNATE)) {
    switch (key.character) {
      case 'a':
      case 'A': selectAll(); return KeyResult::kHandled;
      case 'c':
      case 'C':
        // An empty selection leaves the clipboard as it was.
        if (hasSelection()) Clipboard::setText(selectedText());
        return KeyResult::kHandled;
      case 'x':
      case 'X':
        if (!hasSelection()) return KeyResult::kHandled;
        Clipboard::setText(selectedText());
        return changed(deleteSelection());
      case 'v':
      case 'V': return changed(insert(Clipboard::getText()));
      default: return KeyResult::kNotHandled;
    }
  }
  if (key.character > 0 && isTypable(static_cast<char32_t>(key.character))) {
    std::u32string one(1, static_cast<char32_t>(key.character));
    return changed(insert(utf32ToUtf8(one)));
  }
  return KeyResult::kNotHandled;
}

}  // namespace VSTGUI
