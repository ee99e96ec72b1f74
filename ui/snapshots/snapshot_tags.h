// The control tags of the snapshot page: up to four ASCII letters packed big-endian, the first
// letter in the highest byte ('file' is 0x66696C65).
#pragma once
#include <cstddef>
#include <cstdint>

namespace zd {

template <size_t N>
constexpr int32_t controlTag(const char (&letters)[N]) {
  static_assert(N >= 2 && N <= 5, "one to four letters");
  uint32_t tag = 0;
  for (size_t i = 0; i + 1 < N; ++i) tag = (tag << 8) | uint8_t(letters[i]);
  return int32_t(tag);
}
static_assert(controlTag("chan") == 0x6368616E);

}  // namespace zd

namespace zd::snapshot_tags {
inline constexpr int32_t kNameField = controlTag("file");
inline constexpr int32_t kOk = controlTag("ok");
inline constexpr int32_t kCancel = controlTag("cncl");
inline constexpr int32_t kNew = controlTag("svcf");
inline constexpr int32_t kList = controlTag("prsm");
inline constexpr int32_t kSort = controlTag("sort");
}  // namespace zd::snapshot_tags
