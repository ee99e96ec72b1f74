/*
 * Measures and cuts UTF-8 by telling continuation bytes from the bytes that start a character.
 */
#include "ui/toolkit/vl_text_util.h"

#include <cstring>

namespace zd {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }
}  // namespace

size_t utf8PrefixBytes(const char* text, size_t maxBytes) {
  if (!text) return 0;
  size_t n = 0;
  while (n < maxBytes && text[n]) ++n;
  if (text[n] == 0) return n;  // the whole text fits
  // Cut before the character that the limit splits.
  while (n > 0 && isContinuation(text[n])) --n;
  // For "aé" (3 bytes) and a limit of 2, text[2] is a continuation byte, so n drops to 1 and "a"
  // remains.
  return n;
}

void copyUtf8Bounded(char* dest, size_t size, const char* text) {
  if (!dest || size == 0) return;
  const size_t n = text ? utf8PrefixBytes(text, size - 1) : 0;
  if (n) std::memcpy(dest, text, n);
  // n is at most size - 1, so at least one zero is written: the terminator.
  std::memset(dest + n, 0, size - n);
}

std::string utf8PrefixChars(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    // Stopping at the next lead byte keeps the last character's continuation bytes.
    if (chars == maxChars) return text.substr(0, i);
    ++chars;
  }
  return text;
}

size_t utf8CharCount(const std::string& text) {
  size_t chars = 0;
  for (char c : text)
    if (!isContinuation(c)) ++chars;
  return chars;
}

}  // namespace zd
