// Probes of the plug-in's editor window under a window manager that holds a maximised host window
// at its size (the host's own resizes of it are refused meanwhile) and gives it back the size it
// had when it is restored: the editor's zoom changed while the window is maximised (the grip, a
// preset) comes back in the restored window. Like the other probes they use no test framework, so
// that the 32-bit plug-in runs them from a plain program under user-mode emulation.
#pragma once
#include <vector>

#include "tests/support/plugin_host.h"

namespace zd::test {

// Every probe; each creates and closes its own plug-in objects and windows. The demo boxes are
// the other probes' (kProbeDemoBoxes).
const std::vector<PluginCheck>& pluginWindowProbes4();

}  // namespace zd::test
