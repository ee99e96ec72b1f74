/*
 * Defines the window's request variables and resets them one by one, including the snapshot page's
 * through its alias.
 */
#include "ui/editor/window_state.h"

std::atomic<uint8_t> pendingLoaderState{255};
std::atomic<uint8_t> pendingFirmwareError{255};
std::atomic<int32_t> redrawCountdown{-1};
std::atomic<int32_t> closePagesRequest{0};

void resetWindowState() {
  pendingLoaderState = 255;
  pendingFirmwareError = 255;
  redrawCountdown = -1;
  closePagesRequest = 0;
  nameEntryRequest = -1;
}
