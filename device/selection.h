// The selection and hand-off state that the HID I/O thread, the GUI thread and the firmware
// worker share: the current box and input, the box count, the current box's status words and
// firmware, the index of its model record, and the request variables that the editor's idle
// polls. Every variable is an atomic, so any thread may read or write it; operations that need
// several of them to agree (selecting the current jack, the reselection after a device event)
// take the device model's lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "device/catalogue.h"
#include "device/device_port.h"

// Current box among the open boxes (-1 none), its current input, and the open boxes' count.
// The program chooses the current box through chooseCurrentDevice, which notes the box's address
// (identity and device id) with its number. The number serves what is drawn; the current box is
// the box with the noted device id: every send to it goes there, and when the list of open boxes
// is rebuilt and the boxes take new numbers, the device events find the same box again by it.
extern std::atomic<int> currentDevice;
extern std::atomic<int> currentInput;
extern std::atomic<int> deviceCount;
// Makes open box n current (-1: none) and notes the address it has now (none when no open box
// has that number).
void chooseCurrentDevice(int device);
// The same with the address the caller read together with the number.
void chooseCurrentDevice(int device, BoxAddress address);
// The same only while no box is current; true when it made box n current.
bool chooseCurrentDeviceIfNone(int device);
bool chooseCurrentDeviceIfNone(int device, BoxAddress address);
// The choice of the device events after the list of open boxes changed (the I/O thread): as
// chooseCurrentDevice, but when it replaces a box chosen before (that box left), the window takes
// it only at its next idle (takeChosenBox). Till then the window still shows the box that left,
// and its sends to the current box do nothing.
void rechooseCurrentDevice(int device);
// The window takes the box the device events chose (the start of its idle).
void takeChosenBox();
// The address noted when the current box was last chosen; empty when none was noted. Its
// identity stays that of the box shown, also once that box has left.
BoxAddress chosenBox();
// Its device id.
std::string chosenDeviceId();
// The current box as the window acts on it (a send, a reset, a load, an update): the address noted
// when it was chosen; an empty address (no box) while none is current or the window has not taken
// the device events' choice yet, so that nothing the user did on the box shown reaches another.
BoxAddress shownBox();

// Record index (0..111) of the current box's model record; saved with the plug-in state.
extern std::atomic<int> currentRecordIndex;

// The current box's two status words (byte 0 of the first word in the low byte) and firmware.
void setCurrentStatusWords(const uint8_t words[8]);
void currentStatusWords(uint8_t out[8]);
DeviceStatusWord currentStatusWord();
void setCurrentFirmware(FirmwareVersion version);
FirmwareVersion currentFirmware();

// Status reports still awaited after the device set changed; -1 settled.
extern std::atomic<int> statusCountdown;
// Requests to the editor's idle: the device count for enabling its controls (-1 none) and a
// refresh of the device selector with the given count (-1 none).
extern std::atomic<int> deviceCountRequest;
extern std::atomic<int> deviceSelectorRefreshRequest;
// Set by the editor's first opening and left set.
extern std::atomic<bool> editorOpened;
// Firmware updater hand-offs: an update is running; the page request (0 none, 1 show, -1 hide,
// 2+ repair); the device colour to set once the box is back (-1 none).
extern std::atomic<bool> firmwareUpdateRunning;
extern std::atomic<int> firmwarePageRequest;
extern std::atomic<int> pendingDeviceColour;
// Whether automatic updates are switched on: by default the install folder's marker; tests may
// put another answer here.
using FlagQuery = bool (*)();
extern std::atomic<FlagQuery> autoUpdateEnabledQuery;

// The firmware gate of the current box: true when currentFirmware is at least a.b.c.d; -1 for
// minor, patch or build accepts any value from there on (the major is always compared).
bool deviceFirmwareAtLeast(int major, int minor, int patch, int build);

// Restores every variable above to its load-time value (tests, and a fresh start).
void resetDeviceSelection();
