// Bounded copies of UTF-8 texts for the toolkit's fixed text buffers: a cut never splits a
// character, so a cut text stays valid UTF-8 that the kit can measure and draw.
#pragma once
#include <cstddef>
#include <string>

namespace zd {

// The length in bytes of the longest prefix of the text that holds at most maxBytes bytes and
// ends at a character boundary.
size_t utf8PrefixBytes(const char* text, size_t maxBytes);
// Copies as much of the text as fits into the buffer (size bytes, terminator included), cut at a
// character boundary, and terminates it; the rest of the buffer is zero-filled. A null text
// empties the buffer.
void copyUtf8Bounded(char* dest, size_t size, const char* text);
// The first maxChars characters of the text.
std::string utf8PrefixChars(const std::string& text, size_t maxChars);
// The number of characters (lead bytes) of the text.
size_t utf8CharCount(const std::string& text);

}  // namespace zd
