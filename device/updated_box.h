// The box a firmware run programmed, and what it is owed once it is back on the bus. A box that
// took a new program comes back as a new device (a new device id), so the run notes how to know it
// again: its model and colour, and the device ids of that model's boxes that were on the bus
// before the run sent its reboot command. When the boxes are back (DevicesBackAfterUpdate) the
// device events look for it among the open boxes: the one box of that model and colour whose
// device id is not among them. That box, and no other, gets the colour the firmware page chose
// and, after an automatic update, one factory reset; and the window shows it when it showed the
// box before the run. Where the box cannot be told from another (two such boxes came), nothing is
// sent and nothing chosen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "device/box_number_key.h"
#include "device/device_port.h"

namespace zd {

struct ProgrammedBox {
  int typeCode = 0;  // 0: none
  int colour = -1;   // the product slot of its product id; -1 any
  std::vector<std::string> boxesBefore;
  std::string deviceId;  // the device id it had before the run (empty: none known)
};

// The firmware worker, once a run has written a box's whole program (before it starts it).
void noteProgrammedBox(ProgrammedBox box);
// A run starts: a note of an earlier run is dropped.
void forgetProgrammedBox();
// The device events, when the box being updated has left for its bootloader
// (DeviceLostDuringUpdate), before they choose another box among those left: when the box shown
// is the one that left, it is noted, so that it is shown again once back unless the user chose
// another box meanwhile.
void noteShownBoxAway(BoxNumberKey onIoThread);
// The automatic update's factory reset is owed to the noted box (the window's firmware listener
// when the run reports the program written).
void oweResetToProgrammedBox();

// The device events' part of the boxes' return after an update, on the I/O thread (the key),
// before they count the boxes: finds the noted box (and drops the note); when the window showed
// the box before the run, it shows it again. Then the colour (when the update left one to set and
// automatic updates are on) goes to it after the wait a box needs once back (sleep), and its
// factory reset is owed to it (takeOwedFactoryReset). Returns the box's device id, empty when no
// open box is the noted one.
using SleepFor = std::function<void(int ms)>;
std::string welcomeUpdatedBox(BoxNumberKey onIoThread, bool autoUpdateOn, const SleepFor& sleep);
inline constexpr int kColourRestoreDelayMs = 2000;

// The factory reset owed to the box with this device id (welcomeUpdatedBox, and tests).
void oweFactoryReset(const std::string& deviceId);
// The window's decoder, at a status report of the box with this device id: true once when the
// box is owed its factory reset (it is then no longer owed).
bool takeOwedFactoryReset(const std::string& deviceId);
// Whether any box is owed one (tests).
bool factoryResetOwed();
// Drops every note and debt (tests, a fresh start).
void forgetUpdatedBoxes();

}  // namespace zd
