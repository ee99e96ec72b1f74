// The control tags of the snapshot page.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"

namespace zd::snapshot_tags {
inline constexpr int32_t kNameField = charTag("file");
inline constexpr int32_t kOk = kOkTag;
inline constexpr int32_t kCancel = kCancelTag;
inline constexpr int32_t kNew = charTag("svcf");
inline constexpr int32_t kList = charTag("prsm");
inline constexpr int32_t kSort = charTag("sort");
}  // namespace zd::snapshot_tags
