// The editor's hand-off variables: requests that the device pump, the report decoder, the
// device-event callback and the firmware worker leave for the editor's idle, which acts on each
// and resets it. Any thread may write them, so each is an atomic. The selection itself (current
// box and input, the status countdown, the firmware page request, the device-count and
// chooser requests) is the device link's (device/selection.h).
#pragma once
#include <atomic>

// Set while the editor window is open: the pump runs only while pumpEnabled is set, the decoder
// only while both are.
extern std::atomic<bool> pumpEnabled;
extern std::atomic<bool> windowOpen;
// The EditorPage to show next, -1 none.
extern std::atomic<int> pageRequest;
// Idle applies the device picture's kept status words (ZandrelDevice::setDeviceInfo).
extern std::atomic<bool> deviceInfoRefresh;
// Lay out the first that many jack views again, 0 none.
extern std::atomic<int> jackLayoutRequest;
// Place the activity panel beside the device picture again for this model index, -1 none.
extern std::atomic<int> activityModelRequest;
// Rebuild the routing page, -1 none.
extern std::atomic<int> routingRefreshRequest;
// Show (non-zero) or remove (0) the Transpose overlay, -1 none.
extern std::atomic<int> transposeOverlayRequest;
// The input activation overlay: +1 show, -1 hide, 0 none. Idle checks the active-input mask
// whichever is asked, so that +1 also serves as "look again".
extern std::atomic<int> activationOverlayRequest;
// Show (1) or hide (0) the calibration view, -1 none.
extern std::atomic<int> calibrationRequest;
// The level idle shows on the input page's level indicator; not a number when none is waiting.
extern std::atomic<float> pendingMeterLevel;
// Bit 7 of the current box's status flags (key-stroke controls, firmware page).
extern std::atomic<bool> highStatusFlag;

// Restores every variable above to its load-time value (tests, and a fresh start).
void resetEditorState();
