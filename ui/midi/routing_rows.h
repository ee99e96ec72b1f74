// How the routing page numbers what it routes. A routing row is a MIDI source: the box's inputs
// first, then, in the families with MIDI DIN ports, the DIN MIDI in, then the USB MIDI in. The
// row number is the input byte of the routing and Send-to-Transformer commands and the bit in
// the box's routing masks. A MIDI port is one of the four ports the page draws, each with its
// lamp and (DIN families) its filter button and filter mask.
#pragma once
#include <cstdint>

#include "device/catalogue.h"
#include "ui/midi/midi_views.h"

namespace zd {

inline constexpr int kRoutingRows = 6;

// The rows a family has: its inputs (rows 0 .. inputs - 1), then the DIN MIDI in row (-1 none)
// and the USB MIDI in row. A family the catalogue does not know has no inputs and its USB MIDI
// in row is row 0.
struct RoutingRows {
  int inputs = 0;
  int dinIn = -1;
  int usbIn = 0;
};
// Families 2 and 8: USB and DIN toggles per row, the DIN MIDI in row and the port filters.
inline bool isDinFamily(ModelFamily family) {
  return family == ModelFamily::ZDX || family == ModelFamily::ZDXN4;
}

// Inline: the report decoder counts a family's source rows without linking the views.
inline RoutingRows routingRowsOf(ModelFamily family) {
  const int inputs = inputCountOfFamily(family);
  if (isDinFamily(family)) return {inputs, inputs, inputs + 1};
  return {inputs, -1, inputs};
}

// The routing page's ports: the numbers of its lamps, filter buttons, filter masks and of the
// port byte of the port filter command.
enum class RoutingPort : int { UsbIn = 0, UsbOut = 1, DinIn = 2, DinOut = 3 };
inline constexpr int kRoutingPorts = 4;

// The routing page's port (a RoutingPort value) of a port as the activity report and the
// activity lights name it; -1 for a value that names no port. The one place where the two
// numberings meet.
int routingPortOf(MidiPort port);

// "USB MIDI in", "USB MIDI out", "DIN MIDI in", "DIN MIDI out"; "" for any other number.
const char* routingPortName(int port);

}  // namespace zd
