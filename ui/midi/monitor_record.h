// One MIDI message as a box reports it to the monitor (report 0x99 carries up to seven), the
// message kinds the monitor filters by, and the texts a row of the monitor list shows for it.
// Every byte of a record comes from the box: nothing here indexes a table with it unchecked.
#pragma once
#include <cstddef>
#include <cstdint>

// The 8-byte record, unpacked. On the wire: byte 0 status, 1 channel, 2 ports (low nibble the
// source, high nibble the destinations), 3 actions, 4-5 first value and 6-7 second value, both
// 16 bits little-endian.
struct MonitorRecord {
  // Status bytes the box uses: channel messages with the channel bits cleared, system messages,
  // and 0xFD for an NRPN.
  static constexpr uint8_t kNoteOff = 0x80;
  static constexpr uint8_t kNoteOn = 0x90;
  static constexpr uint8_t kPolyAftertouch = 0xA0;
  static constexpr uint8_t kControlChange = 0xB0;
  static constexpr uint8_t kProgramChange = 0xC0;
  static constexpr uint8_t kChannelPressure = 0xD0;
  static constexpr uint8_t kPitchBend = 0xE0;
  static constexpr uint8_t kSystemExclusive = 0xF0;
  static constexpr uint8_t kTimeCode = 0xF1;
  static constexpr uint8_t kSongPosition = 0xF2;
  static constexpr uint8_t kSongSelect = 0xF3;
  static constexpr uint8_t kTuneRequest = 0xF6;
  static constexpr uint8_t kClock = 0xF8;
  static constexpr uint8_t kStart = 0xFA;
  static constexpr uint8_t kContinue = 0xFB;
  static constexpr uint8_t kStop = 0xFC;
  static constexpr uint8_t kNrpn = 0xFD;
  static constexpr uint8_t kActiveSensing = 0xFE;
  static constexpr uint8_t kSystemReset = 0xFF;

  // Channels above this mean every channel.
  static constexpr uint8_t kLastChannel = 16;

  // Sources (low nibble of the ports byte) that are not one of the box's own inputs 1..10.
  static constexpr int kSourceUsbDevice = 10;
  static constexpr int kSourceMidiPort = 11;
  static constexpr int kSourceP1 = 12;
  static constexpr int kSourceP2 = 13;
  static constexpr int kSourceAlert = 14;
  static constexpr int kSourceUsbHost = 15;
  // Destination bits (high nibble of the ports byte).
  static constexpr uint8_t kToUsbDevice = 0x01;
  static constexpr uint8_t kToMidiPort = 0x02;
  static constexpr uint8_t kToUsbHost = 0x04;
  // What the box did with the message (actions byte).
  static constexpr uint8_t kTransformed = 0x08;
  static constexpr uint8_t kDuplicated = 0x20;
  static constexpr uint8_t kDeleted = 0x40;
  static constexpr uint8_t kFiltered = 0x80;
  // Bit 15 of a Control Change's second value marks a 14-bit controller.
  static constexpr uint16_t kWideController = 0x8000;
  static constexpr uint16_t kValueBits = 0x3FFF;
  // Part codes of a System Exclusive record (its second value).
  static constexpr uint16_t kWholeMessage = 0;
  static constexpr uint16_t kLastPart = 1;
  static constexpr uint16_t kFirstPart = 2;

  uint8_t status = 0;
  uint8_t channel = 0;
  uint8_t ports = 0;
  uint8_t actions = 0;
  uint16_t value1 = 0;  // note, controller or program number; a SysEx record's length
  uint16_t value2 = 0;  // velocity or value; a SysEx record's part code

  // The record from its two little-endian 32-bit words, status byte first.
  static MonitorRecord fromWords(uint32_t firstWord, uint32_t secondWord);

  int source() const { return ports & 0x0F; }
  int destinations() const { return ports >> 4; }
  // A Note On with a second value of 0, which the monitor treats as a Note Off.
  bool isSilentNoteOn() const { return status == kNoteOn && value2 == 0; }
};

// The message kinds the monitor filters; each kind's value is its bit in the filter mask.
enum MonitorKind : int {
  kKindActiveSensing = 1,
  kKindClock = 2,
  kKindNoteOff = 4,  // also a Note On with a second value of 0
  kKindControlChange = 8,
  kKindProgramChange = 16,
  kKindAfterTouch = 32,
  kKindChannelPressure = 64,
  kKindPitchBend = 128,
  kKindNoteOn = 256,
  kKindSystemExclusive = 512,
  kKindSystemRealtime = 1024,  // Start, Continue, Stop, System Reset
};
inline constexpr int kMonitorKindCount = 11;

namespace zd {

// The kind of a record: one of the MonitorKind values, or 0 for a status outside the kinds the
// filter knows (which is never filtered).
int monitorKindOf(const MonitorRecord& record);

// The texts of one row of the monitor list.
struct MonitorCells {
  static constexpr size_t kCellSize = 48;
  char type[kCellSize] = {};
  char channel[kCellSize] = {};
  char value1[kCellSize] = {};
  char value2[kCellSize] = {};
  // The source as text; empty when the source is drawn as a port icon (see sourceIcon).
  char source[kCellSize] = {};
  char action[kCellSize] = {};
};

// Fills every cell of a row for the record.
void formatMonitorCells(const MonitorRecord& record, MonitorCells& cells);

// The port icon that stands for a source, when it is a port.
enum class MonitorPortIcon { None, UsbDevice, MidiPort, UsbHost };
MonitorPortIcon sourceIcon(int source);

}  // namespace zd

// The row's type name: the second value decides for Note On and Control Change. A status the
// monitor has no name for gives "Unknown".
const char* midiStatusName(const MonitorRecord& record);
// Whether the second value is shown for the record's status.
bool hasValueColumn(const MonitorRecord& record);
