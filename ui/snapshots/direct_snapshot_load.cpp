#include "ui/snapshots/direct_snapshot_load.h"

#include <cstring>

#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "ui/snapshots/snapshot_image.h"

namespace {

namespace layout = zd::layout;

void command(int device, CommandCode code, float value, int input) {
  sendDeviceCommand(code, value, device, uint8_t(input), true, 0);
}

void raw(int device, ReportId id, int input, int part, const uint8_t* payload, size_t length) {
  Report64 report{};
  report[0] = uint8_t(id);
  report[1] = uint8_t(input);
  report[2] = uint8_t(part);
  std::memcpy(report.data() + 4, payload, length);
  sendRawReport(device, report.data(), kReportSize, kRawReportTimeoutMs);
}

}  // namespace

SnapshotPush DirectSnapshotLoad::pushLoadedSnapshot(int device, int modelIndex, const uint8_t* area,
                                                    size_t size) {
  if (modelIndex < 0 || modelIndex >= kKnownModels) return SnapshotPush::Sent;
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(modelFamily(modelIndex));
  if (area == nullptr || where.size == 0 || size != where.size) return SnapshotPush::Sent;
  const uint8_t version = area[layout::record::kStatusVersion];
  const uint8_t flags = area[layout::record::kFlags];
  const uint8_t* header = area + where.headerAt;
  auto jackOf = [&](int i) { return area + where.jacksAt + size_t(i) * layout::jack::kSize; };

  const int input = area[layout::record::kCurrentInput];
  command(device, CommandCode::SelectInput, (input < where.jacks ? input : 0) / 127.0f, 0);

  if (version >= 11 && modelIndex >= 2) {
    for (int i = 0; i < where.jacks; ++i)
      command(device, CommandCode::SetMaxResolution,
              jackOf(i)[layout::jack::kMaxResolution] / 255.0f, i);
  }
  if (zd::snapshot::snapshotCarriesModelHeader(modelIndex, version) &&
      defaultsModelOfTypeCode(typeCodeOfDevice(device)) >= 2) {
    raw(device, ReportId::ModelHeader, 0, 0, header, layout::header::kSize);
    command(device, CommandCode::SyncModelHeader, 1.0f, 0);
  }
  command(device, CommandCode::SetOneChannelOnly,
          (flags & layout::record::kFlagOneChannel) ? 1.0f : 0.0f, 0);
  command(device, CommandCode::SetLoopUsbMidi,
          (flags & layout::record::kFlagLoopUsbMidi) ? 1.0f : 0.0f, 0);

  for (int i = 0; i < where.jacks; ++i) {
    const uint8_t* jack = jackOf(i);
    for (int p = 0; p < zd::snapshot::kPartsPerJack; ++p) {
      raw(device, ReportId::JackPart, i, p, jack + layout::jack::partOffset(size_t(p)),
          layout::part::kSize);
      command(device, CommandCode::SetSwapButtons,
              float(jack[layout::jack::kFlags] & layout::jack::kFlagSwapButtons), i);
    }
    command(device, CommandCode::SetPolarity, jack[layout::jack::kPolarity] / 65535.0f, i);
    if (jack[layout::jack::kSensing] != 0) {
      command(device, CommandCode::SetPedalSensing, 1.0f, i);
      command(device, CommandCode::RefreshInput, 1.0f, i);
    } else {
      command(device, CommandCode::SetInputType, jack[layout::jack::kInputType] / 127.0f, i);
    }
  }
  command(device, CommandCode::Refresh, 1.0f / 127.0f, currentInput.load() + 3);
  return SnapshotPush::Sent;
}
