// The block the host saves in its project: UI scale, current record, follow flag, version and
// the whole device model table. Read and written byte by byte, little-endian, at the offsets
// below; older layouts (versions 4 to 11) are migrated on restore. Everything a chunk carries is
// checked before it indexes anything.
#pragma once
#include <cstddef>
#include <cstdint>

#include "device/model_layout.h"

namespace plugin_state {

inline constexpr size_t kRecordBytes = zd::layout::record::kSize;
inline constexpr int kUnitsPerModel = kUnitCount;
inline constexpr size_t kTableBytes = zd::layout::kTableSize;

// Current layout.
inline constexpr size_t kUiScaleOffset = 0;        // float
inline constexpr size_t kCurrentRecordOffset = 4;  // byte, 0..111
inline constexpr size_t kFollowOffset = 5;         // byte, 0 or 1
inline constexpr size_t kVersionOffset = 6;        // byte (signed on restore)
inline constexpr size_t kTableOffset = 8;
inline constexpr size_t kStateBytes = kTableOffset + kTableBytes + 4;  // 201,164
inline constexpr uint8_t kCurrentVersion = 12;
static_assert(kTableBytes == 201152 && kStateBytes == 201164);

// Record layout (the parts the chunk code touches).
inline constexpr size_t kRecCurrentInput = zd::layout::record::kCurrentInput;
inline constexpr size_t kRecHeader = zd::layout::record::kHeader;
inline constexpr size_t kHeaderBytes = zd::layout::header::kSize;
inline constexpr size_t kHeaderTransformer = zd::layout::header::kTransformerSlots;
inline constexpr size_t kRecJacks = zd::layout::record::kJacks;
inline constexpr size_t kJackBytes = zd::layout::jack::kSize;
inline constexpr size_t kRecLive = zd::layout::record::kLive;
inline constexpr size_t kLiveBytes = zd::layout::record::kLiveSize;

// Layout of versions 4 to 10: one record per model family (0, 1, 2) and unit.
inline constexpr int kLegacyRecordCount = 21;
inline constexpr size_t kLegacyRecordBytes = 1616;
inline constexpr size_t kLegacyRecordsOffset = 8;
inline constexpr size_t kLegacyLiveOffset = 33944;
inline constexpr size_t kLegacyHeadersOffset = 36632;
inline constexpr size_t kLegacyBytes = 37724;
inline constexpr size_t kLegacyJacks = 16;
static_assert(kLegacyRecordsOffset + kLegacyRecordCount * kLegacyRecordBytes == kLegacyLiveOffset);
static_assert(kLegacyLiveOffset + kLegacyRecordCount * kLiveBytes == kLegacyHeadersOffset);
static_assert(kLegacyHeadersOffset + kLegacyRecordCount * kHeaderBytes == kLegacyBytes);

inline constexpr float kMinUiScale = 0.25f;
inline constexpr float kMaxUiScale = 8.0f;

}  // namespace plugin_state

// The header fields of the saved block that the plug-in keeps; the current record index is the
// device link's and the table is the device model's.
struct PluginState {
  float uiScale = 1.0f;
  uint8_t followCopy = 0;
  uint8_t stateVersion = plugin_state::kCurrentVersion;
};

// Every plug-in constructor: UI scale 1.0, current record 0, version 12.
void resetPluginStateHeader();

// The UI scale under the model lock.
float pluginUiScale();
void setPluginUiScale(float scale);

// Writes the whole block (kStateBytes) into out under the model lock; follow is stored as the
// follow flag.
void savePluginState(uint8_t* out, bool follow);

// What a restore did, and the values the steps after it need.
struct RestoreOutcome {
  enum Kind { Ignored, Current, Legacy } kind = Ignored;
  float uiScale = 1.0f;
  bool follow = false;
};

// Restores from a host chunk under the model lock: versions 11 and 12 are copied (at most
// kStateBytes), versions 4 to 10 migrated (the first kLegacyBytes); a chunk shorter than the
// header, a legacy chunk shorter than kLegacyBytes or one of another version changes nothing.
// Afterwards indexes and scale are made sane.
RestoreOutcome restorePluginState(const uint8_t* data, size_t size);
