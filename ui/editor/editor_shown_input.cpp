// What the live pictures show: the jacks the state of the current box, the pedal view that of the
// input the page shows. Each box's and each input's state is its own: the model keeps every
// box's switches by the box's record, and each jack holds its input's positions, so a box or an
// input shown again shows what it holds, never what the one shown before held. Boxes of one
// model and colour share one record: the pictures tell them apart by the device id the bus gave
// each, and show such a box from rest.
#include <algorithm>

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/device_port.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "ui/editor/editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"

namespace {

using Positions = std::array<float, EditorWindowViews::kSubInputs>;

// The positions the model keeps of an input's controller: the last value each switch of a
// sustain pedal, a footswitch or a three-button footswitch sent (pressed while not 0). No
// other controller's position is kept: it starts at rest.
Positions keptPositions(int kind, const uint8_t* live) {
  int switches = 0;
  switch (PedalKind(kind)) {
    case PedalKind::SustainPedal: switches = 1; break;
    case PedalKind::Footswitch: switches = 2; break;
    case PedalKind::ThreeButtonFootswitch: switches = 3; break;
    default: break;
  }
  Positions p{};
  for (int s = 0; s < switches; ++s)
    p[size_t(s)] = live[zd::layout::record::kLiveSwitchValues + size_t(s)] != 0 ? 1.f : 0.f;
  return p;
}

}  // namespace

bool Editor::inputPageCovered() const {
  return monitorPage || transformerPage || snapshotPage || routingPage;
}

Editor::ShownBox Editor::currentShownBox() const {
  const int device = currentDevice.load();
  if (device < 0 || device >= deviceCount.load()) return {};
  // The record and the id of one box, read together while the I/O thread may renumber the boxes.
  const BoxAddress address = devicePort().addressOfDevice(device);
  return {settingsIndexOfIdentity(address.identity.productId, address.identity.typeCode),
          address.deviceId};
}

bool Editor::recordSharedWithAnotherBox(int device, int record) {
  if (record < 0) return false;
  for (int other = 0; other < deviceCount.load(); ++other)
    if (other != device && settingsIndexOfDevice(other) == record) return true;
  return false;
}

void Editor::showBoxState(int record, bool withKeptPositions) {
  if (!devicePicture) return;
  DeviceModel* model = ownerModel();
  for (int j = 0; j < ZandrelDevice::kJacks; ++j) {
    int kind = -1;
    Positions p{};
    if (model && record >= 0 && record < kRecordCount) {
      auto guard = model->lock();
      const DeviceModelRecord& rec = model->table().records[record];
      const int stored = rec.jack(size_t(j))[zd::layout::jack::kInputType];
      // A kind that names no controller stays with the jack until the box reports its own.
      if (stored <= int(PedalKind::DualButtonFootswitch)) {
        kind = stored;
        if (withKeptPositions) p = keptPositions(kind, rec.live(size_t(j)));
      }
    }
    // The kind first: the positions are that controller's.
    if (kind >= 0) devicePicture->setJackPedalKind(j, kind);
    for (int s = 0; s < kSubInputs; ++s) devicePicture->setJackValue(j, s, p[size_t(s)], false);
  }
}

void Editor::followShownInput() {
  if (!frame || !devicePicture || !pedalView) return;
  const ShownBox box = currentShownBox();
  if (box != jacksBox_) {
    // Boxes of one model and colour share their record, and each of them writes its switches'
    // values there: another box of that record, or a box whose record another open box shares,
    // starts at rest and then shows its own events.
    const bool shared = (box.record == jacksBox_.record && jacksBox_.record >= 0) ||
                        recordSharedWithAnotherBox(currentDevice.load(), box.record);
    jacksBox_ = box;
    showBoxState(box.record, !shared);
  }
  const int input = currentInput.load();
  const bool jack = input >= 0 && input < ZandrelDevice::kJacks;
  const ShownInput now{box, input, pedalView->pedalKind(),
                       jack ? devicePicture->jackPedalKind(input) : -1};
  auto jackPosition = [&](int slot) {
    return jack ? std::min(devicePicture->jackValue(input, slot), 1.f) : 0.f;
  };
  if (inputPageCovered()) {
    // What the input's jack shows from now on moved under the page.
    if (pageInView_)
      for (int s = 0; s < kSubInputs; ++s) coveredPositions_[size_t(s)] = jackPosition(s);
    pageInView_ = false;
    return;
  }
  for (int s = 0; s < kSubInputs; ++s) {
    const float position = jackPosition(s);
    if (now != pedalShows_ || (!pageInView_ && position != coveredPositions_[size_t(s)]))
      pedalView->takeInputPosition(s, position);
  }
  pedalShows_ = now;
  pageInView_ = true;
}
