// The standalone program's way of loading a snapshot: it keeps no model, so the image itself is
// sent to the box, in the reports and commands the plug-in's configuration push uses (the
// current input; the maximum resolutions, ModelHeader, one-channel and loop settings of the
// device level; each input's four parts, swap, polarity and sensing or input type), then the box
// is asked for its whole state again (CommandCode::Refresh). What the image does not hold (the
// Transformer sources and channels, the live values, the plug-in's active-input mask) is left
// as the box has it.
#pragma once
#include "ui/snapshots/snapshot_service.h"

class DirectSnapshotLoad final : public SnapshotLoadTarget {
 public:
  SnapshotPush pushLoadedSnapshot(const BoxAddress& box, int modelIndex, const uint8_t* area,
                                  size_t size) override;
};
