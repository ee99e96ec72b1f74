/*
 * Takes a snapshot of the current box for the input page's rules: its status word, its keyboard
 * flag, the caller's channel, and one bit per firmware gate, set by testing each row of a version
 * table.
 */
#include "ui/editor/input_page_box.h"

#include <iterator>

#include "device/selection.h"
#include "ui/editor/editor_state.h"

namespace zd {

namespace {

struct GateVersion {
  FirmwareGate gate;
  int major, minor, patch, build;
};

constexpr GateVersion kGateVersions[] = {
    {FirmwareGate::V2_8, 2, 8, -1, -1},     {FirmwareGate::V2_8_1, 2, 8, 1, -1},
    {FirmwareGate::V2_8_2_17, 2, 8, 2, 17}, {FirmwareGate::V2_8_5, 2, 8, 5, -1},
    {FirmwareGate::V2_8_5_20, 2, 8, 5, 20}, {FirmwareGate::V2_8_6, 2, 8, 6, -1},
    {FirmwareGate::V2_8_6_3, 2, 8, 6, 3},   {FirmwareGate::V2_8_6_12, 2, 8, 6, 12},
    {FirmwareGate::V2_9_1, 2, 9, 1, -1},
};
// A gate added to the enum without a row here would never get its bit set, so the counts must
// match.
static_assert(std::size(kGateVersions) == static_cast<size_t>(FirmwareGate::Count));

}  // namespace

InputPageBox InputPageBox::ofCurrentBox(int transformerChannel) {
  InputPageBox box;
  box.status = currentStatusWord();
  for (const GateVersion& g : kGateVersions) {
    if (deviceFirmwareAtLeast(g.major, g.minor, g.patch, g.build)) {
      box.gates |= 1u << static_cast<unsigned>(g.gate);
    }
  }
  box.keyboardDisabled = highStatusFlag.load();
  box.transformerChannel = transformerChannel;
  return box;
}

}  // namespace zd
