// The snapshot image: a box's whole configuration as the box dumps it, one area per model family,
// each byte for byte the content of a snapshot file (.zdp) of that family. A capture collects the
// box's dump reports into it; a load reads a file into it. GUI thread only.
//
// A snapshot file has no header of its own: an 8-byte status block (the box's two status words),
// then the JackRecords (200 bytes each) and the 52-byte ModelHeader, in the family's order:
//   family 0 (one input)            260 bytes: status, jack 0 at 8, header at 208
//   family 1 (four inputs)          860 bytes: status, jacks 0..3 at 8, header at 808
//   family 2 (three inputs)         660 bytes: status, header at 8, jacks 0..2 at 60
//   family 8 (four inputs, ZDXN4)   860 bytes: status, header at 8, jacks 0..3 at 60
#pragma once
#include <cstddef>
#include <cstdint>

#include "device/catalogue.h"

namespace zd::snapshot {

inline constexpr size_t kStatusSize = 8;
inline constexpr size_t kLargestFile = 860;
inline constexpr int kMaxJacks = 4;
inline constexpr int kPartsPerJack = 4;
inline constexpr uint8_t kAllParts = 0x0F;

// Where the parts of a family's image lie; size 0 for a family without snapshots.
struct SnapshotLayout {
  size_t size = 0;
  size_t headerAt = 0;  // the ModelHeader
  size_t jacksAt = 0;   // JackRecord 0
  int jacks = 0;
};
SnapshotLayout snapshotLayout(ModelFamily family);

// Whether a snapshot of model index m (0..15) with configuration version `version` carries the
// box's ModelHeader: always for the three- and four-input ZDX lines, from configuration version 11
// on for the later one- and four-input models, never for the first ZD and ZDT (nor for 13..15).
bool snapshotCarriesModelHeader(int modelIndex, uint8_t version);

}  // namespace zd::snapshot

class SnapshotImage {
 public:
  SnapshotImage();  // every byte and flag zero

  // Family of the area the running capture fills (set from the dump's status); and the model
  // index that status named, -1 before one arrived.
  ModelFamily captureFamily = ModelFamily::ZD;
  int capturedModel = -1;
  // What of the dump has arrived.
  bool statusReceived = false;
  bool modelHeaderReceived = false;
  uint8_t jackHeaderMask = 0;                                    // bit j: the header of jack j
  uint8_t jackPartMask[zd::snapshot::kMaxJacks] = {0, 0, 0, 0};  // bit p: part p of jack j

  // The family's area and its size; null and 0 for a family without snapshots.
  uint8_t* area(ModelFamily family);
  const uint8_t* area(ModelFamily family) const;
  static size_t areaSize(ModelFamily family);

  // Takes one 64-byte report of the capturing box into the area of captureFamily. Status
  // reports (0x82, 0x94) set captureFamily from their model index (kept for 13..15); reports
  // naming a jack or part the family does not have are ignored, as is every other report id.
  void assemble(const uint8_t report[64]);

  // Whether the dump is complete for the model its status named: every jack header and part of
  // the family's inputs, and the ModelHeader when the model's snapshots carry one. Never before
  // the status; always once the status names model 13..15.
  bool complete() const;

  // Forgets what of a dump has arrived (the areas keep their bytes).
  void clearReceived();
  // Zeroes every area and flag.
  void clear();

  // Fills the area of a snapshot file's family (by its model index, the low nibble of byte 2)
  // from the file's bytes: the whole file when it carries the ModelHeader, otherwise everything
  // but the ModelHeader's place, which is left zero (the area is zeroed first). Returns the model
  // index, or -1 with nothing changed when the model names no family or the size is not exactly
  // the family's.
  int loadFile(const uint8_t* bytes, size_t size);

 private:
  uint8_t area0_[260];
  uint8_t area1_[860];
  uint8_t area2_[660];
  uint8_t area8_[860];
};
