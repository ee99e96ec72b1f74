#include "plugin/plugin_state.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/model_access.h"

using namespace plugin_state;

namespace {

PluginState state;

constexpr uint8_t kDefaultTransformerSlot[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
void writeU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
void writeU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
float readF32(const uint8_t* p) {
  const uint32_t bits = readU32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
void writeF32(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  writeU32(p, bits);
}

// The legacy record of family f and unit u; its jack j; its live block and header.
struct LegacyImage {
  std::vector<uint8_t> bytes;
  LegacyImage() : bytes(kLegacyBytes, 0) {
    for (int i = 0; i < kLegacyRecordCount; ++i) {
      uint8_t* h = header(i);
      for (int s = 0; s < 3; ++s)
        std::memcpy(h + kHeaderTransformer + s * 8, kDefaultTransformerSlot, 8);
    }
  }
  uint8_t* record(int i) { return bytes.data() + kLegacyRecordsOffset + i * kLegacyRecordBytes; }
  uint8_t* jack(int i, int j) { return record(i) + kLegacyJacks + j * kJackBytes; }
  uint8_t* live(int i) { return bytes.data() + kLegacyLiveOffset + i * kLiveBytes; }
  uint8_t* header(int i) { return bytes.data() + kLegacyHeadersOffset + i * kHeaderBytes; }
};

constexpr int kLegacyLastInput[3] = {0, 3, 2};
constexpr int kFamilyModels[3][3] = {{0, 4, 7}, {1, 3, 6}, {2, 5, -1}};

void migrateLegacy(const uint8_t* data, size_t size) {
  LegacyImage img;
  std::memcpy(img.bytes.data(), data, size < kLegacyBytes ? size : kLegacyBytes);
  int v = static_cast<int8_t>(img.bytes[kVersionOffset]);

  for (int f = 0; f < 3; ++f) {
    for (int u = 0; u < kUnitsPerModel; ++u) {
      const int i = f * kUnitsPerModel + u;
      uint8_t* rec = img.record(i);
      if (v < 5) {
        rec[6] = 0;
        rec[7] = 1;
      }
      if (v <= 5) {
        rec[2] = static_cast<uint8_t>(f + 16 * u);
        rec[4] = 60;
      }
      if (rec[1] > kLegacyLastInput[f]) rec[1] = 0;
      if (v < 9) {
        for (int j = 0; j < 4; ++j) {
          writeU16(img.jack(i, j) + 44, 0xFFFF);
          writeU16(img.jack(i, j) + 134, 512);
        }
      }
      for (int j = 0; j < 4; ++j) img.jack(i, j)[5] = 1;
      for (int s = 0; s < 3; ++s)
        std::memcpy(img.header(i) + kHeaderTransformer + s * 8, kDefaultTransformerSlot, 8);
    }
  }

  for (int f = 0; f < 3; ++f) {
    for (int u = 0; u < kUnitsPerModel; ++u) {
      const int i = f * kUnitsPerModel + u;
      uint8_t converted[kRecordBytes] = {};
      std::memcpy(converted, img.record(i), 8);
      std::memcpy(converted + kRecHeader, img.header(i), kHeaderBytes);
      std::memcpy(converted + kRecJacks, img.jack(i, 0), 8 * kJackBytes);
      std::memcpy(converted + kRecLive, img.live(i), kLiveBytes);
      for (int model : kFamilyModels[f]) {
        if (model < 0) continue;
        std::memcpy(plugin_model::recordBytes(model * kUnitsPerModel + u), converted,
                    kRecordBytes);
      }
    }
  }
  state.stateVersion = 11;
}

void restoreCurrent(const uint8_t* data, size_t size) {
  const size_t n = size < kStateBytes ? size : kStateBytes;
  // Bytes beyond a shorter chunk keep their values: start from the block as it stands.
  std::vector<uint8_t> image(kStateBytes);
  {
    writeF32(image.data() + kUiScaleOffset, state.uiScale);
    image[kCurrentRecordOffset] = state.currentRecordIndex;
    image[kFollowOffset] = state.followCopy;
    image[kVersionOffset] = state.stateVersion;
    for (int r = 0; r < kRecordCount; ++r)
      std::memcpy(image.data() + kTableOffset + r * kRecordBytes, plugin_model::recordBytes(r),
                  kRecordBytes);
  }
  std::memcpy(image.data(), data, n);
  state.uiScale = readF32(image.data() + kUiScaleOffset);
  state.currentRecordIndex = image[kCurrentRecordOffset];
  state.followCopy = image[kFollowOffset];
  const uint8_t copiedVersion = image[kVersionOffset];
  for (int r = 0; r < kRecordCount; ++r)
    std::memcpy(plugin_model::recordBytes(r), image.data() + kTableOffset + r * kRecordBytes,
                kRecordBytes);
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
  if (state.currentRecordIndex >= kRecordCount) state.currentRecordIndex = 0;
  if (state.followCopy > 1) state.followCopy = 1;
  for (int r = 0; r < kRecordCount; ++r) {
    uint8_t* rec = plugin_model::recordBytes(r);
    if (rec[kRecCurrentInput] > plugin_model::lastInputOfModel(r / kUnitsPerModel))
      rec[kRecCurrentInput] = 0;
  }
}

}  // namespace

PluginState& pluginState() { return state; }

void resetPluginStateHeader() {
  auto lock = plugin_model::lockModel();
  state.uiScale = 1.0f;
  state.currentRecordIndex = 0;
  state.stateVersion = kCurrentVersion;
}

void savePluginState(uint8_t* out) {
  auto lock = plugin_model::lockModel();
  std::memset(out, 0, kStateBytes);
  writeF32(out + kUiScaleOffset, state.uiScale);
  out[kCurrentRecordOffset] = state.currentRecordIndex;
  out[kFollowOffset] = state.followCopy;
  out[kVersionOffset] = state.stateVersion;
  for (int r = 0; r < kRecordCount; ++r)
    std::memcpy(out + kTableOffset + r * kRecordBytes, plugin_model::recordBytes(r), kRecordBytes);
}

RestoreResult restorePluginState(const uint8_t* data, size_t size) {
  if (!data || size < kTableOffset) return RestoreResult::Ignored;
  const int v = static_cast<int8_t>(data[kVersionOffset]);
  // Versions below 4 (also 128..255, negative here) and above ours are layouts we do not know.
  if (v < 4 || v > kCurrentVersion) return RestoreResult::Ignored;
  auto lock = plugin_model::lockModel();
  RestoreResult result;
  if (v >= 11) {
    restoreCurrent(data, size);
    result = RestoreResult::Current;
  } else {
    migrateLegacy(data, size);
    result = RestoreResult::Legacy;
  }
  makeSane();
  return result;
}
