// Further probes of the plug-in's editor window, as a user tries it in hosts that size their
// windows the way real hosts do, Ardour's manner above all: maximised before the editor's first
// idle, double-clicked twice in quick succession and restored through a window manager's sizes;
// a window kept smaller than a restored zoom, maximised and restored; a session at zoom 2 saved
// maximised and opened again; presets at zoom 2 around a maximise; the grip when the window loses
// the keyboard halfway through a drag; a filled editor's whole layout at zoom 1 and 2. Like the
// other probes they use no test framework, so that the 32-bit plug-in runs them from a plain
// program under user-mode emulation.
#pragma once
#include <vector>

#include "tests/support/plugin_host.h"

namespace zd::test {

// Every probe; each creates and closes its own plug-in objects and windows. The demo boxes are
// the other probes' (kProbeDemoBoxes).
const std::vector<PluginCheck>& pluginWindowProbes3();

}  // namespace zd::test
