/*
 * Turns typed or pasted text into grouped capital hex digits while keeping the caret at its digit,
 * and marks doubtful bytes with red lines. filterTypedText takes the caret from the platform edit,
 * passes text and caret through groupHexText, and reports a change only when the result differs.
 * drawOverlay works on the shown text alone: it splits it at the spaces and measures the text
 * before a group to place the line.
 */
#include "ui/midi/zd_sysex_text_edit.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {
constexpr int kDataLimit = 0x80;

// The cast keeps bytes above 127 from reaching isxdigit as negative numbers, for which it is
// undefined.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

namespace zd {

// Counts the digits before the caret and puts the caret after the same digit in the new text:
// "F07E1" with cursor 4 becomes "F0 7E 1" with cursor 5.
std::string groupHexText(const std::string& text, int32_t& cursor) {
  const size_t caret = cursor < 0 ? text.size() : std::min(size_t(cursor), text.size());
  std::string digits;
  size_t digitsBeforeCaret = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isHex(text[i])) continue;
    digits.push_back(char(std::toupper(static_cast<unsigned char>(text[i]))));
    if (i < caret) ++digitsBeforeCaret;
  }
  std::string out;
  int32_t at = -1;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % 2 == 0) out.push_back(' ');
    out.push_back(digits[i]);
    if (i + 1 == digitsBeforeCaret) at = int32_t(out.size());
  }
  if (digitsBeforeCaret == 0) at = 0;
  // A space typed after a whole byte stays, ready for the next one.
  if (!text.empty() && text.back() == ' ' && !digits.empty() && digits.size() % 2 == 0 &&
      caret == text.size()) {
    out.push_back(' ');
    at = int32_t(out.size());
  }
  cursor = at >= int32_t(out.size()) ? -1 : at;
  return out;
}

}  // namespace zd

ZD_SysEx_TextEdit::ZD_SysEx_TextEdit(const CRect& rect, IControlListener* listener, int32_t tag,
                                     float baseUnit)
    : VLTextEdit(rect, listener, tag, baseUnit, kFontSize) {
  setFontName("Courier New");
  setHoriAlign(kLeftText);
  maxLength = kTextLimit;
  // Reaching the limit does not end the edit: the user saves or cancels.
  commitWhenFull = false;
  setPlaceholderString("Enter Hex String");
}

void ZD_SysEx_TextEdit::filterTypedText(CTextEdit*, std::string& text, bool& changed,
                                        int32_t& cursor) {
  int32_t at = getPlatformTextEdit() ? getPlatformTextEdit()->getCursorPosition() : -1;
  std::string grouped = zd::groupHexText(text, at);
  if (grouped == text) return;
  text = std::move(grouped);
  changed = true;
  cursor = at;
}

void ZD_SysEx_TextEdit::drawOverlay(CDrawContext* context) {
  const std::string shown = getText();
  if (!context || shown.empty() || !getFont()) return;
  std::vector<std::pair<size_t, size_t>> groups;  // start, length in the shown text
  for (size_t i = 0; i < shown.size();) {
    if (shown[i] == ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < shown.size() && shown[j] != ' ') ++j;
    groups.emplace_back(i, j - i);
    i = j;
  }
  if (groups.empty()) return;
  const CRect r = getViewSize();
  const double width = getScaledUnit();
  const double fontHeight = getFont()->getSize();
  // Half a font height below the middle, so the line runs under the text.
  const double y = r.bottom - r.getHeight() / 2 + fontHeight / 2;
  const double left = r.left + getTextInset().x;
  context->setFont(getFont());
  context->setFrameColor(CColor(255, 0, 0, 255));
  context->setLineWidth(width);
  for (size_t g = groups.size(); g-- > 0;) {
    const auto [start, length] = groups[g];
    const std::string group = shown.substr(start, length);
    bool underline = false;
    if (length != 2) {
      underline = g + 1 == groups.size();  // the incomplete last byte
    } else {
      if (!isHex(group[0]) || !isHex(group[1])) continue;
      const int value = std::stoi(group, nullptr, 16);
      // F0 counts as framing only in first place and F7 only in last, and only with two groups or
      // more: a lone "F0" is underlined.
      const bool framing = groups.size() >= 2 &&
                           ((g == 0 && value == 0xF0) || (g + 1 == groups.size() && value == 0xF7));
      underline = value >= kDataLimit && !framing;
    }
    if (!underline) continue;
    // Widths are measured from the start of the text, so the line follows the place where the
    // group is drawn.
    const double x0 = left + context->getStringWidth(shown.substr(0, start).c_str());
    const double x1 = left + context->getStringWidth(shown.substr(0, start + length).c_str());
    context->drawLine(CPoint(x0 + width, y), CPoint(x1 - width, y));
  }
}
