/*
 * Maps ports into the routing page's numbering and gives their English names; a value that is no
 * port yields -1 or an empty string, so callers can test for it.
 */
#include "ui/midi/routing_rows.h"

namespace zd {

int routingPortOf(MidiPort port) {
  switch (port) {
    case MidiPort::UsbIn: return int(RoutingPort::UsbIn);
    case MidiPort::DinIn: return int(RoutingPort::DinIn);
    case MidiPort::UsbOut: return int(RoutingPort::UsbOut);
    case MidiPort::DinOut: return int(RoutingPort::DinOut);
  }
  return -1;
}

const char* routingPortName(int port) {
  static constexpr const char* kNames[kRoutingPorts] = {"USB MIDI in", "USB MIDI out",
                                                        "DIN MIDI in", "DIN MIDI out"};
  return port >= 0 && port < kRoutingPorts ? kNames[port] : "";
}

}  // namespace zd
