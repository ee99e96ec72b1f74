#include "plugin/plugin_state.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/model_access.h"

using namespace plugin_state;

namespace {

PluginState state;

const uint8_t* const kDefaultTransformerSlot = zd::layout::kTransformerSlotDefault;

float readF32(const uint8_t* p) { return zd::le::bitsFloat(zd::le::get32(p)); }
void writeF32(uint8_t* p, float f) { zd::le::put32(p, zd::le::floatBits(f)); }

// A working copy of a whole legacy chunk: the record of family f and unit u, its jack j, its live
// block and header.
struct LegacyImage {
  std::vector<uint8_t> bytes;
  explicit LegacyImage(const uint8_t* data) : bytes(data, data + kLegacyBytes) {}
  uint8_t* record(int i) { return bytes.data() + kLegacyRecordsOffset + i * kLegacyRecordBytes; }
  uint8_t* jack(int i, int j) { return record(i) + kLegacyJacks + j * kJackBytes; }
  uint8_t* live(int i) { return bytes.data() + kLegacyLiveOffset + i * kLiveBytes; }
  uint8_t* header(int i) { return bytes.data() + kLegacyHeadersOffset + i * kHeaderBytes; }
};

// Legacy records were kept per model family 0, 1 and 2: their last inputs, and the models whose
// records one legacy record fills (models 8 and up are not touched).
constexpr int kLegacyLastInput[3] = {0, 3, 2};
constexpr int kFamilyModels[3][3] = {{0, 4, 7}, {1, 3, 6}, {2, 5, -1}};

namespace rec = zd::layout::record;
namespace jk = zd::layout::jack;
// Scan time of part 0 and peak of part 2, as offsets in a jack record.
constexpr size_t kJackScanTime = jk::partOffset(0) + zd::layout::part::kScanTime;
constexpr size_t kJackPeak = jk::partOffset(2) + zd::layout::part::kPeak;
static_assert(kJackScanTime == 44 && kJackPeak == 134);

// A whole legacy chunk (at least kLegacyBytes); bytes beyond the layout are not looked at.
void migrateLegacy(const uint8_t* data) {
  LegacyImage img(data);
  const int v = static_cast<int8_t>(img.bytes[kVersionOffset]);

  for (int f = 0; f < 3; ++f) {
    for (int u = 0; u < kUnitsPerModel; ++u) {
      const int i = f * kUnitsPerModel + u;
      uint8_t* r = img.record(i);
      if (v < 5) {
        r[rec::kTransformerSources] = 0;
        r[rec::kChannels] = 1;
      }
      if (v <= 5) {
        r[rec::kModelUnit] = static_cast<uint8_t>(f + 16 * u);
        r[rec::kSecondWord0] = 60;
      }
      if (r[rec::kCurrentInput] > kLegacyLastInput[f]) r[rec::kCurrentInput] = 0;
      if (v < 9) {
        for (int j = 0; j < 4; ++j) {
          zd::le::put16(img.jack(i, j) + kJackScanTime, 0xFFFF);
          zd::le::put16(img.jack(i, j) + kJackPeak, 512);
        }
      }
      for (int j = 0; j < 4; ++j) img.jack(i, j)[jk::kMaxResolution] = 1;
      for (int s = 0; s < 3; ++s)
        std::memcpy(img.header(i) + kHeaderTransformer + s * 8, kDefaultTransformerSlot, 8);
    }
  }

  for (int f = 0; f < 3; ++f) {
    for (int u = 0; u < kUnitsPerModel; ++u) {
      const int i = f * kUnitsPerModel + u;
      uint8_t converted[kRecordBytes] = {};
      std::memcpy(converted, img.record(i), rec::kHardwareWord);  // bytes 0..7
      std::memcpy(converted + kRecHeader, img.header(i), kHeaderBytes);
      std::memcpy(converted + kRecJacks, img.jack(i, 0), 8 * kJackBytes);
      std::memcpy(converted + kRecLive, img.live(i), kLiveBytes);
      for (int model : kFamilyModels[f]) {
        if (model < 0) continue;
        std::memcpy(plugin_model::recordBytes(model * kUnitsPerModel + u), converted, kRecordBytes);
        plugin_model::forgetLiveWriters(model * kUnitsPerModel + u);
      }
    }
  }
  // Migrated into the current layout, and saved in it: a save marked with the intermediate
  // version 11 would reset models 10 to 12 when it is restored.
  state.stateVersion = kCurrentVersion;
}

// Copies a current-layout chunk (at least its 8 header bytes) into the state; bytes beyond a
// shorter chunk keep their values.
void restoreCurrent(const uint8_t* data, size_t size) {
  const size_t n = size < kStateBytes ? size : kStateBytes;
  // The header: 8 bytes, always present here.
  state.uiScale = readF32(data + kUiScaleOffset);
  // Checked before it is stored: other threads read the index while the table is copied.
  const int index = data[kCurrentRecordOffset];
  plugin_model::setCurrentRecordIndex(index < kRecordCount ? index : 0);
  state.followCopy = data[kFollowOffset];
  const uint8_t copiedVersion = data[kVersionOffset];
  for (int r = 0; r < kRecordCount; ++r) {
    const size_t at = kTableOffset + r * kRecordBytes;
    if (at >= n) break;
    const size_t take = n - at < kRecordBytes ? n - at : kRecordBytes;
    std::memcpy(plugin_model::recordBytes(r), data + at, take);
    plugin_model::forgetLiveWriters(r);
  }
  if (copiedVersion < kCurrentVersion) {
    // Models 10, 11 and 12 did not exist in version 11.
    for (int model = 10; model <= 12; ++model)
      for (int u = 0; u < kUnitsPerModel; ++u) plugin_model::resetRecord(model, u);
  }
  state.stateVersion = kCurrentVersion;
}

// A chunk is outside input: nothing it carries may index past the table or a model's inputs.
void makeSane() {
  if (!std::isfinite(state.uiScale) || state.uiScale < kMinUiScale || state.uiScale > kMaxUiScale)
    state.uiScale = 1.0f;
  const int index = plugin_model::currentRecordIndex();
  if (index < 0 || index >= kRecordCount) plugin_model::setCurrentRecordIndex(0);
  if (state.followCopy > 1) state.followCopy = 1;
  for (int r = 0; r < kRecordCount; ++r) {
    uint8_t* rec = plugin_model::recordBytes(r);
    if (rec[kRecCurrentInput] > plugin_model::lastInputOfModel(r / kUnitsPerModel))
      rec[kRecCurrentInput] = 0;
  }
}

}  // namespace

