// Probes of the plug-in's editor window in hosts that size their windows the way real hosts do:
// slowly, in two steps, a few pixels off, with a strip of their own, maximised and restored, with
// the editor reopened at other zooms or resized while the host is slow, and with two instances.
// Like the other host checks they use no test framework, so that the 32-bit plug-in runs them
// from a plain program under user-mode emulation.
#pragma once
#include <vector>

#include "tests/support/plugin_host.h"

namespace zd::test {

// The demo boxes of the probes (set as ZANDREL_DEMO before the plug-in file is loaded): the resize
// grip is on a box's page.
inline constexpr const char* kProbeDemoBoxes = "ZDT:red,motion=off";

// Every probe; each creates and closes its own plug-in objects and windows.
const std::vector<PluginCheck>& pluginWindowProbes();

}  // namespace zd::test
