// The Transformer slots the standalone window knows of each box on the bus, by its address: what
// the box last reported of its three rules (report 0x92), with the window's own edits since. The
// standalone program keeps no model, and its Transformer page goes with every change of page: a
// page opened again on a box that is slow to answer starts from what the window knew of that box,
// so that an edit made before the box answers sends the box's own other rules, never blank ones.
// A box that has left is forgotten: it may come back changed elsewhere. GUI thread only.
#pragma once
#include <optional>
#include <vector>

#include "device/device_port.h"
#include "ui/midi/transformer_slot.h"

namespace zd {

class TransformerSetups {
 public:
  // The slots known of the box; none when it never reported them while on the bus.
  std::optional<TransformerSlots> find(const BoxAddress& box);
  // Keeps the box's slots as they stand now.
  void keep(const BoxAddress& box, const TransformerSlots& slots);
  // Forgets every box (a test's bus goes).
  void forgetAll() { known_.clear(); }

 private:
  void forgetBoxesGone();

  struct Known {
    BoxAddress box;
    TransformerSlots slots;
  };
  std::vector<Known> known_;
};

// The process's one record (the standalone program shows one window).
TransformerSetups& knownTransformerSetups();

}  // namespace zd
