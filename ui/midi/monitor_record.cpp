/*
 * Unpacks a record from its two raw words and turns it into what the monitor needs: a filter bit,
 * the six texts of a row and a port icon. formatMonitorCells does the row, taking the type name
 * from midiStatusName and the choice to show a second value from hasValueColumn. The functions
 * share no state, and each switch on a status or source has a default, so a byte from the box that
 * matches no case still gets a defined result.
 */
#include "ui/midi/monitor_record.h"

#include <cstdio>
#include <cstring>

namespace {

uint16_t low16(uint32_t word) { return static_cast<uint16_t>(word & 0xFFFFu); }
uint16_t high16(uint32_t word) { return static_cast<uint16_t>(word >> 16); }

// The target must hold kCellSize bytes. A longer text is cut at 47 characters and still ends in a
// zero; passing it through "%s" keeps a percent sign in it from being read as a format.
void copyText(char* out, const char* text) {
  std::snprintf(out, zd::MonitorCells::kCellSize, "%s", text);
}

// Statuses whose channel is meaningless: the channel column shows "---".
bool hidesChannel(uint8_t status) {
  switch (status) {
    case MonitorRecord::kSystemExclusive:
    case MonitorRecord::kTimeCode:
    case MonitorRecord::kSongPosition:
    case MonitorRecord::kSongSelect:
    case MonitorRecord::kTuneRequest:
    case MonitorRecord::kClock:
    case MonitorRecord::kStart:
    case MonitorRecord::kContinue:
    case MonitorRecord::kStop:
    case MonitorRecord::kActiveSensing:
    case MonitorRecord::kSystemReset: return true;
    default: return false;
  }
}

// Statuses without a first value: the first value column shows "---".
bool hidesFirstValue(uint8_t status) {
  // System Exclusive is here although its first value is used: that value is the message length,
  // which formatAction writes into the action cell instead.
  switch (status) {
    case MonitorRecord::kSystemExclusive:
    case MonitorRecord::kClock:
    case MonitorRecord::kStart:
    case MonitorRecord::kContinue:
    case MonitorRecord::kStop:
    case MonitorRecord::kActiveSensing: return true;
    default: return false;
  }
}

// Channel messages whose first value is a 7-bit note or controller number.
bool firstValueIsSevenBit(uint8_t status) {
  return status == MonitorRecord::kNoteOff || status == MonitorRecord::kNoteOn ||
         status == MonitorRecord::kPolyAftertouch || status == MonitorRecord::kControlChange;
}

void formatAction(const MonitorRecord& r, char* out) {
  // A System Exclusive record returns early with its length, so the flags of its actions byte are
  // not shown in the row.
  if (r.status == MonitorRecord::kSystemExclusive) {
    if (r.value1 == 1)
      copyText(out, "1 byte");
    else
      std::snprintf(out, zd::MonitorCells::kCellSize, "%d bytes", int(r.value1));
    return;
  }
  struct Word {
    uint8_t bit;
    const char* text;
  };
  // The order here is the order on screen, whatever the bit values. With all four flags set the
  // words take 11 + 12 + 8 + 9 = 40 characters, which fits the 48-byte cell including its end.
  static constexpr Word kWords[] = {{MonitorRecord::kDuplicated, "Duplicated "},
                                    {MonitorRecord::kTransformed, "Transformed "},
                                    {MonitorRecord::kDeleted, "Deleted "},
                                    {MonitorRecord::kFiltered, "Filtered "}};
  // strncat appends to what is there, so the cell must start empty; without this a reused cell
  // would keep the words of its previous record.
  out[0] = 0;
  for (const Word& w : kWords)
    if (r.actions & w.bit)
      std::strncat(out, w.text, zd::MonitorCells::kCellSize - 1 - std::strlen(out));
}

}  // namespace

// The casts keep the low byte after each shift. First word 0x201A0190 gives status 0x90, channel
// 1, ports 0x1A (source 10, destination bit 1) and actions 0x20; second word 0x0064003C gives
// value1 60 and value2 100.
MonitorRecord MonitorRecord::fromWords(uint32_t first, uint32_t second) {
  MonitorRecord r;
  r.status = static_cast<uint8_t>(first);
  r.channel = static_cast<uint8_t>(first >> 8);
  r.ports = static_cast<uint8_t>(first >> 16);
  r.actions = static_cast<uint8_t>(first >> 24);
  r.value1 = low16(second);
  r.value2 = high16(second);
  return r;
}

int zd::monitorKindOf(const MonitorRecord& r) {
  switch (r.status) {
    case MonitorRecord::kActiveSensing: return kKindActiveSensing;
    case MonitorRecord::kClock: return kKindClock;
    case MonitorRecord::kNoteOff: return kKindNoteOff;
    // A Note On with a second value of 0 counts as a Note Off, so a mask with the Note Off bit
    // hides it and the Note On bit has no effect on it.
    case MonitorRecord::kNoteOn: return r.value2 == 0 ? kKindNoteOff : kKindNoteOn;
    case MonitorRecord::kControlChange: return kKindControlChange;
    case MonitorRecord::kProgramChange: return kKindProgramChange;
    case MonitorRecord::kPolyAftertouch: return kKindAfterTouch;
    case MonitorRecord::kChannelPressure: return kKindChannelPressure;
    case MonitorRecord::kPitchBend: return kKindPitchBend;
    case MonitorRecord::kSystemExclusive: return kKindSystemExclusive;
    case MonitorRecord::kStart:
    case MonitorRecord::kContinue:
    case MonitorRecord::kStop:
    case MonitorRecord::kSystemReset: return kKindSystemRealtime;
    default: return 0;
  }
}

