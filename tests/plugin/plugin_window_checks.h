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

}  // namespace zd::test
