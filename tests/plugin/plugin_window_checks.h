// Host checks of the plug-in's editor window on a real X server: the test host plays the host's
// window, opens the editor in it through the dispatcher, idles, resizes, embeds and closes it.
// Like the other host checks they use no test framework, so that the 32-bit plug-in runs them
// from a plain program under user-mode emulation.
#pragma once
#include <vector>

#include "tests/support/plugin_host.h"

namespace zd::test {

// True when an X server can be reached (DISPLAY set and a connection opens).
bool windowHostAvailable();

// Every editor-window check; each creates and closes its own plug-in objects and windows.
const std::vector<PluginCheck>& pluginWindowChecks();

// The demo boxes of the session checks (set as ZANDREL_DEMO before the plug-in file is loaded):
// still, a red ZDT and a blue ZDXN4.
inline constexpr const char* kSessionDemoBoxes = "ZDT:red,ZDXN4:blue,motion=off";
// A state a host saved with those boxes: current record 57 (the blue ZDXN4), every input of both
// boxes inactive, UI scale 1.1, follow on.
inline constexpr const char* kSavedStateFile = ZD_PLUGIN_TEST_DATA "/host-saved-state-record57.bin";

// The checks of a host session with the demo boxes: the state restored before the editor opens,
// the resize grip and a reopening, state calls from a second thread. Run in this order, first in
// their process.
const std::vector<PluginCheck>& pluginSessionChecks();

}  // namespace zd::test
