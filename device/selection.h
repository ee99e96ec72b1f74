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

// The current box: the box the window shows and acts on. The I/O thread rebuilds the list of
// open boxes whenever a box comes or goes, and the boxes then take new numbers: a box number read
// on any other thread may already name another box. So the current box is known by its address
// (its identity and the device id the bus gave it), which the window takes when it chooses the
// box and keeps; every send to it goes to that device id. Its number is kept beside it for the
// device events on the I/O thread (where numbers hold: the key) and for what is drawn (the
// device chooser's highlighted icon), never for acting on the box.
extern std::atomic<int> currentInput;
extern std::atomic<int> deviceCount;

// ---- The window's choice, by address (any thread but the I/O thread's device events).
// The user chooses the open box with this address (an icon of the device chooser, the box the
// user touched): it becomes current under the number it has now. False, and nothing changed,
// when no open box has the address's device id.
bool chooseShownBox(const BoxAddress& box);
// How many times the user has chosen a box so far: a choice made meanwhile shows when it changed.
uint64_t userBoxChoices();
// The same for a choice the window makes on its own (a report's box it follows, the first box
// that reports): a gesture under way keeps the box it began on (beginGesture).
bool followShownBox(const BoxAddress& box);
// The same only while no box is current; true when it made the box current.
bool followShownBoxIfNone(const BoxAddress& box);
// No box is current.
void chooseNoBox();
// A box number stored with the settings or a host's project: the box that has that number now
// becomes current by its address; while no box has it, the number is kept for the device events,
// which choose among the boxes they count (-1: none).
void chooseStoredBoxNumber(int device);
// A window opens and shows the current box: the address noted when it was chosen stays, also
// while the box is away (a firmware update, whose end the device events follow). Only when none
// was noted, the box of the stored number, else the first open box, becomes current by its
// address.
void chooseShownBoxOnOpen();

// ---- The device events' choice, on the I/O thread (the key): numbers hold there.
// Makes open box n current (-1: none) and notes the address it has now.
void chooseCurrentDevice(zd::BoxNumberKey, int device);
// As chooseCurrentDevice, but when it replaces a box chosen before (that box left), the window
// takes it only at its next idle (takeChosenBox). Till then the window still shows the box that
// left, and its sends to the current box do nothing.
void rechooseCurrentDevice(zd::BoxNumberKey, int device);
// The current box's number as the device events left it (-1 none; a stored number while no box
// has it).
int currentDeviceNumber(zd::BoxNumberKey);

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
// Inside the events of a gesture under way (beginGesture), the box the gesture began on.
BoxAddress shownBox();
// Whether a box is the one shown (shownBox) by its device id; an address without one is none.
bool isShownBox(const BoxAddress& box);
// The same, and the box is still on the bus (the device events may not have seen it leave yet).
bool isShownBoxOpen(const BoxAddress& box);
// Whether the box shown has left and the window has not taken the device events' choice yet.
bool shownBoxLeft();

// The device chooser's highlighted icon: the number the current box had when it was chosen or
// the boxes were last counted (-1 none). For drawing only: by the time it is read the list may
// have been rebuilt.
int highlightedBoxIcon();
// The number the settings file stores for the current box (the icon highlighted when the program
// closes).
int boxNumberToStore();

// ---- Gestures (GUI thread). A user's gesture (a press to its release, a text entry from its
// opening to its commit) is for the box and the input shown when it began (its whole target):
// while one of the user's events is handled (beginGestureEvent), shownBox() and shownTarget() on
// the thread that handles it are the gesture's, wherever that box stands by then, or no box once
// it left. A box or an input the user chooses during the gesture becomes the gesture's; one the
// window follows on its own does not. Gestures and events nest: the outermost gesture takes the
// target and the last to end drops it. Outside the user's events (the window's idle, its timers)
// the window acts on the box and the input shown.
namespace zd {
void beginGesture();
void endGesture();
bool gestureUnderWay();
void beginGestureEvent();
void endGestureEvent();
// The box and the input the window acts on now: inside the events of a gesture under way the
// gesture's target, else the box shown (shownBox) with the current input.
WorkTarget shownTarget();
// The user chooses the input shown (a jack, the box chosen with its stored input): it becomes
// the current input and, during a gesture, the gesture's input.
void chooseShownInput(int input);
// The target of the gesture under way (the box and input it began on), none without one.
WorkTarget openGestureTarget();
// A view opened for a box (a chooser, a page over the input page, a calibration) is that box's
// and input's from its opening to its end. The window pins their target when the first of them
// opens and unpins it once none is open: meanwhile every gesture begins on the pinned target,
// whatever the window shows by then, so that a view sends to the box it was opened for or, once
// that box left, nowhere. A second pin while one holds keeps the first.
void pinViewTarget(const WorkTarget& target);
void unpinViewTarget();
// The pinned target; an empty box while none is pinned.
WorkTarget pinnedViewTarget();
bool viewTargetPinned();
}  // namespace zd

// Record index (0..111) of the current box's model record; saved with the plug-in state.
extern std::atomic<int> currentRecordIndex;

// The current box's two status words (byte 0 of the first word in the low byte) and firmware.
// Each is noted with the device id of the box that reported it: a status or version report of
// the box shown (setReported...), which the window's own changes of the words keep
// (setCurrentStatusWords). A firmware set otherwise (the device events' reset until the box
// reports, a stored record's) is nobody's.
void setCurrentStatusWords(const uint8_t words[8]);
void setReportedStatusWords(const uint8_t words[8], const std::string& deviceId);
void currentStatusWords(uint8_t out[8]);
DeviceStatusWord currentStatusWord();
void setCurrentFirmware(FirmwareVersion version);
void setReportedFirmware(FirmwareVersion version, const std::string& deviceId);
FirmwareVersion currentFirmware();
// Whether the current status words and firmware are both this box's own, as it reported them (an
// empty id names no box).
bool currentReportsAreOf(const std::string& deviceId);

// Status reports still awaited after the device set changed; -1 settled.
extern std::atomic<int> statusCountdown;
// The boxes are counted anew (a change of the device set, a restored state): count status
// reports are awaited from now on, and the moment is noted, so that a box that never answers
// holds the count only for a bounded while.
void startStatusCount(int count);
// The steady-clock milliseconds of the last startStatusCount.
int64_t statusCountStartedMs();
// Which count runs: it grows with every startStatusCount, also with two begun in one millisecond
// (a box pulled and plugged again within one turn of the I/O thread).
uint64_t statusCountSerial();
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
// A box's status or version report asks to show (1) or close (-1) the firmware page: the request
// replaces the pending one, unless that is a box's own request for its repair page (2+) not yet
// acted on (the box's answers to its follow, read in the same idle, do not cancel what it asked).
void requestFirmwarePageByReport(int request);
// Whether automatic updates are switched on: by default the install folder's marker; tests may
// put another answer here.
using FlagQuery = bool (*)();
extern std::atomic<FlagQuery> autoUpdateEnabledQuery;

// The firmware gate of the current box: true when currentFirmware is at least a.b.c.d; -1 for
// minor, patch or build accepts any value from there on (the major is always compared).
bool deviceFirmwareAtLeast(int major, int minor, int patch, int build);

// Restores every variable above to its load-time value, and forgets what firmware runs left for
// the boxes' return (device/updated_box.h) (tests, and a fresh start).
void resetDeviceSelection();
