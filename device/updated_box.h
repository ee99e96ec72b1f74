// The box a firmware run programmed, its return, and what it is owed once it is back on the bus.
// A box that took a new program comes back as a new device (a new device id), so the run notes how
// to know it again: its model and the colour of the program written, the USB port its bootloader
// stood on, and the device ids of that model's boxes that were on the bus when its program was
// written (a box plugged in while the box waited in its bootloader is among them). From then until
// the run ends the return is awaited: at every device event that found more boxes the device
// events look for it among the open boxes. The box of that model and colour on the noted port is
// the box back; a box that stands on another port, or on none, is never it. Where the run noted
// no port, it is the one box of that model and colour whose device id is not among the noted
// ones. That box, and no other, gets the colour the firmware page chose
// and, after an automatic update, one factory reset; and the window shows it when it showed the
// box before the run. Where the box cannot be told from another (two such boxes came together, no
// port telling them apart), nothing is sent and nothing chosen, and the return is over.
//
// The run that noted the box waits a bounded time for its return and then ends it
// (endAwaitedReturn): a box that comes later is no box back and gets nothing. Its end also drops
// the note of the box shown that left for the update.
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
  // What it is owed once back, with automatic updates on: one factory reset, and a colour
  // (-1 none).
  bool resetOwed = false;
  int newColour = -1;
  std::string port{};  // the USB port its bootloader stood on; empty: not known
};

// The firmware worker, once a run has written a box's whole program (before it starts it): its
// return is awaited from now on.
void awaitReturnOf(ProgrammedBox box);
// How an awaited return ended.
enum class ReturnEnd {
  NoneAwaited,  // no run awaited a box
  Welcomed,     // the box came back and got what it was owed
  CannotTell,   // two boxes alike came together: neither got anything
  NotBack,      // the box did not come back while the run waited
};
struct ReturnOutcome {
  ReturnEnd end = ReturnEnd::NoneAwaited;
  ProgrammedBox box;  // the note (what the box was owed)
};
// The run's thread: waits up to waitMs until the awaited return is settled (welcomed, or two
// boxes alike came). True when it was; also when none is awaited.
bool waitForReturn(int waitMs);
// The end of a run: the return it awaited is over (a box that comes later gets nothing), and the
// note of the box shown that left is dropped. Says how the return ended.
ReturnOutcome endAwaitedReturn();
// Whether a return is awaited now (tests).
bool returnAwaited();

// The device events, when the box being updated has left for its bootloader
// (DeviceLostDuringUpdate), before they choose another box among those left: when the box shown
// is the one that left, it is noted, so that it is shown again once back unless the user chose
// another box meanwhile.
void noteShownBoxAway(BoxNumberKey onIoThread);
// The firmware run, before it lets the box it reboots leave the bus: when that box (this device
// id) is the box shown, it is noted as above, whichever thread chooses another box first once it
// has left.
void noteShownBoxLeaving(const std::string& deviceId);

// The device events' part of every event that found more boxes, on the I/O thread (the key),
// before they count the boxes: while a return is awaited, looks for the noted box. With none
// among the boxes nothing happens (the return is still awaited). With one, the return is settled:
// when the window showed the box before the run, it shows it again; then, when automatic updates
// are on (asked only then), the colour the box is owed goes to it after the wait a box needs once
// back (sleep), and its factory reset is owed to it (takeOwedFactoryReset). With two alike, the
// return is settled and nothing is sent. Returns the box's device id, empty when no open box is
// the noted one.
using SleepFor = std::function<void(int ms)>;
using AutoUpdateOn = std::function<bool()>;
std::string welcomeUpdatedBox(BoxNumberKey onIoThread, const AutoUpdateOn& autoUpdateOn,
                              const SleepFor& sleep);
inline constexpr int kColourRestoreDelayMs = 2000;

// The factory reset owed to the box with this device id (welcomeUpdatedBox, and tests).
void oweFactoryReset(const std::string& deviceId);
// The window's decoder, at a status report of the box with this device id: true once when the
// box is owed its factory reset (it is then no longer owed).
bool takeOwedFactoryReset(const std::string& deviceId);
// Whether any box is owed one, or a return awaited may still owe one (tests).
bool factoryResetOwed();
// Drops every note and debt (tests, a fresh start).
void forgetUpdatedBoxes();

}  // namespace zd
