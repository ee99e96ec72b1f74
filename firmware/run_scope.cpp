/*
 * Forwards a run's state to the HID manager and the return tracking, and clears it on destruction.
 */
#include "firmware/run_scope.h"

#include <utility>

#include "device/selection.h"

FirmwareRunScope::~FirmwareRunScope() {
  zd::endAwaitedReturn();
  hid_.expectedUsage = 0;
  // Without letBoxLeave this run set neither the flag nor the mode, so both stay untouched and no
  // recount is asked.
  if (!boxMayLeave_) return;
  firmwareUpdateRunning = false;
  hid_.firmwareUpdateMode = 0;
  hid_.requestRecount();
}

void FirmwareRunScope::letBoxLeave() {
  boxMayLeave_ = true;
  firmwareUpdateRunning = true;
  hid_.firmwareUpdateMode = 1;
}

void FirmwareRunScope::expectBox(int typeCode) { hid_.expectedUsage = uint16_t(typeCode); }

void FirmwareRunScope::awaitReturnOf(zd::ProgrammedBox box) { zd::awaitReturnOf(std::move(box)); }

zd::ReturnOutcome FirmwareRunScope::endReturn(int waitMs) {
  zd::waitForReturn(waitMs);
  return zd::endAwaitedReturn();
}
