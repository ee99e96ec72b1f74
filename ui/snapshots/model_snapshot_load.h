// The plug-in's way of loading a snapshot: the image goes into the current box's record of the
// device model, the record is pushed to the box, the host's parameter is set to 1.0 (the
// project has changed) and the box is asked to report the current input again.
//
// A snapshot of the one- or four-input lines that carries the box's ModelHeader (configuration
// version 11 on) gives that header to the record as well, so that its routing and Transformer
// come back with the rest; the model's own copy of such an image keeps the record's routing and
// resets the Transformer.
#pragma once
#include "ui/snapshots/snapshot_service.h"

class DeviceModel;
class ModelHost;

class ModelSnapshotLoad final : public SnapshotLoadTarget {
 public:
  // host may be null (no host parameter to set).
  ModelSnapshotLoad(DeviceModel& model, ModelHost* host) : model_(model), host_(host) {}

  // Refused, with nothing sent and the record as it was, for an image that is not one of the
  // model's family, while the box's record has an active-input mask of 0 (the push would send
  // that mask alone), and once the box is gone or its record is no longer the current record.
  SnapshotPush pushLoadedSnapshot(const BoxAddress& box, int modelIndex, const uint8_t* area,
                                  size_t size) override;

 private:
  DeviceModel& model_;
  ModelHost* host_;
};
