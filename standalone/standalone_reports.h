// What the standalone program does with two reports that the plug-in passes over, and with the
// choice of another box:
// - report 0x83 (the box's active inputs) of the current box stores the box's plug-in-mode mask
//   and either asks the box for its state again (byte 4 is 1) or asks the editor to show or
//   remove the notice that the box runs in plug-in mode;
// - report 0xA2 (the box asks for attention) makes the window ask for the user's attention when
//   automatic updates are switched on;
// - choosing a box clears the mask, restarts the hold-off and asks the new box for its state
//   with input byte 2.
// The editor feeds it from its device pump and acts on its requests at its idle. GUI thread only.
#pragma once
#include <cstdint>

#include "device/command.h"
#include "device/device_port.h"

class StandaloneReports {
 public:
  // The plug-in-mode bit of the Transformer in the mask.
  static constexpr uint8_t kTransformerPluginBit = 0x10;
  static constexpr int kNoRequest = -1;

  // Reports 0x83 and 0xA2 of the box with this address; false (nothing done) for any other
  // report. transformerPageOpen: the Transformer page exists (its bit then decides the notice).
  bool handle(const BoxAddress& from, const Report64& report, bool transformerPageOpen);

  // The notice request left for the idle: nonzero shows the notice (or brings it to the front),
  // 0 removes it, kNoRequest asks nothing. Taking it resets it.
  int takeNoticeRequest();
  // After the idle removed the notice: the box is asked for its state when no bit of the mask is
  // set any more.
  void noticeRemoved();
  // True once after a 0xA2 report asked for attention (automatic updates on).
  bool takeAttentionRequest();

  // The device selector chose the current box: the mask is cleared, the hold-off restarted and
  // the box asked for its state (Refresh, input byte 2).
  void deviceSelected();

  uint8_t pluginModeMask() const { return mask_; }

 private:
  uint8_t mask_ = 0;
  int noticeRequest_ = kNoRequest;
  bool attention_ = false;
  // Whether automatic updates are on: looked up at the first 0xA2 and kept; -1 not yet.
  int autoUpdate_ = -1;
};
