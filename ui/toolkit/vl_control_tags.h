// Control tags written as character constants ('left', 'ok'): the characters of a short text,
// the first one in the highest byte, as the compiler packs a multi-character literal.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zd {

template <size_t N>
constexpr int32_t charTag(const char (&text)[N]) {
  static_assert(N >= 2 && N <= 5, "a tag has one to four characters");
  uint32_t tag = 0;
  for (size_t i = 0; i + 1 < N; ++i) tag = (tag << 8) | static_cast<uint8_t>(text[i]);
  return static_cast<int32_t>(tag);
}

// The step arrows of the composite numeric fields.
inline constexpr int32_t kLeftArrowTag = charTag("left");
inline constexpr int32_t kRightArrowTag = charTag("rght");
// The answers of the confirmation overlay.
inline constexpr int32_t kOkTag = charTag("ok");
inline constexpr int32_t kCancelTag = charTag("cncl");

}  // namespace zd
