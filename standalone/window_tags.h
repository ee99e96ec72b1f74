// The control tags of the standalone window's own controls: one to four ASCII letters packed
// big-endian, as every control tag of the editor.
#pragma once
#include <cstdint>

constexpr int32_t packedTag(const char* letters) {
  uint32_t tag = 0;
  for (; *letters; ++letters) tag = tag << 8 | uint8_t(*letters);
  return int32_t(tag);
}

inline constexpr int32_t kCloseWindowTag = packedTag("CLS");
inline constexpr int32_t kMaximizeWindowTag = packedTag("MAX");
inline constexpr int32_t kMinimizeWindowTag = packedTag("MIN");
inline constexpr int32_t kTopMostTag = packedTag("top");
inline constexpr int32_t kRestoreInterfacesTag = packedTag("RSTR");
// The editor's device selector: its value is the chosen box / 127.
inline constexpr int32_t kDeviceSelectorTag = packedTag("esl");
// The input page's reset of the current input: its value goes to the box.
inline constexpr int32_t kResetInputTag = packedTag("rst");
