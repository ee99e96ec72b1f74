// MIDI output ports: listing them by name, opening one and sending it a System Exclusive
// message. The system's ports are reached through the ALSA sequencer; tests put their own
// `MidiOutputs` in its place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd::os {

// One output port as the system names it. client and port address it in the ALSA sequencer.
struct MidiOutputPort {
  std::string name;
  int client = -1;
  int port = -1;
};

// An opened output port; closed when the object goes.
class MidiOutputConnection {
 public:
  virtual ~MidiOutputConnection() = default;
  // Sends one complete message (F0 ... F7); false when it could not be handed to the system.
  virtual bool sendSysEx(const uint8_t* data, size_t size) = 0;
};

class MidiOutputs {
 public:
  virtual ~MidiOutputs() = default;
  // Every port that can receive MIDI, in the system's order; empty when there is no MIDI system.
  virtual std::vector<MidiOutputPort> list() = 0;
  // Opens a port for output; null when it cannot be opened (gone, or held by another program).
  virtual std::unique_ptr<MidiOutputConnection> open(const MidiOutputPort& port) = 0;
};

// The system's ports through the ALSA sequencer. clientName: how this program shows itself to
// other sequencer clients while a port is open.
std::unique_ptr<MidiOutputs> makeAlsaMidiOutputs(const std::string& clientName = "zandrel");

// Whether the ALSA sequencer can be opened on this machine (its device exists and answers).
bool alsaSequencerAvailable();

}  // namespace zd::os
