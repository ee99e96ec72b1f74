// A shared library with its own copy of the firmware programmer, the HID manager and a simulated
// bus, as the plug-in file carries them into a host: it starts a run whose bootloader holds the
// first block, so that the test can unload the library while the run's thread is in its code.
#include <memory>
#include <string>

#include "app/app_folders.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "sim/sim_bootloader.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/firmware_files.h"
#include "tests/support/box_numbers.h"

namespace {

struct Probe {
  std::unique_ptr<AppFolders> folders;
  zd::sim::SimBus bus;
  std::shared_ptr<zd::sim::SimBox> box;
  std::shared_ptr<zd::sim::SimBootloader> loader;
  std::unique_ptr<FirmwareProgrammer> programmer;
};

// Never destroyed: the run's thread uses it until its end.
Probe& probe() {
  static Probe* p = new Probe;
  return *p;
}

}  // namespace

// Starts an update of a ZDX whose firmware file and key are in home's data folder; returns once
// the bootloader holds the first block (1), or 0 when the run could not get there.
extern "C" __attribute__((visibility("default"))) int zd_run_probe_start(const char* home) {
  Probe& p = probe();
  const std::string root = home;
  p.folders = std::make_unique<AppFolders>(
      zd::test::fakeEnv({{"HOME", root}, {"XDG_DATA_HOME", root + "/data"}}));
  HID_Platform& hid = hidManager();
  hid.setBus(&p.bus);
  installZandrelFilter(hid);
  p.box = zd::sim::SimBox::make(2, 1);
  p.box->attach(&p.bus);
  p.bus.plug(p.box);
  p.loader = zd::sim::SimBootloader::forTypeCode(515);
  p.loader->appearOnReboot(*p.box, p.bus);
  p.loader->setTrouble(zd::sim::SimBootloader::Trouble::Stall, 0);
  hid.rescanRequested = 1;
  hid.pollDevices();
  chooseCurrentDevice(0);
  FirmwareProgrammerLinks links;
  links.folders = p.folders.get();
  links.timing = zd::test::quickFirmwareTiming();
  links.timing.firstBlockTimeoutMs = 60000;
  p.programmer = std::make_unique<FirmwareProgrammer>(links);
  if (!p.programmer->startFirmwareUpdate(-1, 0)) return 0;
  return p.loader->waitForHeldWrite(60000) ? 1 : 0;
}

// Lets the bootloader take the block, waits for the run's end; 1 when the box was programmed.
extern "C" __attribute__((visibility("default"))) int zd_run_probe_finish() {
  Probe& p = probe();
  p.loader->setTrouble(zd::sim::SimBootloader::Trouble::None, 0);
  p.programmer->waitForRun();
  const bool started = p.loader->started();
  // Left as a start finds it: no box open (the file, still loaded, is started again by a test run
  // once more in the same process).
  hidManager().free_all_hid();
  hidManager().openCount = 0;
  hidManager().setBus(nullptr);
  return started ? 1 : 0;
}
