// The tags under which the input views report to their listener (the editor's dispatcher): the
// device picture and its four jacks, the pedal kind picker, the device chooser and its icons.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"

namespace zd::inputs {

// The device picture itself; it reports nothing, its jacks do.
inline constexpr int32_t kDeviceTag = charTag("j");
// Jack n reports as kJackTag + n: a click asks to make input n the current input.
inline constexpr int32_t kJackTag = charTag("j0");
// The pedal kind picker: its value is the chosen kind / 127.
inline constexpr int32_t kPedalKindTag = charTag("sel");
// The device chooser: its value is the chosen box / 127.
inline constexpr int32_t kDeviceChooserTag = charTag("esl");
// Device icon n reports to the chooser as kDeviceIconTag + n.
inline constexpr int32_t kDeviceIconTag = charTag("ZDD");

inline constexpr int kJackCount = 4;
inline constexpr int kDeviceIconCount = 4;

// The input n a jack's tag names, -1 for any other tag.
constexpr int jackOfTag(int32_t tag) {
  const int32_t n = tag - kJackTag;
  return n >= 0 && n < kJackCount ? static_cast<int>(n) : -1;
}

}  // namespace zd::inputs
