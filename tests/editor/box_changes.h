// The changes of the bus that the window's end-to-end tests make while a piece of work is under
// way: three boxes A, B (the one the window shows) and C stand behind a foreign device on the
// lowest node; a box ahead of B leaves, a box arrives ahead of them (in the foreign device's
// node), B itself leaves, or the box behind B (C) leaves. The rig waits until the I/O thread has
// counted the boxes again and asked each for its state, without an idle of the window. What a piece
// of work may change of each record is read before and after (workBytesOfRecords).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/device_model.h"
#include "device/model_layout.h"
#include "sim/sim_box.h"
#include "tests/support/editor_harness.h"
#include "tests/support/sim_hid_rig.h"

namespace zd::test {

enum class BoxChange { BoxAheadLeaves, BoxArrivesAhead, ShownBoxLeaves, BoxBehindLeaves };

inline std::string nameOf(BoxChange c) {
  switch (c) {
    case BoxChange::BoxAheadLeaves: return "BoxAheadLeaves";
    case BoxChange::BoxArrivesAhead: return "BoxArrivesAhead";
    case BoxChange::ShownBoxLeaves: return "ShownBoxLeaves";
    case BoxChange::BoxBehindLeaves: return "BoxBehindLeaves";
  }
  return "";
}

// What a piece of work may change in a record: the flags, the active inputs, the Transformer's
// sources and channels, the header (routing and Transformer) and the jacks. The rest follows the
// boxes' own reports and the window's choice of box.
inline std::vector<uint8_t> workBytes(const DeviceModelRecord& r) {
  using namespace layout::record;
  std::vector<uint8_t> out{r.bytes[kFlags]};
  out.insert(out.end(), r.bytes + kActiveMask, r.bytes + kChannels + 1);
  out.insert(out.end(), r.bytes + kHeader, r.bytes + kLive);
  return out;
}

// The work bytes of every record of the plug-in's model; none in the standalone program, which
// keeps no model.
inline std::vector<std::vector<uint8_t>> workBytesOfRecords(bool standalone) {
  std::vector<std::vector<uint8_t>> out;
  if (standalone) return out;
  DeviceModel& model = processDeviceModel();
  auto guard = model.lock();
  for (const DeviceModelRecord& r : model.table().records) out.push_back(workBytes(r));
  return out;
}

struct BoxChangeRig {
  explicit BoxChangeRig(EditorHarness& harness) : h(harness) {}

  // The foreign device, then A, B and C of this model, firmware and units.
  void plug(int model, FirmwareVersion firmware, const int units[3]) {
    foreign = std::make_shared<sim::SimDevice>(0x1111, 1, 0x1234, 1);
    h.bus().plug(foreign);
    for (int box = 0; box < 3; ++box) boxes.push_back(h.plug(model, units[box], firmware));
  }
  // The change (the arriving box of this model, firmware and unit); true once the device events
  // have counted the boxes and asked each for its state, what the boxes received until then
  // forgotten. It may run on a thread of the test's own: a failure is added, not asserted.
  bool make(BoxChange c, int model, FirmwareVersion firmware, int arrivingUnit) {
    for (const auto& box : boxes) box->clearWritten();
    std::shared_ptr<sim::SimBox> leaving;
    switch (c) {
      case BoxChange::BoxAheadLeaves: leaving = boxes[0]; break;
      case BoxChange::ShownBoxLeaves: leaving = boxes[1]; break;
      case BoxChange::BoxBehindLeaves: leaving = boxes[2]; break;
      case BoxChange::BoxArrivesAhead:
        h.bus().unplug(foreign);
        arrived = h.plug(model, arrivingUnit, firmware);
        break;
    }
    if (leaving) h.unplug(leaving);
    std::vector<std::shared_ptr<sim::SimBox>> present;
    for (const auto& box : boxes)
      if (box != leaving) present.push_back(box);
    if (arrived) present.push_back(arrived);
    if (!EditorHarness::waitForRecount(int(present.size()))) {
      ADD_FAILURE() << "no recount";
      return false;
    }
    // The Refresh of every box is the last the device events send.
    const bool refreshed = HidRecorder::waitUntil([&] {
      for (const auto& box : present)
        if (EditorHarness::commands(*box, CommandCode::Refresh).empty()) return false;
      return true;
    });
    if (!refreshed) ADD_FAILURE() << "the boxes were not asked for their state";
    for (const auto& box : present) box->clearWritten();
    return refreshed;
  }

  EditorHarness& h;
  std::shared_ptr<sim::SimDevice> foreign;
  std::vector<std::shared_ptr<sim::SimBox>> boxes;  // A, B (shown), C
  std::shared_ptr<sim::SimBox> arrived;
};

}  // namespace zd::test
