// The control tags of the routing page. Row tags count up from their first tag by the routing row
// (USB + 2 is row 2's Send-to-USB toggle), port tags by the port, selector tags by the input.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"

namespace zd::routing_tags {

inline constexpr int32_t kSendToUsb = charTag("USB");          // rows 0..5, to the panel
inline constexpr int32_t kSendToDin = charTag("DIN");          // rows 0..5, to the panel
inline constexpr int32_t kSendToTransformer = charTag("ug");   // rows 0..5, to the editor
inline constexpr int32_t kFilterButton = charTag("FLTR");      // ports 0..3, to the panel
inline constexpr int32_t kMaxResolution = charTag("RES");      // inputs 0..3, to the editor
inline constexpr int32_t kLoop = charTag("LOOP");              // to the editor
inline constexpr int32_t kOneChannelOnly = charTag("UGIC");    // to the editor
inline constexpr int32_t kInputChannel = charTag("GIC");       // to the editor
inline constexpr int32_t kOutputChannel = charTag("GC");       // to the editor
inline constexpr int32_t kTranspose = charTag("GT");           // to the editor
inline constexpr int32_t kTransposeOverlay = charTag("TRAN");  // to the editor, no command

}  // namespace zd::routing_tags
