/*
 * Keeps one entry per box in a plain list, and before each lookup or store drops the entries whose
 * device id the device port no longer finds.
 */
#include "ui/midi/transformer_setups.h"

#include <algorithm>

namespace zd {

void TransformerSetups::forgetBoxesGone() {
  std::erase_if(known_,
                [](const Known& k) { return devicePort().deviceWithId(k.box.deviceId) < 0; });
}

std::optional<TransformerSlots> TransformerSetups::find(const BoxAddress& box) {
  forgetBoxesGone();
  for (const Known& k : known_)
    if (sameBox(k.box, box)) return k.slots;
  return std::nullopt;
}

void TransformerSetups::keep(const BoxAddress& box, const TransformerSlots& slots) {
  forgetBoxesGone();
  // The box being stored may itself have left, and the clean-up above only covers entries already
  // in the list.
  if (devicePort().deviceWithId(box.deviceId) < 0) return;
  for (Known& k : known_) {
    if (sameBox(k.box, box)) {
      k.slots = slots;
      return;
    }
  }
  known_.push_back({box, slots});
}

TransformerSetups& knownTransformerSetups() {
  static TransformerSetups setups;
  return setups;
}

}  // namespace zd
