/*
 * Replays the bytes of a snapshot image to one box as commands and raw reports. The image is first
 * measured against the layout of the model's family, because the reads that follow use fixed
 * offsets into it. One BoxSends then carries the whole sequence: device-level settings, each jack
 * in turn, and last the refresh.
 */
#include "ui/snapshots/direct_snapshot_load.h"

#include <algorithm>
#include <cstring>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "ui/snapshots/snapshot_image.h"

namespace {

namespace layout = zd::layout;

void command(zd::BoxSends& box, CommandCode code, float value, int input) {
  box.command(code, value, uint8_t(input), zd::Mirror::No);
}

// Byte 3 and whatever lies behind the payload stay zero, because the report starts zeroed and the
// payload goes in at byte 4. The length is not checked here, so it must fit in the rest of the
// report.
void raw(zd::BoxSends& box, ReportId id, int input, int part, const uint8_t* payload,
         size_t length) {
  Report64 report{};
  report[0] = uint8_t(id);
  report[1] = uint8_t(input);
  report[2] = uint8_t(part);
  std::memcpy(report.data() + 4, payload, length);
  box.raw(report, kRawReportTimeoutMs);
}

}  // namespace

SnapshotPush DirectSnapshotLoad::pushLoadedSnapshot(const BoxAddress& address, int modelIndex,
                                                    const uint8_t* area, size_t size) {
  if (modelIndex < 0 || modelIndex >= kKnownModels) return SnapshotPush::Unfit;
  const zd::snapshot::SnapshotLayout where = zd::snapshot::snapshotLayout(modelFamily(modelIndex));
  if (area == nullptr || where.size == 0 || size != where.size) return SnapshotPush::Unfit;
  const uint8_t version = area[layout::record::kStatusVersion];
  const uint8_t flags = area[layout::record::kFlags];
  const uint8_t* header = area + where.headerAt;
  auto jackOf = [&](int i) { return area + where.jacksAt + size_t(i) * layout::jack::kSize; };

  // Every report of the load goes to the box by its device id; a box gone gets nothing more.
  zd::BoxSends box(address);
  if (box.deviceNow() < 0) return SnapshotPush::BoxGone;
  const int input = area[layout::record::kCurrentInput];
  // An input number the family lacks falls back to 0: with four jacks a stored 2 goes out as
  // 2/127, a stored 5 as 0.
  command(box, CommandCode::SelectInput, (input < where.jacks ? input : 0) / 127.0f, 0);

  if (version >= 11 && modelIndex >= 2) {
    for (int i = 0; i < where.jacks; ++i)
      command(box, CommandCode::SetMaxResolution, jackOf(i)[layout::jack::kMaxResolution] / 255.0f,
              i);
  }
  // Two conditions: the image has to carry the header, and the type code of the box itself has to
  // map to model 2 or higher.
  if (zd::snapshot::snapshotCarriesModelHeader(modelIndex, version) &&
      defaultsModelOfTypeCode(box.address().identity.typeCode) >= 2) {
    raw(box, ReportId::ModelHeader, 0, 0, header, layout::header::kSize);
    command(box, CommandCode::SyncModelHeader, 1.0f, 0);
  }
  command(box, CommandCode::SetOneChannelOnly,
          (flags & layout::record::kFlagOneChannel) ? 1.0f : 0.0f, 0);
  command(box, CommandCode::SetLoopUsbMidi,
          (flags & layout::record::kFlagLoopUsbMidi) ? 1.0f : 0.0f, 0);

  for (int i = 0; i < where.jacks; ++i) {
    const uint8_t* jack = jackOf(i);
    for (int p = 0; p < zd::snapshot::kPartsPerJack; ++p) {
      raw(box, ReportId::JackPart, i, p, jack + layout::jack::partOffset(size_t(p)),
          layout::part::kSize);
      command(box, CommandCode::SetSwapButtons,
              float(jack[layout::jack::kFlags] & layout::jack::kFlagSwapButtons), i);
    }
    command(box, CommandCode::SetPolarity, jack[layout::jack::kPolarity] / 65535.0f, i);
    // With sensing on, the stored input type is not sent; the box is told to sense and to refresh
    // the input instead.
    if (jack[layout::jack::kSensing] != 0) {
      command(box, CommandCode::SetPedalSensing, 1.0f, i);
      command(box, CommandCode::RefreshInput, 1.0f, i);
    } else {
      command(box, CommandCode::SetInputType, jack[layout::jack::kInputType] / 127.0f, i);
    }
  }
  // The box is the one shown (the load is for the box shown): the input shown is asked for.
  command(box, CommandCode::Refresh, 1.0f / 127.0f, std::max(0, zd::shownTarget().input) + 3);
  // Results of single sends are not looked at, so a box lost midway shows up here, when part of
  // the image may already have gone out.
  return box.active() ? SnapshotPush::Sent : SnapshotPush::BoxGone;
}
