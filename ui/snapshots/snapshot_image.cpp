/*
 * Puts a dump's reports, or a snapshot file, into the byte layout of the box's family.
 * snapshotLayout() gives the offsets that assemble(), complete() and loadFile() share, so a
 * captured area can be written to disk as it is and read back the same way. During a capture the
 * masks and flags record what has arrived, and complete() compares them with what the model named
 * by the status needs.
 */
#include "ui/snapshots/snapshot_image.h"

#include <cstring>

#include "device/command.h"
#include "device/model_layout.h"

namespace zd::snapshot {

namespace {
// Payloads of the dump reports start at report byte 4.
constexpr size_t kPayload = 4;
constexpr size_t kReportJack = 1;  // byte 1: the jack of a 0x8E or 0x80 report
constexpr size_t kReportPart = 3;  // byte 3: the part of a 0x80 report
// Byte 6 of the report is byte 2 of the status block, the same byte that loadFile() reads the
// model from.
constexpr size_t kStatusModelByte = kPayload + 2;
}  // namespace

// The offsets follow from the sizes 8 (status), 200 (jack) and 52 (header). For ZDT, four jacks
// from 8 end at 808, where the header brings the size to 860; for ZDX, the header at 8 ends at 60
// and three jacks end at 660.
SnapshotLayout snapshotLayout(ModelFamily family) {
  switch (family) {
    case ModelFamily::ZD: return {260, 208, 8, 1};
    case ModelFamily::ZDT: return {860, 808, 8, 4};
    case ModelFamily::ZDX: return {660, 8, 60, 3};
    case ModelFamily::ZDXN4: return {860, 8, 60, 4};
    default: return {};
  }
}

bool snapshotCarriesModelHeader(int modelIndex, uint8_t version) {
  switch (modelIndex) {
    case 2:
    case 5:
    case 8:
    case 10: return true;
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 11:
    case 12: return version >= 11;
    default: return false;
  }
}

}  // namespace zd::snapshot

using namespace zd::snapshot;
namespace layout = zd::layout;

SnapshotImage::SnapshotImage() { clear(); }

uint8_t* SnapshotImage::area(ModelFamily family) {
  return const_cast<uint8_t*>(static_cast<const SnapshotImage*>(this)->area(family));
}

const uint8_t* SnapshotImage::area(ModelFamily family) const {
  switch (family) {
    case ModelFamily::ZD: return area0_;
    case ModelFamily::ZDT: return area1_;
    case ModelFamily::ZDX: return area2_;
    case ModelFamily::ZDXN4: return area8_;
    default: return nullptr;
  }
}

size_t SnapshotImage::areaSize(ModelFamily family) { return snapshotLayout(family).size; }

void SnapshotImage::assemble(const uint8_t report[64]) {
  // Both are taken for the family as it stands before this report. The status case may change
  // captureFamily, so it looks its area up again.
  const SnapshotLayout where = snapshotLayout(captureFamily);
  uint8_t* target = area(captureFamily);
  switch (static_cast<ReportId>(report[0])) {
    case ReportId::DeviceStatus:
    case ReportId::DeviceStatusFull: {
      const int m = report[kStatusModelByte] & 0x0F;
      capturedModel = m;
      if (m < kKnownModels) captureFamily = modelFamily(m);
      if (uint8_t* status = area(captureFamily))
        std::memcpy(status, report + kPayload, kStatusSize);
      statusReceived = true;
      return;
    }
    case ReportId::ModelHeader:
      if (target == nullptr) return;
      std::memcpy(target + where.headerAt, report + kPayload, layout::header::kSize);
      modelHeaderReceived = true;
      return;
    case ReportId::JackHeader: {
      const int j = report[kReportJack];
      if (target == nullptr || j >= where.jacks) return;
      // Jack 2 of a ZDX lands at 60 + 2 * 200 = 460. A repeated report overwrites the same bytes
      // and sets the same bit again, so duplicates do no harm.
      std::memcpy(target + where.jacksAt + size_t(j) * layout::jack::kSize, report + kPayload,
                  layout::jack::kHeaderSize);
      jackHeaderMask = uint8_t(jackHeaderMask | (1u << j));
      return;
    }
    case ReportId::JackPart: {
      const int j = report[kReportJack];
      const int p = report[kReportPart];
      if (target == nullptr || j >= where.jacks || p >= kPartsPerJack) return;
      std::memcpy(target + where.jacksAt + size_t(j) * layout::jack::kSize +
                      layout::jack::partOffset(size_t(p)),
                  report + kPayload, layout::part::kSize);
      jackPartMask[j] = uint8_t(jackPartMask[j] | (1u << p));
      return;
    }
    default: return;
  }
}

bool SnapshotImage::complete() const {
  if (!statusReceived) return false;
  // Such a model has no layout to wait for, so the dump counts as complete and the caller has to
  // judge the model itself.
  if (capturedModel < 0 || capturedModel >= kKnownModels) return true;
  const SnapshotLayout where = snapshotLayout(modelFamily(capturedModel));
  // One bit per jack: three jacks give (1 << 3) - 1 = 7.
  const uint8_t allJacks = uint8_t((1u << where.jacks) - 1u);
  // The first ZD counts any jack header; every other model needs each of its jacks' headers.
  const bool headers = capturedModel == 0 ? jackHeaderMask != 0 : jackHeaderMask == allJacks;
  if (!headers) return false;
  for (int j = 0; j < where.jacks; ++j)
    if (jackPartMask[j] != kAllParts) return false;
  const uint8_t* status = area(captureFamily);
  // Byte 0 of the status is the configuration version. Model 3 at version 10 is complete without a
  // ModelHeader; at version 11 it waits for one.
  const uint8_t version = status != nullptr ? status[0] : 0;
  return modelHeaderReceived || !snapshotCarriesModelHeader(capturedModel, version);
}

// capturedModel goes back to -1 as well, while captureFamily stays as it is.
void SnapshotImage::clearReceived() {
  statusReceived = false;
  modelHeaderReceived = false;
  jackHeaderMask = 0;
  std::memset(jackPartMask, 0, sizeof jackPartMask);
  capturedModel = -1;
}

void SnapshotImage::clear() {
  clearReceived();
  captureFamily = ModelFamily::ZD;
  std::memset(area0_, 0, sizeof area0_);
  std::memset(area1_, 0, sizeof area1_);
  std::memset(area2_, 0, sizeof area2_);
  std::memset(area8_, 0, sizeof area8_);
}

int SnapshotImage::loadFile(const uint8_t* bytes, size_t size) {
  // The minimum size makes bytes 0 and 2 readable before the family is known.
  if (bytes == nullptr || size < kStatusSize) return -1;
  const int m = bytes[2] & 0x0F;
  if (m >= kKnownModels) return -1;
  const ModelFamily family = modelFamily(m);
  const SnapshotLayout where = snapshotLayout(family);
  // A family without a layout has size 0, which no input of 8 bytes or more can equal, so it is
  // refused here and target below is never null.
  if (size != where.size) return -1;
  uint8_t* target = area(family);
  std::memset(target, 0, where.size);
  // In the other branch a ZD file has its first 208 bytes copied, and the 52 bytes of its
  // ModelHeader stay zero whatever the file holds there.
  if (snapshotCarriesModelHeader(m, bytes[0])) {
    std::memcpy(target, bytes, where.size);
  } else {
    // Only the first ZD and ZDT lines (and older configurations of the later ones) come here;
    // their ModelHeader sits last, after the status and the jacks.
    std::memcpy(target, bytes, where.headerAt);
  }
  return m;
}
