// The MIDI monitor's process-wide filter: which message kinds it hides (a mask of MonitorKind
// bits) and whether it hides them at all ("Filter MIDI", the settings key "filterMIDI"). Both
// outlive the monitor page; the mask is not saved and starts again at its default with every
// start of the program. GUI thread only.
#pragma once
#include "ui/midi/monitor_record.h"

// Active Sensing, MIDI Clock and Note Off.
inline constexpr int kDefaultMonitorFilterMask = kKindActiveSensing | kKindClock | kKindNoteOff;

extern int monitorFilterMask;

// "Filter MIDI": the settings value "filterMIDI".
bool monitorFilterOn();
void setMonitorFilterOn(bool on);

namespace zd {
// True when the filter is on and hides the record's kind. A kind the filter does not know is
// never hidden.
bool monitorFilterHides(const MonitorRecord& record);
}  // namespace zd
