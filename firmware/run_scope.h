// What a firmware run sets for the rest of the program to see, in one place that gives all of it
// back when the run ends, whichever way it ends: a good run, each error, a strand, a recovery that
// rebooted nothing, a run whose window was closed meanwhile. It holds the update-running flag that
// the window's decoder follows and the HID manager's update mode, the type of box the manager
// sends into its bootloader while a recovery waits for the box the user brings, and the return of
// the box the run programmed (its note, with the factory reset and the colour it is owed, and the
// note of the box shown that left for the update). The run's thread makes one when the run starts;
// it ends with the run, before another run can start.
#pragma once
#include "device/hid_platform.h"
#include "device/updated_box.h"

class FirmwareRunScope {
 public:
  explicit FirmwareRunScope(HID_Platform& hid) : hid_(hid) {}
  // Gives everything back. When the box could leave the bus, the window is asked to count the
  // boxes again: the reports it set aside while the run went on are asked for afresh.
  ~FirmwareRunScope();
  FirmwareRunScope(const FirmwareRunScope&) = delete;
  FirmwareRunScope& operator=(const FirmwareRunScope&) = delete;

  // From here on the box may leave the bus for its bootloader: the manager reports that, and the
  // boxes it then finds, as parts of the update, and the window sets the boxes' reports aside.
  void letBoxLeave();
  // A recovery waits for the box the user brings: a box of this type code that comes meanwhile
  // is sent into its bootloader by the device events. 0: no box is (the bootloader was found).
  void expectBox(int typeCode);
  // The box's whole program is written: its return is awaited from now on (before the box is
  // told to start it).
  void awaitReturnOf(zd::ProgrammedBox box);
  // Waits up to waitMs for the box's return, then ends it: a box that comes later gets nothing.
  zd::ReturnOutcome endReturn(int waitMs);

 private:
  HID_Platform& hid_;
  bool boxMayLeave_ = false;
};
