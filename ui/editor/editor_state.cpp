/*
 * Defines the editor's hand-off atomics and can put them back to their load-time values. The idle
 * value differs by request: transpose and calibration rest at -1 because 0 asks to hide, the
 * activation overlay at 0 because -1 does.
 */
#include "ui/editor/editor_state.h"

std::atomic<bool> pumpEnabled{false};
std::atomic<bool> windowOpen{false};
std::atomic<int> pageRequest{-1};
std::atomic<bool> deviceInfoRefresh{false};
std::atomic<int> jackLayoutRequest{0};
std::atomic<int> activityModelRequest{-1};
std::atomic<int> routingRefreshRequest{-1};
std::atomic<int> transposeOverlayRequest{-1};
std::atomic<int> activationOverlayRequest{0};
std::atomic<int> calibrationRequest{-1};
std::atomic<float> pendingMeterLevel{0.0f};
std::atomic<bool> highStatusFlag{false};

// Each store is atomic but the group is not: a thread running meanwhile can see some variables
// reset and others not.
void resetEditorState() {
  pumpEnabled = false;
  windowOpen = false;
  pageRequest = -1;
  deviceInfoRefresh = false;
  jackLayoutRequest = 0;
  activityModelRequest = -1;
  routingRefreshRequest = -1;
  transposeOverlayRequest = -1;
  activationOverlayRequest = 0;
  calibrationRequest = -1;
  pendingMeterLevel = 0.0f;
  highStatusFlag = false;
}
