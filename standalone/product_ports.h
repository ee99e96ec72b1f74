// The boxes' MIDI output ports: a box can be present as a MIDI device while the editor cannot
// open it over HID. The program counts the product's output ports (those whose name begins with
// "MIDI Zandrel ") that can be opened, so that the editor can offer to restore the boxes' control
// interfaces when there are more ports than open boxes, and sends those ports the reset message
// that does so. GUI thread only.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/os/midi_ports.h"

class ProductPorts {
 public:
  // The trailing blank belongs to the prefix.
  static constexpr std::string_view kPortNamePrefix = "MIDI Zandrel ";
  static constexpr size_t kResetMessageSize = 10;
  using ResetMessage = std::array<uint8_t, kResetMessageSize>;

  explicit ProductPorts(zd::os::MidiOutputs& outputs) : outputs_(outputs) {}

  // Whether a port of this name is one of the product's: at least as long as the prefix and
  // beginning with it.
  static bool isProductPort(std::string_view name);
  // The reset message: F0, the maker's three-byte manufacturer id, 00 00 65 00 00, F7. The id is
  // packed first byte highest; null when it is no valid id (unset: -1).
  static std::optional<ResetMessage> resetMessage(int32_t makerId);

  // Counts the product's ports that can be opened now (each is opened and closed at once) and
  // keeps the number.
  int countProductPorts();
  int productPortCount() const { return count_; }

  // Sends the reset message to every product port that can be opened; returns the number of
  // ports that took it. Nothing is sent (0) without a valid maker id.
  int sendRestartSysEx(int32_t makerId);

 private:
  zd::os::MidiOutputs& outputs_;
  int count_ = 0;
};
