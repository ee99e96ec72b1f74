// What the live pictures show: the jacks the state of the current box, the pedal view that of the
// input the page shows. Each box's and each input's state is its own: the model keeps every
// box's switches by the box's record, and each jack holds its input's positions, so a box or an
// input shown again shows what it holds, never what the one shown before held. Boxes of one
// model and colour share one record: the model notes which box (by the device id the bus gave
// it) stored each switch's value last, and a box shows only the values it stored itself, on the
// controller kinds it reported itself.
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

// The number of switches whose values the model keeps for a controller: those of a sustain
// pedal, a footswitch or a three-button footswitch. No other controller's position is kept: it
// starts at rest.
int keptSwitches(int kind) {
  switch (PedalKind(kind)) {
    case PedalKind::SustainPedal: return 1;
    case PedalKind::Footswitch: return 2;
    case PedalKind::ThreeButtonFootswitch: return 3;
    default: return 0;
  }
}

}  // namespace

bool Editor::inputPageCovered() const {
  return monitorPage || transformerPage || snapshotPage || routingPage;
}

Editor::ShownBox Editor::currentShownBox() const {
  // The current box by the address noted when it was chosen: while the I/O thread opens the boxes
  // anew after one came or went, it stays the same box, whatever numbers the boxes have meanwhile.
  const BoxAddress address = chosenBox();
  if (address.identity.typeCode == 0) return {};
  return {settingsIndexOfIdentity(address.identity.productId, address.identity.typeCode),
          address.deviceId};
}

void Editor::showBoxState(const ShownBox& box) {
  if (!devicePicture) return;
  DeviceModel* model = ownerModel();
  for (int j = 0; j < ZandrelDevice::kJacks; ++j) {
    int kind = -1;
    Positions p{};
    if (model && box.record >= 0 && box.record < kRecordCount) {
      auto guard = model->lock();
      const DeviceModelRecord& rec = model->table().records[box.record];
      // The kind this box reported, or was given, itself: the record's is the last that any
      // box of the record reported. Without a note of its own, the record's.
      const int own = model->boxInputKind(box.deviceId, j);
      const int stored = own >= 0 ? own : rec.jack(size_t(j))[zd::layout::jack::kInputType];
      // A kind that names no controller stays with the jack until the box reports its own.
      if (stored <= int(PedalKind::DualButtonFootswitch)) {
        kind = stored;
        // A switch is shown pressed only where this box itself stored its value (not 0): a
        // value another box of the record stored, or one from before this box was opened, is
        // not this box's.
        const uint8_t* live = rec.live(size_t(j));
        for (int s = 0; s < keptSwitches(kind); ++s) {
          const bool own =
              !box.deviceId.empty() && model->liveWriter(box.record, j, s) == box.deviceId;
          p[size_t(s)] =
              own && live[zd::layout::record::kLiveSwitchValues + size_t(s)] != 0 ? 1.f : 0.f;
        }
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
    jacksBox_ = box;
    showBoxState(box);
  }
  const int input = currentInput.load();
  const bool jack = input >= 0 && input < ZandrelDevice::kJacks;
  const ShownInput now{box, input, pedalView->pedalKind(),
                       jack ? devicePicture->jackPedalKind(input) : -1};
  // A position belongs to the jack's controller: a big picture still laid out for another kind
  // (the box's answers have not come yet) takes none of it and shows its own at rest.
  auto jackPosition = [&](int slot) {
    return jack && now.kind == now.jackKind ? std::min(devicePicture->jackValue(input, slot), 1.f)
                                            : 0.f;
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
