/*
 * Keeps the mask of hidden kinds in a plain global and the on/off switch in the settings, and
 * tests records against both.
 */
#include "ui/midi/monitor_filter.h"

#include "app/settings.h"

int monitorFilterMask = kDefaultMonitorFilterMask;

bool monitorFilterOn() { return appSettings().filterMIDI.load(); }

void setMonitorFilterOn(bool on) { appSettings().filterMIDI = on; }

bool zd::monitorFilterHides(const MonitorRecord& record) {
  const int kind = monitorKindOf(record);
  return kind != 0 && monitorFilterOn() && (monitorFilterMask & kind) != 0;
}
