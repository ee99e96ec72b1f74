// The device pump: run once per editor idle on the GUI thread. It lets the decoder apply a follow
// held while the user worked, performs a snapshot load the snapshot page asked for, then empties
// the packet ring that the HID I/O thread fills, offering each report to the snapshot capture
// first, asking for a box's firmware page itself (the decoder follows the box) and handing every
// other report to the report decoder; with no box open, what the ring holds is dropped. It needs
// no window: the editor owns one and calls deviceIdlePump from its idle, tests and tools may run
// it by hand.
#pragma once
#include "device/hid_packet.h"
#include "ui/editor/report_decoder.h"
#include "ui/snapshots/snapshot_outcome.h"

using PacketRing = CircularFifo<VL_HID_Packet, 255>;

class DevicePump {
 public:
  // decoder: the active editor's decoder, null while there is none (reports are then only
  // offered to the snapshot capture). links: the snapshot service, model, host, views and log
  // the snapshot load uses.
  DevicePump(PacketRing& ring, const DecoderLinks& links, ReportDecoder* decoder);

  void setDecoder(ReportDecoder* decoder) { decoder_ = decoder; }

  // At most this many reports leave the ring in one idle (what a full ring holds): while a box
  // keeps sending, the idle still returns to its caller (a host's GUI thread), and the rest waits
  // for the next idle.
  static constexpr int kMostReportsPerIdle = PacketRing::kCapacity;

  // One idle's work; returns the number of reports taken from the ring.
  int deviceIdlePump();

 private:
  void performSnapshotLoad();
  // Empties the ring while no box is open (at most an idle's worth); returns how many left it.
  int dropReportsOfGoneBoxes();
  // Clears the request, tells the page (outcome) and logs why with the detail.
  void dropSnapshotLoad(const char* why, const char* detail,
                        SnapshotOutcome outcome = SnapshotOutcome::NotLoaded);

  PacketRing& ring_;
  DecoderLinks links_;
  ReportDecoder* decoder_;
};