// Returns an icon for 10, 11 and 15, the same sources for which formatMonitorCells leaves the
// source text empty. Keep the two in step, or a source would show both or neither.
zd::MonitorPortIcon zd::sourceIcon(int source) {
  switch (source) {
    case MonitorRecord::kSourceUsbDevice: return MonitorPortIcon::UsbDevice;
    case MonitorRecord::kSourceMidiPort: return MonitorPortIcon::MidiPort;
    case MonitorRecord::kSourceUsbHost: return MonitorPortIcon::UsbHost;
    default: return MonitorPortIcon::None;
  }
}

void zd::formatMonitorCells(const MonitorRecord& r, MonitorCells& cells) {
  copyText(cells.type, midiStatusName(r));

  // The status is tested before the channel number, so a system message shows "---" even when its
  // channel byte is above 16. Channels up to 16 are printed as they come, with nothing added.
  if (hidesChannel(r.status))
    copyText(cells.channel, "---");
  else if (r.channel > MonitorRecord::kLastChannel)
    copyText(cells.channel, "ALL");
  else
    std::snprintf(cells.channel, MonitorCells::kCellSize, "%d", int(r.channel));

  // Note and controller numbers are reduced to 7 bits, so 188 shows as 60. Other statuses, such as
  // Program Change and Pitch Bend, print all 16 bits.
  if (hidesFirstValue(r.status))
    copyText(cells.value1, "---");
  else
    std::snprintf(cells.value1, MonitorCells::kCellSize, "%d",
                  firstValueIsSevenBit(r.status) ? r.value1 % 128 : int(r.value1));

  // The mask removes the 14-bit marker and bit 14 before printing: a Control Change with 0x9000
  // shows 4096.
  if (hasValueColumn(r))
    std::snprintf(cells.value2, MonitorCells::kCellSize, "%d",
                  int(r.value2 & MonitorRecord::kValueBits));
  else
    copyText(cells.value2, "---");

  const int source = r.source();
  // Sources 0 to 9 are the box's inputs counted from zero, so source 0 shows as "1" and source 9
  // as "10".
  if (source < MonitorRecord::kSourceUsbDevice)
    std::snprintf(cells.source, MonitorCells::kCellSize, "%d", source + 1);
  else if (source == MonitorRecord::kSourceP1)
    copyText(cells.source, "P1");
  else if (source == MonitorRecord::kSourceP2)
    copyText(cells.source, "P2");
  else if (source == MonitorRecord::kSourceAlert)
    copyText(cells.source, "!");
  else
    cells.source[0] = 0;  // a port: drawn as its icon

  formatAction(r, cells.action);
}

// Returns string literals, so the pointer stays valid for good and must not be freed. Status 0,
// which a default-made record has, gets a name of its own instead of "Unknown".
const char* midiStatusName(const MonitorRecord& r) {
  switch (r.status) {
    case 0x00: return "Invalid Type";
    case MonitorRecord::kNoteOff: return "Note Off";
    case MonitorRecord::kNoteOn: return r.value2 == 0 ? "Note On (Note Off)" : "Note On";
    case MonitorRecord::kPolyAftertouch: return "Poly Aftertouch";
    case MonitorRecord::kControlChange:
      return (r.value2 & MonitorRecord::kWideController) ? "Control Change (14 bit)"
                                                         : "Control Change";
    case MonitorRecord::kProgramChange: return "Program Change";
    case MonitorRecord::kChannelPressure: return "Channel Aftertouch";
    case MonitorRecord::kPitchBend: return "Pitch Bend";
    case MonitorRecord::kSystemExclusive: return "System Exclusive";
    case MonitorRecord::kTimeCode: return "Tempo";
    case MonitorRecord::kSongPosition: return "Song Position";
    case MonitorRecord::kSongSelect: return "Song Select";
    case MonitorRecord::kTuneRequest: return "Tune Request";
    case MonitorRecord::kClock: return "SRT - Clock";
    case MonitorRecord::kStart: return "SRT - Start";
    case MonitorRecord::kContinue: return "SRT - Continue";
    case MonitorRecord::kStop: return "SRT - Stop";
    case MonitorRecord::kNrpn: return "NRPN";
    case MonitorRecord::kActiveSensing: return "Active Sensing";
    case MonitorRecord::kSystemReset: return "System Reset";
    default: return "Unknown";
  }
}

bool hasValueColumn(const MonitorRecord& r) {
  switch (r.status) {
    case MonitorRecord::kProgramChange:
    case MonitorRecord::kSystemExclusive:
    case MonitorRecord::kClock:
    case MonitorRecord::kStart:
    case MonitorRecord::kContinue:
    case MonitorRecord::kStop:
    case MonitorRecord::kActiveSensing: return false;
    default: return true;
  }
}
