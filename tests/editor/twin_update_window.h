// The window on the firmware rig during an automatic update of a box U while U's twin T comes:
// U (a ZDX, behind) is shown beside a ZDX of another unit that stays (port 1-2); T and U back
// (both up to date) are made for the test to plug. U's bootloader comes up where U stood as U
// leaves and owes U the colour the page chose; as it starts U's program, T is plugged in (and U
// back too, where the test asks) and the window rescans.
#pragma once
#include <memory>
#include <string>

#include "firmware/firmware_state.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"

namespace zd::test {

class TwinUpdateWindow : protected FirmwarePageWindow {
 public:
  explicit TwinUpdateWindow(bool standalone) : FirmwarePageWindow(standalone) {}

  // Where U and T stand, and when U is back.
  struct Places {
    std::string box;              // U's port ("": none)
    std::string twin;             // T's port ("": none)
    bool boxWithTheTwin = false;  // U back on its port at the rescan that finds T
    bool boxNeverComes = false;   // U never back: the run waits for it a few seconds only
  };

  // Before the window opens.
  void setUpUpdate(const Places& places) {
    if (places.boxNeverComes) {
      timing.returnWaitMs = 6000;
      makeProgrammer();
    }
    automaticZdxUpdates({0x00000u, 0x10000u});
    updated = h.plug(kZdxIndex, kUnit, {2, 9, 0, 0}, places.box);
    stays = h.plug(kZdxIndex, 3, kUpToDate, "1-2");
    twinBox = sim::SimBox::make(kZdxIndex, kUnit, kUpToDate);
    back = sim::SimBox::make(kZdxIndex, kUnit, kUpToDate);
    for (const auto& box : {twinBox, back}) box->attach(&h.bus());
    loader = sim::SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*updated, h.bus());
    loader->setBlockObserver([](uint32_t, size_t) { pendingDeviceColour = kOwedColour; });
    loader->setStartHook([this, places, &bus = h.bus()] {
      bus.plug(twinBox, places.twin);
      if (places.boxWithTheTwin) bus.plug(back, places.box);
      hidManager().rescanRequested = 1;
    });
  }
  void finishUpdate() {
    finish();
    pendingDeviceColour = -1;
  }

  static constexpr int kZdxIndex = 2;  // type code 515, one firmware file for every colour
  static constexpr int kUnit = 1;
  static constexpr FirmwareVersion kUpToDate{2, 9, 4, 6};
  static constexpr int kOwedColour = 4;
  std::shared_ptr<sim::SimBox> updated, stays, twinBox, back;
  std::shared_ptr<sim::SimBootloader> loader;
};

}  // namespace zd::test
