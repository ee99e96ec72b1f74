// Fuzz target: host chunks through effSetChunk into a plug-in object with three simulated boxes
// open, so that every accepted chunk is pushed to the boxes. The first byte of an input picks the
// chunk: 0 the rest of the input as it is; 1 a saved chunk of the current layout and 2 a chunk of
// an older layout (version 4 to 10 from the second byte), each with the rest of the input as
// patches (three bytes of offset, one of value) and cut to the length the next two bytes give
// when their top bit is set. After each restore the chunk the plug-in saves must be whole, in the
// current layout, with a record index inside the table, a UI scale in range and each record's
// current input one its model has. Any memory error, undefined behaviour or broken rule ends the
// run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "device/catalogue.h"
#include "device/hid_platform.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "tests/support/plugin_host.h"

namespace {

using namespace plugin_state;

constexpr int kBoxes = 3;

struct World {
  World() {
    hidManager().setBus(&bus);
    const int models[kBoxes] = {0, 1, 10};  // three-, four- and one-input boxes
    for (int i = 0; i < kBoxes; ++i) {
      auto box = zd::sim::SimBox::make(models[i], i);
      box->attach(&bus);
      bus.plug(box);
    }
    effect = pluginEntry(&zd::test::RecordingHost::callback);
    hidManager().rescanRequested.store(1);
    hidManager().pollDevices();
    if (!effect || hidManager().openCount.load() != kBoxes) std::abort();
    current = zd::test::getChunk(effect);
    if (current.size() != kStateBytes) std::abort();
    chunk.reserve(kStateBytes);
  }
  // Reads what the boxes answered, so that nothing piles up between inputs.
  void drain() {
    uint8_t buffer[65];
    for (int d = 0; d < kBoxes; ++d)
      while (hidManager().receiveReport(d, buffer, sizeof buffer, 0) > 0) {
      }
  }
  zd::test::IsolatedUserFolders folders;  // before the plug-in reads its settings
  zd::sim::SimBus bus;
  AEffect* effect = nullptr;
  std::vector<uint8_t> current;  // a chunk of the current layout, as first saved
  std::vector<uint8_t> chunk;
};

int lastInput(int model) {
  if (model >= kKnownModels) return 0;
  const int inputs = inputCountOfFamily(modelFamily(model));
  return inputs > 0 ? inputs - 1 : 0;
}

void check(bool rule) {
  if (!rule) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  if (size < 1) return 0;
  World& w = *world;
  // One buffer for every input: a chunk is 200 KB, and fresh ones each time would cost more than
  // the restore.
  std::vector<uint8_t>& chunk = w.chunk;
  const uint8_t kind = data[0] % 3;
  size_t at = 1;
  if (kind == 0) {
    chunk.assign(data + 1, data + size);
  } else {
    if (kind == 1) {
      chunk.assign(w.current.begin(), w.current.end());
    } else {
      chunk.assign(kLegacyBytes, 0);
      chunk[kVersionOffset] = static_cast<uint8_t>(4 + (size > 1 ? data[1] % 7 : 0));
      at = 2;
    }
    if (size >= at + 2 && (data[at] & 0x80)) {
      const size_t cut = (size_t(data[at] & 0x7F) << 8 | data[at + 1]) * 4;
      if (cut < chunk.size()) chunk.resize(cut);
      at += 2;
    }
    for (; at + 4 <= size; at += 4) {
      const size_t offset =
          size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16;
      if (!chunk.empty()) chunk[offset % chunk.size()] = data[at + 3];
    }
  }
  zd::test::dispatch(w.effect, effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data());
  w.drain();
  zd::test::RecordingHost::clear();

  void* out = nullptr;
  const intptr_t length = zd::test::dispatch(w.effect, effGetChunk, 0, 0, &out);
  check(length == intptr_t(kStateBytes) && out != nullptr);
  const uint8_t* saved = static_cast<const uint8_t*>(out);
  check(saved[kVersionOffset] == kCurrentVersion);
  check(saved[kCurrentRecordOffset] < kRecordCount);
  const float scale = zd::le::bitsFloat(zd::le::get32(saved + kUiScaleOffset));
  check(scale >= kMinUiScale && scale <= kMaxUiScale);
  for (int r = 0; r < kRecordCount; ++r)
    check(saved[kTableOffset + r * kRecordBytes + kRecCurrentInput] <=
          lastInput(r / kUnitsPerModel));
  return 0;
}