void resetPluginStateHeader() {
  auto lock = plugin_model::lockModel();
  state.uiScale = 1.0f;
  plugin_model::setCurrentRecordIndex(0);
  state.stateVersion = kCurrentVersion;
}

float pluginUiScale() {
  auto lock = plugin_model::lockModel();
  return state.uiScale;
}

void setPluginUiScale(float scale) {
  if (!std::isfinite(scale) || scale < kMinUiScale || scale > kMaxUiScale) return;
  auto lock = plugin_model::lockModel();
  state.uiScale = scale;
}

void savePluginState(uint8_t* out, bool follow) {
  auto lock = plugin_model::lockModel();
  state.followCopy = follow ? 1 : 0;
  writeF32(out + kUiScaleOffset, state.uiScale);
  const int index = plugin_model::currentRecordIndex();
  out[kCurrentRecordOffset] = static_cast<uint8_t>(index >= 0 && index < kRecordCount ? index : 0);
  out[kFollowOffset] = state.followCopy;
  out[kVersionOffset] = state.stateVersion;
  out[kVersionOffset + 1] = 0;
  for (int r = 0; r < kRecordCount; ++r)
    std::memcpy(out + kTableOffset + r * kRecordBytes, plugin_model::recordBytes(r), kRecordBytes);
  std::memset(out + kTableOffset + kTableBytes, 0, kStateBytes - kTableOffset - kTableBytes);
}

RestoreOutcome restorePluginState(const uint8_t* data, size_t size) {
  RestoreOutcome outcome;
  if (!data || size < kTableOffset) return outcome;
  // Versions below 4 (also 128..255, negative here) and above ours are layouts we do not know.
  const int v = static_cast<int8_t>(data[kVersionOffset]);
  if (v < 4 || v > kCurrentVersion) return outcome;
  // Older releases always wrote their whole block: a shorter one was cut off on the way, and
  // migrating it would replace models 0 to 7 of every unit with records that are mostly zeros.
  if (v < 11 && size < kLegacyBytes) return outcome;
  auto lock = plugin_model::lockModel();
  if (v >= 11) {
    restoreCurrent(data, size);
    outcome.kind = RestoreOutcome::Current;
  } else {
    migrateLegacy(data);
    outcome.kind = RestoreOutcome::Legacy;
  }
  makeSane();
  outcome.uiScale = state.uiScale;
  outcome.follow = state.followCopy != 0;
  return outcome;
}
