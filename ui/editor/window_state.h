// Hand-off variables of the editor window besides those of editor_state.h and the device link's
// selection: requests that controls, report handlers and the firmware worker leave for the
// editor's idle, which acts on each and resets it. Any thread may write them, so each is atomic.
#pragma once
#include <atomic>
#include <cstdint>

#include "ui/snapshots/snapshot_service.h"

// The firmware worker's loader state and error for the firmware page, 255 none. (Its progress
// goes to firmwareProgressPercent, firmware/firmware_state.h.)
extern std::atomic<uint8_t> pendingLoaderState;
extern std::atomic<uint8_t> pendingFirmwareError;
// Counts idles down to a whole-window redraw (a positive value is lowered by one per idle; at 0
// the window is drawn again), -1 idle.
extern std::atomic<int32_t> redrawCountdown;
// Close the open pages (1, 2, 3 by who asked), 0 none.
extern std::atomic<int32_t> closePagesRequest;
// Open the snapshot name pop-up in that mode, -1 none: the snapshot page's own request.
inline std::atomic<int32_t>& nameEntryRequest = snapshotNameRequest;

// Restores every variable above to its load-time value.
void resetWindowState();
