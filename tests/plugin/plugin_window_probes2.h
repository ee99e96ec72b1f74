// More probes of the plug-in's editor window, as a user tries it in hosts that size their windows
// the way real hosts do: the window maximised early or late after the open and restored, once or
// twice, while the window manager answers late; made larger and smaller by its border; a session
// saved while maximised or after the restore and opened again; presets with another zoom and the
// resize grip around a maximise; two instances maximised. Each looks at what the user sees: the
// editor's and the window's sizes, and the pixels of the editor's edges and of the host's
// background beside it. Like the other probes they use no test framework, so that the 32-bit
// plug-in runs them from a plain program under user-mode emulation.
#pragma once
#include <vector>

#include "tests/support/plugin_host.h"

namespace zd::test {

// Every probe; each creates and closes its own plug-in objects and windows. The demo boxes are
// the other probes' (kProbeDemoBoxes).
const std::vector<PluginCheck>& pluginWindowProbes2();

}  // namespace zd::test
