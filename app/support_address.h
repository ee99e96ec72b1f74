// The maker's support address, the one place the program names it: the notice after an
// interrupted firmware update and the firmware page's fatal programming error show it.
#pragma once

namespace zd {
inline constexpr const char* kSupportAddress = "support@velmoor.com";
}  // namespace zd
